/*
 * Plays both ad networks inside the program: it makes the ad objects of the mobile interface and
 * the single video placement of the second one, and wires them to the network's clock, overlay and
 * banner strip. A load or show runs on the main thread and ends in a handler that passes through
 * the callback thread and back to the main thread before the game hears of it. The ad objects
 * belong to the game and may outlive the network, or be destroyed while a handler is on its way,
 * so they reach the network through a weak handle and guard each callback with a token.
 */
#include "ads/local/LocalAdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"

namespace slotwise {

namespace {

constexpr double REPORTED_REWARD_AMOUNT = 10.0;
constexpr const char* REPORTED_REWARD_TYPE = "coins";
// Shared by both interfaces, so a forced show failure reads the same in the log whichever network
// was asked.
constexpr const char* SHOW_FAILURE = "Test network: show failed (--ad-fail show)";

// Calls the network's Update every frame; lives for the whole run.
class LocalAdPump final : public engine::Component {
  public:
    // Keeps a plain reference, so the network's destructor has to destroy the pump's object before
    // the network goes.
    explicit LocalAdPump(LocalAdNetwork& network) : network_(network) {}
    void OnUpdate(float dt) override {
        (void)dt;
        network_.Update();
    }

  private:
    LocalAdNetwork& network_;
};

}  // namespace

// What every ad object of the network shares: the way back to the network (which may be gone
// first at the end of a run) and a token that tells callbacks whether the object still exists.
// Both are only read on the main thread.
class LocalAdObject {
  protected:
    explicit LocalAdObject(LocalAdNetwork& network) : network_(network.Handle()) {}

    // Null once the network's destructor has dropped its handle, so callers test the result each
    // time instead of keeping the pointer.
    LocalAdNetwork* Network() const {
        const std::shared_ptr<LocalAdNetwork*> network = network_.lock();
        return network ? *network : nullptr;
    }
    // Runs handler on the main thread after the network raised it, unless this object is gone
    // by then.
    void Raise(std::function<void()> handler) const {
        // Nothing is raised once the network is gone. The token is captured weakly: a strong copy
        // would keep it from expiring, and the handler would then run on a destroyed object.
        if (LocalAdNetwork* network = Network()) {
            network->RaiseToMainThread(
                [alive = std::weak_ptr<int>(alive_), handler = std::move(handler)] {
                    if (!alive.expired()) {
                        handler();
                    }
                });
        }
    }
    // Loads after the network's delay; done(outcome) runs on the main thread with the outcome.
    void StartLoad(std::function<void(const std::optional<std::string>&)> done) {
        LocalAdNetwork* network = Network();
        if (network == nullptr || !network->Settings().answers) {
            return;
        }
        // Each load takes a number, and only the latest may finish. If a second Load comes while
        // the first waits, the first holds 1 and loads_ is 2, so the first ends without drawing an
        // outcome or calling back.
        const uint64_t load = ++loads_;
        network->After(network->Settings().loadSeconds,
                       [this, alive = std::weak_ptr<int>(alive_), load, done] {
                           // The token is tested first because loads_ belongs to this object and
                           // must not be read after its destruction.
                           if (alive.expired() || load != loads_) {
                               return;
                           }
                           LocalAdNetwork* net = Network();
                           if (net == nullptr) {
                               return;
                           }
                           // The outcome is drawn here, when the delay is over, and not in Load,
                           // so abandoned loads use up no random draw. It travels by value, since
                           // the handler runs later.
                           Raise([outcome = net->DrawLoadOutcome(), done] { done(outcome); });
                       });
    }
    // The action, run only while this object exists: what an ad on screen does when its
    // buttons are pressed.
    std::function<void()> WhileAlive(std::function<void()> action) const {
        // The overlay belongs to the network and stays up when the ad object that opened it is
        // destroyed. Its buttons still work then, but the wrapped action does nothing.
        return [alive = std::weak_ptr<int>(alive_), action = std::move(action)] {
            if (!alive.expired()) {
                action();
            }
        };
    }
    // A later load (or destroy) makes the one under way not matter.
    void AbandonLoad() { ++loads_; }

    std::weak_ptr<LocalAdNetwork*> network_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    uint64_t loads_ = 0;
};

// ---- Banner
// --------------------------------------------------------------------------------------

class LocalBanner final : public BannerAd, LocalAdObject {
  public:
    explicit LocalBanner(LocalAdNetwork& network) : LocalAdObject(network) {}
    // Dropping the banner object takes its strip off the screen, even if the game did not call
    // Destroy itself.
    ~LocalBanner() override { Destroy(); }

    void Load(const LoadRequest& request) override {
        (void)request;
        if (destroyed_) {
            return;
        }
        // The state and the strip are brought up to date before onLoaded, so a handler that calls
        // Hide has the last word.
        StartLoad([this](const std::optional<std::string>& error) {
            if (error) {
                onFailedToLoad.Raise(*error);
                return;
            }
            loaded_ = true;
            Redraw();
            onLoaded.Raise();
        });
    }
    void Show() override {
        // Visibility is kept apart from loading: a banner hidden before its load completes stays
        // hidden when the ad arrives, and a Show before that takes effect on load.
        visible_ = true;
        Redraw();
    }
    void Hide() override {
        visible_ = false;
        Redraw();
    }
    void Destroy() override {
        if (destroyed_) {
            return;
        }
        // Set before anything else, so that a second call, such as the destructor's after an
        // explicit Destroy, leaves the strip alone. By then the strip may be showing a newer
        // banner.
        destroyed_ = true;
        AbandonLoad();
        if (LocalAdNetwork* network = Network()) {
            network->ShowBannerState(false);
        }
    }

  private:
    void Redraw() const {
        // All banners share one strip. The destroyed_ test keeps a late load outcome, or a Show
        // after Destroy, from bringing it back.
        if (LocalAdNetwork* network = Network(); network != nullptr && !destroyed_) {
            network->ShowBannerState(visible_ && loaded_);
        }
    }
    // A new banner shows its ad once loaded, until it is hidden.
    bool visible_ = true;
    bool loaded_ = false;
    bool destroyed_ = false;
};

// ---- Interstitial
// --------------------------------------------------------------------------------

class LocalInterstitial final : public InterstitialAd, LocalAdObject {
  public:
    explicit LocalInterstitial(LocalAdNetwork& network) : LocalAdObject(network) {}

    void Load(const LoadRequest& request) override {
        (void)request;
        if (destroyed_) {
            return;
        }
        // A new load gives up the ad held so far; IsLoaded is false until the new one fills.
        loaded_ = false;
        StartLoad([this](const std::optional<std::string>& error) {
            if (error) {
                onFailedToLoad.Raise(*error);
                return;
            }
            // AbandonLoad stops a load that is still waiting out its delay, but not an outcome
            // already raised. Such an outcome can arrive after Destroy and must not mark the
            // object as loaded.
            loaded_ = !destroyed_;
            onLoaded.Raise();
        });
    }
    bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override {
        LocalAdNetwork* network = Network();
        if (!IsLoaded() || network == nullptr) {
            return;
        }
        // A loaded ad is used up by one Show, also when the show fails, and the game has to load
        // again before the next.
        loaded_ = false;
        if (network->Settings().failure == LocalAdSettings::Failure::Show) {
            return;  // nothing appears; the game does not listen for this failure
        }
        LocalAdNetwork::OverlayRun run;
        run.kind = LocalAdViews::Overlay::Interstitial;
        run.endsAt = network->Now() + network->Settings().interstitialSeconds;
        // Two guards are needed. WhileAlive protects the button press, which uses this object to
        // raise the event; Raise protects the handler, which runs later, when the object may have
        // been destroyed in between.
        run.onClose = WhileAlive([this] { Raise([this] { onClosed.Raise(); }); });
        if (network->StartOverlay(std::move(run))) {
            Raise([this] { onOpening.Raise(); });
        }
    }
    // The ad on screen plays on; the object no longer counts as loaded.
    void Destroy() override {
        destroyed_ = true;
        AbandonLoad();
    }

  private:
    bool loaded_ = false;
    bool destroyed_ = false;
};

// ---- Rewarded video
// ------------------------------------------------------------------------------

class LocalRewardedVideo final : public RewardedVideoAd, LocalAdObject {
  public:
    explicit LocalRewardedVideo(LocalAdNetwork& network) : LocalAdObject(network) {}

    void Load(const LoadRequest& request) override {
        (void)request;
        loaded_ = false;
        StartLoad([this](const std::optional<std::string>& error) {
            if (error) {
                onFailedToLoad.Raise(*error);
                return;
            }
            loaded_ = true;
            onLoaded.Raise();
        });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        LocalAdNetwork* network = Network();
        // Showing without a loaded video is silent: no event follows, so the caller checks
        // IsLoaded first.
        if (!loaded_ || network == nullptr) {
            return;
        }
        loaded_ = false;
        if (network->Settings().failure == LocalAdSettings::Failure::Show) {
            // Raised like any other event and not called directly, so the game's handler never
            // runs inside its own call to Show.
            Raise([this] { onFailedToShow.Raise(SHOW_FAILURE); });
            return;
        }
        LocalAdNetwork::OverlayRun run;
        run.kind = LocalAdViews::Overlay::RewardedVideo;
        run.endsAt = network->Now() + network->Settings().videoSeconds;
        // Update calls this when the countdown reaches zero, while the video is still on screen,
        // so the reward is raised before the close.
        run.onCompleted = WhileAlive([this] {
            Raise([this] {
                onUserEarnedReward.Raise(AdReward{REPORTED_REWARD_TYPE, REPORTED_REWARD_AMOUNT});
            });
        });
        run.onSkip = WhileAlive([this] { Raise([this] { onClosed.Raise(); }); });
        // Skip and close raise the same onClosed. The game tells them apart by whether
        // onUserEarnedReward came first.
        run.onClose = run.onSkip;
        if (network->StartOverlay(std::move(run))) {
            Raise([this] { onOpening.Raise(); });
        } else {
            // The loaded video is spent here too, but the failure event lets the reward flow stop
            // waiting.
            Raise([this] { onFailedToShow.Raise("Test network: another ad is showing"); });
        }
    }

  private:
    bool loaded_ = false;
};

// ---- The two network interfaces
// ------------------------------------------------------------------

class LocalAdNetwork::MobileFront final : public MobileAds {
  public:
    MobileFront(LocalAdNetwork& network, engine::MainThreadQueue& mainThread)
        : network_(network), mainThread_(mainThread) {}

    void Initialise(std::function<void(const MobileAdsStatus&)> done) override {
        // With answers off, done is never called, as with a network that cannot be reached.
        if (!network_.settings_.answers) {
            return;
        }
        network_.After(network_.settings_.startSeconds, [this, done] {
            // The plain raise is used on purpose: done runs on the callback thread, unlike the
            // handlers of the ad objects.
            network_.RaiseOnCallbackThread([done] { done(MobileAdsStatus{true}); });
        });
    }
    void RunOnMainThread(std::function<void()> action) override {
        mainThread_.Post(std::move(action));
    }
    // Unit id, size and position make no difference here: every banner is the same strip, whose
    // height LocalAdViews works out from the screen.
    std::unique_ptr<BannerAd> MakeBanner(const std::string& adUnitId, BannerSize size,
                                         BannerPosition position) override {
        (void)adUnitId;
        (void)size;
        (void)position;
        return std::make_unique<LocalBanner>(network_);
    }
    std::unique_ptr<InterstitialAd> MakeInterstitial(const std::string& adUnitId) override {
        (void)adUnitId;
        return std::make_unique<LocalInterstitial>(network_);
    }
    std::unique_ptr<RewardedVideoAd> MakeRewardedVideo(const std::string& adUnitId) override {
        (void)adUnitId;
        return std::make_unique<LocalRewardedVideo>(network_);
    }

  private:
    LocalAdNetwork& network_;
    engine::MainThreadQueue& mainThread_;
};

// Serves one placement with at most one video at a time. Only Initialise fetches a video, so after
// a Show the game has to call Initialise again to get the next. The network owns this object and
// the tasks and overlay that call it, so its callbacks capture it directly, without a token.
class LocalAdNetwork::VideoFront final : public VideoNetwork {
  public:
    explicit VideoFront(LocalAdNetwork& network) : network_(network) {}

    bool IsSupported() const override { return true; }
    bool IsInitialised() const override { return initialised_; }
    void AddListener(VideoNetworkListener* listener) override {
        // Null and repeated listeners are ignored, so each one is told once per event and a single
        // RemoveListener is enough.
        if (listener != nullptr &&
            std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
            listeners_.push_back(listener);
        }
    }
    void RemoveListener(VideoNetworkListener* listener) override {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener),
                         listeners_.end());
    }
    // Starting again fetches a video when none is ready or on its way.
    void Initialise(const std::string& gameId, bool testMode) override {
        (void)testMode;
        // Counts as initialised but fetches nothing and reports nothing, so IsReady stays false.
        if (!network_.settings_.answers) {
            initialised_ = true;
            return;
        }
        if (gameId.empty()) {
            Report([](VideoNetworkListener& l) { l.OnVideoError("Test network: no game id"); });
            return;
        }
        initialised_ = true;
        if (ready_ || loading_) {
            return;
        }
        loading_ = true;
        network_.After(network_.settings_.loadSeconds, [this] {
            // Cleared before the outcome is known, so that after a failed load another Initialise
            // can try again.
            loading_ = false;
            const std::optional<std::string> error = network_.DrawLoadOutcome();
            const std::string placement = network_.settings_.videoPlacement;
            if (error) {
                Report([message = *error](VideoNetworkListener& l) { l.OnVideoError(message); });
                return;
            }
            network_.RaiseToMainThread([this, placement] {
                // Set in the same main-thread step that tells the listeners, and before it, so a
                // listener may call Show from OnVideoReady.
                ready_ = true;
                ForEachListener([&](VideoNetworkListener& l) { l.OnVideoReady(placement); });
            });
        });
    }
    bool IsReady(const std::string& placementId) const override {
        return ready_ && placementId == network_.settings_.videoPlacement;
    }
    void Show(const std::string& placementId) override {
        if (!IsReady(placementId)) {
            // A show that cannot start still ends with OnVideoFinish, so a flow waiting for the
            // outcome is released.
            Report([placementId](VideoNetworkListener& l) {
                l.OnVideoError("Test network: no video ready for " + placementId);
                l.OnVideoFinish(placementId, VideoOutcome::Failed);
            });
            return;
        }
        ready_ = false;
        if (network_.settings_.failure == LocalAdSettings::Failure::Show) {
            Report([placementId](VideoNetworkListener& l) {
                l.OnVideoError(SHOW_FAILURE);
                l.OnVideoFinish(placementId, VideoOutcome::Failed);
            });
            return;
        }
        OverlayRun run;
        run.kind = LocalAdViews::Overlay::RewardedVideo;
        run.endsAt = network_.Now() + network_.settings_.videoSeconds;
        run.onSkip = [this, placementId] {
            Report([placementId](VideoNetworkListener& l) {
                l.OnVideoFinish(placementId, VideoOutcome::Skipped);
            });
        };
        // Finished is reported when the player closes the video, not when the countdown ends;
        // onCompleted is left empty.
        run.onClose = [this, placementId] {
            Report([placementId](VideoNetworkListener& l) {
                l.OnVideoFinish(placementId, VideoOutcome::Finished);
            });
        };
        if (network_.StartOverlay(std::move(run))) {
            Report([placementId](VideoNetworkListener& l) { l.OnVideoStart(placementId); });
        } else {
            Report([placementId](VideoNetworkListener& l) {
                l.OnVideoFinish(placementId, VideoOutcome::Failed);
            });
        }
    }

  private:
    // Raised on the callback thread, then told to every listener on the main thread.
    void Report(std::function<void(VideoNetworkListener&)> tell) {
        network_.RaiseToMainThread([this, tell = std::move(tell)] { ForEachListener(tell); });
    }
    template <typename F>
    void ForEachListener(F&& tell) {
        // Goes through a copy, because a listener may add or remove listeners while it is told,
        // which would invalidate iterators into listeners_. One added meanwhile first hears the
        // next event.
        const std::vector<VideoNetworkListener*> now = listeners_;
        for (VideoNetworkListener* listener : now) {
            // A listener removed by an earlier one is not told.
            if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
                tell(*listener);
            }
        }
    }

    LocalAdNetwork& network_;
    std::vector<VideoNetworkListener*> listeners_;
    bool initialised_ = false;
    bool ready_ = false;
    bool loading_ = false;
};

// ---- The network
// ---------------------------------------------------------------------------------

LocalAdNetwork::LocalAdNetwork(engine::Engine& engine, LocalAdSettings settings,
                               CallbackThread& callbacks)
    : engine_(engine),
      settings_(std::move(settings)),
      callbacks_(callbacks),
      fillDraws_(settings_.seed),
      views_(engine),
      self_(std::make_shared<LocalAdNetwork*>(this)) {
    // Settings can also be filled in by code that does not go through the command line, so the
    // range is enforced here: 1.5 becomes 1.
    settings_.fillRate = std::clamp(settings_.fillRate, 0.0, 1.0);
    mobile_ = std::make_unique<MobileFront>(*this, engine.MainThread());
    video_ = std::make_unique<VideoFront>(*this);
    views_.onClose = [this] { CloseOverlay(); };
    views_.onSkip = [this] { SkipOverlay(); };
    engine::Object& pump = engine.CreateObject("adNetwork");
    pump.Add<LocalAdPump>(*this);
    pump.MarkLongLived();
    pump_ = pump.Ref();
}

LocalAdNetwork::~LocalAdNetwork() {
    // The pump is long-lived and would otherwise go on calling Update on a network that no longer
    // exists.
    if (engine::Object* pump = pump_.Get()) {
        pump->Destroy();
    }
    views_.onClose = nullptr;
    views_.onSkip = nullptr;
    // What the callback thread holds for the main thread finds this network gone.
    self_.reset();
}

MobileAds& LocalAdNetwork::Mobile() {
    return *mobile_;
}

VideoNetwork& LocalAdNetwork::Video() {
    return *video_;
}

}  // namespace slotwise
