/*
 * Finds what lies under the pointer and carries a press from Down to Up. On a Down, Dispatch tries
 * UiElementAt first and ColliderObjectAt only when no interface element was hit, and keeps handles
 * to the nearest button and scroll view. A later Move may turn the press into a drag, which gives
 * up the button; otherwise the Up can click it. The handles, dragging_ and pressStart_ outlive a
 * call, so a press may span several frames.
 */
#include "engine/PressRouter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "engine/UiFrame.h"

namespace slotwise::engine {

Object* PressRouter::ColliderObjectAt(Vec2 world) const {
    Object* best = nullptr;
    int bestOrder = 0;
    for (const auto& holder : engine_.GetScenes().Held()) {
        Object* object = holder.get();
        const BoxCollider* box = object->Get<BoxCollider>();
        if (box == nullptr || object->IsDestroyed() || !object->IsShownInTree()) {
            continue;
        }
        const Rect r = box->WorldBounds();
        // Both edges count as inside, so where two boxes touch, the order below decides.
        if (!(world.x >= r.x && world.x <= r.x + r.width && world.y >= r.y &&
              world.y <= r.y + r.height)) {
            continue;
        }
        const Sprite* sprite = object->Get<Sprite>();
        const int order = sprite != nullptr ? sprite->SortOrder() : 0;
        // The first candidate is taken whatever its order, so a negative order can win. On a tie,
        // the object later in Held() replaces the earlier one.
        if (best == nullptr || order >= bestOrder) {
            best = object;
            bestOrder = order;
        }
    }
    return best;
}

// ---- Interface
// ------------------------------------------------------------------------------------

float PressRouter::UiScale() const {
    return static_cast<float>(engine_.ScreenHeight()) / UI_REFERENCE_HEIGHT;
}

namespace {

bool IntersectClip(const std::optional<Rect>& clip, const Rect& r, Rect& out) {
    if (!clip) {
        out = r;
        return true;
    }
    const float x0 = std::max(clip->x, r.x);
    const float y0 = std::max(clip->y, r.y);
    const float x1 = std::min(clip->x + clip->width, r.x + r.width);
    const float y1 = std::min(clip->y + clip->height, r.y + r.height);
    // Without overlap the size becomes zero, not negative: spans 0 to 100 and 150 to 200 give x0
    // 150, x1 100 and width 0.
    out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return true;
}

Object* HitTree(Object& object, const detail::UiFrame& parentFrame, std::optional<Rect> clip,
                Vec2 p) {
    const detail::UiFrame frame = detail::ChildFrame(parentFrame, object);
    const Rect screen = detail::ToScreen(frame, frame.box);
    // An element's own clipping applies to its children; the element itself is tested against the
    // clip it inherited.
    std::optional<Rect> childClip = clip;
    if (object.Ui() != nullptr && object.Ui()->ClipsChildren()) {
        Rect c;
        IntersectClip(clip, screen, c);
        childClip = c;
    }
    const auto& children = object.Children();
    // Children are drawn in order, so the last one is on top and is asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Object* child = *it;
        if (!child->IsShown() || child->IsDestroyed() || child->Ui() == nullptr) {
            continue;
        }
        if (Object* hit = HitTree(*child, frame, childClip, p)) {
            return hit;
        }
    }
    // Tested after the children, so an element that lets the pointer through can still contain one
    // that is hit.
    if (object.Ui() == nullptr || object.Get<Layer>() != nullptr || !object.Ui()->BlocksPointer()) {
        return nullptr;
    }
    // A press a little beside a small element still lands on it, by its touch outset.
    const Vec2 out = object.Ui()->TouchOutset();
    // With an outset of 6, a box 40 wide is tested as 52 wide. The inherited clip still limits it.
    const Rect target = out.x > 0.0f || out.y > 0.0f
                            ? detail::ToScreen(frame, Rect{frame.box.x - out.x, frame.box.y - out.y,
                                                           frame.box.width + 2.0f * out.x,
                                                           frame.box.height + 2.0f * out.y})
                            : screen;
    if (target.Contains(p) && (!clip || clip->Contains(p))) {
        return &object;
    }
    return nullptr;
}

bool HasLayerAncestor(const Object& object) {
    for (const Object* p = object.Parent(); p != nullptr; p = p->Parent()) {
        if (p->Get<Layer>() != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<Object*> PressRouter::ShownLayers() const {
    std::vector<Object*> layers;
    for (Object* object : engine_.AllObjects()) {
        // A layer inside another is searched through the outer one's tree; listing it as well
        // would search it twice.
        if (object->Get<Layer>() != nullptr && object->IsShownInTree() &&
            !HasLayerAncestor(*object)) {
            layers.push_back(object);
        }
    }
    // Equal orders keep their AllObjects order, and since UiElementAt walks the list backwards,
    // the later of them is hit first.
    std::stable_sort(layers.begin(), layers.end(), [](const Object* a, const Object* b) {
        return a->Get<Layer>()->SortOrder() < b->Get<Layer>()->SortOrder();
    });
    return layers;
}

Object* PressRouter::UiElementAt(Vec2 screen) {
    // Boxes may be out of date after earlier changes, so the layout is brought up to date before
    // testing.
    engine_.UpdateLayout();
    const std::vector<Object*> layers = ShownLayers();
    const detail::UiFrame canvas = detail::CanvasFrame(engine_);
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if (Object* hit = HitTree(**it, canvas, std::nullopt, screen)) {
            return hit;
        }
    }
    return nullptr;
}
void PressRouter::Reset() {
    // With both handles empty, a later Up has no button to click and no drag to end.
    pressButton_ = {};
    pressScroll_ = {};
    dragging_ = false;
}

void PressRouter::Dispatch(const std::vector<PointerEvent>& events) {
    input_.wentDown_ = false;
    input_.wentUp_ = false;
    const float uiScale = UiScale();
    // The drag distance is 8 pixels at 160 dpi and 16 at 320; 96 dpi gives 4.8, which is raised to
    // 5.
    const float threshold = std::clamp(8.0f * engine_.ScreenDpi() / 160.0f, 5.0f, 40.0f);
    for (const auto& event : events) {
        const Vec2 p = event.screen;
        input_.position_ = p;
        if (event.action == PointerAction::Down) {
            input_.held_ = true;
            input_.wentDown_ = true;
            input_.pressPosition_ = p;
            pressButton_ = {};
            pressScroll_ = {};
            dragging_ = false;
            pressStart_ = p;
            Object* hit = UiElementAt(p);
            input_.overUi_ = hit != nullptr;
            const PressEvent press{p, engine_.MainCamera().ScreenToWorld(p)};
            Object* target = hit;
            if (hit != nullptr) {
                // Walking up from the hit lets a label inside a button press that button. The
                // button and the scroll view may be different objects.
                for (Object* o = hit; o != nullptr; o = o->Parent()) {
                    if (!pressButton_) {
                        if (Button* b = o->Get<Button>()) {
                            pressButton_ = o->RefTo(*b);
                        }
                    }
                    if (!pressScroll_) {
                        if (ScrollView* s = o->Get<ScrollView>()) {
                            pressScroll_ = o->RefTo(*s);
                        }
                    }
                }
                if (Button* b = pressButton_.Get()) {
                    b->held_ = true;
                    engine_.MarkChanged();
                }
            } else {
                target = ColliderObjectAt(press.world);
            }
            if (target != nullptr) {
                ObjectRef alive = target->Ref();
                // A handler may destroy the object or add components, so the handle and the size
                // are checked again on each pass.
                for (size_t i = 0; i < target->components_.size() && alive; ++i) {
                    Component* c = target->components_[i].get();
                    if (c->created_) {
                        c->OnPress(press);
                    }
                }
            }
        } else if (event.action == PointerAction::Move) {
            if (!input_.held_) {
                continue;
            }
            ScrollView* scroll = pressScroll_.Get();
            if (scroll != nullptr && !dragging_ && std::fabs(p.x - pressStart_.x) > threshold) {
                dragging_ = true;
                if (Button* b = pressButton_.Get()) {
                    b->held_ = false;
                    engine_.MarkChanged();
                }
                pressButton_ = {};
                // The drag begins at the press point, so the view is told of the whole distance:
                // from 100 to 120 at a scale of 2, it begins at 50 and DragTo gets 60.
                scroll->BeginDrag(pressStart_.x / uiScale);
            }
            if (scroll != nullptr && dragging_) {
                scroll->DragTo(p.x / uiScale, engine_.DeltaTime());
            }
        } else {
            input_.held_ = false;
            input_.wentUp_ = true;
            if (ScrollView* scroll = pressScroll_.Get(); scroll != nullptr && dragging_) {
                scroll->DragTo(p.x / uiScale, engine_.DeltaTime());
                scroll->EndDrag();
            } else if (Button* b = pressButton_.Get()) {
                b->held_ = false;
                engine_.MarkChanged();
                bool over = false;
                // Releasing over a descendant of the button counts as releasing over the button.
                for (Object* o = UiElementAt(p); o != nullptr; o = o->Parent()) {
                    if (o == &b->Owner()) {
                        over = true;
                        break;
                    }
                }
                if (over && b->Interactable() && b->Owner().IsShownInTree()) {
                    // The click may destroy the button, so b must not be used after it.
                    b->Click();
                }
            }
            pressButton_ = {};
            pressScroll_ = {};
            dragging_ = false;
        }
    }
    if (!events.empty() || engine_.GetScenes().LayoutDirty()) {
        // Handlers may have changed the interface, and a dirty layout can move elements under a
        // resting pointer, so the test is repeated.
        input_.overUi_ = UiElementAt(input_.position_) != nullptr;
    }
}
}  // namespace slotwise::engine
