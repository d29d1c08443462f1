#pragma once

#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "screen/BtnInside.h"

namespace slotwise {

class GameScene;

// One frame of the sequence panel: up to four sequences of one length, one button each.
class FrameSetup : public engine::Component {
  public:
    void OnStart() override;

    void SetLength(int32_t n) { length = n; }
    int32_t GetLength() const { return length; }
    void SetNum(int32_t i) { num = i; }
    // Whether the frame is the first of its length in the panel: only that one names the length;
    // the frames that continue its group carry no caption of their own.
    void SetFirstOfLength(bool first) { firstOfLength = first; }
    int32_t GetNum() const { return num; }

    // A tap on button newI of btnLst.
    void BtnSequenceClick(int32_t newI);
    // After the delay, hands the tapped button to the placing check.
    void TxtTouchAfter(double wTime, BtnInside* scr);

    // The frame's look: the background in the palette's frame colour, and, on frames of the
    // selected length, a darker length caption. One ring goes around a highlighted length's
    // group as a whole: the group's last frame draws it, reaching `ringReach` units left of its
    // own box over the frames before it (0: around this frame alone); the others draw none.
    void ShowHighlight(bool highlighted, bool ringShown = true, float ringReach = 0.0f);
    // Sizes the frame to `size` interface units and paints its card and ring at that size.
    void SetFrameSize(engine::Vec2 size);

    // Set by the frame template.
    std::vector<BtnInside*> btnLst;
    engine::Image* background = nullptr;
    engine::GridLayout* grid = nullptr;
    engine::Image* ring = nullptr;     // drawn over the card's edge while highlighted
    engine::Label* caption = nullptr;  // the length of the frame's sequences
    float captionSize = 19.0f;         // the caption's size where the frame's width holds it
    int32_t length = 3;
    int32_t num = 0;
    bool firstOfLength = true;
    // Set by the game screen that makes the frame: where a tapped sequence goes.
    engine::ComponentRef<GameScene> scene;

  private:
    bool wired_ = false;
};

}  // namespace slotwise
