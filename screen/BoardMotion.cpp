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
// A finished pack: a second wave runs back from the far corner, in a paler light, and every cell
// throws sparks with each wave.
constexpr float RETURN_START = 0.55f;
constexpr float RETURN_SPREAD = 0.5f;
constexpr Rgba RETURN_LIGHT{255, 240, 190, 255};
// Sparks: thrown from every other cell as the wave reaches it, they fly up and fall.
constexpr int SPARK_EVERY = 2;
constexpr size_t MAX_SPARKS = 48;
constexpr size_t MAX_PACK_SPARKS = 120;
// The word over a finished pack's board pops in as the first wave passes the middle.
constexpr float BANNER_START = 0.45f;
constexpr float BANNER_SECONDS = 0.4f;
constexpr Rgba PLATE{16, 30, 62, 235};
constexpr int PLATE_ORDER = Common::Z_ORDER + 7;
// A placed answer: each digit pops in POP_STAGGER after the one before, overshooting a little,
// over POP_SECONDS; then the slot glows once, in a pale gold, over GLOW_SECONDS.
constexpr float POP_STAGGER = 0.045f;
constexpr float POP_SECONDS = 0.22f;
constexpr float POP_FROM = 0.7f;
// A digit starts at POP_FROM of its size, so it reads as the digit itself popping rather than a
// small glyph growing inside its tile; a stronger back swing keeps its overshoot as large.
constexpr float POP_BACK = 3.2f;
// The word over a finished pack's board grows from further down, with a softer swing.
constexpr float BANNER_FROM = 0.35f;
constexpr float BANNER_BACK = 1.9f;
constexpr float GLOW_SECONDS = 0.45f;
constexpr Rgba GLOW_LIGHT{255, 232, 160, 255};
// A cell where a refused answer disagrees: a red ring over it and a pink cell.
constexpr Rgba MARK_TINT{255, 205, 205, 255};
constexpr Rgba MARK_RING{214, 48, 56, 255};
constexpr int RING_PIXELS = 128;
constexpr int RING_ORDER = Common::Z_ORDER + 2;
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

void Tint(engine::Sprite* sprite, Rgba tint) {
    if (sprite != nullptr && !(sprite->Tint() == tint)) {
        sprite->SetTint(tint);
    }
}

engine::WorldLabel* LabelOf(const BoardMotion::Cell& cell) {
    engine::Object* view = cell.view.Get();
    return view != nullptr ? view->FindInTree<engine::WorldLabel>() : nullptr;
}

// A cell whose scale a tween drives (a hint's pulse) is left to it.
bool ScaleIsFree(engine::Object& view) {
    const auto* tween = view.Get<engine::ScaleTween>();
    return tween == nullptr || !tween->Running();
}

// Grows from `from` past full size and settles back on it; the larger `swing`, the further past.
float PopScale(float u, float from, float swing) {
    const float v = u - 1.0f;
    const float back = 1.0f + (swing + 1.0f) * v * v * v + swing * v * v;
    return from + (1.0f - from) * back;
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
            const float inside = std::min(std::max(px - (half - inset - radius),
                                                   py - (half - inset - radius)),
                                          0.0f);
            const float d = std::hypot(qx, qy) + inside - radius;
            const float cover = std::clamp(stroke * 0.5f + 0.5f - std::fabs(d), 0.0f, 1.0f);
            Rgba c = colour;
            c.a = static_cast<uint8_t>(std::lround(cover * 255.0f));
            pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
                c;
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
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx,
                                       static_cast<float>(y) + 0.5f - r);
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
        const float u2 = back < waveDelay_.size()
                             ? std::clamp((celebrationTime_ - waveDelay_[back]) / CELL_WAVE, 0.0f,
                                          1.0f)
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
        const float k = u <= 0.0f               ? 0.0f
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

void BoardMotion::Update(float dt) {
    UpdateShake(dt);
    UpdatePlace(dt);
    UpdateMarks();
    UpdateCelebration(dt);
}

}  // namespace slotwise
