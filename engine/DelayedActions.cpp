#include "engine/DelayedActions.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace slotwise::engine {

namespace {

// An action is due on the first frame whose game time has reached its due time, give or take
// this much: a delay that came through a float (0.1f is 0.1000000015 s) still fires on the frame
// it names, while no real delay is that close to a frame boundary (a frame is 16.7 ms).
constexpr double DUE_TOLERANCE = 1e-4;

}  // namespace

void DelayedActions::Add(Object& owner, double seconds, std::function<void()> action) {
    if (owner.IsDestroyed() || !owner.IsShownInTree()) {
        engine_.Log().Warning("A delayed action on the hidden or destroyed object '" +
                              owner.Name() + "' is dropped");
        return;
    }
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        seconds = 0.0;
    }
    actions_.push_back({engine_.Time() + seconds, nextOrder_++, owner.Ref(), std::move(action)});
}

void DelayedActions::DropOf(const Object& owner, bool withDescendants) {
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                  [&](const Action& a) {
                                      const Object* o = a.owner.Get();
                                      if (o == nullptr || o == &owner) {
                                          return true;
                                      }
                                      if (withDescendants) {
                                          for (const Object* p = o->Parent(); p != nullptr;
                                               p = p->Parent()) {
                                              if (p == &owner) {
                                                  return true;
                                              }
                                          }
                                      }
                                      return false;
                                  }),
                   actions_.end());
}

void DelayedActions::DropOrphans() {
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                  [](const Action& a) { return a.owner.Get() == nullptr; }),
                   actions_.end());
}

int DelayedActions::PendingOf(const Object& owner) const {
    return static_cast<int>(std::count_if(actions_.begin(), actions_.end(), [&](const Action& a) {
        return a.owner.Get() == &owner;
    }));
}

bool DelayedActions::AnyPendingOnScreen() const {
    for (const Action& action : actions_) {
        const Object* owner = action.owner.Get();
        if (owner != nullptr && !owner->IsLongLived()) {
            return true;
        }
    }
    return false;
}

void DelayedActions::RunDue(double now, const std::function<void()>& afterEach) {
    // The ones that due actions start wait for the next pass.
    const uint64_t lastOrder = nextOrder_;
    for (;;) {
        auto best = actions_.end();
        for (auto it = actions_.begin(); it != actions_.end(); ++it) {
            if (it->order >= lastOrder || it->due > now + DUE_TOLERANCE) {
                continue;
            }
            if (best == actions_.end() || it->due < best->due ||
                (it->due == best->due && it->order < best->order)) {
                best = it;
            }
        }
        if (best == actions_.end()) {
            break;
        }
        Action action = std::move(*best);
        actions_.erase(best);
        Object* owner = action.owner.Get();
        if (owner != nullptr && owner->IsShownInTree() && action.action) {
            action.action();
        }
        if (afterEach) {
            afterEach();
        }
    }
}

}  // namespace slotwise::engine
