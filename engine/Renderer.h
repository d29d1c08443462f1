#pragma once

#include <filesystem>
#include <vector>

#include "core/Types.h"

namespace slotwise::engine {

class Engine;
class Object;

// Drawing: whether the screen must be redrawn, the clear colour, drawing the world (sprites and
// world labels by sort order) and then the interface layer by layer, presenting, reading the
// screen back and saving screenshots.
class Renderer {
  public:
    explicit Renderer(Engine& engine) : engine_(engine) {}

    // Something visible changed: the next frame redraws. Setters of built-in components call it.
    void MarkChanged() { changed_ = true; }
    bool Changed() const { return changed_; }
    // Only what is hidden changed since the caller read Changed() as changed (a hidden layer was
    // built): the next frame draws again only if something else changed.
    void OnlyHiddenChanged(bool changed) { changed_ = changed; }
    // The colour the screen is cleared to.
    void SetClearColor(Rgba color) {
        clearColor_ = color;
        changed_ = true;
    }
    // Draws and presents when something changed since the last drawing (end of a frame).
    void PresentIfChanged();
    // Draws the current state (when needed) and saves the whole window as a PNG: the screen
    // shown in its play area over the clear colour (in a plain headless run, just the screen).
    bool SaveScreenshot(const std::filesystem::path& file);
    // The window as it is now (drawn first when something changed): RGBA pixels row by row from
    // the top, Device::WindowWidth() x WindowHeight(); empty without a screen.
    std::vector<Rgba> ReadScreen();
    // The screen took another size at a screen load: the texts of the objects that outlive it
    // are made again at their new size (sharp, not stretched), and the next frame is drawn whole.
    void ScreenResized();
    // Makes ready what showing the interface object (a hidden layer) and everything below it
    // will draw: its texts rasterised at the sizes they are drawn at, its pictures uploaded. A
    // later first frame of it then only draws.
    void PrepareToShow(Object& root);
    // The renderer lost what it had drawn (its targets or its device were reset): the next
    // frame is drawn whole.
    void FrameLost();
    // Clears to the clear colour and presents, nothing else: the floor cost of a frame, for
    // benchmarks.
    void PresentClearScreen();

  private:
    void Render();

    Engine& engine_;
    Rgba clearColor_{40, 44, 52, 255};
    bool changed_ = true;
    bool everRendered_ = false;
};

}  // namespace slotwise::engine
