// The work beside the frame, with threads and without (as in the browser's
// build): a result nobody has started is worked out by whoever asks for it,
// queued jobs take turns in the frame's spare time, a result given up before
// its turn is never worked out, a failure reaches whoever asks; and the
// game's first scenes play through without a single worker thread, their
// scene files, pictures and sounds made in the spare time or when first used.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Workers.h"
#include "platform/pictures/PictureCache.h"
#include "platform/scene/ReadAhead.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

/// Workers that can make no thread: every job waits for runFor or for whoever asks.
Workers noThreads() {
    return Workers([](const std::function<void()>&) { return false; });
}

/// A job of `pieces` steps, each writing `name` to `log`.
Workers::Step pieces(std::vector<std::string>& log, const std::string& name, int pieces) {
    return [&log, name, left = pieces]() mutable {
        log.push_back(name);
        return --left > 0;
    };
}

TEST(Workers, AResultNobodyStartedIsWorkedOutByWhoeverAsksAndOnlyOnce) {
    Workers workers = noThreads();
    int runs = 0;
    std::thread::id ranOn;
    Later<int> answer = startLater<int>(workers, [&] {
        ++runs;
        ranOn = std::this_thread::get_id();
        return 42;
    });
    EXPECT_FALSE(answer.ready());
    EXPECT_EQ(workers.queued(), 1u);
    EXPECT_EQ(answer.get(), 42);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    workers.runFor(1.0);  // its turn comes: already done
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(answer.ready());
    EXPECT_EQ(workers.queued(), 0u);
}

struct TurnCase {
    const char* name;
    double seconds;
    std::vector<std::string> ran;
};

class WorkersTurns : public ::testing::TestWithParam<TurnCase> {};

// Jobs of several pieces take turns, a piece each; a frame with no time to
// spare still gives one piece, so queued work always moves on.
TEST_P(WorkersTurns, QueuedJobsTakeTurnsAPieceAtATime) {
    Workers workers = noThreads();
    std::vector<std::string> log;
    workers.post(pieces(log, "a", 3));
    workers.post(pieces(log, "b", 2));
    workers.runFor(GetParam().seconds);
    EXPECT_EQ(log, GetParam().ran);
}

INSTANTIATE_TEST_SUITE_P(Workers, WorkersTurns,
                         ::testing::Values(TurnCase{"NoTimeLeft", 0.0, {"a"}},
                                           TurnCase{"TimeEnough", 10.0, {"a", "b", "a", "b", "a"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Workers, AResultGivenUpBeforeItsTurnIsNeverWorkedOut) {
    Workers workers = noThreads();
    int runs = 0;
    {
        Later<int> dropped = startLater<int>(workers, [&] { return ++runs; });
        Later<int> copy = dropped;  // the last copy's end gives it up
    }
    Later<int> kept = startLater<int>(workers, [&] { return ++runs; });
    workers.runFor(10.0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(kept.get(), 1);
}

TEST(Workers, AFailedJobThrowsToWhoeverAsks) {
    for (bool threads : {false, true}) {
        SCOPED_TRACE(threads ? "on a thread" : "without threads");
        Workers workers = threads ? Workers() : noThreads();
        Later<int> failed = startLater<int>(workers, []() -> int { throw std::runtime_error("no such file"); });
        EXPECT_THROW(failed.get(), std::runtime_error);
        EXPECT_TRUE(failed.ready());
    }
}

// With threads nothing is queued for the frame: a job nobody asks for is
// done all the same, on a thread of its own.
TEST(Workers, WithThreadsAJobNobodyAsksForIsDoneOnAThreadOfItsOwn) {
    Workers workers;
    Later<std::thread::id> where = startLater<std::thread::id>(workers, [] { return std::this_thread::get_id(); });
    EXPECT_EQ(workers.queued(), 0u);
    for (int i = 0; i < 2000 && !where.ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(where.ready());
    EXPECT_NE(where.get(), std::this_thread::get_id());
}

// The game's own scenes with no worker thread at all: the next scene's file
// is parsed and its pictures decoded in the frames' spare time, and a switch
// or a picture wanted before that does the work itself.
class NoThreadsPlay : public RealSceneTest {
protected:
    void SetUp() override { open("MainMenu", {.workerThreads = false}); }
    bool doorOpens() { return find("Canvas/Door").getComponent<Button>()->interactable; }
};

TEST_F(NoThreadsPlay, TheNextSceneIsReadInTheFramesSpareTime) {
    const int play = buildIndexOf(*engine, "Level_1");
    ASSERT_EQ(engine->readAhead().scene(), play);
    EXPECT_EQ(engine->readAhead().parsed(play), nullptr) << "parsed with no thread and no spare time";
    for (int i = 0; i < 100 && engine->workers().queued() > 0; ++i) engine->workers().runFor(0.0);
    EXPECT_EQ(engine->workers().queued(), 0u);
    EXPECT_NE(engine->readAhead().parsed(play), nullptr);
}

TEST_F(NoThreadsPlay, PlayBothGemsIntoTheDoorWithoutSpareTime) {
    // No runFor at all: every wait does its own work.
    finger().tap("Canvas/Play");
    ASSERT_EQ(engine->scenes().activeSceneName(), "Level_1");
    liftCurtain();
    finger().drag("Canvas/Gems/Gem1", "Canvas/Door/Slot1", {.after = 5});
    finger().drag("Canvas/Gems/Gem2", "Canvas/Door/Slot2", {.after = 5});
    EXPECT_TRUE(doorOpens());
    EXPECT_EQ(sound("Level1Complete").starts(), 1);
    EXPECT_TRUE(engine->pictures().load("pictures/door.svg").ok);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace pr::test
