// What happens around the drawing of a frame: presenting it, reading the screen back and saving
// it, making a layer ready before it is shown, and a screen lost or resized.
#include <SDL_image.h>

#include "engine/sdl/EngineImpl.h"

namespace slotwise::engine {

namespace {

// A screen drawn on the CPU (a headless run, a page) as its window shows it now: the screen
// itself when the run has no window around it.
SDL_Surface* OffscreenWindow(Device& device, Rgba clear) {
    detail::Backend& backend = *device.Backend();
    if (!device.Framed()) {
        return backend.offscreen;
    }
    const PixelRect f = device.FrameRect();
    return backend.WindowImage(device.WindowWidth(), device.WindowHeight(), clear,
                               {f.x, f.y, f.width, f.height});
}

}  // namespace

// The result holds width times height pixels, row by row from the top, or nothing at all when
// there is no renderer or the read fails, so a caller tells failure by an empty vector.
std::vector<Rgba> Renderer::ReadScreen() {
    std::vector<Rgba> pixels;
    if (!engine_.GetDevice().Backend() || engine_.GetDevice().Backend()->renderer == nullptr) {
        return pixels;
    }
    detail::Backend& backend = *engine_.GetDevice().Backend();
    // An offscreen screen keeps its pixels, so it is drawn again only when something changed or
    // nothing was drawn yet. Without one the frame is always drawn anew, because a window's own
    // pixels are not kept after a present and there would be nothing dependable to read.
    if (changed_ || !everRendered_ || backend.offscreen == nullptr) {
        Render();
    }
    const int w = engine_.GetDevice().WindowWidth();
    const int h = engine_.GetDevice().WindowHeight();
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // RGBA32 names the byte order in memory: r, g, b, a, as Rgba is laid out.
    static_assert(sizeof(Rgba) == 4);
    bool read = false;
    if (backend.offscreen != nullptr) {
        SDL_Surface* window = OffscreenWindow(engine_.GetDevice(), clearColor_);
        // The sizes must agree before the copy: SDL_ConvertPixels is told w and h only, and would
        // read past the end of a smaller image. Each row written takes w * 4 bytes, so 540 pixels
        // make 2160.
        read = window != nullptr && window->w == w && window->h == h &&
               SDL_ConvertPixels(w, h, window->format->format, window->pixels, window->pitch,
                                 SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) == 0;
    } else {
        read = SDL_RenderReadPixels(backend.renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                    pixels.data(), w * 4) == 0;
        // Render leaves presenting to its caller. The read comes first, since the drawn pixels are
        // undefined once they are presented.
        SDL_RenderPresent(backend.renderer);
    }
    if (!read) {
        engine_.Log().Error(std::string("Cannot read the screen: ") + SDL_GetError());
        // The vector already has its full size here, and would otherwise pass for a picture of
        // blank pixels.
        pixels.clear();
    }
    return pixels;
}

// A raster's key leaves out the pixel size (EnsureRaster), so a label kept across a resize would
// go on being stretched from the size it was first made at. Releasing the rasters lets the text be
// made sharp at the new scale.
void Renderer::ScreenResized() {
    for (Object* object : engine_.AllObjects()) {
        for (const auto& component : object->Components()) {
            if (const auto* label = dynamic_cast<const Label*>(component.get())) {
                label->Raster().Release();
            } else if (const auto* worldLabel = dynamic_cast<const WorldLabel*>(component.get())) {
                worldLabel->Raster().Release();
            }
        }
    }
    if (detail::Backend* backend = engine_.GetDevice().Backend()) {
        backend->compositor.Forget();
    }
    changed_ = true;
}

namespace {

// Goes down the tree depth first, handing each child its parent's frame, because a label's wrap
// width comes from its box and the box from the frames above.
void PrepareUi(Engine& engine, detail::Backend& backend, Object& object,
               const detail::UiFrame& parentFrame, uint64_t& rasterisations) {
    const detail::UiFrame frame = detail::ChildFrame(parentFrame, object);
    if (const Image* image = object.Get<Image>(); image != nullptr && image->Texture()) {
        detail::TextureData& data = image->Texture()->Data();
        // A backend that composes pictures itself works from the surface in memory, so no texture
        // is uploaded for it. A picture without a surface still goes through Upload.
        if (backend.ComposesPictures() && data.surface != nullptr) {
            data.LookAtOpacity();
        } else {
            backend.Upload(data);
        }
    }
    // The same raster as drawing it makes (Drawer::DrawUi).
    if (const Label* label = object.Get<Label>()) {
        const float basePixels = label->Size() * engine.UiScale();
        // Box width in whole pixels: 200 units at a scale of 1.5 wrap at 300. The width is part of
        // the raster's key, so a value rounded differently from the one used in drawing would make
        // the text twice. It is held at 0 or more below, as EnsureRaster casts it to an unsigned
        // number.
        const int wrap = static_cast<int>(std::lround(frame.box.width * engine.UiScale()));
        EnsureRaster(engine, backend, label->Raster(), label->Text(), label->Font(), label->Bold(),
                     basePixels, std::max(wrap, 0), label->Align(), label->Color(), rasterisations);
    }
    for (Object* child : object.Children()) {
        // Skipping a child skips everything below it too.
        if (!child->IsDestroyed() && child->Ui() != nullptr) {
            PrepareUi(engine, backend, *child, frame, rasterisations);
        }
    }
}

}  // namespace

// Does the slow part of a first drawing (uploads and text) ahead of time and draws nothing itself.
// A root without a Ui part is left alone.
void Renderer::PrepareToShow(Object& root) {
    detail::Backend* backend = engine_.GetDevice().Backend();
    if (backend == nullptr || backend->renderer == nullptr || root.Ui() == nullptr) {
        return;
    }
    // The boxes must be current before any wrap width is taken from them.
    engine_.UpdateLayout();
    detail::UiFrame frame = detail::CanvasFrame(engine_);
    // The frames of the objects above it, from the top.
    std::vector<Object*> above;
    for (Object* p = root.Parent(); p != nullptr; p = p->Parent()) {
        above.push_back(p);
    }
    // ChildFrame needs the parent's frame, so the list, gathered from the bottom up, is walked
    // backwards. With A holding B and B holding root, above is {B, A} and the frames are made for
    // A, then B; root's own is made in PrepareUi.
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        frame = detail::ChildFrame(frame, **it);
    }
    PrepareUi(engine_, *backend, root, frame, engine_.Loop().MutableStats().textRasterisations);
}

// Unlike ScreenResized, this keeps the labels' rasters, as the scale they were made for still
// holds.
void Renderer::FrameLost() {
    if (detail::Backend* backend = engine_.GetDevice().Backend()) {
        backend->compositor.Forget();
    }
    changed_ = true;
}

void Renderer::PresentClearScreen() {
    if (!engine_.GetDevice().Backend() || engine_.GetDevice().Backend()->renderer == nullptr) {
        return;
    }
    SDL_Renderer* r = engine_.GetDevice().Backend()->renderer;
    const Rgba clear = clearColor_;
    // The target may still be the frame texture that BeginFrame set, and the clear would then miss
    // the window.
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    engine_.GetDevice().Backend()->ClearWindow(clear);
    engine_.GetDevice().Backend()->compositor.Forget();
    changed_ = true;  // what the game shows must be drawn again
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
    if (!engine_.GetDevice().Backend() || engine_.GetDevice().Backend()->renderer == nullptr) {
        engine_.Log().Error("No screen to save");
        return false;
    }
    detail::Backend& backend = *engine_.GetDevice().Backend();
    if (changed_ || !everRendered_ || backend.offscreen == nullptr) {
        Render();
    }
    // An offscreen image is only borrowed and must not be freed here; a surface made below for
    // reading a window is held in owned and freed on every way out.
    SDL_Surface* shot =
        backend.offscreen != nullptr ? OffscreenWindow(engine_.GetDevice(), clearColor_) : nullptr;
    SDL_Surface* owned = nullptr;
    if (shot == nullptr) {
        const Device& device = engine_.GetDevice();
        owned = SDL_CreateRGBSurfaceWithFormat(0, device.WindowWidth(), device.WindowHeight(), 32,
                                               SDL_PIXELFORMAT_ARGB8888);
        // With an offscreen screen, reaching this point means its window image could not be had,
        // so the save fails instead of reading the renderer.
        if (owned == nullptr || backend.offscreen != nullptr ||
            SDL_RenderReadPixels(backend.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, owned->pixels,
                                 owned->pitch) != 0) {
            engine_.Log().Error(std::string("Cannot read the screen: ") + SDL_GetError());
            SDL_FreeSurface(owned);
            return false;
        }
        SDL_RenderPresent(backend.renderer);
        shot = owned;
    }
    const int result = IMG_SavePNG(shot, file.string().c_str());
    if (owned != nullptr) {
        SDL_FreeSurface(owned);
    }
    if (result != 0) {
        engine_.Log().Error("Cannot save the screenshot " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

// Does nothing while changed_ is false, so an unchanged screen costs neither a drawing nor a
// present.
void Renderer::PresentIfChanged() {
    detail::Backend* backend = engine_.GetDevice().Backend();
    if (changed_ && backend != nullptr && backend->renderer != nullptr) {
        Render();
        SDL_RenderPresent(backend->renderer);
    }
}

}  // namespace slotwise::engine
