/*
 * Turns resource paths into textures, sound clips and text, and makes textures and clips from data
 * given in code. Loading by path first checks that the path stays below the root, then tries it as
 * given and with known extensions added. Textures are decoded at once and kept in a map by file,
 * while clips are handed out without samples and queued for idle frames or first playback.
 * DoIdleWork drains that queue first, then the pictures asked for ahead, which land in the same
 * map that later LoadTexture calls look in.
 */
#include "engine/ResourceLoader.h"

#include <algorithm>
#include <limits>

#include "core/FileText.h"
#include "engine/Engine.h"
#include "engine/Media.h"
#include "engine/ResourceData.h"

namespace slotwise::engine {

namespace {

// The screen font's two weights, in a "fonts" folder.
constexpr const char* SCREEN_FONT = "Lato-Bold.ttf";
constexpr const char* SCREEN_FONT_BOLD = "Lato-Black.ttf";

// A path below root, or nullopt when the path is absolute or climbs out of it.
std::optional<std::filesystem::path> Below(const std::filesystem::path& root,
                                           std::string_view path) {
    // The test looks at the path's parts alone, so "a/../b" is refused although it would end below
    // the root. An empty path is refused too, since joining it would name the root folder itself.
    const std::filesystem::path relative(path);
    if (relative.empty() || relative.is_absolute()) {
        return std::nullopt;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    return root / relative;
}

// The path as given wins, then the extensions in the order listed. They are appended, not swapped
// in: "a.b" with ".png" tries "a.b" and then "a.b.png". A lookup error counts as no file, because
// the error_code overload does not throw.
std::optional<std::filesystem::path> FindResource(const std::filesystem::path& root,
                                                  std::string_view path,
                                                  std::initializer_list<const char*> extensions) {
    auto base = Below(root, path);
    if (!base) {
        return std::nullopt;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(*base, ec)) {
        return base;
    }
    for (const char* extension : extensions) {
        std::filesystem::path candidate = *base;
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

ResourceLoader::ResourceLoader(Engine& engine) : engine_(engine) {
    SetRoot(engine_.Options().assetsDir.value_or(std::filesystem::path()));
}

// Each weight is looked for on its own, so a root holding one of the two files supplies that one
// and the engine's folder the other. An empty root is ruled out first, because "fonts/..." would
// then be looked up from the working directory. Textures already in loaded_ stay there.
void ResourceLoader::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    const char* names[2] = {SCREEN_FONT, SCREEN_FONT_BOLD};
    for (int i = 0; i < 2; ++i) {
        std::error_code ec;
        const std::filesystem::path shipped = root_ / "fonts" / names[i];
        defaultFonts_[i] =
            !root_.empty() && std::filesystem::is_regular_file(shipped, ec)
                ? shipped.string()
                : (std::filesystem::path(SLOTWISE_ENGINE_FONTS_DIR) / names[i]).string();
    }
}

std::optional<std::vector<int>> ResourceLoader::GlyphAdvances(
    const std::string& fontFile, int pixelSize, std::u32string_view characters) const {
    return detail::MeasureGlyphs(fontFile, pixelSize, characters);
}

std::optional<std::string> ResourceLoader::LoadText(std::string_view path) const {
    return ReadText(path, std::numeric_limits<size_t>::max()).text;
}

TextRead ResourceLoader::ReadText(std::string_view path, size_t maxBytes) const {
    const auto base = Below(root_, path);
    if (!base) {
        return {std::nullopt, "not a path below the resource folder"};
    }
    std::filesystem::path withExtension = *base;
    withExtension += ".txt";
    // The first candidate that is a file decides; only when neither is there, the resource is
    // missing.
    std::string problem;
    for (const std::filesystem::path& file : {*base, withExtension}) {
        FileText read = ReadFileText(file, maxBytes);
        if (read.text) {
            return {std::move(read.text), {}};
        }
        if (read.fault == FileFault::Missing) {
            continue;
        }
        // A file that is there but cannot be read ends the search, so its fault is not hidden by
        // the second candidate. NotAFile is only remembered: "a.txt" is still tried, and if that
        // is missing, the problem found at "a" is the one reported.
        if (read.fault != FileFault::NotAFile) {
            return {std::nullopt, read.problem};
        }
        if (problem.empty()) {
            problem = read.problem;
        }
    }
    return {std::nullopt, problem.empty() ? "missing resource" : problem};
}

namespace {

TextureRef Wrap(std::shared_ptr<detail::TextureData> data, std::string name, uint64_t id) {
    data->name = std::move(name);
    data->id = id;
    return std::make_shared<const Texture>(std::move(data));
}

}  // namespace

TextureRef ResourceLoader::LoadTexture(std::string_view path) {
    const auto file = FindResource(root_, path, {".png"});
    if (!file) {
        engine_.Log().Warning("No image at '" + std::string(path) + "'");
        return nullptr;
    }
    // Art is shared: each file is decoded once a run and handed to every screen that asks.
    const std::string key = file->lexically_normal().string();
    // The key is the file found, not the path asked for: "a" and "a.png" share one texture when
    // both lead to a.png, and it keeps the name of the first request. Failures are not stored, so
    // a later call tries and logs again.
    if (auto it = loaded_.find(key); it != loaded_.end()) {
        return it->second;
    }
    std::string problem;
    auto data = detail::DecodePicture(*file, problem);
    if (data == nullptr) {
        engine_.Log().Warning(
            problem.empty() ? "Cannot convert the image '" + std::string(path) + "'"
                            : "Cannot read the image '" + std::string(path) + "': " + problem);
        return nullptr;
    }
    TextureRef texture = Wrap(std::move(data), std::string(path), nextTextureId_++);
    loaded_.emplace(key, texture);
    return texture;
}

TextureRef ResourceLoader::MakeTexture(std::string name, int width, int height,
                                       const std::vector<Rgba>& pixels) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        engine_.Log().Warning("Texture '" + name + "' has a bad size");
        return nullptr;
    }
    auto data = detail::PictureFromPixels(width, height, pixels);
    if (data == nullptr) {
        engine_.Log().Warning("Cannot make the texture '" + name + "'");
        return nullptr;
    }
    // A wrong count is only logged; the texture is still returned.
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        engine_.Log().Warning("Texture '" + name + "' got the wrong number of pixels");
    }
    return Wrap(std::move(data), std::move(name), nextTextureId_++);
}

TextureRef ResourceLoader::MakeSolidTexture(std::string name, int width, int height, Rgba color) {
    // A negative side becomes 0 before the cast, which would otherwise turn it into a huge count.
    // -1 x 4 gives no pixels, and MakeTexture then refuses the size.
    const std::vector<Rgba> pixels(
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), color);
    return MakeTexture(std::move(name), width, height, pixels);
}

namespace {

AudioClipRef WrapAudio(std::shared_ptr<detail::AudioData> data) {
    return std::make_shared<const AudioClip>(std::move(data));
}

// The mixer is open: clips get samples.
bool Audio(Engine& engine) {
    return engine.GetDevice().AudioOpen();
}

}  // namespace

// The result is not null even when the file is missing. Clips are not shared as textures are: two
// calls for one path give two clips, each decoded for itself.
AudioClipRef ResourceLoader::LoadAudioClip(std::string_view path) {
    auto data = std::make_shared<detail::AudioData>();
    data->name = std::string(path);
    const auto file = FindResource(root_, path, {".wav", ".ogg"});
    if (!file) {
        engine_.Log().Warning("No sound at '" + std::string(path) + "'; it plays silent");
        return WrapAudio(std::move(data));
    }
    if (Audio(engine_)) {
        data->file = file->string();
        // The queue takes a weak reference, so waiting does not keep a dropped clip alive. It must
        // be filled before data is moved into the clip below.
        undecoded_.push_back(data);
    }
    return WrapAudio(std::move(data));
}

void ResourceLoader::DecodeSound(detail::AudioData& data) {
    if (data.file.empty()) {
        return;
    }
    // Emptying file marks the clip as dealt with before anything can fail, so it gets one attempt
    // and stays silent after a failure or with the mixer closed. The clear() is needed because a
    // moved-from string has no guaranteed content.
    const std::string file = std::move(data.file);
    data.file.clear();
    if (!Audio(engine_)) {
        return;
    }
    std::string problem;
    if (!detail::DecodeSound(data, file, problem)) {
        engine_.Log().Warning("Cannot read the sound '" + data.name + "': " + problem);
    }
}

bool ResourceLoader::DecodeOneSound() {
    while (!undecoded_.empty()) {
        // Clips that were dropped, or decoded when first played, are discarded here without using
        // up the call. True means a decode was attempted, even if it failed.
        std::shared_ptr<detail::AudioData> data = undecoded_.front().lock();
        undecoded_.erase(undecoded_.begin());
        if (data != nullptr && !data->file.empty()) {
            DecodeSound(*data);
            return true;
        }
    }
    return false;
}

void ResourceLoader::DecodeWhenIdle(const std::vector<std::string>& paths) {
    // Stored in reverse because DoIdleWork takes from the back. {a, b} is kept as b, a and read a,
    // then b; a later {c} goes behind them and is read before what still waits.
    readAhead_.insert(readAhead_.end(), paths.rbegin(), paths.rend());
}

bool ResourceLoader::DoIdleWork() {
    if (DecodeOneSound()) {
        return true;
    }
    while (!readAhead_.empty()) {
        const std::string path = std::move(readAhead_.back());
        readAhead_.pop_back();
        const auto file = FindResource(root_, path, {".png"});
        // Missing files and pictures already loaded are skipped without a log line or a used-up
        // frame. The texture returned by LoadTexture can be dropped, since loaded_ keeps it.
        if (file && loaded_.count(file->lexically_normal().string()) == 0) {
            LoadTexture(path);
            return true;
        }
    }
    return false;
}

AudioClipRef ResourceLoader::MakeToneClip(std::string name, float frequencyHz, double seconds) {
    auto data = std::make_shared<detail::AudioData>();
    data->name = std::move(name);
    // The length is held to 0 to 5 seconds and is set even when the mixer is closed and no samples
    // are made.
    data->seconds = std::clamp(seconds, 0.0, 5.0);
    if (Audio(engine_)) {
        detail::MakeTone(*data, frequencyHz);
    }
    return WrapAudio(std::move(data));
}

}  // namespace slotwise::engine
