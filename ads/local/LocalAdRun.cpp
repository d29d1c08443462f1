// The test network's own running: its game-time clock and delays, the drawn outcome of a load,
// the callbacks handed to the game, the full-screen overlay of an interstitial or a video, and
// its part of the state dump.
#include "ads/local/LocalAdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"

namespace slotwise {

namespace {

constexpr const char* LOAD_FAILURE = "Test network: load failed (--ad-fail load)";
constexpr const char* NO_FILL = "Test network: no fill";

}  // namespace

double LocalAdNetwork::Now() const {
    return engine_.Time();
}

void LocalAdNetwork::After(double seconds, std::function<void()> action) {
    // Nothing runs inside this call, even with a delay of zero or less: the action waits for an
    // Update. Called at 10.0 with 1.0 second it is due at 11.0. The running number keeps actions
    // due at the same time in the order they were added.
    tasks_.push_back(Task{Now() + std::max(0.0, seconds), nextOrder_++, std::move(action)});
}

std::optional<std::string> LocalAdNetwork::DrawLoadOutcome() {
    // A forced failure returns before the random draw and leaves the sequence where it was.
    if (settings_.failure == LocalAdSettings::Failure::Load) {
        return std::string(LOAD_FAILURE);
    }
    // Exactly 1 always fills and exactly 0 never does.
    const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(fillDraws_);
    // With a fill rate of 0.3 a draw of 0.25 fills and a draw of 0.7 does not.
    if (settings_.fillRate >= 1.0 || draw < settings_.fillRate) {
        return std::nullopt;
    }
    return std::string(NO_FILL);
}

void LocalAdNetwork::RaiseToMainThread(std::function<void()> handler) {
    // The adapter's part: whatever thread raises it, the handler runs on the main thread, and
    // only while this network exists.
    engine::MainThreadQueue* mainThread = &engine_.MainThread();
    // The outer task runs on the callback thread and captures the queue instead of this, because
    // the network may be gone by then. It only passes the weak handle on; the test waits for the
    // main thread, where the network is also destroyed.
    raised_.push_back([mainThread, self = Handle(), handler = std::move(handler)]() mutable {
        mainThread->Post([self = std::move(self), handler = std::move(handler)] {
            if (!self.expired()) {
                handler();
            }
        });
    });
}

void LocalAdNetwork::RaiseOnCallbackThread(std::function<void()> task) {
    raised_.push_back(std::move(task));
}

bool LocalAdNetwork::StartOverlay(OverlayRun run) {
    if (overlay_) {
        return false;
    }
    views_.OpenOverlay(run.kind);
    views_.SetCountdown(run.endsAt - Now());
    overlay_ = std::move(run);
    return true;
}

void LocalAdNetwork::CloseOverlay() {
    if (!overlay_ || !overlay_->completed) {
        return;
    }
    // The run is moved out and overlay_ emptied before the callback, so the callback finds no ad
    // up and may start another overlay without losing its own functions.
    OverlayRun run = std::move(*overlay_);
    overlay_.reset();
    views_.CloseOverlay();
    if (run.onClose) {
        run.onClose();
    }
}

void LocalAdNetwork::SkipOverlay() {
    // An interstitial has no skip, and a video whose countdown is over can only be closed, so a
    // reward already raised is not followed by a skip.
    if (!overlay_ || overlay_->completed ||
        overlay_->kind != LocalAdViews::Overlay::RewardedVideo) {
        return;
    }
    OverlayRun run = std::move(*overlay_);
    overlay_.reset();
    views_.CloseOverlay();
    if (run.onSkip) {
        run.onSkip();
    }
}

void LocalAdNetwork::Update() {
    // Due tasks in due-time order; the ones they add wait for the next frame.
    const double now = Now();
    std::vector<Task> due;
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        // The small tolerance lets a task run in the frame that reaches its time despite rounding.
        // Due tasks are taken out of the list before any of them runs, since an action may call
        // After and change tasks_.
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = tasks_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Task& a, const Task& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Task& task : due) {
        task.action();
    }

    if (overlay_ && !overlay_->completed) {
        const double left = overlay_->endsAt - now;
        views_.SetCountdown(left);
        if (left <= 1e-9) {
            // Marked before the callback, so completion is reported once per overlay and the close
            // button works from here on.
            overlay_->completed = true;
            views_.SetCountdownDone(overlay_->kind == LocalAdViews::Overlay::RewardedVideo);
            if (overlay_->onCompleted) {
                overlay_->onCompleted();
            }
        }
    }

    std::vector<std::function<void()>> raised;
    raised.swap(raised_);
    for (auto& task : raised) {
        callbacks_.Run(std::move(task));
    }
    // The tasks were moved from, but the vector keeps its size, so this still tells whether
    // anything was handed over.
    if (settings_.replayable && !raised.empty()) {
        callbacks_.Settle();
    }
}

nlohmann::json LocalAdNetwork::DumpState() const {
    nlohmann::json out;
    std::string overlay = "none";
    if (overlay_) {
        overlay = overlay_->kind == LocalAdViews::Overlay::RewardedVideo ? "rewardedVideo"
                                                                         : "interstitial";
    }
    out["overlay"] = overlay;
    // False both while the countdown runs and when no ad is up; the overlay field tells the two
    // apart.
    out["overlayCountdownDone"] = overlay_.has_value() && overlay_->completed;
    out["bannerDrawn"] = views_.BannerShown();
    out["bannerHeight"] = views_.BannerHeightPixels();
    out["answers"] = settings_.answers;
    out["fillRate"] = settings_.fillRate;
    out["failure"] = settings_.failure == LocalAdSettings::Failure::Show   ? "show"
                     : settings_.failure == LocalAdSettings::Failure::Load ? "load"
                                                                           : "none";
    return out;
}

}  // namespace slotwise
