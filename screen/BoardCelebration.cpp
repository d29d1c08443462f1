// The celebration between the last placement and the level-complete dialog: the wave across the
// cells, its sparks, and the words over a finished pack's board.

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "progress/Common.h"
#include "screen/BoardMotion.h"
#include "screen/BoardMotionCells.h"
#include "screen/PanelArt.h"

namespace slotwise {

using namespace board_motion;

namespace {

// The celebration: the wave crosses the board in WAVE_SPREAD seconds after WAVE_START, each cell
// growing by WAVE_GROWTH and lighting up gold over CELL_WAVE seconds.
constexpr float WAVE_START = 0.1f;
constexpr float WAVE_SPREAD = 0.8f;
constexpr float CELL_WAVE = 0.5f;
constexpr float WAVE_GROWTH = 0.16f;
constexpr Rgba WAVE_GOLD{255, 205, 90, 255};
// A finished pack: a second wave runs back from the far corner, in a paler light, and every cell
// throws sparks with each wave.
constexpr float RETURN_START = 0.55f;
constexpr float RETURN_SPREAD = 0.5f;
constexpr Rgba RETURN_LIGHT{255, 240, 190, 255};
// Sparks: thrown from every other cell as the wave reaches it, they fly up and fall.
constexpr int SPARK_EVERY = 2;
constexpr size_t MAX_SPARKS = 48;
constexpr size_t MAX_PACK_SPARKS = 120;
constexpr float SPARK_GRAVITY = 9.0f;             // steps per second squared
constexpr int SPARK_ORDER = Common::Z_ORDER + 6;  // over the cells and their texts
// The word over a finished pack's board pops in as the first wave passes the middle.
constexpr float BANNER_START = 0.45f;
constexpr float BANNER_SECONDS = 0.4f;
constexpr Rgba PLATE{16, 30, 62, 235};
constexpr int PLATE_ORDER = Common::Z_ORDER + 7;
// The word over a finished pack's board grows from further down, with a softer swing.
constexpr float BANNER_FROM = 0.35f;
constexpr float BANNER_BACK = 1.9f;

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

// A cell whose scale a tween drives (a hint's pulse) is left to it.
bool ScaleIsFree(engine::Object& view) {
    const auto* tween = view.Get<engine::ScaleTween>();
    return tween == nullptr || !tween->Running();
}

}  // namespace

void BoardMotion::Celebrate(std::vector<Cell> cells, engine::Engine& engine, bool packDone) {
    StopShake();
    StopGlow();
    ClearMarks();
    packDone_ = packDone;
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
    if (packDone_) {
        // The way back, from the far corner to the first cell.
        for (const Cell& cell : celebrated_) {
            waveDelay_.push_back(RETURN_START + RETURN_SPREAD *
                                                    static_cast<float>(far - cell.row - cell.col) /
                                                    static_cast<float>(far));
        }
    }
    thrown_.assign(waveDelay_.size(), false);
    celebrationTime_ = 0.0f;
    celebrating_ = true;
}

void BoardMotion::Throw(const Cell& cell, uint32_t seed) {
    if (engine_ == nullptr || !sparkle_ ||
        sparks_.size() >= (packDone_ ? MAX_PACK_SPARKS : MAX_SPARKS)) {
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
        // A finished pack's wave back, where it has reached this cell.
        const size_t back = i + celebrated_.size();
        const float u2 =
            back < waveDelay_.size()
                ? std::clamp((celebrationTime_ - waveDelay_[back]) / CELL_WAVE, 0.0f, 1.0f)
                : 0.0f;
        const float bump2 = over ? 0.0f : std::sin(PI * u2);
        if (ScaleIsFree(*view)) {
            view->SetScale(restScale_ * (1.0f + WAVE_GROWTH * std::max(bump, bump2)));
        }
        if (engine::Sprite* sprite = SpriteOf(cell)) {
            // Gold at the crest, then the warm glow of a solved board.
            const Rgba settled = MixColor(WHITE, SOLVED_TINT, u);
            sprite->SetTint(MixColor(MixColor(settled, WAVE_GOLD, bump), RETURN_LIGHT, bump2));
        }
        for (const size_t k : {i, back}) {
            const float reached = k == i ? u : u2;
            if (k >= thrown_.size() || thrown_[k] || reached <= 0.0f) {
                continue;
            }
            thrown_[k] = true;
            const auto seed =
                static_cast<uint32_t>(cell.row * 131 + cell.col * 7919 + (k == i ? 0 : 104729));
            if (packDone_ || Hash(seed) % SPARK_EVERY == 0) {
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
    if (engine::Object* banner = banner_.Get()) {
        const float u = (celebrationTime_ - BANNER_START) / BANNER_SECONDS;
        const float k = u <= 0.0f           ? 0.0f
                        : u >= 1.0f || over ? 1.0f
                                            : PopScale(u, BANNER_FROM, BANNER_BACK);
        banner->Get<engine::WorldLabel>()->SetDrawScale(k);
        if (engine::Object* plate = plate_.Get()) {
            plate->SetScale(engine::Vec2{plateScale_ * k, plateScale_ * k});
        }
    }
    if (over) {
        celebrating_ = false;
        sparks_.clear();
    }
}

void BoardMotion::PopBanner(engine::WorldLabel& label, float width, engine::Engine& engine) {
    label.SetDrawScale(0.0f);
    banner_ = label.Owner().Ref();
    // A plate of the board's navy behind the words, so that they read over the lit cells.
    constexpr int W = 256;
    constexpr int H = 64;
    std::vector<Rgba> pixels(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // A pill: round ends of the plate's half height, soft at the edge.
            const float r = H * 0.5f;
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, r, W - r);
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - r);
            const float cover = std::clamp(r - d, 0.0f, 1.0f);
            pixels[static_cast<size_t>(y) * W + static_cast<size_t>(x)] =
                Rgba{PLATE.r, PLATE.g, PLATE.b, static_cast<uint8_t>(std::lround(cover * PLATE.a))};
        }
    }
    engine::Object& plate = engine.CreateObject("packDonePlate");
    plate.Add<engine::Sprite>(engine.MakeTexture("packDonePlate", W, H, pixels), PLATE_ORDER);
    plate.SetWorldPosition(label.Owner().WorldPosition());
    plateScale_ = width * 100.0f / static_cast<float>(W);
    plate.SetScale(engine::Vec2{0.0f, 0.0f});
    plate_ = plate.Ref();
}

}  // namespace slotwise
