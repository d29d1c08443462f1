/*
 * Animates the coin balance in two stages driven by one clock, elapsed_. Arrive sets the start and
 * target and resets the clock; OnUpdate then lifts and fades the gain for RISE_SECONDS, pops the
 * chip once, and counts up for COUNT_SECONDS. Show cancels all of this and sets the balance
 * directly.
 */
#include "ui/CoinChip.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "progress/Common.h"

namespace slotwise {

void CoinChip::SetShownText(int32_t value) {
    shown_ = value;
    if (txtCoins != nullptr) {
        const std::string text = std::to_string(value);
        if (txtCoins->Text() != text) {
            txtCoins->SetText(text);
        }
    }
}

void CoinChip::Show(int32_t balance) {
    counting_ = false;
    target_ = balance;
    if (txtGain != nullptr) {
        txtGain->Owner().SetShown(false);
    }
    SetShownText(balance);
}

void CoinChip::Arrive(int32_t amount, int32_t balance, bool rise) {
    // A count still running goes on from the number on show. At rest the smaller value is taken,
    // so a chip showing 120 with a new balance of 100 starts at 100 and does not count down.
    from_ = counting_ ? shown_ : std::min(shown_, balance);
    target_ = balance;
    elapsed_ = 0.0f;
    counting_ = true;
    landed_ = false;
    if (txtGain != nullptr && !rise) {
        txtGain->Owner().SetShown(false);
    } else if (txtGain != nullptr && txtGain->Owner().Ui() != nullptr) {
        txtGain->SetText("+" + std::to_string(amount));
        // Read only while the gain is hidden: during a rise its offset is part-way, and taking
        // that as the end point would shift it.
        if (!txtGain->Owner().IsShown()) {
            gainAt_ = txtGain->Owner().Ui()->Offset();
        }
        txtGain->Owner().Ui()->SetOffset(engine::Vec2{gainAt_.x, gainAt_.y - gainRise});
        Rgba c = txtGain->Color();
        c.a = 255;
        txtGain->SetColor(c);
        txtGain->Owner().SetShown(true);
    }
}

void CoinChip::OnUpdate(float dt) {
    if (!counting_) {
        return;
    }
    // A full-screen ad over the game holds the count, so that the player sees the coins land
    // when it closes.
    if (const engine::Object* ad = GetEngine().FindObject("adOverlay");
        ad != nullptr && ad->IsShownInTree()) {
        return;
    }
    elapsed_ += dt;
    // The gain rises with an ease-out and fades over its last third.
    if (txtGain != nullptr && txtGain->Owner().Ui() != nullptr && txtGain->Owner().IsShown()) {
        const float t = std::clamp(elapsed_ / RISE_SECONDS, 0.0f, 1.0f);
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        txtGain->Owner().Ui()->SetOffset(
            engine::Vec2{gainAt_.x, gainAt_.y - gainRise * (1.0f - eased)});
        // At t = 0.83 the fade is 0.5, four of the eight steps, and alpha is 127.
        const float fade = std::clamp((t - 0.66f) / 0.34f, 0.0f, 1.0f);
        Rgba c = txtGain->Color();
        // In eight steps, so that the text is drawn again a few times only.
        const auto alpha = static_cast<uint8_t>(255.0f * (1.0f - std::round(fade * 8.0f) / 8.0f));
        if (c.a != alpha) {
            c.a = alpha;
            txtGain->SetColor(c);
        }
        if (t >= 1.0f) {
            txtGain->Owner().SetShown(false);
        }
    }
    if (!landed_ && elapsed_ >= RISE_SECONDS) {
        landed_ = true;
        // The coins land: the chip pops, and they clink.
        Common::CoinsSound();
        if (chip != nullptr) {
            engine::TweenScale(*chip, 1.12f, 0.1f, true);
        }
    }
    // Stays 0 until the gain has landed, even when no gain is shown. From 100 to 500, at 0.75 s
    // count is 0.5, eased 0.75, and the chip shows 400.
    const float count = std::clamp((elapsed_ - RISE_SECONDS) / COUNT_SECONDS, 0.0f, 1.0f);
    const float eased = 1.0f - (1.0f - count) * (1.0f - count);
    const auto value = static_cast<int32_t>(
        std::lround(static_cast<double>(from_) + (target_ - from_) * static_cast<double>(eased)));
    SetShownText(count >= 1.0f ? target_ : value);
    if (count >= 1.0f) {
        counting_ = false;
    }
}

}  // namespace slotwise
