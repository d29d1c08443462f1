#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "core/Numbers.h"
#include "engine/Engine.h"

namespace slotwise::engine {

// ---- Script context
// -------------------------------------------------------------------------------

void ScriptContext::Tap(float x, float y) {
    engine_.PushPointer(PointerAction::Down, {x, y});
    engine_.RunFrames(1);
    engine_.PushPointer(PointerAction::Up, {x, y});
    engine_.RunFrames(1);
}

void ScriptContext::TapScreenPoint(Vec2 screen) {
    Tap(screen.x, static_cast<float>(engine_.ScreenHeight()) - screen.y);
}

void ScriptContext::Drag(float x1, float y1, float x2, float y2, double seconds) {
    engine_.PushPointer(PointerAction::Down, {x1, y1});
    engine_.RunFrames(1);
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        engine_.PushPointer(PointerAction::Move, {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
        engine_.RunFrames(1);
    }
    engine_.PushPointer(PointerAction::Up, {x2, y2});
    engine_.RunFrames(1);
}

void ScriptContext::RunFrames(int n) {
    engine_.RunFrames(n);
}

void ScriptContext::Wait(double seconds) {
    if (engine_.Options().headless) {
        engine_.RunFrames(std::max(0, static_cast<int>(std::lround(seconds * 60.0))));
        return;
    }
    // A windowed run's clock is real time: run paced frames until that much has passed.
    const double until = engine_.Time() + seconds - 1e-6;
    while (engine_.Time() < until && !engine_.QuitRequested()) {
        engine_.RunFrames(1);
    }
}

// ---- Script runner
// --------------------------------------------------------------------------------

namespace {

// What tap-object names: NAME is the first shown object of that name; LAYER/NAME the first
// shown object of that name below the shown object LAYER (usually a layer), for names that
// several dialogs share.
Object* FindTapTarget(const Engine& engine, const std::string& target) {
    const size_t slash = target.find('/');
    if (slash == std::string::npos) {
        return engine.FindShownObject(target);
    }
    const std::string layerName = target.substr(0, slash);
    const std::string name = target.substr(slash + 1);
    for (Object* root : engine.AllObjects()) {
        if (root->Name() != layerName || !root->IsShownInTree()) {
            continue;
        }
        std::vector<Object*> pending(root->Children().rbegin(), root->Children().rend());
        while (!pending.empty()) {
            Object* object = pending.back();
            pending.pop_back();
            if (object->IsDestroyed() || !object->IsShown()) {
                continue;
            }
            if (object->Name() == name) {
                return object;
            }
            pending.insert(pending.end(), object->Children().rbegin(), object->Children().rend());
        }
    }
    return nullptr;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

// The text after the first n words of a line, trimmed.
std::string RestAfter(const std::string& line, int n) {
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) {
            return {};
        }
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) {
            return {};
        }
    }
    return Trim(line.substr(pos));
}

bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (*begin == '+') {
        ++begin;
    }
    return ParseFiniteNumber(std::string_view(begin, static_cast<size_t>(end - begin)), out);
}

struct Line {
    int number = 0;
    std::string text;
    std::vector<std::string> words;
};

const std::map<std::string, std::string, std::less<>> BUILT_IN_USAGE = {
    {"wait", "wait S"},
    {"frames", "frames N"},
    {"tap", "tap X Y"},
    {"drag", "drag X1 Y1 X2 Y2 S"},
    {"tap-object", "tap-object NAME | tap-object LAYER/NAME"},
    {"shot", "shot FILE"},
    {"dump", "dump FILE"},
    {"expect", "expect PATH VALUE"},
    {"quit", "quit"},
};

// A dotted path into the dump: object keys, and array elements by index.
const nlohmann::json* Lookup(const nlohmann::json& root, const std::string& path) {
    const nlohmann::json* node = &root;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (node->is_object()) {
            auto it = node->find(part);
            if (it == node->end()) {
                return nullptr;
            }
            node = &*it;
        } else if (node->is_array()) {
            if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos ||
                part.size() > 9) {
                return nullptr;
            }
            const size_t index = std::stoul(part);
            if (index >= node->size()) {
                return nullptr;
            }
            node = &(*node)[index];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    return node;
}

bool Matches(const nlohmann::json& actual, const std::string& expected) {
    if (actual.is_number()) {
        double want = 0.0;
        if (!ParseNumber(expected, want)) {
            return false;
        }
        const double have = actual.get<double>();
        return std::fabs(have - want) <= 1e-9 * std::max({1.0, std::fabs(have), std::fabs(want)});
    }
    if (actual.is_boolean()) {
        return (expected == "true" && actual.get<bool>()) ||
               (expected == "false" && !actual.get<bool>());
    }
    if (actual.is_string()) {
        std::string want = expected;
        if (want.size() >= 2 && want.front() == '"' && want.back() == '"') {
            want = want.substr(1, want.size() - 2);
        }
        return actual.get<std::string>() == want;
    }
    if (actual.is_null()) {
        return expected == "null";
    }
    const auto parsed = nlohmann::json::parse(expected, nullptr, false);
    return !parsed.is_discarded() && parsed == actual;
}

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

int Harness::RunScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "Cannot read the script %s\n", file.string().c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    return RunScriptText(text.str(), file.string());
}

int Harness::RunScriptText(const std::string& text, const std::string& name) {
    std::vector<Line> lines;
    {
        std::istringstream in(text);
        std::string raw;
        int number = 0;
        while (std::getline(in, raw)) {
            ++number;
            const std::string trimmed = Trim(raw);
            if (trimmed.empty() || trimmed.front() == '#') {
                continue;
            }
            lines.push_back({number, trimmed, Words(trimmed)});
        }
    }
    auto report = [&](const Line& line, const std::string& message) {
        std::fprintf(stderr, "%s:%d: %s\n    %s\n", name.c_str(), line.number, message.c_str(),
                     line.text.c_str());
    };
    const float w = static_cast<float>(engine_.Options().screenWidth);
    const float h = static_cast<float>(engine_.Options().screenHeight);

    // Every line is checked before the first one runs, so a typo at the end costs no run.
    for (const Line& line : lines) {
        const std::string& command = line.words[0];
        const size_t args = line.words.size() - 1;
        auto usage = BUILT_IN_USAGE.find(command);
        if (usage == BUILT_IN_USAGE.end()) {
            if (commands_.find(command) == commands_.end()) {
                report(line, "unknown command '" + command + "'");
                return 2;
            }
            continue;
        }
        bool ok = true;
        std::vector<double> numbers;
        auto numbersOk = [&](size_t count) {
            if (args != count) {
                return false;
            }
            for (size_t i = 1; i <= count; ++i) {
                double v = 0.0;
                if (!ParseNumber(line.words[i], v)) {
                    return false;
                }
                numbers.push_back(v);
            }
            return true;
        };
        auto onScreen = [&](double x, double y) { return x >= 0 && x < w && y >= 0 && y < h; };
        if (command == "wait") {
            ok = numbersOk(1) && numbers[0] >= 0 && numbers[0] <= 3600;
        } else if (command == "frames") {
            ok = numbersOk(1) && numbers[0] >= 0 && numbers[0] <= 1e7 &&
                 numbers[0] == std::floor(numbers[0]);
        } else if (command == "tap") {
            ok = numbersOk(2) && onScreen(numbers[0], numbers[1]);
        } else if (command == "drag") {
            ok = numbersOk(5) && onScreen(numbers[0], numbers[1]) &&
                 onScreen(numbers[2], numbers[3]) && numbers[4] >= 0 && numbers[4] <= 60;
        } else if (command == "tap-object" || command == "shot" || command == "dump") {
            ok = args >= 1;
        } else if (command == "expect") {
            ok = args >= 2;
        } else if (command == "quit") {
            ok = args == 0;
        }
        if (!ok) {
            const bool pixels = command == "tap" || command == "drag";
            report(line, "malformed line; usage: " + usage->second +
                             (pixels ? " (pixels inside the screen, from the top-left)" : ""));
            return 2;
        }
    }

    for (const Line& line : lines) {
        if (engine_.QuitRequested()) {
            return engine_.Loop().ExitStatus();
        }
        const std::string& command = line.words[0];
        ScriptContext context(engine_, line.number, line.text);
        auto number = [&](size_t i) {
            double v = 0.0;
            ParseNumber(line.words[i], v);
            return v;
        };
        if (command == "wait") {
            context.Wait(number(1));
        } else if (command == "frames") {
            engine_.RunFrames(static_cast<int>(number(1)));
        } else if (command == "tap") {
            context.Tap(static_cast<float>(number(1)), static_cast<float>(number(2)));
        } else if (command == "drag") {
            context.Drag(static_cast<float>(number(1)), static_cast<float>(number(2)),
                         static_cast<float>(number(3)), static_cast<float>(number(4)), number(5));
        } else if (command == "tap-object") {
            const std::string target = RestAfter(line.text, 1);
            Object* object = FindTapTarget(engine_, target);
            if (object == nullptr) {
                report(line, "no shown object named '" + target + "'");
                return 1;
            }
            Vec2 screen;
            if (object->Ui() != nullptr) {
                screen = object->Ui()->ScreenRect().Centre();
            } else if (const BoxCollider* box = object->Get<BoxCollider>()) {
                screen = engine_.MainCamera().WorldToScreen(box->WorldBounds().Centre());
            } else if (const Sprite* sprite = object->Get<Sprite>()) {
                screen = engine_.MainCamera().WorldToScreen(sprite->WorldBounds().Centre());
            } else {
                screen = engine_.MainCamera().WorldToScreen(object->WorldPosition());
            }
            if (!(screen.x >= 0 && screen.x < w && screen.y > 0 && screen.y <= h)) {
                report(line, "'" + target + "' is not on the screen");
                return 1;
            }
            context.TapScreenPoint(screen);
        } else if (command == "shot") {
            const std::filesystem::path out = RestAfter(line.text, 1);
            std::error_code ec;
            if (out.has_parent_path()) {
                std::filesystem::create_directories(out.parent_path(), ec);
            }
            if (!engine_.SaveScreenshot(out)) {
                report(line, "cannot save the screenshot");
                return 1;
            }
        } else if (command == "dump") {
            if (!WriteFile(RestAfter(line.text, 1), engine_.StateDump().dump(2) + "\n")) {
                report(line, "cannot write the dump");
                return 1;
            }
        } else if (command == "expect") {
            const std::string path = line.words[1];
            const std::string expected = RestAfter(line.text, 2);
            const nlohmann::json dump = engine_.StateDump();
            const nlohmann::json* actual = Lookup(dump, path);
            if (actual == nullptr || !Matches(*actual, expected)) {
                std::fprintf(stderr,
                             "%s:%d: expect failed: %s\n    path:     %s\n    expected: %s\n"
                             "    actual:   %s\n",
                             name.c_str(), line.number, line.text.c_str(), path.c_str(),
                             expected.c_str(),
                             actual == nullptr ? "(missing)" : actual->dump().c_str());
                return 1;
            }
        } else if (command == "quit") {
            return 0;
        } else {
            auto it = commands_.find(command);
            const std::vector<std::string> args(line.words.begin() + 1, line.words.end());
            const std::string error = it->second.handler ? it->second.handler(context, args) : "";
            if (!error.empty()) {
                std::string message = error;
                if (!it->second.usage.empty()) {
                    message += " (usage: " + it->second.usage + ")";
                }
                report(line, message);
                return 1;
            }
        }
    }
    return engine_.QuitRequested() ? engine_.Loop().ExitStatus() : 0;
}

}  // namespace slotwise::engine
