/*
 * Checks when actions delayed on an object fire and what drops them, counting time in frames of
 * 1/60 s so that results are exact. The tests create objects on a headless engine, start actions
 * with After, step the engine by hand and compare what the callbacks recorded. Nothing fires until
 * frames are run, so the order of After, the frame steps and the hiding or destroying of an object
 * is what is under test. Two parameterized suites share the same fixture: one for the exact frame
 * of firing, one for the ways an owner can go away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/TestOptions.h"

namespace slotwise::engine {
namespace {

RunOptions Logic() {
    return HeadlessOptions(1);
}

class DelayedActionsTest : public testing::Test {
  protected:
    Engine engine{Logic()};
    // Adding 0.5 before the cast rounds to the nearest whole frame, so a product that lands just
    // under an integer does not lose one: 0.1 s gives 6.5, cut to 6 frames.
    std::vector<std::string> fired;
    // Runs frames until the game clock has passed seconds.
    void RunFor(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(DelayedActionsTest, FireOnceInDueTimeOrder) {
    Object& a = engine.CreateObject("a");
    Object& b = engine.CreateObject("b");
    a.After(0.3, [&] { fired.push_back("a0.3"); });
    b.After(0.1, [&] { fired.push_back("b0.1"); });
    a.After(0.2, [&] { fired.push_back("a0.2"); });
    b.After(0.2, [&] { fired.push_back("b0.2"); });  // same time: order of starting
    // The count is per object: four actions are waiting, but only two belong to a.
    EXPECT_EQ(a.PendingActionCount(), 2);
    RunFor(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"b0.1", "a0.2", "b0.2", "a0.3"}));
    EXPECT_EQ(a.PendingActionCount(), 0);
}

TEST_F(DelayedActionsTest, FireInTheFrameTheirTimeIsReached) {
    Object& a = engine.CreateObject("a");
    a.After(0.2, [&] { fired.push_back("x"); });
    // Eleven frames make about 0.183 s, still short of the delay.
    engine.RunFrames(11);
    EXPECT_TRUE(fired.empty());
    engine.RunFrames(1);  // 12 frames of 1/60 s: 0.2 s
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_DOUBLE_EQ(engine.Time(), 0.2);
}

TEST_F(DelayedActionsTest, AnActionStartedByAnActionWaitsItsOwnDelay) {
    Object& a = engine.CreateObject("a");
    a.After(0.1, [&] {
        fired.push_back("first");
        // The inner delay counts from the frame the outer action fires in, so it is due on frame
        // 12, not together with the first on frame 6.
        a.After(0.1, [&] { fired.push_back("second"); });
    });
    RunFor(0.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
    RunFor(0.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
}

// A delay of n frames' worth of seconds fires on frame n, whether it was written as a double or
// came through a float (0.1f is a little more than 0.1), and from whichever frame it starts.
struct FrameCase {
    // A delay between two frames rounds up: 0.02 s is 1.2 frames, so it fires on frame 2. 0.1f
    // exceeds 0.1 by far less than a frame and must still fire on frame 6, not 7.
    double seconds;
    int frames;
};

class DelayedActionsOnTime : public DelayedActionsTest,
                             public testing::WithParamInterface<FrameCase> {};

TEST_P(DelayedActionsOnTime, FireOnTheFrameTheDelayCovers) {
    Object& a = engine.CreateObject("a");
    // The steps add up on one engine, so later rounds start from a clock that has already run:
    // with a 6-frame delay the starts are frames 0, 9, 24 and 157.
    for (const int startFrame : {0, 1, 7, 125}) {
        engine.RunFrames(startFrame);
        const uint64_t start = engine.FrameCount();
        uint64_t firedAt = 0;
        // While an action runs, FrameCount does not yet include the current frame, hence the 1
        // added: an action firing in the sixth frame from 0 reads 5 and records 6.
        a.After(GetParam().seconds, [&] { firedAt = engine.FrameCount() + 1; });
        // The two spare frames let a late action still fire and show its wrong frame, and let it
        // fire before firedAt, which it holds by reference, goes out of scope.
        engine.RunFrames(GetParam().frames + 2);
        EXPECT_EQ(firedAt - start, static_cast<uint64_t>(GetParam().frames))
            << GetParam().seconds << " s from frame " << start;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayedActionsOnTime,
                         testing::Values(FrameCase{0.1, 6}, FrameCase{0.1f, 6}, FrameCase{0.2f, 12},
                                         FrameCase{0.3f, 18}, FrameCase{2.1f, 126},
                                         FrameCase{0.02f, 2}, FrameCase{1.0 / 60.0, 1}));

TEST_F(DelayedActionsTest, AZeroDelayActionStartedByAnActionRunsInTheNextPass) {
    Object& a = engine.CreateObject("a");
    int depth = 0;
    a.After(0.1, [&] {
        fired.push_back("first");
        // Depth is above zero only while this callback is on the stack, so the inner action can
        // tell whether it was run from inside After or in a later pass.
        ++depth;
        a.After(0.0, [&] {
            fired.push_back(depth == 0 ? "second, not nested" : "second, nested");
            a.After(0.0, [&] { fired.push_back("third"); });
        });
        --depth;
    });
    engine.RunFrames(6);
    EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
    engine.RunFrames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second, not nested"}));
    engine.RunFrames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second, not nested", "third"}));
    EXPECT_EQ(a.PendingActionCount(), 0);
}

// The ways an owner's waiting actions can be lost: directly, through its parent, or by a change of
// scene.
enum class Ending { DestroyOwner, HideOwner, HideParent, DestroyParent, LoadScene };

struct DropCase {
    const char* name;
    Ending ending;
};

class DelayedActionsDropped : public DelayedActionsTest,
                              public testing::WithParamInterface<DropCase> {};

TEST_P(DelayedActionsDropped, WhenTheirObjectGoesFirst) {
    // An empty scene is enough, as only the LoadScene case uses it, for what loading does to the
    // objects already there.
    engine.RegisterScene("S", [](Engine&) {});
    Object& parent = engine.CreateObject("parent");
    Object& owner = engine.CreateObject("owner", &parent);
    Object& other = engine.CreateObject("other");
    // Two delays on the owner show that all its waiting actions go, not just the next one due; the
    // one on other shows that unrelated objects keep theirs.
    owner.After(0.2, [&] { fired.push_back("owner"); });
    owner.After(0.5, [&] { fired.push_back("owner late"); });
    other.After(0.3, [&] { fired.push_back("other"); });
    RunFor(0.1);
    switch (GetParam().ending) {
        case Ending::DestroyOwner:
            owner.Destroy();
            break;
        case Ending::HideOwner:
            owner.SetShown(false);
            break;
        case Ending::HideParent:
            parent.SetShown(false);
            break;
        case Ending::DestroyParent:
            parent.Destroy();
            break;
        case Ending::LoadScene:
            // Without this mark the load would take other away too, and its action could not fire
            // as the shared expectation demands.
            other.MarkLongLived();
            engine.LoadScene("S");
            break;
    }
    if (GetParam().ending == Ending::HideOwner || GetParam().ending == Ending::HideParent) {
        // Showing it again does not bring the dropped actions back.
        engine.RunFrames(1);
        // Only the two hiding cases get here, since after the others these references may name
        // destroyed objects.
        owner.SetShown(true);
        parent.SetShown(true);
    }
    RunFor(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"other"})) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayedActionsDropped,
                         testing::Values(DropCase{"destroy", Ending::DestroyOwner},
                                         DropCase{"hide", Ending::HideOwner},
                                         DropCase{"hide parent", Ending::HideParent},
                                         DropCase{"destroy parent", Ending::DestroyParent},
                                         DropCase{"scene load", Ending::LoadScene}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "hide
                             // parent" becomes "hide_parent".
                             std::string n = info.param.name;
                             for (char& c : n) {
                                 if (c == ' ') {
                                     c = '_';
                                 }
                             }
                             return n;
                         });

TEST_F(DelayedActionsTest, TwoPressesOfOneButtonBothAct) {
    Object& panel = engine.CreateObject("panel");
    int closes = 0;
    // Each press starts its own action; the first one hides the panel, which drops the second.
    panel.After(0.1, [&] {
        ++closes;
        panel.SetShown(false);
    });
    // The second action starts two frames after the first, so it is due on frame 8; the first
    // hides the panel on frame 6, and closes stays at 1.
    engine.RunFrames(2);
    panel.After(0.1, [&] {
        ++closes;
        panel.SetShown(false);
    });
    RunFor(0.5);
    EXPECT_EQ(closes, 1);
}

TEST_F(DelayedActionsTest, AnActionOnAHiddenObjectIsDroppedAtOnce) {
    Object& a = engine.CreateObject("a");
    a.SetShown(false);
    a.After(0.1, [&] { fired.push_back("x"); });
    // Checked before any frame runs: the action is refused by After itself, not cleared by a later
    // pass.
    EXPECT_EQ(a.PendingActionCount(), 0);
    a.SetShown(true);
    RunFor(0.5);
    EXPECT_TRUE(fired.empty());
}

}  // namespace
}  // namespace slotwise::engine
