#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace slotwise::engine {

class Engine;
class Button;
struct PointerEvent;

// The keyboard and the mouse wheel, in the habits of desktop games. Every key that acts does so
// through a tap: the keyboard queues a press and release at the middle of what it acts on, and
// the frame's presses take it the way they take the pointer's, so a dialog in the way, an input
// gate or a button's delay rule a key exactly as they rule a tap.
//
//   Escape           GoBack (the game's way back)
//   F11, Alt+Return  the window fills the display, or gets its frame back
//   the wheel        scrolls the scroll view under the pointer (else the one shown)
//   then             components' OnKey (a screen's own navigation), then the buttons of the
//                    top-most layer that has any a tap can reach: Tab and Shift+Tab step
//                    through them in reading order, the arrows to the nearest one that way,
//                    Return, Space or Enter tap the focused one (the first key only focuses)
//
// The focus ring, an outline around what has the focus, shows only while the keyboard is in
// use: a press, a move or a wheel turn of the pointer hides it until the next key.
class Keyboard {
  public:
    explicit Keyboard(Engine& engine) : engine_(engine) {}

    // The way back, shared by Escape and any platform's own back gesture: the game's own back
    // operation when it has given one (SetBackHandler), else TapBackButton. True when back was
    // taken here.
    bool GoBack();
    void SetBackHandler(std::function<bool()> handler) { backHandler_ = std::move(handler); }
    // Taps the top-most shown button marked as the way back (Button::SetBackAction) where a tap
    // at its middle reaches it. True when one was found (its tap runs in the next frame's
    // presses).
    bool TapBackButton();

    // Queues a tap at the middle of a button where a tap there reaches it; false otherwise.
    bool TapButton(Button& button);
    // Queues a tap at a screen point (pixels, origin bottom-left): whatever a tap there reaches.
    void TapScreenPoint(Vec2 screen);

    // Moves the focus (and the ring, while the keyboard is in use) to an interface element or
    // a world object (around its collider or sprite); nullptr clears it.
    void SetFocus(Object* target);
    Object* Focus() const { return focus_.Get(); }
    // A key was the last input (the ring shows).
    bool InUse() const { return inUse_; }
    // The picture the ring is drawn with (a path below the resource root, nine-slice insets in
    // its pixels, made at texturePixelsPerUnit per interface unit) and how far it stands out
    // from what it rings, in interface units.
    void SetRingArt(std::string path, Insets insets, float texturePixelsPerUnit, float margin);

    // The top-most shown layer with a button that a tap can reach, or nullptr: where the
    // engine's button navigation works, and the layer a screen's own navigation checks it
    // owns before it takes a key.
    Object* TopButtonLayer();
    // The buttons of that layer that a tap reaches, in reading order.
    std::vector<Button*> ReachableButtons();

    // Engine use (the frame): takes the frame's keys and wheel turns, given the pointer's own
    // events of the frame; appends the taps they make to `taps`.
    void Handle(const std::vector<PointerEvent>& pointer, const std::vector<KeyPress>& keys,
                const std::vector<WheelTurn>& wheel, std::vector<PointerEvent>& taps);
    // Engine use: places the ring over the focus, or hides it, before the frame is drawn.
    void PlaceRing();
    // Engine use: adds the script commands `key` and `wheel`, and the dump's section
    // "keyboard": the name of what has the focus and whether the keyboard is in use.
    void AddScriptCommands();

  private:
    bool Reaches(const Button& button, Vec2& centre);
    void NavigateButtons(const KeyPress& key);
    bool OfferToComponents(const KeyPress& key);
    void Scroll(const WheelTurn& turn);
    void MakeRing();

    Engine& engine_;
    ObjectRef focus_;
    bool inUse_ = false;
    std::vector<PointerEvent> pendingTaps_;
    std::function<bool()> backHandler_;
    ObjectRef ringLayer_;
    ObjectRef ring_;
    std::string ringArt_;
    Insets ringInsets_;
    float ringPixelsPerUnit_ = 1.0f;
    float ringMargin_ = 6.0f;
};

}  // namespace slotwise::engine
