// The script runner: checks a whole script, then runs it one command at a time between frames,
// as a coroutine that hands the frames it waits for back to the loop.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "core/FileText.h"
#include "engine/Engine.h"
#include "engine/ScriptText.h"

namespace slotwise::engine {

using detail::ScriptLine;

// ---- Checking -----------------------------------------------------------------------------------

namespace {

// CheckLines looks here before the game's commands, so a built-in name wins over a game command of
// the same name. A new entry needs a branch in both CheckLines and RunLines: without the first its
// arguments go unchecked, and without the second RunLines takes it for a game command.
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
    {"resize", "resize W H"},
};

// What tap-object names: NAME is the first shown object of that name; LAYER/NAME the first
// shown object of that name below the shown object LAYER (usually a layer), for names that
// several dialogs share.
Object* FindTapTarget(const Engine& engine, const std::string& target) {
    // Split at the first slash, so "A/B/C" looks for an object named "B/C" below "A".
    const size_t slash = target.find('/');
    if (slash == std::string::npos) {
        return engine.FindShownObject(target);
    }
    const std::string layerName = target.substr(0, slash);
    const std::string name = target.substr(slash + 1);
    // Goes on to the next shown object of the layer's name when one holds no match.
    for (Object* root : engine.AllObjects()) {
        if (root->Name() != layerName || !root->IsShownInTree()) {
            continue;
        }
        // Children are pushed in reverse, so the first child is popped first and the search runs
        // depth first in child order. The layer itself is not a candidate.
        std::vector<Object*> pending(root->Children().rbegin(), root->Children().rend());
        while (!pending.empty()) {
            Object* object = pending.back();
            pending.pop_back();
            // Dropping a hidden object drops its whole subtree. Its own flag is enough here,
            // because the ancestors have already passed the same test.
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

void Report(const std::string& name, const ScriptLine& line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n    %s\n", name.c_str(), line.number, message.c_str(),
                 line.text.c_str());
}

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    if (file.has_parent_path()) {
        // The error code is ignored on purpose of the result: if the folder cannot be made,
        // opening the file fails and the stream reports it.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the stream is tested, because a buffered write can fail as late as this.
    out.flush();
    return static_cast<bool>(out);
}

// A script is a few hundred lines; a file far larger than that is not one.
constexpr size_t MAX_SCRIPT_BYTES = 1 << 20;

// The script's own task ends with the run's exit status.
const std::string PASSED = "0";
const std::string FAILED = "1";

// The words after the command's name match the shape one for one.
bool FitsShape(const ScriptLine& line, const std::vector<ScriptArg>& shape) {
    // Needs a line with at least one word; with none, the subtraction would wrap around.
    const size_t given = line.words.size() - 1;
    // Words are matched by position, so optional entries belong at the end of a shape. For an
    // Integer followed by an OptionalInteger, required is 1 and the shape's size 2: "5" and "5 7"
    // fit, "5 7 9" does not.
    const auto required =
        static_cast<size_t>(std::count_if(shape.begin(), shape.end(), [](ScriptArg arg) {
            return arg != ScriptArg::OptionalInteger;
        }));
    if (given < required || given > shape.size()) {
        return false;
    }
    for (size_t i = 0; i < given; ++i) {
        const std::string& word = line.words[i + 1];
        if (shape[i] == ScriptArg::Integer || shape[i] == ScriptArg::OptionalInteger) {
            int32_t value = 0;
            const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
            // The whole word must be used up and fit 32 bits: "12x" stops at the x, and
            // 99999999999 is out of range.
            if (ec != std::errc() || end != word.data() + word.size()) {
                return false;
            }
        }
    }
    return true;
}

// Ignores a failed parse, so it relies on CheckLines having accepted the same word.
double NumberAt(const ScriptLine& line, size_t i) {
    double v = 0.0;
    detail::ParseNumber(line.words[i], v);
    return v;
}

}  // namespace

// Stops at the first bad line and reports that one. RunLines depends on this check: it indexes
// words, converts numbers and uses command lookups without testing them again.
bool Harness::CheckLines(const std::vector<ScriptLine>& lines, const std::string& name) const {
    // Taps and drags are window pixels; a resize changes the window for the lines after it.
    float w = static_cast<float>(engine_.GetDevice().WindowWidth());
    float h = static_cast<float>(engine_.GetDevice().WindowHeight());
    for (const ScriptLine& line : lines) {
        const std::string& command = line.words[0];
        const size_t args = line.words.size() - 1;
        auto usage = BUILT_IN_USAGE.find(command);
        if (usage == BUILT_IN_USAGE.end()) {
            const auto game = commands_.find(command);
            if (game == commands_.end()) {
                Report(name, line, "unknown command '" + command + "'");
                return false;
            }
            // A game command registered without a shape is accepted with whatever words follow,
            // which leaves the judging to its handler.
            if (game->second.shape && !FitsShape(line, *game->second.shape)) {
                Report(name, line, "malformed line; usage: " + game->second.usage);
                return false;
            }
            continue;
        }
        bool ok = true;
        std::vector<double> numbers;
        // Has to come first in each condition below: when it fails, numbers may be short, and the
        // && keeps the later terms from reading past its end. "tap 10" has one argument instead of
        // two and stops here with numbers empty.
        auto numbersOk = [&](size_t count) {
            if (args != count) {
                return false;
            }
            for (size_t i = 1; i <= count; ++i) {
                double v = 0.0;
                if (!detail::ParseNumber(line.words[i], v)) {
                    return false;
                }
                numbers.push_back(v);
            }
            return true;
        };
        // The far edges are excluded: in a window 540 wide, x 539 passes and 540 does not.
        auto onScreen = [&](double x, double y) { return x >= 0 && x < w && y >= 0 && y < h; };
        if (command == "wait") {
            ok = numbersOk(1) && numbers[0] >= 0 && numbers[0] <= 3600;
        } else if (command == "frames") {
            // Must be whole because RunLines casts it to int, and the upper bound keeps that cast
            // in range.
            ok = numbersOk(1) && numbers[0] >= 0 && numbers[0] <= 1e7 &&
                 numbers[0] == std::floor(numbers[0]);
        } else if (command == "tap") {
            ok = numbersOk(2) && onScreen(numbers[0], numbers[1]);
        } else if (command == "drag") {
            ok = numbersOk(5) && onScreen(numbers[0], numbers[1]) &&
                 onScreen(numbers[2], numbers[3]) && numbers[4] >= 0 && numbers[4] <= 60;
        } else if (command == "tap-object" || command == "shot" || command == "dump") {
            // One word is the minimum, not the exact count, because RunLines takes the rest of the
            // line as a single name or path that may hold spaces.
            ok = args >= 1;
        } else if (command == "expect") {
            ok = args >= 2;
        } else if (command == "quit") {
            ok = args == 0;
        } else if (command == "resize") {
            // Reported on its own, since the line may be well formed and the run simply has no
            // window to resize.
            if (!engine_.GetDevice().Framed()) {
                Report(name, line, "resize needs a window: run with --window WxH");
                return false;
            }
            auto side = [](double v) {
                return v == std::floor(v) && v >= MIN_SCREEN_SIDE && v <= MAX_SCREEN_SIDE;
            };
            ok = numbersOk(2) && side(numbers[0]) && side(numbers[1]);
            // Later lines are checked against the new size. Starting at 540 by 960, "tap 700 500"
            // is refused, but after "resize 800 600" it passes.
            if (ok) {
                w = static_cast<float>(numbers[0]);
                h = static_cast<float>(numbers[1]);
            }
        }
        if (!ok) {
            const bool pixels = command == "tap" || command == "drag";
            // The 64 and 8192 in this text are written out by hand and must follow MIN_SCREEN_SIDE
            // and MAX_SCREEN_SIDE if those change.
            Report(name, line,
                   "malformed line; usage: " + usage->second +
                       (pixels ? " (pixels inside the window, from the top-left)" : "") +
                       (command == "resize" ? " (whole pixels from 64 to 8192)" : ""));
            return false;
        }
    }
    return true;
}

// ---- Running ------------------------------------------------------------------------------------

ScriptTask Harness::RunLines(std::vector<ScriptLine> lines, std::string name) {
    // The parameters are taken by value, so the coroutine's own frame holds them and these
    // references stay valid across suspensions, after StartScript has returned.
    for (const ScriptLine& line : lines) {
        const std::string& command = line.words[0];
        // Handed wait_, the state in which ScriptTurn finds the frames still to run and the handle
        // to resume.
        ScriptContext context(engine_, wait_, line.number, line.text);
        if (command == "wait") {
            co_await context.Wait(NumberAt(line, 1));
        } else if (command == "frames") {
            co_await context.RunFrames(static_cast<int>(NumberAt(line, 1)));
        } else if (command == "tap") {
            co_await context.Tap(static_cast<float>(NumberAt(line, 1)),
                                 static_cast<float>(NumberAt(line, 2)));
        } else if (command == "drag") {
            co_await context.Drag(static_cast<float>(NumberAt(line, 1)),
                                  static_cast<float>(NumberAt(line, 2)),
                                  static_cast<float>(NumberAt(line, 3)),
                                  static_cast<float>(NumberAt(line, 4)), NumberAt(line, 5));
        } else if (command == "tap-object") {
            const std::string target = detail::RestAfter(line.text, 1);
            Object* object = FindTapTarget(engine_, target);
            if (object == nullptr) {
                Report(name, line, "no shown object named '" + target + "'");
                co_return FAILED;
            }
            const Camera& camera = engine_.MainCamera();
            Vec2 screen;
            // An interface rectangle is already in screen coordinates; the other cases go through
            // the camera. A collider's bounds win over a sprite's, and an object with neither is
            // tapped at its position.
            if (object->Ui() != nullptr) {
                screen = object->Ui()->ScreenRect().Centre();
            } else if (const BoxCollider* box = object->Get<BoxCollider>()) {
                screen = camera.WorldToScreen(box->WorldBounds().Centre());
            } else if (const Sprite* sprite = object->Get<Sprite>()) {
                screen = camera.WorldToScreen(sprite->WorldBounds().Centre());
            } else {
                screen = camera.WorldToScreen(object->WorldPosition());
            }
            const auto w = static_cast<float>(engine_.ScreenWidth());
            const auto h = static_cast<float>(engine_.ScreenHeight());
            // The vertical test is the mirror of the one in CheckLines: 0 <= row < h turns into 0
            // < y <= h when row = h - y. With h 960, y 960 gives row 0, while y 0 gives row 960,
            // one past the end. Written as a negation, it also refuses a NaN coordinate.
            if (!(screen.x >= 0 && screen.x < w && screen.y > 0 && screen.y <= h)) {
                Report(name, line, "'" + target + "' is not on the screen");
                co_return FAILED;
            }
            co_await context.TapScreenPoint(screen);
        } else if (command == "shot") {
            const std::filesystem::path out = detail::RestAfter(line.text, 1);
            std::error_code ec;
            if (out.has_parent_path()) {
                // A failure here is not reported by itself; it shows when the screenshot cannot be
                // saved.
                std::filesystem::create_directories(out.parent_path(), ec);
            }
            if (!engine_.SaveScreenshot(out)) {
                Report(name, line, "cannot save the screenshot");
                co_return FAILED;
            }
        } else if (command == "dump") {
            if (!WriteFile(detail::RestAfter(line.text, 1), engine_.StateDump().dump(2) + "\n")) {
                Report(name, line, "cannot write the dump");
                co_return FAILED;
            }
        } else if (command == "expect") {
            // The path is a single word, while the expected value is the rest of the line and may
            // contain spaces.
            const std::string path = line.words[1];
            const std::string expected = detail::RestAfter(line.text, 2);
            // Kept in a local because actual points into it. Nothing here suspends, so consecutive
            // expect lines are judged in the same turn, with no frame between them.
            const nlohmann::json dump = engine_.StateDump();
            const nlohmann::json* actual = detail::Lookup(dump, path);
            if (actual == nullptr || !detail::Matches(*actual, expected)) {
                std::fprintf(stderr,
                             "%s:%d: expect failed: %s\n    path:     %s\n    expected: %s\n"
                             "    actual:   %s\n",
                             name.c_str(), line.number, line.text.c_str(), path.c_str(),
                             expected.c_str(),
                             actual == nullptr ? "(missing)" : actual->dump().c_str());
                co_return FAILED;
            }
        } else if (command == "quit") {
            // Ends the script as passed; the lines after it were checked but do not run.
            co_return PASSED;
        } else if (command == "resize") {
            // The window's size event, as the system sends it, then one frame to take it.
            if (!engine_.GetDevice().RequestWindowSize(static_cast<int>(NumberAt(line, 1)),
                                                       static_cast<int>(NumberAt(line, 2)))) {
                Report(name, line, "cannot resize the window");
                co_return FAILED;
            }
            co_await context.RunFrames(1);
        } else {
            // Not tested against end() because CheckLines found the command. The entry is used
            // again after the handler finishes, so it must stay registered while the script runs.
            auto it = commands_.find(command);
            // A local of the coroutine, so it outlives a handler that waits for many frames.
            const std::vector<std::string> args(line.words.begin() + 1, line.words.end());
            std::string error;
            // A command without a handler does nothing and passes; otherwise an empty returned
            // string means success.
            if (it->second.handler) {
                error = co_await it->second.handler(context, args);
            }
            if (!error.empty()) {
                if (!it->second.usage.empty()) {
                    error += " (usage: " + it->second.usage + ")";
                }
                Report(name, line, error);
                co_return FAILED;
            }
        }
    }
    co_return PASSED;
}

int Harness::StartScript(const std::string& text, const std::string& name) {
    std::vector<ScriptLine> lines = detail::ScriptLines(text);
    if (!CheckLines(lines, name)) {
        // Status 2 means the script could not be started, as opposed to 1 for a script that ran
        // and failed.
        return 2;
    }
    wait_ = {};
    script_ = RunLines(std::move(lines), name);
    // Nothing is resumed here: the first ScriptTurn finds this handle and enters the script.
    wait_.resumeAt = script_->Handle();
    return 0;
}

int Harness::StartScript(const std::filesystem::path& file) {
    FileText read = ReadFileText(file, MAX_SCRIPT_BYTES);
    if (!read.text) {
        // The reader's problem text has to read as the end of this sentence, as "is not a file"
        // does.
        std::fprintf(stderr, "The script %s %s\n", file.string().c_str(),
                     read.fault == FileFault::Missing ? "is not a file" : read.problem.c_str());
        return 2;
    }
    return StartScript(*read.text, file.string());
}

// True tells the caller to run one frame and then call FrameRan; false means there is no script or
// it has just ended.
bool Harness::ScriptTurn() {
    if (!script_) {
        return false;
    }
    // With framesLeft at 3, three turns return true here while FrameRan counts down to 0, and the
    // fourth resumes the script.
    if (wait_.framesLeft > 0) {
        return true;
    }
    // Taken out before resuming, because the script stores its next handle in wait_ while it runs;
    // clearing it afterwards would lose that handle and stall the script.
    coro::coroutine_handle<> next = std::exchange(wait_.resumeAt, {});
    if (next && !script_->Done()) {
        next.resume();
    }
    if (script_->Done()) {
        // The result is read before reset destroys the coroutine that holds it. Anything other
        // than PASSED becomes status 1.
        scriptStatus_ = script_->Result() == PASSED ? 0 : 1;
        script_.reset();
        wait_ = {};
        return false;
    }
    return true;
}

// Must follow each frame run for a waiting script, or framesLeft stays above zero and the script
// does not resume.
void Harness::FrameRan() {
    if (script_ && wait_.framesLeft > 0) {
        --wait_.framesLeft;
    }
}

// Destroys the coroutine where it is suspended, and clears wait_ with it so that no handle to the
// dead coroutine remains. scriptStatus_ is left as it was.
void Harness::StopScript() {
    script_.reset();
    wait_ = {};
}

int Harness::DriveScript() {
    FrameLoop& loop = engine_.Loop();
    while (ScriptRunning()) {
        // Tested before each turn, so a quit request from the program ends the script between
        // commands or in the middle of a wait, with the loop's own exit status.
        if (loop.QuitRequested()) {
            StopScript();
            return loop.ExitStatus();
        }
        if (ScriptTurn()) {
            // One frame per turn, to match FrameRan, which counts a single frame.
            loop.RunFrames(1);
            FrameRan();
        }
    }
    // A quit requested during the script's last turn still takes precedence over the script's own
    // status.
    return loop.QuitRequested() ? loop.ExitStatus() : scriptStatus_;
}

int Harness::RunScript(const std::filesystem::path& file) {
    // A script that fails to load or check returns here before a frame has run.
    if (const int status = StartScript(file); status != 0) {
        return status;
    }
    return DriveScript();
}

int Harness::RunScriptText(const std::string& text, const std::string& name) {
    if (const int status = StartScript(text, name); status != 0) {
        return status;
    }
    return DriveScript();
}

}  // namespace slotwise::engine
