#include "ui/ScreenFade.h"

#include <algorithm>

#include "engine/Engine.h"
#include "ui/UiKit.h"

namespace slotwise {

namespace {

// Over the ad overlays and every dialog.
constexpr int FADE_LAYER_ORDER = 1000;

float Smooth(double t) {
    const auto u = static_cast<float>(std::clamp(t, 0.0, 1.0));
    return u * u * (3.0f - 2.0f * u);
}

}  // namespace

void ScreenFade::OnCreate() {
    Inst.Claim(*this, true);
}

void ScreenFade::FitCover() {
    engine::Engine& e = GetEngine();
    if (cover == nullptr || cover->Ui() == nullptr || e.UiScale() <= 0.0f) {
        return;
    }
    const engine::Image* image = cover->Get<engine::Image>();
    const engine::TextureRef texture = image != nullptr ? image->Texture() : nullptr;
    const auto w = static_cast<float>(e.ScreenWidth());
    const auto h = static_cast<float>(e.ScreenHeight());
    // As the background covers the screen in the world: the picture scaled to cover it, centred.
    float coverW = w;
    float coverH = h;
    if (texture && texture->Width() > 0 && texture->Height() > 0) {
        const float s = std::max(w / static_cast<float>(texture->Width()),
                                 h / static_cast<float>(texture->Height()));
        coverW = static_cast<float>(texture->Width()) * s;
        coverH = static_cast<float>(texture->Height()) * s;
    }
    cover->Ui()->Place(engine::Vec2{0.5f, 0.5f}, engine::Vec2{0.5f, 0.5f}, engine::Vec2{},
                       engine::Vec2{coverW / e.UiScale(), coverH / e.UiScale()});
}

void ScreenFade::Cover(float alpha) {
    alpha_ = alpha;
    Owner().SetShown(alpha > 0.0f);
    if (cover != nullptr && cover->Ui() != nullptr) {
        cover->Ui()->SetDrawLook(1.0f, alpha);
    }
}

void ScreenFade::FadeOutFor(double seconds) {
    const double now = GetEngine().Time();
    outTo_ = now + std::max(seconds, 0.0);
    outFrom_ = outTo_ - std::min(std::max(seconds, 0.0), OUT_SECONDS);
    fadingOut_ = true;
    // A load made without a fade (none is) is not the one this fade waits for.
    loads_ = GetEngine().GetScenes().LoadCount();
    FitCover();
    // Shown now, so that the fade runs on the next frames; drawn from the first share of it.
    Cover(std::max(alpha_, 0.001f));
}

void ScreenFade::OnUpdate(float dt) {
    engine::Engine& e = GetEngine();
    const double now = e.Time();
    const uint64_t loads = e.GetScenes().LoadCount();
    if (loads != loads_) {
        // A new screen: it rises out of the background, from the frame after its load.
        loads_ = loads;
        fadingOut_ = false;
        fadingIn_ = true;
        inFrom_ = now - static_cast<double>(std::clamp(dt, 0.0f, 1.0f / 60.0f));
        FitCover();
    } else if (fadingOut_ && now > outTo_ + 0.05) {
        // The load did not come: the screen comes back.
        fadingOut_ = false;
        fadingIn_ = true;
        inFrom_ = now;
    }
    // A fade-out that starts while the screen still rises takes over from where it is.
    float alpha = 0.0f;
    if (fadingIn_) {
        const double t = (now - inFrom_) / IN_SECONDS;
        fadingIn_ = t < 1.0;
        alpha = fadingIn_ ? 1.0f - Smooth(t) : 0.0f;
    }
    if (fadingOut_) {
        const double span = outTo_ - outFrom_;
        alpha = std::max({alpha, 0.001f, span > 0.0 ? Smooth((now - outFrom_) / span) : 1.0f});
    }
    if (alpha > 0.0f || alpha_ > 0.0f) {
        Cover(alpha);
    }
}

void AddScreenFade(engine::Engine& engine) {
    if (ScreenFade::Inst.Get() != nullptr) {
        return;
    }
    engine::Object& layer = engine.CreateLayer("screenFade", FADE_LAYER_ORDER);
    layer.Get<engine::Layer>()->SetDecoration(true);
    auto& fade = layer.Add<ScreenFade>();
    engine::Object& cover = engine.CreateUiObject("screenFadeCover", layer);
    cover.Add<engine::Image>(ui_colors::TEXT, LoadArt(engine, "images/game_bg.png",
                                                      Rgba{43, 63, 107, 255}, 375, 667));
    cover.Ui()->SetBlocksPointer(false);
    fade.cover = &cover;
    // Until the first screen's load is seen, it covers nothing.
    layer.SetShown(true);
}

void LoadScreenAfter(engine::Object& owner, double seconds, std::function<std::string()> name) {
    if (ScreenFade* fade = ScreenFade::Inst.Get()) {
        fade->FadeOutFor(seconds);
    }
    engine::Engine& e = owner.GetEngine();
    owner.After(seconds, [&e, name = std::move(name)] { e.LoadScene(name()); });
}

void LoadScreenAfter(engine::Object& owner, double seconds, const std::string& name) {
    LoadScreenAfter(owner, seconds, [name] { return name; });
}

}  // namespace slotwise
