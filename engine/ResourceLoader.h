#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Types.h"
#include "engine/Resources.h"

namespace slotwise::engine {

class Engine;

// Resources: textures, fonts, audio clips and text files below one root folder (--assets, else
// what the game sets), and textures and clips made in code. A path that leaves the root is
// refused.
class ResourceLoader {
  public:
    explicit ResourceLoader(Engine& engine);

    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return root_; }
    // A text resource by path below the root ("Data/Pack0/lst_0" also finds "lst_0.txt");
    // nullopt when missing or unreadable.
    std::optional<std::string> LoadText(std::string_view path) const;
    // The same, refusing a file larger than maxBytes before reading it, and saying why when there
    // is no text: missing, a folder, not a regular file, a link loop, no permission, too large,
    // a read error.
    TextRead ReadText(std::string_view path, size_t maxBytes) const;
    // A PNG (or other SDL_image format) below the root; nullptr when missing (logged). A file is
    // read once: later calls get the same texture.
    TextureRef LoadTexture(std::string_view path);
    // A texture from RGBA pixels, row by row from the top (width x height entries).
    TextureRef MakeTexture(std::string name, int width, int height,
                           const std::vector<Rgba>& pixels);
    // A texture of one colour.
    TextureRef MakeSolidTexture(std::string name, int width, int height, Rgba color);
    // A sound clip (WAV or OGG) below the root; a silent clip of that name when missing (logged).
    // Its samples are decoded later: in a frame that draws nothing (DecodeOneSound), or when it
    // is first played (DecodeSound).
    AudioClipRef LoadAudioClip(std::string_view path);
    // Decodes the samples of one clip still waiting for them; false when none waits.
    bool DecodeOneSound();
    // Pictures a screen about to come will load (paths as LoadTexture takes them): each is read
    // in a frame that draws nothing, one a frame, unless it was read before.
    void DecodeWhenIdle(const std::vector<std::string>& paths);
    // The work of a frame that draws nothing: one sound or one picture read ahead. False when
    // nothing waits.
    bool DoIdleWork();
    // Decodes the clip's samples now, when they still wait.
    void DecodeSound(detail::AudioData& data);
    // A short sine tone with a quick fade-out, for sounds made in code.
    AudioClipRef MakeToneClip(std::string name, float frequencyHz, double seconds);
    // The screen font, for labels that name no font: Lato Bold, and Lato Black for bold labels,
    // from the root's fonts folder, else from the engine's own copy of that folder. Its digits
    // share one advance, so numbers drawn one under another line up in columns.
    const std::string& DefaultFont(bool bold = false) const { return defaultFonts_[bold ? 1 : 0]; }
    // The advance of each character in the font file at that pixel size, in pixels; nullopt when
    // the font does not open or lacks one of the characters.
    std::optional<std::vector<int>> GlyphAdvances(const std::string& fontFile, int pixelSize,
                                                  std::u32string_view characters) const;

  private:
    Engine& engine_;
    std::filesystem::path root_;
    std::string defaultFonts_[2];
    uint64_t nextTextureId_ = 1;
    std::map<std::string, TextureRef> loaded_;                 // by file, for the whole run
    std::vector<std::weak_ptr<detail::AudioData>> undecoded_;  // clips waiting for samples
    std::vector<std::string> readAhead_;                       // pictures to read, first last
};

}  // namespace slotwise::engine
