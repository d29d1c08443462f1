#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/Engine.h"
#include "engine/RunOptions.h"
#include "progress/SettingsStore.h"

// What differs between the desktop program and the game in a browser page: where the run's
// options come from, how the stored settings last, and who drives the loop. app/DesktopPlatform.cpp
// and app/WebPlatform.cpp each give one form; the build picks one.
namespace slotwise::app {

// The options of this run: the command line on the desktop; in a browser, the page's screen in
// device pixels and its density, and the preferences folder the page loaded from storage.
engine::CommandLine ReadCommandLine(int argc, const char* const* argv);

// The store as this platform keeps it: on the desktop as it is; in a browser every save is also
// copied to the browser's lasting storage. saveFailed runs after every save that did not last:
// one the store could not write, or, in a browser, a copy the browser's storage refused.
std::unique_ptr<SettingsStore> KeepStore(std::unique_ptr<SettingsStore> store,
                                         std::function<void()> saveFailed);

// Runs the game from its first scene. On the desktop it returns the exit status when the run
// ends; in a browser the page's frame callback drives the loop from here on and it never
// returns.
int RunGame(engine::Engine& engine, std::string_view firstScene);

}  // namespace slotwise::app
