#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif
#include <unistd.h>

#include "platform/platform.h"
#include "tests/support/full_disk.h"
#include "tests/support/posix_env.h"

namespace fs = std::filesystem;

namespace {

class DataFilesTest : public ::testing::Test {
protected:
    DataFilesTest() {
        std::string pattern = (fs::temp_directory_path() / "zd-files-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~DataFilesTest() override {
        std::error_code error;
        fs::remove_all(folder, error);
    }

    std::string path(const std::string& name) const { return folder + "/" + name; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string contents(const std::string& name) const {
        std::ifstream file(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    std::string folder;
};

// Only a regular file of at most 64 KiB is read; anything else reads as missing at once,
// without blocking on a FIFO or reading a device without end.
TEST_F(DataFilesTest, ReadsOnlySmallRegularFiles) {
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs and /dev/zero are POSIX only";
#else
    write("plain.txt", "70 70 0 0");
    write("limit.txt", std::string(kMaxReadFileBytes, '7'));
    write("larger.txt", std::string(kMaxReadFileBytes + 1, '7'));
    write("empty.txt", "");
    fs::create_directory(path("folder.txt"));
    ASSERT_EQ(mkfifo(path("fifo.txt").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", path("zero.txt"));
    fs::create_symlink("/dev/null", path("null.txt"));
    fs::create_symlink(path("plain.txt"), path("link.txt"));

    struct Case {
        const char* name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"plain.txt", "70 70 0 0"},
        {"link.txt", "70 70 0 0"},  // a link to a regular file is that file
        {"limit.txt", std::string(kMaxReadFileBytes, '7')},
        {"empty.txt", ""},
        {"larger.txt", std::nullopt},
        {"missing.txt", std::nullopt},
        {"folder.txt", std::nullopt},
        {"fifo.txt", std::nullopt},
        {"zero.txt", std::nullopt},
        {"null.txt", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(readSmallFile(path(c.name)), c.expected) << c.name;
#endif
}

// The kind and size check the font list uses: a regular file, or a link to one, within the
// limit; never anything that opening could block on or read without end.
TEST_F(DataFilesTest, OnlyRegularFilesWithinTheLimitPassTheKindCheck) {
#ifdef _WIN32
    GTEST_SKIP() << "FIFOs and /dev/zero are POSIX only";
#else
    write("plain.ttf", "1234");
    fs::create_directory(path("folder.ttf"));
    ASSERT_EQ(mkfifo(path("fifo.ttf").c_str(), 0600), 0);
    fs::create_symlink(path("fifo.ttf"), path("fifo_link.ttf"));
    fs::create_symlink(path("plain.ttf"), path("link.ttf"));

    struct Case {
        std::string path;
        std::uint64_t limit;
        bool passes;
    };
    const Case cases[] = {
        {path("plain.ttf"), 4, true},
        {path("plain.ttf"), 3, false},
        {path("link.ttf"), 4, true},
        {path("missing.ttf"), 100, false},
        {path("folder.ttf"), 1u << 20, false},
        {path("fifo.ttf"), 1u << 20, false},
        {path("fifo_link.ttf"), 1u << 20, false},
        {"/dev/zero", 1u << 20, false},
        {"/dev/null", 1u << 20, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isRegularFileOfAtMost(c.path, c.limit), c.passes) << c.path << " " << c.limit;
#endif
}

// Two processes saving one file 200 times each: every read finds one whole text, never a mix.
TEST_F(DataFilesTest, RacingWritersNeverTearAFile) {
#ifdef _WIN32
    GTEST_SKIP() << "the second writer is a fork()ed process";
#else
    const std::string target = path("slot1.txt");
    const std::string mine(300, 'a'), theirs = std::string(20, 'b');
    ASSERT_TRUE(writeFileAtomically(target, mine));

    constexpr int kWrites = 200;
    const auto torn = [&] {
        const std::optional<std::string> text = readSmallFile(target);
        return !text || (*text != mine && *text != theirs);
    };
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        int failures = 0;
        for (int i = 0; i < kWrites; ++i) failures += !writeFileAtomically(target, theirs) + torn();
        _exit(failures == 0 ? 0 : 1);
    }
    int failures = 0;
    for (int i = 0; i < kWrites; ++i) failures += !writeFileAtomically(target, mine) + torn();
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer saw a torn file or failed";
    EXPECT_EQ(names(), std::vector<std::string>{"slot1.txt"}) << "a temporary file was left behind";
#endif
}

// A full disk: the write fails with a reason, the old file is untouched and no temporary stays.
TEST_F(DataFilesTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no per-process file size limit to stand in for a full disk";
#else
    write("settings.txt", "10 20 0 0");
    std::string reason;
    {
        FullDisk full;
        EXPECT_FALSE(writeFileAtomically(path("settings.txt"), "90 90 1 1", &reason));
    }
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(contents("settings.txt"), "10 20 0 0");
    EXPECT_EQ(names(), std::vector<std::string>{"settings.txt"});

    EXPECT_FALSE(writeFileAtomically(path("no-such-folder/settings.txt"), "1", &reason));
    EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
#endif
}

// Temporaries of writers that died are removed; a live writer's, an hour-old one's name of
// ours and files of other names are judged by their own rule.
TEST_F(DataFilesTest, StaleTemporariesAreRemoved) {
#ifdef _WIN32
    GTEST_SKIP() << "the dead writer is a fork()ed process";
#else
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    const std::string self = std::to_string(getpid());
    const std::string deadWriter = "slot1.txt.tmp." + std::to_string(dead) + ".3";
    const std::string liveWriter = "slot2.txt.tmp." + self + ".1";
    const std::string oldLiveWriter = "slot3.txt.tmp." + self + ".2";
    for (const std::string& name : {deadWriter, liveWriter, oldLiveWriter, std::string("notes.tmp.txt"),
                                    std::string("slot1.txt"), std::string("a.tmp.12x.3"), std::string("a.tmp.5.")})
        write(name, "x");
    fs::last_write_time(path(oldLiveWriter), fs::file_time_type::clock::now() - std::chrono::hours(2));

    removeStaleTemporaries(folder);
    removeStaleTemporaries(path("missing"));
    EXPECT_EQ(names(), (std::vector<std::string>{"a.tmp.12x.3", "a.tmp.5.", "notes.tmp.txt", "slot1.txt", liveWriter}));
#endif
}

}  // namespace
