/*
 * Turns key presses and wheel turns into queued taps, focus moves and scrolling. Handle takes the
 * frame's wheel turns first, then its keys: the fullscreen keys and Escape are dealt with on their
 * own, the rest go to the components and, if none takes them, to button navigation. Taps gather in
 * pendingTaps_ until the end of Handle passes them on, so one queued between two calls waits for
 * the next. Button taps and navigation rely on the same hit test in Reaches, and PlaceRing later
 * draws the outline from focus_ and inUse_.
 */
#include "engine/Keyboard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"

namespace slotwise::engine {

namespace {

// Interface units the content moves per notch of the wheel.
constexpr float WHEEL_NOTCH_UNITS = 120.0f;
// Drawn over everything, the test network's overlays too.
constexpr int RING_LAYER_ORDER = 1000;

// Used both to tap the focused button and to drop repeats in Handle, so a key added here gets both
// behaviours.
bool IsActivate(const KeyPress& key) {
    return key.key == "Return" || key.key == "Space" || key.key == "Keypad Enter";
}

// The screen rectangle an object takes: its interface box, else its collider's or sprite's
// bounds through the main camera.
bool ScreenBox(const Engine& engine, Object& object, Rect& out) {
    if (object.Ui() != nullptr) {
        out = object.Ui()->ScreenRect();
        return true;
    }
    Rect world;
    if (const BoxCollider* box = object.Get<BoxCollider>()) {
        world = box->WorldBounds();
    } else if (const Sprite* sprite = object.Get<Sprite>()) {
        world = sprite->WorldBounds();
    } else {
        return false;
    }
    const Camera& camera = engine.MainCamera();
    const Vec2 a = camera.WorldToScreen({world.x, world.y});
    const Vec2 b = camera.WorldToScreen({world.x + world.width, world.y + world.height});
    // The two projected corners may come out in either order: (300, 200) and (100, 260) give x
    // 100, y 200, width 200 and height 60. Taking the minimum and the absolute difference keeps
    // the size from going negative.
    out = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    return true;
}

// Every shown, live button below root, children before their later siblings.
void CollectButtons(Object& root, std::vector<Button*>& out) {
    // A hidden or destroyed object cuts off its whole subtree. Only the object's own flag is
    // tested, because the walk has already tested the ancestors below the starting root.
    if (root.IsDestroyed() || !root.IsShown()) {
        return;
    }
    if (Button* b = root.Get<Button>()) {
        out.push_back(b);
    }
    for (Object* child : root.Children()) {
        CollectButtons(*child, out);
    }
}

}  // namespace

bool Keyboard::Reaches(const Button& button, Vec2& centre) {
    Object& owner = button.Owner();
    if (owner.IsDestroyed() || !owner.IsShownInTree() || owner.Ui() == nullptr) {
        return false;
    }
    centre = owner.Ui()->ScreenRect().Centre();
    // The hit may be a child of the button, such as its label, so the walk climbs the parents
    // until it meets the owner. If another element covers the middle, the climb misses the owner
    // and the button counts as unreachable.
    for (Object* o = engine_.UiElementAt(centre); o != nullptr; o = o->Parent()) {
        if (o == &owner) {
            return true;
        }
    }
    return false;
}

// A handler replaces the default entirely: when it returns false, TapBackButton is not tried.
bool Keyboard::GoBack() {
    return backHandler_ ? backHandler_() : TapBackButton();
}

// Goes through the layers from the last shown to the first. A back button that is disabled or
// covered is passed over and the search carries on, into lower layers too.
bool Keyboard::TapBackButton() {
    const std::vector<Object*> layers = engine_.Presses().ShownLayers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        std::vector<Button*> buttons;
        CollectButtons(**layer, buttons);
        for (Button* button : buttons) {
            if (button->IsBackAction() && TapButton(*button)) {
                return true;
            }
        }
    }
    return false;
}

bool Keyboard::TapButton(Button& button) {
    Vec2 centre;
    if (!button.Interactable() || !Reaches(button, centre)) {
        return false;
    }
    // What is queued is the point, not the button, so the press goes to whatever lies there when
    // the frame's presses are handled.
    TapScreenPoint(centre);
    return true;
}

// Both halves are queued together, so one Handle call passes them on as a pair and no press is
// left without its release.
void Keyboard::TapScreenPoint(Vec2 screen) {
    pendingTaps_.push_back({PointerAction::Down, screen});
    pendingTaps_.push_back({PointerAction::Up, screen});
}

// Leaves inUse_ alone: focus set from code shows no ring until a key has been used.
void Keyboard::SetFocus(Object* target) {
    focus_ = target != nullptr ? target->Ref() : ObjectRef{};
    engine_.MarkChanged();
}

// The path, insets and scale are read when MakeRing builds the ring, so they must be set before it
// first appears. The margin is read at each PlaceRing and can change later.
void Keyboard::SetRingArt(std::string path, Insets insets, float texturePixelsPerUnit,
                          float margin) {
    ringArt_ = std::move(path);
    ringInsets_ = insets;
    ringPixelsPerUnit_ = texturePixelsPerUnit;
    ringMargin_ = margin;
}

Object* Keyboard::TopButtonLayer() {
    const std::vector<Object*> layers = engine_.Presses().ShownLayers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        std::vector<Button*> buttons;
        CollectButtons(**layer, buttons);
        Vec2 centre;
        for (Button* button : buttons) {
            // The same test as in ReachableButtons, so a layer returned here yields at least one
            // button there. Layers whose buttons are all disabled or covered are skipped.
            if (button->Interactable() && Reaches(*button, centre)) {
                return *layer;
            }
        }
    }
    return nullptr;
}

std::vector<Button*> Keyboard::ReachableButtons() {
    std::vector<std::pair<Vec2, Button*>> found;
    if (Object* layer = TopButtonLayer()) {
        std::vector<Button*> buttons;
        CollectButtons(*layer, buttons);
        for (Button* button : buttons) {
            Vec2 centre;
            if (button->Interactable() && Reaches(*button, centre)) {
                found.emplace_back(centre, button);
            }
        }
    }
    // Reading order: rows from the top (within a few pixels is one row), left to right.
    const float row = std::max(4.0f, engine_.UiScale() * 12.0f);
    // y points up, so the larger y comes first. At a UI scale of 1 the tolerance is 12 pixels:
    // centres at y 500 and 492 count as one row and are ordered by x, while 500 and 480 are two
    // rows.
    std::stable_sort(found.begin(), found.end(), [row](const auto& a, const auto& b) {
        if (std::fabs(a.first.y - b.first.y) > row) {
            return a.first.y > b.first.y;
        }
        return a.first.x < b.first.x;
    });
    std::vector<Button*> out;
    for (const auto& [centre, button] : found) {
        out.push_back(button);
    }
    return out;
}

bool Keyboard::OfferToComponents(const KeyPress& key) {
    for (Object* object : engine_.AllObjects()) {
        if (object->IsDestroyed() || !object->IsShownInTree()) {
            continue;
        }
        ObjectRef alive = object->Ref();
        // OnKey may run code that removes the object or changes its components, so the reference
        // and the size are tested again on each pass. Components not yet created are not offered
        // the key.
        for (size_t i = 0; i < object->components_.size() && alive; ++i) {
            Component* c = object->components_[i].get();
            if (c->created_ && c->OnKey(key)) {
                return true;
            }
        }
    }
    return false;
}

void Keyboard::NavigateButtons(const KeyPress& key) {
    const std::vector<Button*> buttons = ReachableButtons();
    if (buttons.empty()) {
        return;
    }
    Object* focused = focus_.Get();
    auto at = std::find_if(buttons.begin(), buttons.end(),
                           [focused](const Button* b) { return &b->Owner() == focused; });
    // Also the case when the focused button has since been hidden, disabled or covered, or the
    // focus is on a world object: navigation starts again at the first button.
    if (at == buttons.end()) {
        // The first key shows where the focus is; the next one acts.
        if (IsActivate(key) || key.key == "Tab" || key.key == "Up" || key.key == "Down" ||
            key.key == "Left" || key.key == "Right") {
            SetFocus(&buttons.front()->Owner());
        }
        return;
    }
    if (IsActivate(key)) {
        TapButton(**at);
        return;
    }
    const auto index = static_cast<size_t>(at - buttons.begin());
    if (key.key == "Tab") {
        const size_t n = buttons.size();
        // Wraps at both ends: with 5 buttons, Tab goes from 4 to 0 and Shift+Tab from 0 to (0 + 4)
        // % 5 = 4. Adding n - 1 avoids taking 1 from an unsigned 0.
        SetFocus(&buttons[key.shift ? (index + n - 1) % n : (index + 1) % n]->Owner());
        return;
    }
    Vec2 d;
    if (key.key == "Up") {
        d = {0.0f, 1.0f};
    } else if (key.key == "Down") {
        d = {0.0f, -1.0f};
    } else if (key.key == "Left") {
        d = {-1.0f, 0.0f};
    } else if (key.key == "Right") {
        d = {1.0f, 0.0f};
    } else {
        return;
    }
    // The nearest button that way, what lies across the way counting double.
    const Vec2 from = (*at)->Owner().Ui()->ScreenRect().Centre();
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
        const Vec2 c = b->Owner().Ui()->ScreenRect().Centre();
        // The dot product gives the distance along the arrow, the cross product the distance to
        // its side. For Right from (100, 100), a button at (200, 110) scores 100 + 2 * 10 = 120
        // and one at (150, 150) scores 50 + 2 * 50 = 150, so the first wins though the second is
        // closer in a straight line.
        const float along = (c.x - from.x) * d.x + (c.y - from.y) * d.y;
        const float across = std::fabs((c.x - from.x) * d.y - (c.y - from.y) * d.x);
        // Drops the focused button itself, whose distance is 0, and whatever lies level with it or
        // behind.
        if (along <= 1.0f) {
            continue;
        }
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    // With nothing that way the focus stays put; unlike Tab, the arrows don't wrap.
    if (best != nullptr) {
        SetFocus(&best->Owner());
    }
}

void Keyboard::Scroll(const WheelTurn& turn) {
    ScrollView* view = nullptr;
    for (Object* o = engine_.UiElementAt(turn.screen); o != nullptr && view == nullptr;
         o = o->Parent()) {
        view = o->Get<ScrollView>();
    }
    // With no scroll view among the element under the pointer and its parents, the first shown one
    // in object order takes the turn.
    if (view == nullptr) {
        for (Object* object : engine_.AllObjects()) {
            if (!object->IsDestroyed() && object->IsShownInTree()) {
                if ((view = object->Get<ScrollView>()) != nullptr) {
                    break;
                }
            }
        }
    }
    if (view != nullptr) {
        // Both axes feed one amount, so a sideways turn scrolls too: y 2 with x 0 moves 240 units,
        // and equal turns of opposite sign cancel out.
        view->ScrollBy((turn.x + turn.y) * WHEEL_NOTCH_UNITS);
    }
}

void Keyboard::Handle(const std::vector<PointerEvent>& pointer, const std::vector<KeyPress>& keys,
                      const std::vector<WheelTurn>& wheel, std::vector<PointerEvent>& taps) {
    // Tested before the keys, so when a frame brings both pointer and key input, a key that gets
    // as far as navigation leaves the keyboard in use.
    if (!pointer.empty() || !wheel.empty()) {
        if (inUse_) {
            engine_.MarkChanged();
        }
        inUse_ = false;
    }
    for (const WheelTurn& turn : wheel) {
        Scroll(turn);
    }
    for (const KeyPress& key : keys) {
        // Comes before the activation keys, so Alt+Return never taps the focused button. Repeats
        // are swallowed, or holding the key would keep switching the window back and forth.
        if (key.key == "F11" || (key.alt && (key.key == "Return" || key.key == "Keypad Enter"))) {
            if (!key.repeat) {
                engine_.GetDevice().ToggleFullscreen();
            }
            continue;
        }
        // Handled ahead of the held-pointer test and of inUse_, so Escape works during a press and
        // doesn't bring up the ring. Components are not offered it.
        if (key.key == "Escape") {
            if (!key.repeat) {
                GoBack();
            }
            continue;
        }
        // A key that acts is no key to repeat: holding Return taps once.
        if (key.repeat && IsActivate(key)) {
            continue;
        }
        // While a press of the pointer is held, a key's tap would cut it short.
        if (engine_.Pointer().PointerHeld()) {
            continue;
        }
        if (!inUse_) {
            inUse_ = true;
            engine_.MarkChanged();
        }
        if (!OfferToComponents(key)) {
            NavigateButtons(key);
        }
    }
    // Added after whatever the caller's list already holds. Clearing the queue keeps a tap from
    // being passed on again in the next frame.
    taps.insert(taps.end(), pendingTaps_.begin(), pendingTaps_.end());
    pendingTaps_.clear();
}

void Keyboard::MakeRing() {
    // Built once, on first need; without art there is no ring, though focus and navigation still
    // work.
    if (ring_ || ringArt_.empty()) {
        return;
    }
    Object& layer = engine_.CreateLayer("keyFocusLayer", RING_LAYER_ORDER);
    Object& ring = engine_.CreateUiObject("keyFocusRing", layer);
    ring.Ui()->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The ring lies over the middle of the focused button, where Reaches tests and taps land, so
    // it must not take presses itself.
    ring.Ui()->SetBlocksPointer(false);
    Image& image = ring.Add<Image>(Rgba{255, 255, 255, 255}, engine_.LoadTexture(ringArt_));
    if (ringInsets_.Any()) {
        image.SetSlices(ringInsets_, ringPixelsPerUnit_);
    }
    layer.MarkLongLived();
    // Starts hidden because it has no size yet; PlaceRing shows it once it has been placed.
    layer.SetShown(false);
    ringLayer_ = layer.Ref();
    ring_ = ring.Ref();
}

void Keyboard::PlaceRing() {
    Object* target = focus_.Get();
    Rect box;
    // The order matters: the target is tested for null before it is used, and box holds a value
    // only when ScreenBox succeeds, so it may be read only when show is true.
    const bool show =
        inUse_ && target != nullptr && target->IsShownInTree() && ScreenBox(engine_, *target, box);
    if (show) {
        MakeRing();
    }
    Object* layer = ringLayer_.Get();
    Object* ring = ring_.Get();
    if (layer == nullptr || ring == nullptr) {
        return;
    }
    if (!show) {
        if (layer->IsShown()) {
            layer->SetShown(false);
        }
        return;
    }
    // The box is in screen pixels and the ring in interface units. At scale 2 with margin 6, a box
    // at (200, 100) sized 80 by 40 gives offset (94, 44) and size 52 by 32. The fallback to 1
    // avoids dividing by zero.
    const float unit = engine_.UiScale() > 0.0f ? engine_.UiScale() : 1.0f;
    const float m = ringMargin_;
    ring->Ui()->SetOffset({box.x / unit - m, box.y / unit - m});
    ring->Ui()->SetSize({box.width / unit + 2.0f * m, box.height / unit + 2.0f * m});
    if (!layer->IsShown()) {
        layer->SetShown(true);
    }
}

// The registered functions capture this, so the keyboard must live as long as the engine can still
// call them.
void Keyboard::AddScriptCommands() {
    engine_.AddDumpSection("keyboard", [this] {
        const Object* focus = focus_.Get();
        return nlohmann::json{{"focus", focus != nullptr ? focus->Name() : std::string()},
                              {"inUse", inUse_}};
    });
    engine_.AddScriptCommand(
        "key",
        [this](ScriptContext& ctx, const std::vector<std::string>& args) -> ScriptTask {
            // Modifiers go before the key's name: Alt+Return, Shift+Tab, Ctrl+A.
            KeyPress key;
            std::string rest = args.empty() ? std::string() : args[0];
            // "Ctrl+Shift+A" sets two flags and leaves "A". A plus at the very end is not a
            // separator, so "Ctrl++" means Ctrl with the key "+". An unknown prefix stops the loop
            // and stays part of the name given to PushKey.
            for (size_t plus = rest.find('+'); plus != std::string::npos && plus + 1 < rest.size();
                 plus = rest.find('+')) {
                const std::string mod = rest.substr(0, plus);
                if (mod == "Shift") {
                    key.shift = true;
                } else if (mod == "Alt") {
                    key.alt = true;
                } else if (mod == "Ctrl") {
                    key.ctrl = true;
                } else {
                    break;
                }
                rest = rest.substr(plus + 1);
            }
            key.key = rest;
            if (!engine_.GetPointerInput().PushKey(key)) {
                return ScriptTask::Finished("no key named '" + rest + "'");
            }
            // The context comes in as a parameter, not a capture: the lambda object is gone once
            // this statement ends, while the coroutine may resume frames later.
            return [](ScriptContext& c) -> ScriptTask {
                co_await c.RunFrames(2);
                co_return std::string();
            }(ctx);
        },
        "key [Shift+|Alt+|Ctrl+]NAME", std::vector{ScriptArg::Word});
    engine_.AddScriptCommand(
        "wheel",
        [this](ScriptContext& ctx, const std::vector<std::string>& args) -> ScriptTask {
            // The shape registered below makes the script check for three integer words before it
            // runs, so args is indexed here without a size test.
            const float notches = static_cast<float>(std::stoi(args[0]));
            const Vec2 at{static_cast<float>(std::stoi(args[1])),
                          static_cast<float>(std::stoi(args[2]))};
            engine_.GetPointerInput().PushWheel(notches, at);
            return [](ScriptContext& c) -> ScriptTask {
                co_await c.RunFrames(1);
                co_return std::string();
            }(ctx);
        },
        "wheel NOTCHES X Y (notches towards the player; X Y window pixels)",
        std::vector{ScriptArg::Integer, ScriptArg::Integer, ScriptArg::Integer});
}

}  // namespace slotwise::engine
