// Replays the inputs that fuzzing found (tests/fuzz-regressions/TARGET/) through
// the same reader functions the fuzz programs drive: each must be read to the
// end and, when refused, refused with the reader's clean error naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzEntries.h"

namespace pr::test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

/// Reads one input; fails the test unless it is accepted or cleanly refused.
fuzz::Outcome replay(const fuzz::Target& t, const fs::path& input) {
    SCOPED_TRACE(std::string(t.name) + " reader, input " + input.string());
    fuzz::Outcome out;
    try {
        out = t.read(readAll(input));
    } catch (const std::exception& e) {
        ADD_FAILURE() << "escaped: " << e.what();
        return out;
    }
    if (!out.accepted) {
        EXPECT_FALSE(out.error.empty());
        EXPECT_EQ(out.error.rfind(out.errorPrefix, 0), 0u) << out.error;
    }
    return out;
}

class FuzzRegressions : public ::testing::TestWithParam<const char*> {};

TEST_P(FuzzRegressions, KeptInputsAreReadToACleanEnd) {
    const fuzz::Target* t = fuzz::findTarget(GetParam());
    ASSERT_NE(t, nullptr);
    for (const fs::path& input : filesIn(fs::path(PLAYROOM_FUZZ_REGRESSIONS) / t->name)) replay(*t, input);
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzRegressions,
                         ::testing::Values("scene", "play", "project", "prefab", "prefs", "script", "rate"),
                         [](const auto& info) { return std::string(info.param); });

// The seeds of the fuzz programs are the game's own files: every one of them
// is accepted, so the entry functions really reach the readers' good paths.
struct SeedCase {
    const char* target;
    const char* folder;  // under the source assets
};

class FuzzSeeds : public ::testing::TestWithParam<SeedCase> {};

TEST_P(FuzzSeeds, TheGamesOwnFilesAreAccepted) {
    const fuzz::Target* t = fuzz::findTarget(GetParam().target);
    ASSERT_NE(t, nullptr);
    fs::path where = fs::path(PLAYROOM_SOURCE_ASSETS) / GetParam().folder;
    std::vector<fs::path> files = fs::is_directory(where) ? filesIn(where) : std::vector<fs::path>{where};
    ASSERT_FALSE(files.empty());
    for (const fs::path& f : files) EXPECT_TRUE(replay(*t, f).accepted) << f << ": " << replay(*t, f).error;
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzSeeds,
                         ::testing::Values(SeedCase{"scene", "scenes"}, SeedCase{"play", "scenes"},
                                           SeedCase{"project", "project.json"},
                                           SeedCase{"prefab", "prefabs"}),
                         [](const auto& info) { return std::string(info.param.target); });

TEST(FuzzEntries, RefuseBrokenFilesWithTheReadersError) {
    struct Case {
        const char* target;
        const char* input;
        const char* says;
    } cases[] = {
        {"scene", R"({"name": "S", "objects": [{"name": "A", "bogus": 1}]})", "unknown key \"bogus\""},
        {"scene", R"({"name": "S", "objects": [)", "not valid JSON"},
        {"play", R"({"name": "S", "objects": [{"name": "A", "tag": "nosuchtag"}]})", "unknown tag \"nosuchtag\""},
        {"project", R"({"scenes": []})", "the build list is empty"},
        {"prefab", R"({"name": "P", "components": [{"type": "NoSuchClass"}]})", "unknown class \"NoSuchClass\""},
        {"prefs", R"({"ConsentSet": "yes"})", "not 32-bit integers"},
        {"script", "tap Play\nfly 1 2\n", ":2: unknown command \"fly\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + ": " + c.input);
        fuzz::Outcome out = fuzz::findTarget(c.target)->read(c.input);
        EXPECT_FALSE(out.accepted);
        EXPECT_NE(out.error.find(c.says), std::string::npos) << out.error;
        EXPECT_EQ(out.error.rfind(out.errorPrefix, 0), 0u) << out.error;
    }
}

}  // namespace
}  // namespace pr::test
