#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#ifdef _WIN32
#include <process.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/platform.h"
#include "tests/support/child_process.h"
#include "tests/support/full_disk.h"
#include "tests/support/held_open_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

long ownProcessId() {
#ifdef _WIN32
    return long(_getpid());
#else
    return long(getpid());
#endif
}

class DataFilesTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder + "/" + name; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(pathFromUtf8(path(name)), std::ios::binary) << text;
    }
    std::string contents(const std::string& name) const {
        std::ifstream file(pathFromUtf8(path(name)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(pathFromUtf8(folder)))
            found.push_back(utf8FromPath(entry.path().filename()));
        std::sort(found.begin(), found.end());
        return found;
    }

    const TempFolder temporary{"zd-files-"};
    const std::string folder = temporary.path();
};

// Only a regular file of at most 64 KiB is read; anything else reads as missing at once,
// without blocking on a FIFO or reading a device without end.
TEST_F(DataFilesTest, ReadsOnlySmallRegularFiles) {
    write("plain.txt", "70 70 0 0");
    write("limit.txt", std::string(kMaxReadFileBytes, '7'));
    write("larger.txt", std::string(kMaxReadFileBytes + 1, '7'));
    write("empty.txt", "");
    fs::create_directory(pathFromUtf8(path("folder.txt")));
#ifndef _WIN32
    ASSERT_EQ(mkfifo(path("fifo.txt").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", path("zero.txt"));
    fs::create_symlink("/dev/null", path("null.txt"));
    fs::create_symlink(path("plain.txt"), path("link.txt"));
#endif

    struct Case {
        std::string path;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {path("plain.txt"), "70 70 0 0"},
        {path("limit.txt"), std::string(kMaxReadFileBytes, '7')},
        {path("empty.txt"), ""},
        {path("larger.txt"), std::nullopt},
        {path("missing.txt"), std::nullopt},
        {path("folder.txt"), std::nullopt},
#ifdef _WIN32
        {"NUL", std::nullopt},
#else
        {path("link.txt"), "70 70 0 0"},  // a link to a regular file is that file
        {path("fifo.txt"), std::nullopt},
        {path("zero.txt"), std::nullopt},
        {path("null.txt"), std::nullopt},
#endif
    };
    for (const Case& c : cases) EXPECT_EQ(readSmallFile(c.path), c.expected) << c.path;
}

// The kind and size check the font list uses: a regular file, or a link to one, within the
// limit; never anything that opening could block on or read without end.
TEST_F(DataFilesTest, OnlyRegularFilesWithinTheLimitPassTheKindCheck) {
    write("plain.ttf", "1234");
    fs::create_directory(pathFromUtf8(path("folder.ttf")));
#ifndef _WIN32
    ASSERT_EQ(mkfifo(path("fifo.ttf").c_str(), 0600), 0);
    fs::create_symlink(path("fifo.ttf"), path("fifo_link.ttf"));
    fs::create_symlink(path("plain.ttf"), path("link.ttf"));
#endif

    struct Case {
        std::string path;
        std::uint64_t limit;
        bool passes;
    };
    const Case cases[] = {
        {path("plain.ttf"), 4, true},
        {path("plain.ttf"), 3, false},
        {path("missing.ttf"), 100, false},
        {path("folder.ttf"), 1u << 20, false},
#ifdef _WIN32
        {"NUL", 1u << 20, false},
        {"CON", 1u << 20, false},
#else
        {path("link.ttf"), 4, true},
        {path("fifo.ttf"), 1u << 20, false},
        {path("fifo_link.ttf"), 1u << 20, false},
        {"/dev/zero", 1u << 20, false},
        {"/dev/null", 1u << 20, false},
#endif
    };
    for (const Case& c : cases) EXPECT_EQ(isRegularFileOfAtMost(c.path, c.limit), c.passes) << c.path << " " << c.limit;
}

const std::string kMine(300, 'a'), kTheirs(20, 'b');

// One of two writers saving one file: kWrites saves of its text, each followed by a read that
// must find one whole text, never a mix. The number of failed saves and torn reads.
int racingWrites(const std::string& target, const std::string& text) {
    constexpr int kWrites = 200;
    int failures = 0;
    for (int i = 0; i < kWrites; ++i) {
        failures += !writeFileAtomically(target, text);
        const std::optional<std::string> read = readSmallFile(target);
        failures += !read || (*read != kMine && *read != kTheirs);
    }
    return failures;
}

// The other writer, in a process of its own.
int theirWrites(const std::string& target) { return racingWrites(target, kTheirs) == 0 ? 0 : 1; }
const bool kTheirWritesRegistered = registerChildMain("their-writes", theirWrites);

// Two processes saving one file 200 times each: every save succeeds, and every read finds one
// whole text.
TEST_F(DataFilesTest, RacingWritersNeverTearAFile) {
    ASSERT_TRUE(kTheirWritesRegistered);
    const std::string target = path("slot1.txt");
    ASSERT_TRUE(writeFileAtomically(target, kMine));

    ChildProcess other("their-writes", target);
    ASSERT_TRUE(other.started());
    EXPECT_EQ(racingWrites(target, kMine), 0);
    EXPECT_EQ(other.wait(), 0) << "the other writer saw a torn file or failed";
    EXPECT_EQ(names(), std::vector<std::string>{"slot1.txt"}) << "a temporary was left behind";
}

// A save that cannot be made (Linux: a full disk; Windows: a file that another program holds
// open, which Windows refuses to replace): the write fails with a reason, the old file is untouched and no
// temporary stays.
TEST_F(DataFilesTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    write("settings.txt", "10 20 0 0");
    std::string reason;
    {
#ifdef _WIN32
        const HeldOpenFile refused(path("settings.txt"));
        ASSERT_TRUE(refused.held());
#else
        FullDisk full;
#endif
        EXPECT_FALSE(writeFileAtomically(path("settings.txt"), "90 90 1 1", &reason));
    }
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(contents("settings.txt"), "10 20 0 0");
    EXPECT_EQ(names(), std::vector<std::string>{"settings.txt"});

    reason.clear();
    EXPECT_FALSE(writeFileAtomically(path("no-such-folder/settings.txt"), "1", &reason));
#ifdef _WIN32
    EXPECT_FALSE(reason.empty());
#else
    EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
#endif
}

int exitAtOnce(const std::string&) { return 0; }
const bool kExitAtOnceRegistered = registerChildMain("exit-at-once", exitAtOnce);

// Temporaries of writers that died are removed; a live writer's, an hour-old one's name of
// ours and files of other names are judged by their own rule.
TEST_F(DataFilesTest, StaleTemporariesAreRemoved) {
    ASSERT_TRUE(kExitAtOnceRegistered);
    ChildProcess dead("exit-at-once", "");
    ASSERT_TRUE(dead.started());
    ASSERT_EQ(dead.wait(), 0);
    const std::string self = std::to_string(ownProcessId());
    const std::string deadWriter = "slot1.txt.tmp." + std::to_string(dead.id()) + ".3";
    const std::string liveWriter = "slot2.txt.tmp." + self + ".1";
    const std::string oldLiveWriter = "slot3.txt.tmp." + self + ".2";
    // Names of other files: no number, an empty writer and (where a name may end in a dot) an empty count.
    std::vector<std::string> others = {"a.tmp..3", "a.tmp.12x.3", "notes.tmp.txt", "slot1.txt"};
#ifndef _WIN32
    others.push_back("a.tmp.5.");
#endif
    for (const std::string& name : others) write(name, "x");
    for (const std::string& name : {deadWriter, liveWriter, oldLiveWriter}) write(name, "x");
    fs::last_write_time(pathFromUtf8(path(oldLiveWriter)), fs::file_time_type::clock::now() - std::chrono::hours(2));

    removeStaleTemporaries(folder);
    removeStaleTemporaries(path("missing"));
    std::vector<std::string> kept = others;
    kept.push_back(liveWriter);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names(), kept);
}

}  // namespace
