#pragma once

// Decoding and making the pictures, sounds and font measures the resource loader hands out. The
// loader finds the files and keeps what it made; these do the platform's part
// (engine/sdl/Media.cpp).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Types.h"

namespace slotwise::engine::detail {

struct TextureData;
struct AudioData;

// The picture in the file (PNG or another format the image library reads), in the screen's
// pixel format; null with the reason in problem when it cannot be read.
std::shared_ptr<TextureData> DecodePicture(const std::filesystem::path& file, std::string& problem);
// A picture from RGBA pixels, row by row from the top; pixels missing from a short list are
// clear.
// Null when the pixels cannot be made.
std::shared_ptr<TextureData> PictureFromPixels(int width, int height,
                                               const std::vector<Rgba>& pixels);
// Gives data the samples of the sound file (WAV or OGG) for the open mixer, and their length;
// false with the reason in problem when it cannot be read.
bool DecodeSound(AudioData& data, const std::filesystem::path& file, std::string& problem);
// Gives data a sine tone of that frequency over data.seconds with a quick fade-out, when the
// open mixer takes 16-bit samples (else it stays silent).
void MakeTone(AudioData& data, float frequencyHz);
// The advance of each character in the font file at that pixel size, in pixels; nullopt when
// the font does not open or lacks one of the characters.
std::optional<std::vector<int>> MeasureGlyphs(const std::string& fontFile, int pixelSize,
                                              std::u32string_view characters);

}  // namespace slotwise::engine::detail
