#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace slotwise {

// A list of listeners of one ad event. Raising it calls the listeners in the order they were
// added, with the event's data.
template <typename... Args>
class AdEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void Add(Listener listener) { listeners_.push_back(std::move(listener)); }
    void Clear() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }
    void Raise(Args... args) const {
        // A listener may add listeners; those wait for the next raise.
        const std::vector<Listener> now = listeners_;
        for (const Listener& listener : now) {
            if (listener) {
                listener(args...);
            }
        }
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace slotwise
