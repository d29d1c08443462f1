#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace slotwise {

// The names under which the game's dialogs and pending actions hold the input gate.
namespace gate_holds {
// A tapped answer, from the tap until it is placed (or handed to the message that refuses it).
inline constexpr std::string_view ANSWER = "answer";
// The message dialog, until its close button.
inline constexpr std::string_view MESSAGE = "message dialog";
// The two-button dialog (hint, more coins, how to play), until it is closed, its hint is shown
// or it hands over to the video it asks for.
inline constexpr std::string_view TWO_BUTTON_DIALOG = "two-button dialog";
// A rewarded video the two-button dialog asked for, until the reward flow reports its end (it
// plays over everything, for as long as the network's video lasts).
inline constexpr std::string_view REWARDED_VIDEO = "rewarded video";
// The settings panel, until it is closed (or hands over to the dialog it opens).
inline constexpr std::string_view SETTINGS_PANEL = "settings panel";
// For good: the level is complete, or no board could be built.
inline constexpr std::string_view LEVEL_COMPLETE = "level complete";
inline constexpr std::string_view NO_LEVEL = "no level";
}  // namespace gate_holds

// The game screen's input gate: open while nobody holds it. Each dialog or pending action that
// must keep taps off the board takes a hold under its own name and releases it when it is done,
// or hands it over to the next part of its flow; two holds need two releases. Who holds it is
// in the state dump, and the game screen logs a hold that outlives every dialog.
class InputGate {
  public:
    bool Open() const { return holds_.empty(); }
    void Take(std::string_view holder) { holds_.emplace_back(holder); }
    // Ends one hold of the holder; false, changing nothing, when it holds none.
    bool Release(std::string_view holder);
    // The holder's hold goes on under the next name; false when it holds none.
    bool Pass(std::string_view from, std::string_view to);
    bool Holds(std::string_view holder) const;
    // Every hold, in the order taken.
    const std::vector<std::string>& Holders() const { return holds_; }
    void Restore(std::vector<std::string> holds) { holds_ = std::move(holds); }

  private:
    std::vector<std::string> holds_;
};

}  // namespace slotwise
