#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Object.h"

namespace slotwise::engine {

class Engine;

// Delayed actions: each runs once, a given game time after it was started, between frames, in
// due-time order (equal times in the order they were started), while its object is shown. An
// action started while due actions run waits for the next pass.
class DelayedActions {
  public:
    explicit DelayedActions(Engine& engine) : engine_(engine) {}

    // Starts action on owner, seconds from the game time now; a bad or negative delay counts as
    // zero. Dropped at once (logged) when the owner is hidden or destroyed.
    void Add(Object& owner, double seconds, std::function<void()> action);
    // Drops the owner's actions (and its descendants' with withDescendants), and any whose owner
    // is gone.
    void DropOf(const Object& owner, bool withDescendants);
    // Drops the actions whose owner is gone.
    void DropOrphans();
    // Number of the owner's actions still pending.
    int PendingOf(const Object& owner) const;
    // True when an action is pending whose owner belongs to the open screen (is not long-lived).
    bool AnyPendingOnScreen() const;
    // Runs the actions due at game time now, earliest first; afterEach runs after each one.
    void RunDue(double now, const std::function<void()>& afterEach);
    void Clear() { actions_.clear(); }

  private:
    struct Action {
        double due = 0.0;
        uint64_t order = 0;
        ObjectRef owner;
        std::function<void()> action;
    };
    Engine& engine_;
    std::vector<Action> actions_;
    uint64_t nextOrder_ = 1;
};

}  // namespace slotwise::engine
