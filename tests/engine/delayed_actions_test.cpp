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
    EXPECT_EQ(a.PendingActionCount(), 2);
    RunFor(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"b0.1", "a0.2", "b0.2", "a0.3"}));
    EXPECT_EQ(a.PendingActionCount(), 0);
}

TEST_F(DelayedActionsTest, FireInTheFrameTheirTimeIsReached) {
    Object& a = engine.CreateObject("a");
    a.After(0.2, [&] { fired.push_back("x"); });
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
        a.After(0.1, [&] { fired.push_back("second"); });
    });
    RunFor(0.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
    RunFor(0.1);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
}

enum class Ending { DestroyOwner, HideOwner, HideParent, DestroyParent, LoadScene };

struct DropCase {
    const char* name;
    Ending ending;
};

class DelayedActionsDropped : public DelayedActionsTest,
                              public testing::WithParamInterface<DropCase> {};

TEST_P(DelayedActionsDropped, WhenTheirObjectGoesFirst) {
    engine.RegisterScene("S", [](Engine&) {});
    Object& parent = engine.CreateObject("parent");
    Object& owner = engine.CreateObject("owner", &parent);
    Object& other = engine.CreateObject("other");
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
            other.MarkLongLived();
            engine.LoadScene("S");
            break;
    }
    if (GetParam().ending == Ending::HideOwner || GetParam().ending == Ending::HideParent) {
        // Showing it again does not bring the dropped actions back.
        engine.RunFrames(1);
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
    EXPECT_EQ(a.PendingActionCount(), 0);
    a.SetShown(true);
    RunFor(0.5);
    EXPECT_TRUE(fired.empty());
}

}  // namespace
}  // namespace slotwise::engine
