#include "ui/ScreenFade.h"

#include <algorithm>

#include "engine/Engine.h"
#include "progress/GameNames.h"

namespace slotwise {

namespace {

constexpr Rgba BACKGROUND_MEAN{44, 70, 115, 255};

float Smooth(double t) {
    const auto u = static_cast<float>(std::clamp(t, 0.0, 1.0));
    return u * u * (3.0f - 2.0f * u);
}

}  // namespace

void ScreenFade::OnCreate() {
    Inst.Claim(*this, true);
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
    engine::Object& layer = engine.CreateLayer("screenFade", layers::SCREEN_FADE);
    layer.Get<engine::Layer>()->SetDecoration(true);
    auto& fade = layer.Add<ScreenFade>();
    engine::Object& cover = engine.CreateUiObject("screenFadeCover", layer);
    // The background's own colour, its gradient's mean: a plain fill costs the least to fade.
    cover.Add<engine::Image>(BACKGROUND_MEAN);
    cover.Ui()->SetAnchors(engine::Vec2{0.0f, 0.0f}, engine::Vec2{1.0f, 1.0f});
    cover.Ui()->SetSize(engine::Vec2{});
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
