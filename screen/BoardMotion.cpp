#include "screen/BoardMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "progress/Common.h"
#include "screen/PanelArt.h"

namespace slotwise {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr Rgba WHITE{255, 255, 255, 255};
// The refused slot: three swings of a tenth of a step, and a red flash.
constexpr float SHAKE_SWINGS = 3.0f;
constexpr float SHAKE_AMPLITUDE = 0.1f;
constexpr Rgba SHAKE_FLASH{255, 120, 120, 255};
// The celebration: the wave crosses the board in WAVE_SPREAD seconds after WAVE_START, each cell
// growing by WAVE_GROWTH and lighting up gold over CELL_WAVE seconds.
constexpr float WAVE_START = 0.1f;
constexpr float WAVE_SPREAD = 0.8f;
constexpr float CELL_WAVE = 0.5f;
constexpr float WAVE_GROWTH = 0.16f;
constexpr Rgba WAVE_GOLD{255, 205, 90, 255};
// Sparks: thrown from every other cell as the wave reaches it, they fly up and fall.
constexpr int SPARK_EVERY = 2;
constexpr size_t MAX_SPARKS = 48;
constexpr float SPARK_GRAVITY = 9.0f;             // steps per second squared
constexpr int SPARK_ORDER = Common::Z_ORDER + 6;  // over the cells and their texts

// A small fixed hash, so that the sparks fly the same way on every run without drawing from the
// game's random numbers (which the next level's shuffle uses).
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float Unit(uint32_t h) {
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

engine::Sprite* SpriteOf(const BoardMotion::Cell& cell) {
    engine::Object* view = cell.view.Get();
    return view != nullptr ? view->Get<engine::Sprite>() : nullptr;
}

// A cell whose scale a tween drives (a hint's pulse) is left to it.
bool ScaleIsFree(engine::Object& view) {
    const auto* tween = view.Get<engine::ScaleTween>();
    return tween == nullptr || !tween->Running();
}

}  // namespace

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

void BoardMotion::Celebrate(std::vector<Cell> cells, engine::Engine& engine) {
    StopShake();
    engine_ = &engine;
    celebrated_ = std::move(cells);
    int32_t far = 1;
    for (const Cell& cell : celebrated_) {
        far = std::max(far, cell.row + cell.col);
    }
    waveDelay_.clear();
    for (const Cell& cell : celebrated_) {
        waveDelay_.push_back(WAVE_START + WAVE_SPREAD * static_cast<float>(cell.row + cell.col) /
                                              static_cast<float>(far));
    }
    thrown_.assign(celebrated_.size(), false);
    celebrationTime_ = 0.0f;
    celebrating_ = true;
}

void BoardMotion::Throw(const Cell& cell, uint32_t seed) {
    if (engine_ == nullptr || !sparkle_ || sparks_.size() >= MAX_SPARKS) {
        return;
    }
    engine::Object& object = engine_->CreateObject("spark");
    object.Add<engine::Sprite>(sparkle_, SPARK_ORDER);
    object.SetWorldPosition(cell.home);
    Spark spark;
    spark.object = object.Ref();
    const float angle = PI * (0.25f + 0.5f * Unit(Hash(seed)));
    const float speed = step_ * (2.5f + 2.0f * Unit(Hash(seed + 1u)));
    spark.velocity = engine::Vec2{std::cos(angle) * speed, std::sin(angle) * speed};
    spark.life = 0.6f + 0.3f * Unit(Hash(seed + 2u));
    spark.size = step_ * (0.8f + 0.5f * Unit(Hash(seed + 3u)));
    sparks_.push_back(spark);
}

void BoardMotion::UpdateCelebration(float dt) {
    if (!celebrating_) {
        return;
    }
    celebrationTime_ += dt;
    const bool over = celebrationTime_ >= CELEBRATION_SECONDS;
    for (size_t i = 0; i < celebrated_.size(); ++i) {
        const Cell& cell = celebrated_[i];
        engine::Object* view = cell.view.Get();
        if (view == nullptr) {
            continue;
        }
        const float u = std::clamp((celebrationTime_ - waveDelay_[i]) / CELL_WAVE, 0.0f, 1.0f);
        const float bump = over ? 0.0f : std::sin(PI * u);
        if (ScaleIsFree(*view)) {
            view->SetScale(restScale_ * (1.0f + WAVE_GROWTH * bump));
        }
        if (engine::Sprite* sprite = SpriteOf(cell)) {
            // Gold at the crest, then the warm glow of a solved board.
            const Rgba settled = MixColor(WHITE, SOLVED_TINT, u);
            sprite->SetTint(MixColor(settled, WAVE_GOLD, bump));
        }
        if (!thrown_[i] && u > 0.0f) {
            thrown_[i] = true;
            const auto seed = static_cast<uint32_t>(cell.row * 131 + cell.col * 7919);
            if (Hash(seed) % SPARK_EVERY == 0) {
                Throw(cell, seed);
            }
        }
    }
    for (Spark& spark : sparks_) {
        engine::Object* object = spark.object.Get();
        if (object == nullptr) {
            continue;
        }
        spark.age += dt;
        if (spark.age >= spark.life || over) {
            object->Destroy();
            continue;
        }
        spark.velocity.y -= SPARK_GRAVITY * step_ * dt;
        const engine::Vec2 at = object->WorldPosition();
        object->SetWorldPosition(
            engine::Vec2{at.x + spark.velocity.x * dt, at.y + spark.velocity.y * dt});
        const float t = spark.age / spark.life;
        if (auto* sprite = object->Get<engine::Sprite>()) {
            const int width = sprite->PixelWidth();
            // Grows in quickly, shrinks away; fades over its second half.
            const float grow = std::min(1.0f, t * 6.0f) * (1.0f - t * t);
            if (width > 0) {
                object->SetScale(spark.size * 100.0f * grow / static_cast<float>(width));
            }
            const float alpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
            sprite->SetTint(Rgba{255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255.0f))});
        }
    }
    if (over) {
        celebrating_ = false;
        sparks_.clear();
    }
}

void BoardMotion::Update(float dt) {
    UpdateShake(dt);
    UpdateCelebration(dt);
}

}  // namespace slotwise
