#include "engine/Engine.h"

#include <random>

namespace slotwise::engine {

namespace {

uint64_t SeedFrom(const RunOptions& options) {
    if (options.seed) {
        return *options.seed;
    }
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Engine::Engine(RunOptions options)
    : options_(std::move(options)),
      random_(SeedFrom(options_)),
      device_(*this),
      resources_(*this),
      renderer_(*this),
      delayed_(*this),
      scenes_(*this),
      pointerInput_(*this),
      presses_(*this),
      harness_(*this),
      keyboard_(*this),
      loop_(*this) {
    keyboard_.AddScriptCommands();
    if (options_.logFile) {
        log_.OpenFile(options_.logFile->string());
    }
    camera_.SetScreenSize(device_.ScreenWidth(), device_.ScreenHeight());
    camera_.engine_ = this;
}

Engine::~Engine() {
    // Objects go first, while every part their destruction hooks may use is still there; the
    // device (and SDL) last.
    scenes_.DestroyAll();
}

}  // namespace slotwise::engine
