#include "screen/BoardMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/World.h"
#include "progress/Common.h"
#include "screen/BoardMotionCells.h"
#include "screen/PanelArt.h"

namespace slotwise {

using namespace board_motion;

namespace {

// The refused slot: three swings of a tenth of a step, and a red flash.
constexpr float SHAKE_SWINGS = 3.0f;
constexpr float SHAKE_AMPLITUDE = 0.1f;
constexpr Rgba SHAKE_FLASH{255, 120, 120, 255};
// A placed answer: each digit pops in POP_STAGGER after the one before, overshooting a little,
// over POP_SECONDS; then the slot glows once, in a pale gold, over GLOW_SECONDS.
constexpr float POP_STAGGER = 0.045f;
constexpr float POP_SECONDS = 0.22f;
constexpr float POP_FROM = 0.7f;
// A digit starts at POP_FROM of its size, so it reads as the digit itself popping rather than a
// small glyph growing inside its tile; a stronger back swing keeps its overshoot as large.
constexpr float POP_BACK = 3.2f;
constexpr float GLOW_SECONDS = 0.45f;
constexpr Rgba GLOW_LIGHT{255, 232, 160, 255};
// A cell where a refused answer disagrees: a red ring over it and a pink cell.
constexpr Rgba MARK_TINT{255, 205, 205, 255};
constexpr Rgba MARK_RING{214, 48, 56, 255};
constexpr int RING_PIXELS = 128;
constexpr int RING_ORDER = Common::Z_ORDER + 2;

engine::WorldLabel* LabelOf(const BoardMotion::Cell& cell) {
    engine::Object* view = cell.view.Get();
    return view != nullptr ? view->FindInTree<engine::WorldLabel>() : nullptr;
}

// A rounded square's outline in colour, soft at its edges, square pixels wide.
std::vector<Rgba> RingPixels(int size, Rgba colour) {
    std::vector<Rgba> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    const float half = static_cast<float>(size) * 0.5f;
    const float radius = static_cast<float>(size) * 0.2f;
    const float stroke = static_cast<float>(size) * 0.11f;
    const float inset = 1.0f + stroke * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = std::fabs(static_cast<float>(x) + 0.5f - half);
            const float py = std::fabs(static_cast<float>(y) + 0.5f - half);
            const float qx = std::max(px - (half - inset - radius), 0.0f);
            const float qy = std::max(py - (half - inset - radius), 0.0f);
            const float inside = std::min(
                std::max(px - (half - inset - radius), py - (half - inset - radius)), 0.0f);
            const float d = std::hypot(qx, qy) + inside - radius;
            const float cover = std::clamp(stroke * 0.5f + 0.5f - std::fabs(d), 0.0f, 1.0f);
            Rgba c = colour;
            c.a = static_cast<uint8_t>(std::lround(cover * 255.0f));
            pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] = c;
        }
    }
    return pixels;
}

}  // namespace

void BoardMotion::Place(std::vector<Cell> written, std::vector<Cell> slot) {
    StopGlow();
    for (const Pop& pop : pops_) {
        if (engine::Object* object = pop.label.Get()) {
            object->Get<engine::WorldLabel>()->SetDrawScale(1.0f);
        }
    }
    pops_.clear();
    popTime_ = 0.0f;
    for (size_t i = 0; i < written.size(); ++i) {
        engine::WorldLabel* label = LabelOf(written[i]);
        if (label == nullptr) {
            continue;
        }
        label->SetDrawScale(0.0f);
        pops_.push_back(Pop{label->Owner().Ref(), POP_STAGGER * static_cast<float>(i)});
    }
    glowing_ = std::move(slot);
    glowFrom_ = POP_STAGGER * static_cast<float>(std::max<size_t>(written.size(), 1) - 1) +
                POP_SECONDS * 0.5f;
}

void BoardMotion::StopGlow() {
    for (const Cell& cell : glowing_) {
        Tint(SpriteOf(cell), WHITE);
    }
    glowing_.clear();
}

void BoardMotion::UpdatePlace(float dt) {
    if (pops_.empty() && glowing_.empty()) {
        return;
    }
    popTime_ += dt;
    bool popping = false;
    for (const Pop& pop : pops_) {
        engine::Object* object = pop.label.Get();
        auto* label = object != nullptr ? object->Get<engine::WorldLabel>() : nullptr;
        if (label == nullptr) {
            continue;
        }
        const float u = (popTime_ - pop.delay) / POP_SECONDS;
        popping = popping || u < 1.0f;
        label->SetDrawScale(u <= 0.0f ? 0.0f : u >= 1.0f ? 1.0f : PopScale(u, POP_FROM, POP_BACK));
    }
    if (!popping) {
        pops_.clear();
    }
    if (glowing_.empty()) {
        return;
    }
    const float g = (popTime_ - glowFrom_) / GLOW_SECONDS;
    if (g >= 1.0f) {
        StopGlow();
        return;
    }
    const float light = g <= 0.0f ? 0.0f : std::sin(PI * g);
    for (const Cell& cell : glowing_) {
        Tint(SpriteOf(cell), MixColor(WHITE, GLOW_LIGHT, light));
    }
}

void BoardMotion::Mark(std::vector<Cell> cells, engine::Engine& engine) {
    ClearMarks();
    if (!ring_ && !cells.empty()) {
        ring_ = engine.MakeTexture("conflictRing", RING_PIXELS, RING_PIXELS,
                                   RingPixels(RING_PIXELS, MARK_RING));
    }
    for (const Cell& cell : cells) {
        engine::Object* view = cell.view.Get();
        engine::Sprite* sprite = SpriteOf(cell);
        if (view == nullptr || sprite == nullptr || !ring_) {
            continue;
        }
        // Drawn over the cell as large as its sprite, moving with it.
        engine::Object& ring = engine.CreateObject("conflictMark", view);
        ring.Add<engine::Sprite>(ring_, RING_ORDER);
        ring.SetLocalPosition(engine::Vec2{});
        ring.SetScale(static_cast<float>(sprite->PixelWidth()) / static_cast<float>(RING_PIXELS));
        rings_.push_back(ring.Ref());
    }
    marked_ = std::move(cells);
    UpdateMarks();
}

void BoardMotion::ClearMarks() {
    for (const engine::ObjectRef& ring : rings_) {
        if (engine::Object* object = ring.Get()) {
            object->Destroy();
        }
    }
    rings_.clear();
    for (const Cell& cell : marked_) {
        Tint(SpriteOf(cell), WHITE);
    }
    marked_.clear();
}

void BoardMotion::UpdateMarks() {
    // The shake flashes the whole slot first; the marked cells keep their tint after it.
    if (marked_.empty() || Shaking()) {
        return;
    }
    for (const Cell& cell : marked_) {
        Tint(SpriteOf(cell), MARK_TINT);
    }
}

void BoardMotion::SetBoard(float restScale, float step, engine::TextureRef sparkle) {
    restScale_ = restScale;
    step_ = step;
    sparkle_ = std::move(sparkle);
}

void BoardMotion::Shake(std::vector<Cell> cells, float seconds) {
    StopShake();
    shaking_ = std::move(cells);
    shakeSeconds_ = std::max(seconds, 0.0f);
    shakeTime_ = 0.0f;
    if (shakeSeconds_ <= 0.0f) {
        StopShake();
    }
}

void BoardMotion::StopShake() {
    for (const Cell& cell : shaking_) {
        if (engine::Object* view = cell.view.Get()) {
            view->SetWorldPosition(cell.home);
        }
        if (engine::Sprite* sprite = SpriteOf(cell)) {
            sprite->SetTint(WHITE);
        }
    }
    shaking_.clear();
    shakeTime_ = shakeSeconds_ = 0.0f;
}

void BoardMotion::UpdateShake(float dt) {
    if (shaking_.empty()) {
        return;
    }
    shakeTime_ += dt;
    if (shakeTime_ >= shakeSeconds_) {
        StopShake();
        return;
    }
    const float t = shakeTime_ / shakeSeconds_;
    // A swing that dies away, and a flash that comes on at once and fades.
    const float swing = std::sin(2.0f * PI * SHAKE_SWINGS * t) * (1.0f - t);
    const float flash = std::sin(PI * std::min(1.0f, t * 1.4f + 0.15f));
    for (const Cell& cell : shaking_) {
        if (engine::Object* view = cell.view.Get()) {
            view->SetWorldPosition(
                engine::Vec2{cell.home.x + swing * SHAKE_AMPLITUDE * step_, cell.home.y});
        }
        if (engine::Sprite* sprite = SpriteOf(cell)) {
            sprite->SetTint(MixColor(WHITE, SHAKE_FLASH, flash));
        }
    }
}

void BoardMotion::Update(float dt) {
    UpdateShake(dt);
    UpdatePlace(dt);
    UpdateMarks();
    UpdateCelebration(dt);
}

}  // namespace slotwise
