#pragma once

#include <string_view>

// The game layer's delays, scene names and layer orders, each named once. They live below every
// folder that uses them (the ads, the game screen, the screens and dialogs, the program).
namespace slotwise {

// How long after a tap each button acts, in seconds. Every button clicks at once and acts a
// little later, so that the click and the button's pressed look come first; a dialog that closes
// stays up for that moment.
namespace delays {
// The title screen.
inline constexpr double PLAY = 0.2;
// The pack list.
inline constexpr double PACK_LIST_BACK = 0.2;
inline constexpr double PACK_CHOSEN = 0.2;
// The game screen's HUD.
inline constexpr double OPEN_SETTINGS = 0.1;
inline constexpr double OPEN_HINT = 0.2;
// Out of coins, the coins offer follows the hint button's check a moment later.
inline constexpr double OUT_OF_COINS_OFFER = 0.1;
inline constexpr double DELETE_ANSWER = 0.2;
inline constexpr double RESTART_LEVEL = 0.1;
inline constexpr double LEAVE_LEVEL = 0.2;
inline constexpr double OPEN_HOW_TO_PLAY = 0.2;
// The settings panel hides at once; the dialog it asks for follows.
inline constexpr double SETTINGS_TO_DIALOG = 0.05;
// The settings panel's buttons.
inline constexpr double SETTINGS_BUTTON = 0.1;
// The message dialog's close, and the two-button dialog's close and OK.
inline constexpr double MESSAGE_CLOSE = 0.1;
inline constexpr double ALERT2_BUTTON = 0.2;
// The level-complete dialog's buttons.
inline constexpr double SUCCESS_BUTTON = 0.2;
// The interstitial follows the level-complete dialog, so that the dialog is what it covers.
inline constexpr double INTERSTITIAL_AFTER_SUCCESS = 0.1;
}  // namespace delays

// The screens, as the program registers them and the game loads them by name.
namespace scenes {
inline constexpr std::string_view START = "StartScene";   // the title, which opens the run
inline constexpr std::string_view LEVELS = "LevelScene";  // the pack list
inline constexpr std::string_view GAME = "GameScene";
}  // namespace scenes

// The drawing order of the interface's layers: a higher one is drawn over a lower one.
namespace layers {
inline constexpr int SCREEN = 0;          // a screen's own canvas
inline constexpr int DIALOG = 10;         // the game screen's dialogs
inline constexpr int SUCCESS = 11;        // the level-complete dialog, over the others
inline constexpr int AD_BANNER = 50;      // the test network's banner, over the dialogs' dim
inline constexpr int NOTICE = 90;         // a notice (a failed save), over everything of the game
inline constexpr int AD_OVERLAY = 100;    // a full-screen ad, over the notices
inline constexpr int SCREEN_FADE = 1000;  // the fade between screens, over all
}  // namespace layers

}  // namespace slotwise
