#pragma once

#include "engine/Object.h"
#include "engine/Ui.h"

namespace slotwise {

// On the sequence panel: each end's fade shows only where content lies beyond that end, so a
// card is never shaded unless it runs out of view there. The fades come in as the content
// scrolls away from an end.
class PanelEdgeFades : public engine::Component {
  public:
    PanelEdgeFades(engine::Image& left, engine::Image& right) : left_(&left), right_(&right) {}
    void OnUpdate(float dt) override;
    void OnStart() override { OnUpdate(0.0f); }

  private:
    static void SetStrength(engine::Image& fade, float strength);
    engine::Image* left_;
    engine::Image* right_;
};

}  // namespace slotwise
