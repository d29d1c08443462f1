#pragma once

#include <filesystem>
#include <string>

namespace slotwise {

// One game writes one save at a time: a run holds an advisory lock on its preferences folder
// from its start to its end, and a second run on the same folder learns that it is taken
// instead of saving its own view over the first one's. The lock goes with the process, so a
// crash or a kill leaves nothing to clean up.
class SaveLock {
  public:
    enum class State {
        Held,      // this run holds the lock
        Taken,     // another run holds it
        Unlocked,  // no lock could be made (see Problem); the run goes on without one
    };

    // Makes the folder when it is not there yet, then takes the lock without waiting.
    explicit SaveLock(const std::filesystem::path& folder);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    State GetState() const { return state_; }
    // Why no lock could be made, for the log.
    const std::string& Problem() const { return problem_; }

  private:
    int fd_ = -1;
    State state_ = State::Unlocked;
    std::string problem_;
};

}  // namespace slotwise
