#include "screen/FrameSetup.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "progress/Common.h"
#include "screen/BoardArt.h"
#include "screen/GameScene.h"

namespace slotwise {

namespace {
// A sequence button acts this long after its tap; the closed gate bridges the wait.
constexpr double TXT_TOUCH_DELAY = 0.02;
// The length caption: soft on a card at rest, navy on a highlighted one.
constexpr Rgba CAPTION_NORMAL{214, 226, 246, 230};
constexpr Rgba CAPTION_HIGHLIGHT{27, 42, 73, 255};

// The caption's width over its text size, "8 DIGITS" in the panel's font, and the room it
// keeps from the card's sides.
constexpr float CAPTION_EM_WIDTH = 4.3f;
constexpr float CAPTION_SIDE_ROOM = 8.0f;

std::string CaptionText(int32_t length) {
    return std::to_string(length) + " DIGITS";
}
}  // namespace

void FrameSetup::OnStart() {
    if (wired_) {
        return;
    }
    wired_ = true;
    for (size_t i = 0; i < btnLst.size(); ++i) {
        if (btnLst[i] != nullptr && btnLst[i]->button != nullptr) {
            const auto newI = static_cast<int32_t>(i);
            btnLst[i]->button->AddClickListener([this, newI] { BtnSequenceClick(newI); });
        }
    }
}

void FrameSetup::ShowHighlight(bool highlighted, bool ringShown, float ringReach) {
    if (background != nullptr) {
        background->SetColor(highlighted ? Common::bgHighLightColor : Common::bgNormalColor);
    }
    if (ring != nullptr) {
        engine::Object& owner = ring->Owner();
        owner.SetShown(highlighted && ringShown);
        if (engine::UiRect* rect = owner.Ui()) {
            // Its right edge on the frame's, growing to the left.
            rect->SetPivot(engine::Vec2{1.0f, 0.5f});
            rect->SetSize(engine::Vec2{highlighted ? std::max(0.0f, ringReach) : 0.0f, 0.0f});
        }
    }
    if (caption != nullptr) {
        caption->Owner().SetShown(firstOfLength);
        caption->SetColor(highlighted ? CAPTION_HIGHLIGHT : CAPTION_NORMAL);
    }
}

void FrameSetup::SetFrameSize(engine::Vec2 size) {
    engine::Object& owner = Owner();
    if (engine::UiRect* rect = owner.Ui()) {
        rect->SetSize(size);
    }
    if (caption != nullptr) {
        caption->SetText(CaptionText(length));
        caption->SetSize(std::min(captionSize, (size.x - CAPTION_SIDE_ROOM) / CAPTION_EM_WIDTH));
    }
    // One card picture for every size, drawn as a nine-slice image: its corners stay round.
    engine::Engine& e = GetEngine();
    const float unit = e.UiScale();
    if (unit <= 0.0f) {
        return;
    }
    if (background != nullptr) {
        UseSlicedArt(*background, CardArt(e, unit), unit);
    }
    if (ring != nullptr) {
        UseSlicedArt(*ring, CardRingArt(e, unit), unit);
    }
}

void FrameSetup::BtnSequenceClick(int32_t newI) {
    GameScene* screen = scene.Get();
    if (screen == nullptr || !screen->GetTouchAllowedState()) {
        return;
    }
    if (newI < 0 || static_cast<size_t>(newI) >= btnLst.size() || btnLst[newI] == nullptr) {
        return;
    }
    BtnInside* btn = btnLst[newI];
    if (btn->GetDetectedState()) {
        return;
    }
    screen->HoldInput(gate_holds::ANSWER);
    Common::TxtTouchSound();
    btn->SetTxtColor(Common::txtSelectedColor);
    TxtTouchAfter(TXT_TOUCH_DELAY, btn);
}

void FrameSetup::TxtTouchAfter(double wTime, BtnInside* scr) {
    Owner().After(wTime, [this, scr] {
        if (GameScene* screen = scene.Get()) {
            screen->TxtTouch(*scr);
        }
    });
}

}  // namespace slotwise
