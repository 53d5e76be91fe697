// The preference store against real files: round trips, damaged files,
// processes killed in the middle of a write, and folders that refuse writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace fs = std::filesystem;
using pr::LogLevel;
using pr::PrefStore;

namespace {

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/prefs_test_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        pr::Log::clearCaptured();
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    void writeFile(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string readFile(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    static std::vector<std::string> errors() { return pr::Log::lines(LogLevel::Error); }

    std::string dir;
};

TEST_F(PrefStoreTest, ValuesSurviveReopeningIncludingInt32Extremes) {
    const std::map<std::string, int32_t> written = {
        {"ConsentSet", 1},
        {"StartPolicy", std::numeric_limits<int32_t>::min()},
        {"Privacy", std::numeric_limits<int32_t>::max()},
        {"addCount", 0},
    };
    {
        PrefStore store(dir);
        for (const auto& [key, value] : written) store.setInt(key, value);
        store.setInt("addCount", 7);  // a later change replaces the earlier one on disk
    }
    PrefStore reopened(dir);
    auto expected = written;
    expected["addCount"] = 7;
    EXPECT_EQ(reopened.values(), expected);
    EXPECT_TRUE(reopened.hasKey("addCount"));  // a stored 0 is a key, not an absence
    EXPECT_FALSE(reopened.hasKey("addcount"));
    EXPECT_EQ(reopened.getInt("addcount"), 0);
    EXPECT_FALSE(reopened.hasKey("Missing"));
    EXPECT_EQ(reopened.getInt("Missing"), 0);
    EXPECT_EQ(reopened.filePath(), path("prefs.json"));
    EXPECT_TRUE(errors().empty());
}

TEST_F(PrefStoreTest, MissingFolderIsCreatedAndStaleTempFileRemoved) {
    std::string nested = dir + "/a/b";
    ASSERT_TRUE(fs::create_directories(nested));
    std::ofstream(nested + "/prefs.json") << R"({"Privacy": 3})";
    std::ofstream(nested + "/prefs.json.tmp") << R"({"Privacy": 9, "half": )";

    PrefStore store(nested);
    EXPECT_EQ(store.getInt("Privacy"), 3);
    EXPECT_FALSE(fs::exists(nested + "/prefs.json.tmp"));

    PrefStore fresh(dir + "/new/deeper");
    EXPECT_TRUE(fs::is_directory(dir + "/new/deeper"));
    EXPECT_TRUE(fresh.values().empty());
    fresh.setInt("ConsentSet", 1);
    EXPECT_EQ(PrefStore(dir + "/new/deeper").getInt("ConsentSet"), 1);
    EXPECT_TRUE(errors().empty());
}

struct CorruptCase {
    const char* name;
    std::string bytes;
    std::map<std::string, int32_t> kept;
};

TEST_F(PrefStoreTest, DamagedFileIsSetAsideWithOneErrorAndGoodKeysKept) {
    const std::vector<CorruptCase> cases = {
        {"empty", "", {}},
        {"truncated", R"({"ConsentSet": 1, "Privacy": )", {}},
        {"binary garbage", std::string("\x00\xff\x13\x7f{\x01\"", 7), {}},
        {"array", "[1, 2, 3]", {}},
        {"string value", R"({"ConsentSet": 1, "Privacy": "yes"})", {{"ConsentSet", 1}}},
        {"float value", R"({"addCount": 2.5, "StartPolicy": 3})", {{"StartPolicy", 3}}},
        {"out of int32 range",
         R"({"addCount": 2147483648, "Privacy": -2147483648, "ConsentSet": -2147483649})",
         {{"Privacy", std::numeric_limits<int32_t>::min()}}},
        {"nested object", R"({"ConsentSet": {"a": 1}, "addCount": 7})", {{"addCount", 7}}},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path("prefs.json"));
        writeFile("prefs.json.corrupt", "an older damaged file");
        writeFile("prefs.json", c.bytes);
        pr::Log::clearCaptured();

        PrefStore store(dir);
        EXPECT_EQ(store.values(), c.kept);
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_NE(errors()[0].find(path("prefs.json")), std::string::npos) << errors()[0];
        EXPECT_EQ(readFile("prefs.json.corrupt"), c.bytes);

        // What the store left behind opens cleanly, and a later write is a sound file.
        pr::Log::clearCaptured();
        EXPECT_EQ(PrefStore(dir).values(), c.kept);
        store.setInt("StartPolicy", 42);
        auto onDisk = nlohmann::json::parse(readFile("prefs.json"), nullptr, false);
        ASSERT_TRUE(onDisk.is_object());
        EXPECT_EQ(onDisk["StartPolicy"], 42);
        auto expected = c.kept;
        expected["StartPolicy"] = 42;
        EXPECT_EQ(PrefStore(dir).values(), expected);
        EXPECT_TRUE(errors().empty());
    }
}

// The child writes as fast as it can; it reports its first write through the
// pipe so the parent's kill always lands in the middle of the write loop.
[[noreturn]] void writeUntilKilled(const std::string& dir, int readyFd) {
    PrefStore store(dir);
    int32_t n = store.getInt("addCount");
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool announced = false;
    while (std::chrono::steady_clock::now() < giveUp) {
        ++n;
        store.setInt("addCount", n);
        store.setInt("Privacy", -n);
        if (!announced) {
            char byte = 1;
            (void)!::write(readyFd, &byte, 1);
            announced = true;
        }
    }
    _exit(0);
}

TEST_F(PrefStoreTest, KilledWriterLeavesLastCompleteFile) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int32_t previous = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            writeUntilKilled(dir, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        ssize_t got = ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_EQ(got, 1) << "the writer died before its first write";

        pr::Log::clearCaptured();
        PrefStore store(dir);
        EXPECT_TRUE(errors().empty()) << errors()[0];
        int32_t count = store.getInt("addCount");
        int32_t privacy = store.getInt("Privacy");
        EXPECT_GT(count, previous);
        // The two keys are written one after the other, so the file holds
        // either both of step n or addCount of step n with Privacy of n - 1.
        EXPECT_TRUE(privacy == -count || privacy == -(count - 1)) << count << " " << privacy;
        EXPECT_FALSE(fs::exists(path("prefs.json.tmp")));
        previous = count;
    }
}

TEST_F(PrefStoreTest, UnwritableFolderKeepsValueInMemoryAndLogsOnce) {
    // A folder below a regular file can never be created, even by root.
    writeFile("plain-file", "x");
    std::string blocked = path("plain-file") + "/prefs";
    pr::Log::clearCaptured();
    PrefStore store(blocked);
    EXPECT_TRUE(errors().empty());

    store.setInt("ConsentSet", 1);
    EXPECT_EQ(store.getInt("ConsentSet"), 1);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(blocked + "/prefs.json"), std::string::npos) << errors()[0];
    EXPECT_NE(errors()[0].find(std::strerror(ENOTDIR)), std::string::npos) << errors()[0];
}

TEST_F(PrefStoreTest, DefaultFolderFollowsEnvironment) {
    ::setenv("PLAYROOM_PREFS_DIR", dir.c_str(), 1);
    EXPECT_EQ(PrefStore::defaultFolder(), dir);
    ::unsetenv("PLAYROOM_PREFS_DIR");
    EXPECT_NE(PrefStore::defaultFolder(), dir);
}

}  // namespace
