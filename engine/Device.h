#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace slotwise::engine {

class Engine;
class AudioClip;

namespace detail {
struct Backend;
}

// The platform device: the SDL session (dummy video and audio drivers when headless), the window
// or the offscreen surface of a headless run, the renderer, the font renderer, audio output and
// the system's URL opener. Closed when the engine goes.
class Device {
  public:
    explicit Device(Engine& engine);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Opens SDL, the window or the offscreen surface, the renderer, fonts and audio. False when
    // it cannot (logged). Audio that cannot be opened is logged and the run goes on silent.
    bool Open(std::string_view windowTitle);
    // SDL is open (the screen may still have failed).
    bool IsOpen() const { return sdlOpen_; }
    // A window is shown (the loop then runs on real time, paced).
    bool Windowed() const;
    // The open session, or nullptr before Open.
    detail::Backend* Backend() const { return backend_.get(); }
    // Dots per inch: --dpi, else the display's, else 160.
    float Dpi() const { return dpi_; }

    // Counts a played clip for the dump and hands it to the mixer.
    void PlayClip(const AudioClip& clip, float volume);
    // Plays per clip name so far.
    const std::map<std::string, int>& Plays() const { return plays_; }
    // Opens an address in the system's browser through SDL_OpenURL (never a shell). Headless runs
    // only record it.
    void OpenUrl(std::string_view url);
    // Every address asked for so far.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

  private:
    Engine& engine_;
    std::unique_ptr<detail::Backend> backend_;
    bool sdlOpen_ = false;
    float dpi_ = 160.0f;
    std::map<std::string, int> plays_;
    std::vector<std::string> openedUrls_;
};

}  // namespace slotwise::engine
