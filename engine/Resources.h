#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace slotwise::engine {

namespace detail {
struct TextureData;
struct AudioData;
}  // namespace detail

// An image in memory (RGBA pixels), drawn by sprites and interface images. Shared; made by the
// engine (Engine::LoadTexture, Engine::MakeTexture, Engine::MakeSolidTexture).
class Texture {
  public:
    // Width and height in texture pixels.
    int Width() const;
    int Height() const;
    // The name it was loaded or made under.
    const std::string& Name() const;

    // Engine use: the pixels behind it.
    detail::TextureData& Data() const { return *data_; }
    explicit Texture(std::shared_ptr<detail::TextureData> data) : data_(std::move(data)) {}

  private:
    std::shared_ptr<detail::TextureData> data_;
};
using TextureRef = std::shared_ptr<const Texture>;

// A sound clip for one-shot playback. A clip that could not be loaded keeps its name and plays
// silence, so the game runs on without sound.
class AudioClip {
  public:
    // The name it was loaded or made under (reported by the state dump when played).
    const std::string& Name() const;
    // Length in seconds (0 for a silent clip).
    double Seconds() const;

    // Engine use: the samples behind it.
    detail::AudioData& Data() const { return *data_; }
    explicit AudioClip(std::shared_ptr<detail::AudioData> data) : data_(std::move(data)) {}

  private:
    std::shared_ptr<detail::AudioData> data_;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// Textures the renderer holds now (pictures that were drawn, label texts): the figure stays
// flat over a long run when nothing leaks.
size_t LiveTextureCount();

// Horizontal and vertical placement of text inside its box.
enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Centre,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

}  // namespace slotwise::engine
