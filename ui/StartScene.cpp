/*
 * Builds the title screen and runs its play button. The layout function makes the controllers and
 * the background first, then a fitted root with the title block inside, and puts the controller on
 * the canvas with its button pointer filled in. OnStart needs that pointer to attach the click,
 * which after a delay loads the pack list.
 */
#include "ui/StartScene.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "progress/Common.h"
#include "progress/GameNames.h"
#include "ui/GameSceneLayout.h"
#include "ui/RestMotion.h"
#include "ui/RunControllers.h"
#include "ui/ScreenFade.h"
#include "ui/UiKit.h"

namespace slotwise {

using engine::Object;
using engine::Vec2;

void StartScene::OnCreate() {
    SetUpCamera(GetEngine());
}

void StartScene::OnStart() {
    // Without a button wired_ stays false, so a later start can still attach the listener.
    if (wired_ || btnPlay == nullptr) {
        return;
    }
    wired_ = true;
    ReadGameSceneArtAhead(GetEngine());
    btnPlay->AddClickListener([this] { BtnPlayClick(); });
}

void StartScene::BtnPlayClick() {
    Common::ClickSound();
    LoadScreenAfter(Owner(), delays::PLAY, std::string(scenes::LEVELS));
}

void BuildStartSceneLayout(engine::Engine& e) {
    AddLongLivedControllers(e);
    AddBackground(e);

    Object& canvas = e.CreateLayer("startCanvas", layers::SCREEN);
    Object& root = AddFitRoot(e, canvas, "startFit");
    // The emblem, the name and PLAY as one block, larger where the screen is wider than a phone
    // (a tablet), so that they fill its width rather than a phone's column.
    const float wide = std::clamp(root.Ui()->SizeDelta().x / DESIGN_WIDTH, 1.0f, 1.25f);
    Object& block = AddBox(e, root, "titleBlock", Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f},
                           Vec2{0.0f, 0.0f}, Vec2{DESIGN_WIDTH, 1000.0f});
    // On a screen narrower than the design the fit root has already shrunk and measures
    // DESIGN_WIDTH inside, so wide is 1. A root 1.1 times that width gives 1.1, and one twice as
    // wide stops at 1.25.
    block.SetScale(wide);
    Object& emblem = AddBox(e, block, "imgLogo", Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f},
                            Vec2{0.0f, 340.0f}, Vec2{340.0f, 340.0f});
    // The fallback has alpha 0, so a missing picture leaves the place empty instead of showing a
    // white square.
    emblem.Add<engine::Image>(ui_colors::TEXT,
                              LoadArt(e, "images/logo.png", Rgba{255, 255, 255, 0}, 464, 464));
    // The emblem breathes a little while the title waits.
    emblem.Add<RestMotion>(0.035f, 2.0f, 0.3f);
    AddBoxLabel(e, block, "txtTitle", "SLOTWISE", Vec2{0.5f, 0.5f}, Vec2{0.0f, 50.0f},
                Vec2{700.0f, 130.0f}, 112.0f, ui_colors::TEXT)
        .SetFont(HeadingFontPath(e));
    AddBoxLabel(e, block, "txtTagline", "NUMBER FILL-IN PUZZLES", Vec2{0.5f, 0.5f},
                Vec2{0.0f, -40.0f}, Vec2{700.0f, 50.0f}, 32.0f, ui_colors::TEXT_SOFT);
    auto& controller = canvas.Add<StartScene>();
    controller.btnPlay =
        &AddTextButton(e, block, "btnPlay", "PLAY", Vec2{0.5f, 0.5f}, Vec2{0.0f, -230.0f},
                       Vec2{440.0f, 116.0f}, ButtonStyle::Primary, 56.0f);
    // Both numbers come from the same table, so the line follows it when packs are added: entries
    // of 20 and 30 read as 2 packs and 50 levels.
    const int32_t levels =
        std::accumulate(Common::maxLevels.begin(), Common::maxLevels.end(), int32_t{0});
    const std::string count = std::to_string(Common::maxLevels.size()) + " PACKS  \u00b7  " +
                              std::to_string(levels) + " LEVELS";
    // Hangs from the root's bottom edge, not from the block, so it stays 150 units above that edge
    // and is not enlarged with the title.
    AddBoxLabel(e, root, "txtPackCount", count, Vec2{0.5f, 0.0f}, Vec2{0.0f, 150.0f},
                Vec2{700.0f, 40.0f}, 26.0f, ui_colors::TEXT_SOFT);
}

}  // namespace slotwise
