/*
 * Forwards the platform calls with little added: the engine parses the arguments and runs the
 * loop, and the store gains a wrapper holding saveFailed.
 */
#include "app/Platform.h"

#include <utility>

#include "progress/NotifyingSettingsStore.h"

namespace slotwise::app {

engine::CommandLine ReadCommandLine(int argc, const char* const* argv) {
    return engine::ParseCommandLine(argc, argv, "slotwise", SLOTWISE_VERSION);
}

std::unique_ptr<SettingsStore> KeepStore(std::unique_ptr<SettingsStore> store,
                                         std::function<void()> saveFailed) {
    // The null stands where the browser form passes its copy to lasting storage.
    return std::make_unique<NotifyingSettingsStore>(std::move(store), nullptr,
                                                    std::move(saveFailed));
}

int RunGame(engine::Engine& engine, std::string_view firstScene) {
    return engine.Run(firstScene);
}

}  // namespace slotwise::app
