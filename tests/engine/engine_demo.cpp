// A small program on the engine alone: two scenes with sprites, world labels, buttons, a dialog
// layer and a scroll view, for script, screenshot and determinism tests without the game.
#include "engine/Engine.h"
#include "tests/engine/DemoScenes.h"

int main(int argc, char** argv) {
    using namespace slotwise::engine;
    CommandLine cli = ParseCommandLine(argc, argv, "engine_demo");
    if (cli.exitNow) {
        return cli.exitCode;
    }
    Engine engine(cli.options);
    if (!engine.Open("Engine demo")) {
        return 1;
    }
    demo::RegisterDemo(engine);
    return engine.Run("Demo");
}
