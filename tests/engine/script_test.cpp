/*
 * Runs short command scripts against a small demo scene and checks the status each one returns and
 * how many frames it used. The fixture opens an engine without a window, fills in a known state
 * dump and runs one frame, so each fixture test starts at frame count 1. A script is checked as a
 * whole first, and status 2 means that nothing ran. After that its lines run in order, and a
 * failed line ends the run with 1. A quit ends it with the code it carries, and a script that
 * reaches its end gives 0.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.h"
#include "tests/engine/DemoScenes.h"
#include "tests/engine/TestOptions.h"

namespace slotwise::engine {
namespace {

RunOptions Headless() {
    return HeadlessOptions(5);
}

class ScriptTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no script runs on an engine that
        // failed to open.
        ASSERT_TRUE(engine.Open("test"));
        demo::RegisterDemo(engine);
        // Fixed numbers give the expect lines a settings section whose contents do not depend on
        // the demo.
        engine.AddDumpSection("settings", [] {
            return nlohmann::json{{"TOTAL_COIN", 150}, {"CURRENT_PACK", 0}};
        });
        engine.LoadScene("Demo");
        // One frame at 60 per second puts the clock at 1/60, the 0.01666 that the time case
        // expects.
        engine.RunFrames(1);
    }
    int Run(const std::string& text) { return engine.RunScriptText(text, "test"); }
    Engine engine{Headless()};
};

struct ExpectCase {
    const char* line;
    int status;
};

class ScriptExpect : public ScriptTest, public testing::WithParamInterface<ExpectCase> {};

TEST_P(ScriptExpect, ComparesTheDump) {
    EXPECT_EQ(Run(GetParam().line), GetParam().status) << GetParam().line;
}

// Text must match exactly, including case and inner spaces, while quotes around it are optional.
// Numbers compare by value, so 150.0 equals 150, but false does not equal 0. A path that leads
// nowhere fails with 1, as a wrong value does, even when the expected value is 0.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptExpect,
                         testing::Values(ExpectCase{"expect scene Demo", 0},
                                         ExpectCase{"expect scene demo", 1},
                                         ExpectCase{"expect settings.TOTAL_COIN 150", 0},
                                         ExpectCase{"expect settings.TOTAL_COIN 150.0", 0},
                                         ExpectCase{"expect settings.TOTAL_COIN 151", 1},
                                         ExpectCase{"expect settings.TOTAL_COIN abc", 1},
                                         ExpectCase{"expect settings.MISSING 0", 1},
                                         ExpectCase{"expect labels.lblCountValue Count: 0", 0},
                                         ExpectCase{"expect labels.lblCountValue \"Count: 0\"", 0},
                                         ExpectCase{"expect labels.lblCountValue Count:  0", 1},
                                         ExpectCase{"expect layers.0 Hud", 0},
                                         ExpectCase{"expect layers.1 Hud", 1},
                                         ExpectCase{"expect layers.x Hud", 1},
                                         ExpectCase{"expect demo.scrolled false", 0},
                                         ExpectCase{"expect demo.scrolled true", 1},
                                         ExpectCase{"expect demo.scrolled 0", 1},
                                         ExpectCase{"expect time 0.016666666666666666", 0},
                                         ExpectCase{"expect layers [\"Hud\"]", 0}));

TEST_F(ScriptTest, StopsAtTheFirstFailedExpect) {
    EXPECT_EQ(Run("expect scene Other\ntap-object btnCount\n"), 1);
    EXPECT_EQ(engine.Stats().frames, 1u);  // the tap after it never ran
}

TEST_F(ScriptTest, MalformedOrUnknownLinesFailBeforeAnythingRuns) {
    // Several texts start with a valid wait of 0.5 seconds. Running that line before the bad one
    // was noticed would add 30 frames, which the count after the loop would show.
    for (const char* text :
         {"wait 0.5\ntap 10\n", "wait 0.5\nfly 1 2\n", "wait x\n", "frames 1.5\n", "tap 9999 10\n",
          "drag 1 2 3 4\n", "quit now\n", "expect scene\n"}) {
        EXPECT_EQ(Run(text), 2) << text;
    }
    EXPECT_EQ(engine.Stats().frames, 1u);
}

// Any run of white space is a blank line, whichever characters make it up.
TEST_F(ScriptTest, LinesOfOnlyWhiteSpaceAreBlank) {
    // Vertical tabs and form feeds also separate words inside a line, so the frames line still
    // reads as a count of 2.
    EXPECT_EQ(Run("\v\n\f\n \v\t\f\r\nframes\v2\f\nexpect\fscene Demo\n"), 0);
    EXPECT_EQ(engine.Stats().frames, 1u + 2u);
}

// A game command registered with the shape of its words is checked with the rest of the script,
// before the first line runs.
TEST_F(ScriptTest, MalformedGameCommandsFailBeforeAnythingRuns) {
    int runs = 0;
    const auto handler = [&runs](ScriptContext&, const std::vector<std::string>&) {
        ++runs;
        return ScriptTask::Finished("");
    };
    // The shape fixes the number of words as well as their kind. 99999999999 consists of digits
    // alone and is still refused, because it does not fit in 32 bits.
    engine.AddScriptCommand("pick", handler, "pick ROW COL",
                            std::vector{ScriptArg::Integer, ScriptArg::Integer});
    engine.AddScriptCommand("say", handler, "say TEXT", std::vector{ScriptArg::Word});
    engine.AddScriptCommand("finish", handler, "finish [N]",
                            std::vector{ScriptArg::OptionalInteger});
    for (const char* text : {"frames 1\npick x y\n", "frames 1\npick 1\n", "pick 1 2 3\n",
                             "pick 1 99999999999\n", "say\n", "finish now\n", "finish 1 2\n"}) {
        EXPECT_EQ(Run(text), 2) << text;
    }
    EXPECT_EQ(engine.Stats().frames, 1u);
    EXPECT_EQ(runs, 0);
    // A minus sign is fine for an integer, 123 is fine as a word, and finish works with or without
    // its number. Four lines give four handler calls.
    EXPECT_EQ(Run("pick -1 2\nsay 123\nfinish\nfinish 4\n"), 0);
    EXPECT_EQ(runs, 4);
}

TEST_F(ScriptTest, CommentsBlankLinesWaitFramesAndQuit) {
    // The wait takes 0.5 * 60 = 30 frames. The last line would fail with 1 if it ran, so status 0
    // shows that quit ended the script before it.
    EXPECT_EQ(Run("# a comment\n\n   \nwait 0.5\nframes 4\nquit\nexpect scene Nowhere\n"), 0);
    EXPECT_EQ(engine.Stats().frames, 1u + 30u + 4u);
}

TEST_F(ScriptTest, TapObjectGoesThroughTheInputPath) {
    EXPECT_EQ(Run("tap-object btnCount\nwait 0.1\nexpect demo.count 1\n"), 0);
    // A target that is hidden or missing gives 1 and not 2, because that can only be known once
    // the script is running.
    EXPECT_EQ(Run("tap-object lblClose\n"), 1);  // hidden with its dialog
    EXPECT_EQ(Run("tap-object nothing\n"), 1);
    // LAYER/NAME looks below one shown object only.
    EXPECT_EQ(Run("tap-object Hud/btnCount\nwait 0.1\nexpect demo.count 2\n"), 0);
    EXPECT_EQ(Run("tap-object Dialog/btnClose\n"), 1);  // the dialog is hidden
    EXPECT_EQ(Run("tap-object btnOpen\nwait 0.1\nexpect layers [\"Hud\",\"Dialog\"]\n"), 0);
    // btnClose is on screen by now, so this fails only because the name is looked up below Hud.
    EXPECT_EQ(Run("tap-object Hud/btnClose\n"), 1);  // not on that layer
    EXPECT_EQ(Run("tap-object Dialog/btnClose\nwait 0.1\nexpect layers [\"Hud\"]\n"), 0);
}

TEST_F(ScriptTest, GameCommandsRunAndReportErrors) {
    EXPECT_EQ(Run("tap-cell 0 0\ntap-cell 2 2\nexpect demo.presses 2\n"), 0);
    EXPECT_EQ(Run("tap-cell 5 5\n"), 1);
    // No shape is given, so the handler reads its own words. The list leaves out the command's
    // name: for "frames-twice 3", a.at(0) is "3" and the command waits for 6 frames. Returning an
    // empty string reports success.
    engine.AddScriptCommand("frames-twice",
                            [](ScriptContext& c, const std::vector<std::string>& a) -> ScriptTask {
                                co_await c.RunFrames(2 * std::stoi(a.at(0)));
                                co_return std::string();
                            });
    const uint64_t before = engine.Stats().frames;
    EXPECT_EQ(Run("frames-twice 3\n"), 0);
    EXPECT_EQ(engine.Stats().frames, before + 6);
}

// The platform's loop calls Step once per frame callback: the script gets a turn before each
// frame and never runs frames of its own.
TEST_F(ScriptTest, AStepRunsOneFrameAndTheScriptEndsTheRun) {
    // Status 0 here means only that the script was accepted. Its lines run later, during the
    // steps.
    ASSERT_EQ(engine.GetHarness().StartScript(
                  "tap-object btnCount\nwait 0.5\nexpect demo.count 1\n", "steps"),
              0);
    const uint64_t before = engine.Stats().frames;
    int steps = 0;
    while (engine.Loop().Step()) {
        ++steps;
        ASSERT_EQ(engine.Stats().frames, before + steps);
        // Keeps the test from looping for ever if the script never ends the run.
        ASSERT_LT(steps, 100);
    }
    EXPECT_EQ(steps, 2 + 30);  // the tap's two frames, then half a second
    // The last call to Step, the one that returned false, must not have run a frame.
    EXPECT_EQ(engine.Stats().frames, before + steps);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.Loop().ExitStatus(), 0);
}

TEST_F(ScriptTest, AFailedExpectIsTheExitStatusOfAStepDrivenRun) {
    ASSERT_EQ(engine.GetHarness().StartScript("frames 3\nexpect scene Other\n", "steps"), 0);
    while (engine.Loop().Step()) {
    }
    EXPECT_EQ(engine.Loop().ExitStatus(), 1);
}

// A command that waits for something that never comes still ends when a quit is requested (a
// signal, the window closing): the wait is the loop's, not the command's.
TEST_F(ScriptTest, AQuitEndsACommandThatWaitsForever) {
    // There is no co_return, so this command cannot finish by itself.
    engine.AddScriptCommand("hang",
                            [](ScriptContext& c, const std::vector<std::string>&) -> ScriptTask {
                                for (;;) {
                                    co_await c.RunFrames(1);
                                }
                            });
    Object* anchor = engine.FindObject("btnCount");
    ASSERT_NE(anchor, nullptr);
    // The timer fires after 30 frames, while hang is still waiting. The run then returns the
    // quit's code 3, and the expect line is not reached.
    anchor->After(0.5, [this] { engine.Quit(3); });
    EXPECT_EQ(Run("hang\nexpect scene Demo\n"), 3);
    EXPECT_EQ(engine.Stats().frames, 1u + 30u);
}

TEST_F(ScriptTest, DumpHoldsSceneTimeSettingsLayersAndShownLabels) {
    const nlohmann::json dump = engine.StateDump();
    EXPECT_EQ(dump["scene"], "Demo");
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 1.0 / 60.0);
    EXPECT_EQ(dump["settings"]["TOTAL_COIN"], 150);
    EXPECT_EQ(dump["layers"], nlohmann::json::array({"Hud"}));
    EXPECT_EQ(dump["labels"]["lblTitle"], "Engine demo");
    EXPECT_FALSE(dump["labels"].contains("lblDialog"));  // its layer is hidden
    EXPECT_TRUE(dump["labels"].contains("text#9"));      // repeated names are numbered
    EXPECT_TRUE(dump.contains("demo"));
    // Shown buttons with their boxes in screen pixels from the top-left; the hidden dialog's
    // close button is not among them.
    const float k = engine.UiScale();
    // The button's centre is 150 units from the left and 120 up from the bottom, and it measures
    // 240 by 90. Its left edge is therefore at 150 - 120 = 30 units and its top at 120 + 45 = 165
    // units above the bottom, which is subtracted from the height to count from the top.
    const auto h = static_cast<float>(engine.ScreenHeight());
    // Without this count the test would pass if btnCount were absent from the list, since the box
    // checks would be skipped.
    int counts = 0;
    for (const nlohmann::json& button : dump["buttons"]) {
        EXPECT_NE(button["name"], "btnClose");
        if (button["name"] == "btnCount") {
            ++counts;
            EXPECT_NEAR(button["x"].get<float>(), (150.0f - 120.0f) * k, 0.5f);
            EXPECT_NEAR(button["y"].get<float>(), h - (120.0f + 45.0f) * k, 0.5f);
            EXPECT_NEAR(button["width"].get<float>(), 240.0f * k, 0.5f);
            EXPECT_NEAR(button["height"].get<float>(), 90.0f * k, 0.5f);
        }
    }
    EXPECT_EQ(counts, 1);
}

TEST(ScriptFileTest, AScriptThatIsNoFileIsAnError) {
    Engine engine(Headless());
    EXPECT_EQ(engine.RunScript("/nonexistent/script.txt"), 2);
    // A folder does exist, so checking for existence alone would not catch this case.
    EXPECT_EQ(engine.RunScript(std::filesystem::temp_directory_path()), 2);  // a folder
}

}  // namespace
}  // namespace slotwise::engine
