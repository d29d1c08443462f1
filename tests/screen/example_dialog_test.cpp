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

class ExampleDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store_.SetInt(Common::KEY_CURR_PACK, 0);
        store_.SetInt(Common::GetLevelKeyStr(0), 0);
        Common::UseStore(&store_);
        engine_ =
            std::make_unique<engine::Engine>(HeadlessOptions(assets_.Root(), 720, 1280, 320.0f, 7));
        services_ = std::make_unique<GameServices>(*engine_);
        callbacks_ = std::make_unique<BetweenFramesCallbacks>(engine_->MainThread());
        analytics_ = std::make_unique<LocalAnalytics>(*callbacks_);
        Analytics::Use(analytics_.get());
        engine_->RegisterScene(std::string(scenes::GAME), BuildGameSceneLayout);
        ASSERT_TRUE(engine_->Open("example dialog test"));
        network_ = std::make_unique<LocalAdNetwork>(*engine_, LocalAdSettings{}, *callbacks_);
        AdServices::Use(&network_->Mobile(), &network_->Video(), AdUnitIds{});
        engine_->LoadScene(scenes::GAME);
        engine_->RunFrames(5);
        ASSERT_NE(GameScene::Inst.Get(), nullptr);
    }
    void TearDown() override {
        Analytics::Use(nullptr);
        AdServices::Clear();
        network_.reset();
        services_.reset();
        engine_.reset();
        Common::UseStore(nullptr);
    }
    // Taps a screen point (origin bottom-left) with real pointer events.
    void Tap(engine::Vec2 at) { TapScreen(*engine_, at); }

    TempAssets assets_;
    MemorySettingsStore store_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<GameServices> services_;  // after the engine, gone before it
    std::unique_ptr<CallbackThread> callbacks_;
    std::unique_ptr<LocalAnalytics> analytics_;
    std::unique_ptr<LocalAdNetwork> network_;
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
    EXPECT_EQ(scene.DumpState()["gateHolds"], nlohmann::json::array({"example dialog"}));
    Tap(*scene.CellScreenCentre(0, 1));
    EXPECT_EQ(scene.GetPuzzle().selectedSlot, -1);

    dialog.btnOk->Click();
    engine_->RunFrames(10);
    EXPECT_FALSE(dialog.layer->IsShown());
    EXPECT_EQ(scene.DumpState()["gateHolds"], nlohmann::json::array());
    Tap(*scene.CellScreenCentre(0, 1));
    EXPECT_NE(scene.GetPuzzle().selectedSlot, -1);
}

}  // namespace
}  // namespace slotwise
