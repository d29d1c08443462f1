// The example dialog of ExampleDialog.h on the real game screen, headless: shown, it holds the
// input gate and the board takes no taps; its OK gives the gate back and hides it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ExampleDialog.h"
#include "ScreenTestSupport.h"
#include "ads/AdServices.h"
#include "ads/local/CallbackThread.h"
#include "ads/local/LocalAdNetwork.h"
#include "ads/local/LocalAnalytics.h"
#include "ads/sdk/Analytics.h"
#include "progress/SettingsStore.h"
#include "ui/GameSceneLayout.h"
#include "ui/GameServices.h"

namespace slotwise {
namespace {

// Runs the example dialog over a live game scene at 720 by 1280. The fixture fills the settings
// store, opens the engine, starts the ads and loads the scene, in that order; the test then adds
// the dialog and follows the gate's list of holders and the puzzle's selected slot.
class ExampleDialogTest : public GameScreenTest {
  protected:
    void SetUp() override {
        store_.SetInt(Common::KEY_CURR_PACK, 0);
        store_.SetInt(Common::GetLevelKeyStr(0), 0);
        MakeEngine(HeadlessOptions(assets_.Root(), 720, 1280, 320.0f, 7));
        engine_->RegisterScene(std::string(scenes::GAME), BuildGameSceneLayout);
        ASSERT_TRUE(engine_->Open("example dialog test"));
        StartTestAds(LocalAdSettings{});
        engine_->LoadScene(scenes::GAME);
        engine_->RunFrames(5);
        // A fatal failure here skips the test body, which dereferences Inst without a check.
        ASSERT_NE(GameScene::Inst.Get(), nullptr);
    }
};

TEST_F(ExampleDialogTest, HoldsTheGateWhileShownAndItsOkGivesItBack) {
    GameScene& scene = *GameScene::Inst.Get();
    ExampleDialog& dialog = AddExampleDialog(*engine_, scene.Owner().RefTo(scene));
    engine_->RunFrames(1);
    EXPECT_FALSE(dialog.layer->IsShown());

    dialog.Open("Hello");
    engine_->RunFrames(30);
    EXPECT_TRUE(dialog.layer->IsShown());
    EXPECT_EQ(dialog.txtContent->Text(), "Hello");
    // The whole list is compared, so a hold left by anything else fails too.
    EXPECT_EQ(scene.DumpState()["gateHolds"], nlohmann::json::array({"example dialog"}));
    Tap(*scene.CellScreenCentre(0, 1));
    EXPECT_EQ(scene.GetPuzzle().selectedSlot, -1);

    dialog.btnOk->Click();
    engine_->RunFrames(10);
    EXPECT_FALSE(dialog.layer->IsShown());
    EXPECT_EQ(scene.DumpState()["gateHolds"], nlohmann::json::array());
    // The same cell as before: its selecting a slot now shows that the earlier tap, which left -1,
    // was stopped by the gate and not by an unusable cell.
    Tap(*scene.CellScreenCentre(0, 1));
    EXPECT_NE(scene.GetPuzzle().selectedSlot, -1);
}

}  // namespace
}  // namespace slotwise
