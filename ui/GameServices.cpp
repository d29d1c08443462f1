/*
 * Registers the game's services by pointer for the lifetime of one object, and passes the end of a
 * rewarded video to the game screen or its HUD, looked up afresh at each call.
 */
#include "ui/GameServices.h"

#include "engine/Engine.h"
#include "progress/Common.h"
#include "screen/GameScene.h"
#include "ui/GameFace.h"

namespace slotwise {

GameServices::GameServices(engine::Engine& engine) : storePage_(engine) {
    Common::UseServices(CommonServices{&sounds_, &ads_, &storePage_, &objects_});
    RewardFlow::UseHost(&rewards_);
}

GameServices::~GameServices() {
    // Both registrations were given pointers to this object's members, so they are cleared here,
    // before those members are destroyed.
    RewardFlow::UseHost(nullptr);
    Common::UseServices(CommonServices{});
}

void GameServices::EngineStorePage::Open(const std::string& url) {
    engine_.OpenUrl(url);
}

void GameServices::ScreenRewards::RewardPaid() {
    if (GameScene* scene = GameScene::Inst.Get()) {
        scene->RewardSuccess();
    }
}

void GameServices::ScreenRewards::ResumeWithoutReward() {
    if (GameScene* scene = GameScene::Inst.Get()) {
        scene->ResumeAfterVideo();
    }
}

void GameServices::ScreenRewards::ShowNoVideo(const std::string& message) {
    // The more-coins dialog's hold goes on until the message is closed.
    if (GameScene* scene = GameScene::Inst.Get()) {
        scene->PassInput(gate_holds::REWARDED_VIDEO, gate_holds::MESSAGE);
    }
    // Looked up separately from the scene, so the message still opens when there is no scene to
    // pass the hold.
    if (GameFace* face = GameFace::Inst.Get()) {
        face->OpenAlertPanel(message);
    }
}

}  // namespace slotwise
