/*
 * Checks FileStream, the seekable reader handed to the window library, against files in a
 * temporary folder whose name goes beyond the ANSI code page. The fixture writes files through
 * pathFromUtf8 and reads them back by seek-then-read, so each expectation covers open, seek, read,
 * tell and getSize together. A stream whose open failed must answer -1 to every later call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_stream.h"
#include "platform/platform.h"
#include "tests/support/beyond_ansi.h"
#include "tests/support/temp_data_folder.h"

namespace {

class FileStreamTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) const {
        const std::string path = folder.root() + "/" + name;
        // The unnamed ofstream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(pathFromUtf8(path), std::ios::binary) << text;
        return path;
    }
    static std::string readAt(FileStream& stream, sf::Int64 position, sf::Int64 size) {
        std::string text(std::size_t(size), '\0');
        // Failures come back as marker strings, so a mismatch prints what went wrong instead of
        // comparing leftover bytes.
        if (stream.seek(position) != position) return "seek failed";
        const sf::Int64 got = stream.read(text.data(), size);
        if (got < 0) return "read failed";
        // Shrinks to the count actually read: at position 8 of a 12-byte file, a request for 8
        // yields 4 bytes.
        text.resize(std::size_t(got));
        return text;
    }

    TempDataFolder folder{kBeyondAnsi + "-"};
};

// The window library reads fonts and music by seeking about: every position reads what is there,
// and a read past the end returns what is left.
TEST_F(FileStreamTest, ReadsAFileNamedBeyondAnsiAnywhere) {
    FileStream stream;
    // The limit equals the 12 bytes written, the tightest limit that still opens.
    ASSERT_TRUE(stream.open(write(kBeyondAnsi + ".ogg", "0123456789\r\n"), 12));
    EXPECT_EQ(stream.getSize(), 12);
    EXPECT_EQ(readAt(stream, 0, 4), "0123");
    EXPECT_EQ(stream.tell(), 4);
    EXPECT_EQ(readAt(stream, 8, 8), "89\r\n") << "binary: line ends as written";
    // Reading at the very end gives zero bytes, not a failure.
    EXPECT_EQ(readAt(stream, 12, 4), "");
    EXPECT_EQ(readAt(stream, 2, 3), "234");
    EXPECT_EQ(stream.getSize(), 12);
    // After the read of 3 bytes at position 2, the position is 2 + 3 = 5.
    EXPECT_EQ(stream.tell(), 5) << "asking the size does not move";

    // Opening again closes the first file.
    ASSERT_TRUE(stream.open(write("second.ttf", "ab"), 2));
    EXPECT_EQ(readAt(stream, 0, 8), "ab");
}

TEST_F(FileStreamTest, OnlyARegularFileWithinTheLimitOpens) {
    const std::string file = write("font.ttf", "1234");
    makeFolders(folder.root() + "/folder.ttf");
    struct Case {
        std::string path;
        std::uint64_t limit;
        bool opens;
    };
    // One byte over the limit (4 bytes against 3) refuses to open, and a folder is refused even
    // under a generous limit.
    const Case cases[] = {
        {file, 4, true},
        {file, 3, false},
        {folder.root() + "/missing.ttf", 100, false},
        {folder.root() + "/folder.ttf", 1u << 20, false},
        {"", 100, false},
    };
    for (const Case& c : cases) {
        FileStream stream;
        EXPECT_EQ(stream.open(c.path, c.limit), c.opens) << c.path << " " << c.limit;
        // Only refused streams are probed, and each must answer -1 to read, size and seek.
        if (c.opens) continue;
        char byte = 0;
        EXPECT_EQ(stream.read(&byte, 1), -1) << c.path;
        EXPECT_EQ(stream.getSize(), -1) << c.path;
        EXPECT_EQ(stream.seek(0), -1) << c.path;
    }
}

}  // namespace
