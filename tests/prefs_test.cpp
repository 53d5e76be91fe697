// The preference store against real files: round trips, damaged files,
// processes killed in the middle of a write, and folders that refuse writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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

    /// Names in the folder starting with `prefix`, sorted.
    std::vector<std::string> namesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::string n = e.path().filename().string();
            if (n.rfind(prefix, 0) == 0) names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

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
        {"number beyond a double", R"({"ConsentSet": 1, "Privacy": 1e400})", {}},
        {"nested a million levels", std::string(1000000, '[') + std::string(1000000, ']'), {}},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* stale : {"prefs.json", "prefs.json.corrupt.1", "prefs.json.corrupt.2"})
            fs::remove(path(stale));
        writeFile("prefs.json.corrupt", "an older damaged file");
        writeFile("prefs.json", c.bytes);
        pr::Log::clearCaptured();

        PrefStore store(dir);
        EXPECT_EQ(store.values(), c.kept);
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_NE(errors()[0].find(path("prefs.json")), std::string::npos) << errors()[0];
        EXPECT_NE(errors()[0].find(path("prefs.json.corrupt.1")), std::string::npos) << errors()[0];
        // The earlier set-aside file stays; this one gets the next number.
        EXPECT_EQ(readFile("prefs.json.corrupt"), "an older damaged file");
        EXPECT_EQ(readFile("prefs.json.corrupt.1"), c.bytes);
        EXPECT_FALSE(fs::exists(path("prefs.json.corrupt.2")));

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

// Forks a child that runs `work(readyFd)` (it never returns, and says through
// the pipe when its first step is done), kills it `delay` after that, and
// waits for it. False when the child died before its first step.
template <class Work>
bool killMidWay(Work work, std::chrono::microseconds delay) {
    int ready[2];
    if (::pipe(ready) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::close(ready[0]);
        work(ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    ssize_t got = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return got == 1;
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
        ASSERT_TRUE(killMidWay([&](int readyFd) { writeUntilKilled(dir, readyFd); },
                               std::chrono::microseconds(delayUs(rng))))
            << "the writer died before its first write";

        pr::Log::clearCaptured();
        PrefStore store(dir);
        EXPECT_TRUE(errors().empty()) << errors()[0];
        int32_t count = store.getInt("addCount");
        int32_t privacy = store.getInt("Privacy");
        EXPECT_GT(count, previous);
        // The two keys are written one after the other, so the file holds
        // either both of step n or addCount of step n with Privacy of n - 1.
        EXPECT_TRUE(privacy == -count || privacy == -(count - 1)) << count << " " << privacy;
        EXPECT_EQ(namesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
        previous = count;
    }
}

// What else may sit in the folder: our own temporary or set-aside names taken
// by folders, an earlier set-aside file. None of it may cost a value or
// overwrite a damaged file.
struct NeighbourCase {
    const char* name;
    std::vector<const char*> folders;  // made before the store opens, each with a file inside
    const char* asideAs;               // where the damaged file must go
};

TEST_F(PrefStoreTest, BadNeighboursNeverCostAValueNorADamagedFile) {
    const std::string damaged = R"({"ConsentSet": 1, "Privacy": "yes", "addCount": 5})";
    const std::map<std::string, int32_t> good = {{"ConsentSet", 1}, {"addCount", 5}};
    const std::vector<NeighbourCase> cases = {
        {"temporary name is a folder", {"prefs.json.tmp"}, "prefs.json.corrupt"},
        {"set-aside name is a folder", {"prefs.json.corrupt"}, "prefs.json.corrupt.1"},
        {"both are folders",
         {"prefs.json.tmp", "prefs.json.corrupt", "prefs.json.corrupt.1"},
         "prefs.json.corrupt.2"},
    };
    for (const NeighbourCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        for (const char* f : c.folders) {
            fs::create_directory(path(f));
            writeFile(std::string(f) + "/keep", "not ours to touch");
        }
        writeFile("prefs.json", damaged);
        pr::Log::clearCaptured();
        {
            PrefStore store(dir);
            EXPECT_EQ(store.values(), good);
            ASSERT_EQ(errors().size(), 1u);
            EXPECT_NE(errors()[0].find(path(c.asideAs)), std::string::npos) << errors()[0];
            store.setInt("StartPolicy", 100);
        }
        EXPECT_EQ(readFile(c.asideAs), damaged);
        for (const char* f : c.folders)
            EXPECT_EQ(readFile(std::string(f) + "/keep"), "not ours to touch") << f;
        auto expected = good;
        expected["StartPolicy"] = 100;
        pr::Log::clearCaptured();
        EXPECT_EQ(PrefStore(dir).values(), expected);
        EXPECT_TRUE(errors().empty());
    }
}

// A file that cannot be read is set aside like a damaged one, so the next write
// does not replace it. Reading as root ignores permissions, so the cases that
// work for every user are a folder and a pipe where the file belongs; the
// permission case runs where permissions do stop a read.
struct UnreadableCase {
    const char* name;
    std::function<void(const std::string& file)> make;
    bool (*isKeptAs)(const std::string& aside);
};

TEST_F(PrefStoreTest, UnreadableFileIsSetAsideAndNothingOfItIsLost) {
    const std::vector<UnreadableCase> cases = {
        {"a folder",
         [](const std::string& f) {
             fs::create_directory(f);
             std::ofstream(f + "/inside") << "kept";
         },
         [](const std::string& a) { return fs::is_directory(a) && fs::exists(a + "/inside"); }},
        {"a pipe", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         [](const std::string& a) { return fs::is_fifo(a); }},
        {"no read permission",
         [](const std::string& f) {
             std::ofstream(f) << R"({"ConsentSet": 1})";
             fs::permissions(f, fs::perms::none);
         },
         [](const std::string& a) {
             fs::permissions(a, fs::perms::owner_read | fs::perms::owner_write);
             std::ifstream in(a);
             std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             return text == R"({"ConsentSet": 1})";
         }},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        c.make(path("prefs.json"));
        if (int fd = ::open(path("prefs.json").c_str(), O_RDONLY | O_NONBLOCK);
            fd >= 0 && fs::is_regular_file(path("prefs.json"))) {
            ::close(fd);
            fs::permissions(path("prefs.json"), fs::perms::owner_all);
            continue;  // running as root: permissions do not stop this read
        } else if (fd >= 0) {
            ::close(fd);
        }
        pr::Log::clearCaptured();
        {
            PrefStore store(dir);
            EXPECT_TRUE(store.values().empty());
            ASSERT_EQ(errors().size(), 1u);
            EXPECT_NE(errors()[0].find(path("prefs.json") + " cannot be read"), std::string::npos)
                << errors()[0];
            EXPECT_NE(errors()[0].find(path("prefs.json.corrupt")), std::string::npos) << errors()[0];
            store.setInt("ConsentSet", 0);
        }
        EXPECT_TRUE(c.isKeptAs(path("prefs.json.corrupt")));
        pr::Log::clearCaptured();
        EXPECT_EQ(PrefStore(dir).values(), (std::map<std::string, int32_t>{{"ConsentSet", 0}}));
        EXPECT_TRUE(errors().empty());
    }
}

// With every set-aside name taken the damaged file cannot be kept: it stays
// exactly as it is, and the game runs on its good values held in memory.
TEST_F(PrefStoreTest, AFileThatCannotBeSetAsideIsLeftUntouched) {
    writeFile("prefs.json.corrupt", "older");
    for (int n = 1; n < 100; ++n) writeFile("prefs.json.corrupt." + std::to_string(n), "older");
    const std::string damaged = R"({"ConsentSet": 1, "Privacy": "yes"})";
    writeFile("prefs.json", damaged);
    pr::Log::clearCaptured();
    PrefStore store(dir);
    EXPECT_EQ(store.values(), (std::map<std::string, int32_t>{{"ConsentSet", 1}}));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("kept in memory only"), std::string::npos) << errors()[0];
    store.setInt("addCount", 3);
    EXPECT_EQ(store.getInt("addCount"), 3);
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(readFile("prefs.json"), damaged);
    EXPECT_EQ(readFile("prefs.json.corrupt.99"), "older");
    EXPECT_EQ(namesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
}

// The child repairs damaged files as fast as it can: it puts a damaged file
// with two good values in place (atomically, so the test's own write is no
// loss), opens the store on it, which repairs it, and clears the set-aside
// copies so that names never run out.
[[noreturn]] void repairUntilKilled(const std::string& dir, int readyFd) {
    const std::string file = dir + "/prefs.json";
    int32_t n = PrefStore(dir).getInt("addCount");
    bool announced = false;
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
        ++n;
        std::string text = "{\"addCount\": " + std::to_string(n) + ", \"Privacy\": " + std::to_string(-n) +
                           ", \"junk\": \"x\"}";
        std::ofstream(file + ".seed", std::ios::trunc) << text;
        ::rename((file + ".seed").c_str(), file.c_str());
        if (!announced) {
            char byte = 1;
            (void)!::write(readyFd, &byte, 1);
            announced = true;
        }
        PrefStore repaired(dir);
        for (int k = 0; k < 100; ++k)
            ::unlink((file + ".corrupt" + (k ? "." + std::to_string(k) : "")).c_str());
    }
    _exit(0);
}

int killRounds() {
    const char* env = std::getenv("PLAYROOM_PREF_KILLS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 1000;
}

TEST_F(PrefStoreTest, KilledRepairNeverLosesAGoodValue) {
    std::mt19937 rng(20261224);
    std::uniform_int_distribution<int> delayUs(0, 1500);
    int32_t previous = 0;
    int duringRepair = 0;
    const int rounds = killRounds();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(killMidWay([&](int readyFd) { repairUntilKilled(dir, readyFd); },
                               std::chrono::microseconds(delayUs(rng))))
            << "the child died before its first damaged file";

        pr::Log::clearCaptured();
        PrefStore store(dir);
        duringRepair += !errors().empty();  // the kill left a damaged file: repaired now
        int32_t count = store.getInt("addCount");
        // Every damaged file the child put in place held both good values of its step.
        ASSERT_GT(count, previous) << "a good value was lost";
        ASSERT_EQ(store.getInt("Privacy"), -count);
        ASSERT_EQ(namesStartingWith("prefs.json.tmp"), std::vector<std::string>{});
        previous = count;
    }
    EXPECT_GT(duringRepair, 0) << "no kill landed in a repair";
    std::printf("%d kills, %d of them during a repair\n", rounds, duringRepair);
}

// A first run in a folder that refuses writes makes several changes (the
// consent answer, the privacy text's flag, the ad count): one line says the
// writes fail, and one more when writing works again, with every value kept.
TEST_F(PrefStoreTest, UnwritableFolderKeepsValueInMemoryAndLogsOnce) {
    // A folder below a regular file can never be created, even by root.
    writeFile("plain-file", "x");
    std::string blocked = path("plain-file") + "/prefs";
    pr::Log::clearCaptured();
    PrefStore store(blocked);
    EXPECT_TRUE(errors().empty());

    store.setInt("ConsentSet", 1);
    store.setInt("Privacy", 1);
    store.setInt("addCount", 1);
    EXPECT_EQ(store.getInt("ConsentSet"), 1);
    EXPECT_EQ(store.getInt("addCount"), 1);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(blocked + "/prefs.json"), std::string::npos) << errors()[0];
    EXPECT_NE(errors()[0].find(std::strerror(ENOTDIR)), std::string::npos) << errors()[0];
    EXPECT_TRUE(pr::Log::lines(LogLevel::Info).empty());

    fs::remove(path("plain-file"));
    fs::create_directories(blocked);
    store.setInt("addCount", 2);
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(pr::Log::lines(LogLevel::Info),
              std::vector<std::string>{"Preferences: " + blocked + "/prefs.json is written again"});
    EXPECT_EQ(PrefStore(blocked).values(),
              (std::map<std::string, int32_t>{{"ConsentSet", 1}, {"Privacy", 1}, {"addCount", 2}}));

    // Failing again is a new line.
    fs::remove_all(path("plain-file"));
    writeFile("plain-file", "x");
    store.setInt("addCount", 3);
    EXPECT_EQ(errors().size(), 2u);
}

// A preference file larger than any the game writes (it holds four numbers)
// is not read: it is set aside as a damaged one is, whole, with one line
// naming the file and the limit, and the game starts from defaults. One at
// the limit still loads, and an endless file is no regular file at all.
TEST_F(PrefStoreTest, AFileBeyondTheSizeLimitIsSetAsideUnread) {
    const std::string body = R"({"ConsentSet": 1, "Privacy": 1})";
    const size_t limit = size_t(1) << 20;
    struct Case {
        const char* label;
        std::function<void()> make;
        std::map<std::string, int32_t> values;
        std::string says;  // in the one error line; empty: no line
    };
    const std::vector<Case> cases = {
        {"at the limit", [&] { writeFile("prefs.json", body + std::string(limit - body.size(), ' ')); },
         {{"ConsentSet", 1}, {"Privacy", 1}}, ""},
        {"one byte over", [&] { writeFile("prefs.json", body + std::string(limit + 1 - body.size(), ' ')); },
         {}, " is larger than 1 MiB, not read; set aside as " + path("prefs.json.corrupt")},
        {"a hundred megabytes", [&] { writeFile("prefs.json", body + std::string(100u << 20, ' ')); },
         {}, " is larger than 1 MiB, not read; set aside as " + path("prefs.json.corrupt")},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", path("prefs.json")); },
         {}, " cannot be read (not a regular file); set aside as " + path("prefs.json.corrupt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        c.make();
        const auto before = fs::symlink_status(path("prefs.json")).type() == fs::file_type::symlink
                                ? 0
                                : fs::file_size(path("prefs.json"));
        pr::Log::clearCaptured();
        PrefStore store(dir);
        EXPECT_EQ(store.values(), c.values);
        if (c.says.empty()) {
            EXPECT_TRUE(errors().empty());
            continue;
        }
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_EQ(errors()[0], "Preferences: " + path("prefs.json") + c.says + ", starting from defaults");
        if (before) {
            EXPECT_EQ(fs::file_size(path("prefs.json.corrupt")), before);
        }
        EXPECT_FALSE(fs::exists(path("prefs.json")));
    }
}

TEST_F(PrefStoreTest, DefaultFolderFollowsEnvironment) {
    ::setenv("PLAYROOM_PREFS_DIR", dir.c_str(), 1);
    EXPECT_EQ(PrefStore::defaultFolder(), dir);
    ::unsetenv("PLAYROOM_PREFS_DIR");
    EXPECT_NE(PrefStore::defaultFolder(), dir);
}

}  // namespace
