#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

namespace slotwise {

// The coin balance in the game screen's top bar. It shows the stored balance when the screen
// opens; when coins arrive it shows "+<amount>" rising into the chip and counts the balance up
// to its new value, and when coins are spent it shows the new balance at once. It only animates
// while coins arrive: at rest it changes nothing, so idle frames draw nothing.
class CoinChip : public engine::Component {
  public:
    // Shows the balance at once, ending any count.
    void Show(int32_t balance);
    // Coins arrived: "+amount" rises into the chip (unless rise is false) and the shown balance
    // counts up to balance.
    void Arrive(int32_t amount, int32_t balance, bool rise = true);
    // The balance the chip shows now, and the one it counts towards.
    int32_t Shown() const { return shown_; }
    int32_t Target() const { return target_; }
    bool Counting() const { return counting_; }
    void OnUpdate(float dt) override;

    // How long the gain takes to rise into the chip, and the count after it lands.
    static constexpr float RISE_SECONDS = 0.45f;
    static constexpr float COUNT_SECONDS = 0.6f;

    // ---- Set by the screen's layout -------------------------------------------------------
    engine::Object* chip = nullptr;  // the pill, which pops when the coins land
    engine::Label* txtCoins = nullptr;
    engine::Label* txtGain = nullptr;  // "+5", "+400"
    float gainRise = 60.0f;            // how far the gain rises, in its parent's units

  private:
    void SetShownText(int32_t value);
    int32_t shown_ = 0;
    int32_t target_ = 0;
    int32_t from_ = 0;
    float elapsed_ = 0.0f;
    bool counting_ = false;
    bool landed_ = false;
    engine::Vec2 gainAt_;  // where the gain ends, in the chip
};

}  // namespace slotwise
