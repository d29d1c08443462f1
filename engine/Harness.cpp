/*
 * Builds a JSON snapshot of the running engine and holds the tables through which other code
 * extends it. StateDump reads the engine and its device, walks the objects once to gather layers,
 * labels and buttons, then runs the registered sections last, so a section named like a built-in
 * key replaces that key. Registering a section or a command under a name already in use overwrites
 * the earlier entry.
 */
#include "engine/Harness.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"

namespace slotwise::engine {

nlohmann::json Harness::StateDump() {
    // The button boxes read below come out of the layout, so it is brought up to date before
    // anything is recorded.
    engine_.UpdateLayout();
    nlohmann::json j;
    j["scene"] = engine_.CurrentScene();
    j["time"] = engine_.Time();
    j["frame"] = engine_.FrameCount();
    j["screen"] = {{"width", engine_.ScreenWidth()},
                   {"height", engine_.ScreenHeight()},
                   {"dpi", engine_.ScreenDpi()}};
    const Device& device = engine_.GetDevice();
    // The "window" key exists only for a framed device, so a reader of the dump has to treat it as
    // optional.
    if (device.Framed()) {
        auto box = [](const PixelRect& r) {
            return nlohmann::json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
        };
        j["window"] = {{"width", device.WindowWidth()},
                       {"height", device.WindowHeight()},
                       {"playArea", box(device.PlayArea())},
                       {"frame", box(device.FrameRect())},
                       {"fullscreen", device.Fullscreen()}};
    }
    j["settings"] = nlohmann::json::object();

    std::vector<std::pair<int, const Object*>> layers;
    nlohmann::json labels = nlohmann::json::object();
    std::map<std::string, int> seen;
    // Counts the shown labels per object name in the order of the walk: three objects named "row"
    // give "row", "row#2" and "row#3". Hiding the first one moves the other two up a number.
    auto addLabel = [&](const Object& object, const std::string& text) {
        const int n = ++seen[object.Name()];
        const std::string key = n == 1 ? object.Name() : object.Name() + "#" + std::to_string(n);
        labels[key] = text;
    };
    // Every shown button's box in screen pixels from the top-left, the way a script taps.
    nlohmann::json buttons = nlohmann::json::array();
    const auto screenH = static_cast<float>(engine_.ScreenHeight());
    for (Object* object : engine_.AllObjects()) {
        if (!object->IsShownInTree()) {
            continue;
        }
        if (object->Get<Button>() != nullptr && object->Ui() != nullptr) {
            // Flips y from bottom-up to top-down: on a screen 800 high, a box at y 100 with height
            // 50 has its top edge at 150, so it is written as y 650.
            auto box = [screenH](const Rect& r) {
                return nlohmann::json{{"x", r.x},
                                      {"y", screenH - (r.y + r.height)},
                                      {"width", r.width},
                                      {"height", r.height}};
            };
            nlohmann::json entry = box(object->Ui()->ScreenRect());
            entry["name"] = object->Name();
            // The root of the parent chain names the layer; an object without a parent names
            // itself.
            const Object* top = object;
            while (top->Parent() != nullptr) {
                top = top->Parent();
            }
            entry["layer"] = top->Name();
            entry["touch"] = box(object->Ui()->TouchRect());
            buttons.push_back(std::move(entry));
        }
        // Decoration layers are left out of "layers" only; shown buttons and labels inside them
        // are still recorded.
        if (const Layer* layer = object->Get<Layer>(); layer != nullptr && !layer->Decoration()) {
            layers.emplace_back(layer->SortOrder(), object);
        }
        if (const Label* label = object->Get<Label>()) {
            addLabel(*object, label->Text());
        } else if (const WorldLabel* worldLabel = object->Get<WorldLabel>()) {
            addLabel(*object, worldLabel->Text());
        }
    }
    // Lowest sort order first. The stable sort keeps layers of equal order as the walk met them,
    // so the dump doesn't vary between equal states.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    nlohmann::json layerNames = nlohmann::json::array();
    for (const auto& [order, object] : layers) {
        layerNames.push_back(object->Name());
    }
    j["layers"] = layerNames;
    j["labels"] = labels;
    j["buttons"] = std::move(buttons);
    nlohmann::json plays = nlohmann::json::object();
    for (const auto& [name, count] : engine_.GetDevice().Plays()) {
        plays[name] = count;
    }
    nlohmann::json cues = nlohmann::json::object();
    for (const auto& [name, count] : engine_.GetDevice().Cues()) {
        cues[name] = count;
    }
    j["audio"] = {{"plays", plays}, {"cues", cues}};
    j["openedUrls"] = engine_.GetDevice().OpenedUrls();
    j["vibrations"] = engine_.GetDevice().Vibrations();
    // An empty function is passed over, which leaves a built-in key of the same name as it was.
    for (const auto& [name, section] : dumpSections_) {
        if (section) {
            j[name] = section();
        }
    }
    return j;
}

void Harness::AddDumpSection(std::string name, std::function<nlohmann::json()> section) {
    for (auto& [existing, fn] : dumpSections_) {
        if (existing == name) {
            fn = std::move(section);
            return;
        }
    }
    dumpSections_.emplace_back(std::move(name), std::move(section));
}

// The whole entry is replaced, so registering a command again without a shape also drops the word
// check of the earlier one.
void Harness::AddScriptCommand(std::string name, ScriptCommand handler, std::string usage,
                               std::optional<std::vector<ScriptArg>> shape) {
    commands_[std::move(name)] = {std::move(handler), std::move(usage), std::move(shape)};
}

}  // namespace slotwise::engine
