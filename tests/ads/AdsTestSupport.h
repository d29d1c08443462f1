#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdControllers.h"
#include "ads/AdServices.h"
#include "ads/AdsLog.h"
#include "ads/BannerAds.h"
#include "ads/InterAdsDouble.h"
#include "ads/RewardAds.h"
#include "ads/VideoRewardAds.h"
#include "ads/local/CallbackThread.h"
#include "ads/local/LocalAdNetwork.h"
#include "engine/Engine.h"
#include "progress/Common.h"
#include "progress/SettingsStore.h"
#include "screen/GameScene.h"
#include "tests/ads/FakeNetworks.h"
#include "tests/screen/ScreenTestSupport.h"
#include "ui/GameFace.h"
#include "ui/GameSceneLayout.h"
#include "ui/GameServices.h"

namespace slotwise::test {

// A store that also records, in order, every write and save, to tell separate saves apart.
class JournalStore final : public MemorySettingsStore {
  public:
    void SetInt(std::string_view key, int32_t value) override {
        journal.push_back("set " + std::string(key));
        MemorySettingsStore::SetInt(key, value);
    }

  protected:
    bool SaveNow() override {
        journal.push_back("save");
        return MemorySettingsStore::SaveNow();
    }

  public:
    std::vector<std::string> journal;
};

inline AdUnitIds TestIds() {
    AdUnitIds ids;
    ids.banner = "banner-unit";
    ids.interstitials = {"inter-unit-0", "inter-unit-1"};
    ids.rewardedVideo = "video-unit";
    ids.secondNetworkGameId = "game-7";
    return ids;
}

// The headless game with the four ad controllers made with the game screen, as the game makes
// them, on the hand-made test levels. The networks are the test's: fakes, or the built-in test
// network.
class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AdsLog::ClearLines();
        Common::UseStore(&store);
    }
    void TearDown() override {
        AdServices::Clear();
        network.reset();
        callbacks.reset();  // a worker is joined before the engine it reports to goes
        services.reset();
        engine.reset();
        Common::UseStore(nullptr);
    }

    // The engine, with a density that decides whether the banner fits below the board.
    void OpenEngine(float dpi = 160.0f) {
        services.reset();
        engine =
            std::make_unique<engine::Engine>(HeadlessOptions(assets.Root(), 720, 1280, dpi, 3));
        services = std::make_unique<GameServices>(*engine);
        engine->RegisterScene("GameScene", BuildGameSceneLayout);
        ASSERT_TRUE(engine->Open("ads test"));
    }
    void UseFakes(AdUnitIds ids = TestIds()) { AdServices::Use(&mobile, &video, std::move(ids)); }
    // The built-in network, calling back between frames unless the test gives a thread.
    void UseLocal(LocalAdSettings settings, std::unique_ptr<CallbackThread> thread = nullptr) {
        callbacks = thread ? std::move(thread)
                           : std::make_unique<BetweenFramesCallbacks>(engine->MainThread());
        network = std::make_unique<LocalAdNetwork>(*engine, settings, *callbacks);
        AdServices::Use(&network->Mobile(), &network->Video(), TestIds());
    }
    // Loads the game screen of the level and runs two frames: its set-up has run.
    void LoadGame(int pack, int level) {
        store.SetInt(Common::KEY_CURR_PACK, pack);
        store.SetInt(Common::GetLevelKeyStr(pack), level);
        engine->LoadScene("GameScene");
        engine->RunFrames(2);
        ASSERT_NE(GameScene::Inst.Get(), nullptr);
    }
    void Frames(int n) { engine->RunFrames(n); }
    void Wait(double seconds) { engine->RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    GameScene& Scene() { return *GameScene::Inst.Get(); }
    // The more-coins dialog is up and the gate closed, as when the player asks for a video.
    void AskForVideo() {
        GameFace::Inst->alertCanvas2->SetShown(true);
        Scene().HoldInput(gate_holds::REWARDED_VIDEO);
    }
    bool BannerShown() const { return BannerAds::Inst && BannerAds::Inst->Shown(); }
    bool MessageShown() const { return GameFace::Inst->alertCanvas->IsShown(); }
    std::string MessageText() const {
        const auto* label = engine->FindObject("txtAlertContent")->Get<engine::Label>();
        return label->Text();
    }
    int Coins() const { return store.GetInt(Common::KEY_TOTAL_COIN); }
    int Rewards() const { return store.GetInt(Common::KEY_REWARD_COUNT); }
    static int LogCount(const std::string& line) {
        const std::vector<std::string> lines = AdsLog::Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    TempAssets assets;
    JournalStore store;
    FakeMobileAds mobile;
    FakeVideoNetwork video;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<GameServices> services;  // after the engine, gone before it
    std::unique_ptr<CallbackThread> callbacks;
    std::unique_ptr<LocalAdNetwork> network;
};

}  // namespace slotwise::test
