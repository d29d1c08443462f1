/*
 * Draws the test network's ads as two long-lived layers, built once and then only shown or hidden:
 * the banner strip and the full-screen overlay. It decides nothing itself. The network opens the
 * overlay, feeds it the seconds left, tells it when the countdown is over and closes it, while
 * presses on the buttons go back through onClose and onSkip. The banner strip is measured again
 * whenever the screen changes size.
 */
#include "ads/local/LocalAdViews.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "ads/BannerSize.h"
#include "engine/Engine.h"
#include "progress/GameNames.h"

namespace slotwise {

namespace {

using engine::Button;
using engine::Image;
using engine::Label;
using engine::Object;
using engine::TextAlign;
using engine::Vec2;

// Fully opaque, so the game does not show through behind the ad.
constexpr Rgba BACKDROP_COLOR{14, 20, 36, 255};
constexpr Rgba BANNER_COLOR{38, 42, 52, 255};
constexpr Rgba BADGE_COLOR{255, 196, 0, 255};
constexpr Rgba BADGE_TEXT_COLOR{20, 20, 20, 255};
constexpr Rgba TEXT_COLOR{255, 255, 255, 255};
constexpr Rgba DIM_TEXT_COLOR{170, 182, 204, 255};
constexpr Rgba CLOSE_COLOR{224, 123, 0, 255};
constexpr Rgba SKIP_COLOR{90, 100, 122, 255};

// As wide as the screen, as high as the game screen's layout expects of a banner.
float StripHeightPixels(const engine::Engine& e) {
    return std::round(BannerHeightPixels(static_cast<float>(e.ScreenHeight()), e.ScreenDpi()));
}

Object& Fill(engine::Engine& e, const std::string& name, Object& parent) {
    Object& object = e.CreateUiObject(name, parent);
    // Anchored to all four corners, so the size is what is added to the parent's: zero means
    // exactly as large as the parent.
    object.Ui()->SetAnchors(Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f});
    object.Ui()->SetSize(Vec2{0.0f, 0.0f});
    return object;
}

// A box across the layer, its centre `y` units from the middle, clear of the side edges.
Object& Row(engine::Engine& e, const std::string& name, Object& layer, float y, float height) {
    constexpr float SIDE_MARGIN = 40.0f;
    Object& row = e.CreateUiObject(name, layer);
    row.Ui()->SetAnchors(Vec2{0.0f, 0.5f}, Vec2{1.0f, 0.5f});
    row.Ui()->SetOffset(Vec2{0.0f, y});
    // The width is relative to the layer's, so the negative value trims 40 units from each side: a
    // layer 1080 units wide gives a row of 1000.
    row.Ui()->SetSize(Vec2{-2.0f * SIDE_MARGIN, height});
    return row;
}

Label& AddText(engine::Engine& e, Object& parent, const std::string& name, const std::string& text,
               float size, Rgba color) {
    Label& label = Fill(e, name, parent).Add<Label>(text, size, color, TextAlign::Centre);
    label.SetBold(true);
    return label;
}

// The yellow "TEST AD" tag that marks everything the test network draws.
Object& AddBadge(engine::Engine& e, Object& parent, Vec2 anchor, Vec2 pivot, Vec2 offset, Vec2 size,
                 float textSize) {
    Object& badge = e.CreateUiObject("adTestBadge", parent);
    badge.Ui()->Place(anchor, pivot, offset, size);
    badge.Add<Image>(BADGE_COLOR);
    AddText(e, badge, "adTestBadgeText", "TEST AD", textSize, BADGE_TEXT_COLOR);
    return badge;
}

Object& AddButton(engine::Engine& e, Object& parent, const std::string& name,
                  const std::string& text, Vec2 anchor, Vec2 offset, Vec2 size, Rgba color,
                  std::function<void()> click) {
    Object& object = e.CreateUiObject(name, parent);
    object.Ui()->Place(anchor, Vec2{0.5f, 0.5f}, offset, size);
    object.Add<Image>(color);
    // The listener is handed over once here; opening another ad reuses the same button and does
    // not add a second one.
    object.Add<Button>().AddClickListener(std::move(click));
    AddText(e, object, name + "Text", text, 34.0f, TEXT_COLOR);
    return object;
}

// Runs an action when the game's screen takes another size.
class ScreenFit final : public engine::Component {
  public:
    explicit ScreenFit(std::function<void()> fit) : fit_(std::move(fit)) {}
    void OnScreenResized() override { fit_(); }

  private:
    std::function<void()> fit_;
};

}  // namespace

void LocalAdViews::FitBanner() {
    Object* strip = strip_.Get();
    Object* badge = badge_.Get();
    Object* text = bannerText_.Get();
    if (strip == nullptr || badge == nullptr || text == nullptr) {
        return;
    }
    // The strip's height comes in pixels but the layout is in scaled units. Falling back to 1
    // avoids dividing by zero while there is no usable scale.
    const float scale = engine_.UiScale() > 0.0f ? engine_.UiScale() : 1.0f;
    bannerPixels_ = StripHeightPixels(engine_);
    // For example, 75 pixels at a scale of 1.5 are 50 units. The badge is then 30 high and 96 wide
    // with a margin of 15.
    const float bannerUnits = bannerPixels_ / scale;
    strip->Ui()->SetSize(Vec2{0.0f, bannerUnits});
    // The tag and the text keep their size on a tall strip: it may be as high as a sixth of the
    // screen's width.
    const float badgeHeight = std::min(bannerUnits * 0.6f, 56.0f);
    const float margin = std::min(bannerUnits * 0.3f, 30.0f);
    const float badgeWidth = badgeHeight * 3.2f;
    badge->Ui()->SetOffset(Vec2{margin, 0.0f});
    badge->Ui()->SetSize(Vec2{badgeWidth, badgeHeight});
    if (Label* badgeText = badge->FindInTree<Label>()) {
        badgeText->SetSize(badgeHeight * 0.6f);
    }
    // The text is centred in the strip, so its left edge is set through width and offset together.
    // With a margin of 15 and a badge 96 wide, textLeft is 126, the text is 141 narrower than the
    // strip and moved right by 55.5: it starts at 126 and ends 15 before the right edge.
    const float textLeft = margin + badgeWidth + margin;
    text->Ui()->SetOffset(Vec2{(textLeft - margin) * 0.5f, 0.0f});
    text->Ui()->SetSize(Vec2{-(textLeft + margin), 0.0f});
    if (Label* label = text->Get<Label>()) {
        label->SetSize(badgeHeight * 0.5f);
    }
}

LocalAdViews::LocalAdViews(engine::Engine& e) : engine_(e) {
    // ---- Banner strip ---------------------------------------------------------------------
    Object& bannerLayer = e.CreateLayer("adBannerLayer", layers::AD_BANNER);
    Object& strip = e.CreateUiObject("adBanner", bannerLayer);
    strip.Ui()->SetAnchors(Vec2{0.0f, 0.0f}, Vec2{1.0f, 0.0f});
    strip.Ui()->SetPivot(Vec2{0.5f, 0.0f});
    strip.Ui()->SetOffset(Vec2{0.0f, 0.0f});
    strip.Add<Image>(BANNER_COLOR);
    // The zero sizes and the text size of 1 are only placeholders; FitBanner sets the real ones
    // below.
    Object& badge = AddBadge(e, strip, Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.5f}, Vec2{}, Vec2{}, 1.0f);
    // The text runs from the badge to the right edge.
    Object& bannerText = e.CreateUiObject("adBannerText", strip);
    bannerText.Ui()->SetAnchors(Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f});
    Label& stripLabel = bannerText.Add<Label>("Test banner", 1.0f, DIM_TEXT_COLOR, TextAlign::Left);
    stripLabel.SetBold(true);
    // These references have to be stored before FitBanner is called, because it finds the strip's
    // parts through them and returns early if one is missing.
    strip_ = strip.Ref();
    badge_ = badge.Ref();
    bannerText_ = bannerText.Ref();
    FitBanner();
    // A screen of another size (the window was resized) gets a strip of its own height.
    bannerLayer.Add<ScreenFit>([this] { FitBanner(); });
    // Hidden until the network reports a banner that is both loaded and visible.
    bannerLayer.SetShown(false);
    bannerLayer.MarkLongLived();
    bannerLayer_ = bannerLayer.Ref();

    // ---- Full-screen overlay --------------------------------------------------------------
    Object& layer = e.CreateLayer("adOverlay", layers::AD_OVERLAY);
    Fill(e, "adBackdrop", layer).Add<Image>(BACKDROP_COLOR);
    AddBadge(e, layer, Vec2{0.0f, 1.0f}, Vec2{0.0f, 1.0f}, Vec2{32.0f, -40.0f}, Vec2{220.0f, 72.0f},
             40.0f);
    // The three labels are kept as plain pointers into the overlay layer and get new text for each
    // ad, so the layer has to stay alive between ads.
    title_ =
        &AddText(e, Row(e, "adTitle", layer, 300.0f, 80.0f), "adTitleText", "", 44.0f, TEXT_COLOR);
    AddText(e, Row(e, "adNote", layer, 215.0f, 70.0f), "adNoteText",
            "Not a real ad: the game's test network", 24.0f, DIM_TEXT_COLOR);
    countdown_ = &AddText(e, Row(e, "adCountdown", layer, 20.0f, 220.0f), "adCountdownText", "",
                          180.0f, TEXT_COLOR);
    caption_ = &AddText(e, Row(e, "adCaption", layer, -150.0f, 130.0f), "adCaptionText", "", 36.0f,
                        DIM_TEXT_COLOR);
    closeButton_ = AddButton(e, layer, "adClose", "CLOSE", Vec2{0.5f, 0.0f}, Vec2{0.0f, 220.0f},
                             Vec2{320.0f, 96.0f}, CLOSE_COLOR,
                             [this] {
                                 // Looked up at the time of the press, since the network sets
                                 // onClose and onSkip only after this object is built.
                                 if (onClose) {
                                     onClose();
                                 }
                             })
                       .Ref();
    // Escape closes the ad once it may be closed, as a tap on its close does.
    closeButton_.Get()->Get<Button>()->SetBackAction(true);
    // Sits at the same place as the close button. OpenOverlay and SetCountdownDone see to it that
    // the two are not shown together.
    skipButton_ = AddButton(e, layer, "adSkip", "SKIP (NO REWARD)", Vec2{0.5f, 0.0f},
                            Vec2{0.0f, 220.0f}, Vec2{420.0f, 96.0f}, SKIP_COLOR,
                            [this] {
                                if (onSkip) {
                                    onSkip();
                                }
                            })
                      .Ref();
    layer.SetShown(false);
    layer.MarkLongLived();
    overlayLayer_ = layer.Ref();
}

void LocalAdViews::SetBannerShown(bool shown) {
    // Banners report their state again on each change of their own, so a state already on screen
    // is left as it is.
    if (Object* layer = bannerLayer_.Get(); layer != nullptr && layer->IsShown() != shown) {
        layer->SetShown(shown);
    }
}

bool LocalAdViews::BannerShown() const {
    const Object* layer = bannerLayer_.Get();
    return layer != nullptr && layer->IsShown();
}

void LocalAdViews::OpenOverlay(Overlay kind) {
    Object* layer = overlayLayer_.Get();
    if (layer == nullptr) {
        return;
    }
    kind_ = kind;
    // No countdown gives -1, so the first SetCountdown writes its number even if the last ad ended
    // on the same one.
    shownSeconds_ = -1;
    const bool video = kind == Overlay::RewardedVideo;
    title_->SetText(video ? "REWARDED VIDEO" : "INTERSTITIAL");
    caption_->SetText(video ? "Watch to the end to earn your reward"
                            : "You can close this ad when the countdown ends");
    countdown_->SetText("");
    // There is no way to close before the countdown ends; until then a video offers the skip and
    // an interstitial offers nothing.
    if (Object* close = closeButton_.Get()) {
        close->SetShown(false);
    }
    if (Object* skip = skipButton_.Get()) {
        skip->SetShown(video);
    }
    layer->SetShown(true);
}

void LocalAdViews::SetCountdown(double secondsLeft) {
    // Rounded up, so the number reaches 0 only when the time is really over: 4.2 seconds left
    // shows 5 and 0.3 shows 1. A negative rest counts as 0.
    const int whole = static_cast<int>(std::ceil(std::max(0.0, secondsLeft)));
    // Called every frame during the countdown, but the text changes only about once a second.
    if (whole != shownSeconds_) {
        shownSeconds_ = whole;
        countdown_->SetText(std::to_string(whole));
    }
}

void LocalAdViews::SetCountdownDone(bool rewardEarned) {
    // Swaps the number for a message and the skip for the close button. The network calls it once
    // per ad, with true for a rewarded video.
    countdown_->SetText("");
    if (rewardEarned) {
        caption_->SetText("Reward earned. You can close the video now.");
    } else {
        caption_->SetText("You can close this ad now");
    }
    if (Object* skip = skipButton_.Get()) {
        skip->SetShown(false);
    }
    if (Object* close = closeButton_.Get()) {
        close->SetShown(true);
    }
}

void LocalAdViews::CloseOverlay() {
    // Only hides the layer. The labels keep their old text until the next OpenOverlay resets them.
    if (Object* layer = overlayLayer_.Get()) {
        layer->SetShown(false);
    }
}

bool LocalAdViews::OverlayShown() const {
    const Object* layer = overlayLayer_.Get();
    return layer != nullptr && layer->IsShown();
}

}  // namespace slotwise
