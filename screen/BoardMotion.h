#pragma once

// The board's short animations, run on the game clock so that headless runs show the same frames
// every time: the digits of a placed answer popping in and the slot's glow, the shake of a slot
// whose answer was refused and the marks on the cells where it disagreed, and the celebration
// between the last placement and the level-complete dialog. None touches the rules, the timers
// or the gate; each leaves every cell where and as large as it found it, and the texts as the
// rules set them (a pop only draws a digit larger or smaller).

#include <cstdint>
#include <vector>

#include "core/Types.h"
#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace slotwise {

namespace engine {
class Engine;
class WorldLabel;
}  // namespace engine

class BoardMotion {
  public:
    // One open cell: its view, where it rests in the world, and its place on the board.
    struct Cell {
        engine::ObjectRef view;
        engine::Vec2 home;
        int32_t row = 0;
        int32_t col = 0;
    };

    // restScale: a cell's scale at rest; step: the cell step in world units; sparkle: the
    // picture of the celebration's sparks (none without one).
    void SetBoard(float restScale, float step, engine::TextureRef sparkle);

    // The digits a placed answer wrote pop in one cell after another; the slot's cells then
    // light up once (none: no glow).
    void Place(std::vector<Cell> written, std::vector<Cell> slot);
    // During the celebration, words over the board pop in on a dark plate (a pill a quarter as
    // high as its width, in world units), once the first wave has passed.
    void PopBanner(engine::WorldLabel& label, float width, engine::Engine& engine);
    // The cells shake sideways and flash red for `seconds`, then stand still again.
    void Shake(std::vector<Cell> cells, float seconds);
    // Rings and tints the cells where a refused answer disagrees with the board, until
    // ClearMarks.
    void Mark(std::vector<Cell> cells, engine::Engine& engine);
    void ClearMarks();
    const std::vector<Cell>& Marked() const { return marked_; }
    // A wave of light and growth runs across the cells from the top-left corner, throwing
    // sparks; it is over within CELEBRATION_SECONDS and leaves the cells in a warm glow. A
    // finished pack gets a grander one: a second wave back from the far corner and a shower of
    // sparks from every cell.
    void Celebrate(std::vector<Cell> cells, engine::Engine& engine, bool packDone = false);

    // Advances every running animation by dt seconds of game time.
    void Update(float dt);
    bool Shaking() const { return shakeTime_ < shakeSeconds_; }
    bool Celebrating() const { return celebrating_; }
    bool Popping() const { return !pops_.empty(); }
    bool Glowing() const { return !glowing_.empty(); }
    bool PackCelebration() const { return packDone_; }

    static constexpr float CELEBRATION_SECONDS = 1.6f;
    // The tint a solved board's cells keep.
    static constexpr Rgba SOLVED_TINT{255, 246, 222, 255};

  private:
    struct Spark {
        engine::ObjectRef object;
        engine::Vec2 velocity;
        float age = 0.0f;
        float life = 0.0f;
        float size = 0.0f;
    };
    void StopShake();
    void StopGlow();
    void UpdateShake(float dt);
    void UpdatePlace(float dt);
    void UpdateMarks();
    void UpdateCelebration(float dt);
    void Throw(const Cell& cell, uint32_t seed);

    float restScale_ = 1.0f;
    float step_ = 1.0f;
    engine::TextureRef sparkle_;

    struct Pop {
        engine::ObjectRef label;  // the cell's text object
        float delay = 0.0f;
    };
    std::vector<Pop> pops_;
    float popTime_ = 0.0f;
    std::vector<Cell> glowing_;
    float glowFrom_ = 0.0f;

    std::vector<Cell> marked_;
    std::vector<engine::ObjectRef> rings_;
    engine::TextureRef ring_;

    std::vector<Cell> shaking_;
    float shakeTime_ = 0.0f;
    float shakeSeconds_ = 0.0f;

    std::vector<Cell> celebrated_;
    std::vector<float> waveDelay_;
    std::vector<bool> thrown_;
    std::vector<Spark> sparks_;
    engine::Engine* engine_ = nullptr;
    float celebrationTime_ = 0.0f;
    bool celebrating_ = false;
    bool packDone_ = false;
    engine::ObjectRef banner_;
    engine::ObjectRef plate_;
    float plateScale_ = 1.0f;
};

}  // namespace slotwise
