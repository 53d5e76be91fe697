// The program as a whole: ending cleanly on a signal, with the dump written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/EngineFixture.h"

namespace pr::test {
namespace {

namespace fs = std::filesystem;

fs::path program() { return fs::path(PLAYROOM_GENERATED_ASSETS) / ".." / "playroom"; }

TEST(ProgramTest, ASignalEndsTheRunCleanlyWithTheDumpWritten) {
    if (!fs::exists(program())) GTEST_SKIP() << "the program is not built";
    TempDir dir;
    std::string dump = dir.file("dump.json");
    for (int sig : {SIGTERM, SIGINT}) {
        fs::remove(dump);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execl(program().c_str(), "playroom", "--headless", "--prefs", dir.path().c_str(), "--dump", dump.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(600));  // well into the frame loop
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig << " killed the program";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream in(dump);
        ASSERT_TRUE(in) << "no dump after signal " << sig;
        auto j = nlohmann::json::parse(in);
        EXPECT_EQ(j["scene"], "MainMenu");
        EXPECT_EQ(j["audio"]["registry"].size(), 37u);
        EXPECT_TRUE(j["audio"]["registry"][0]["playing"]);
        EXPECT_TRUE(j["audio"]["registry"][0]["ignoreListenerPause"]);
    }
}

}  // namespace
}  // namespace pr::test
