#include "app/Platform.h"

namespace slotwise::app {

engine::CommandLine ReadCommandLine(int argc, const char* const* argv) {
    return engine::ParseCommandLine(argc, argv, "slotwise");
}

std::unique_ptr<SettingsStore> KeepStore(std::unique_ptr<SettingsStore> store) {
    return store;
}

int RunGame(engine::Engine& engine, std::string_view firstScene) {
    return engine.Run(firstScene);
}

}  // namespace slotwise::app
