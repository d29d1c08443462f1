/*
 * Plays the open board from scripts through pointer input, and hooks the screen into the state
 * dump. Each command's lambda checks its arguments and returns a coroutine task whose result text
 * is empty on success and otherwise says what went wrong. Solve combines the rest: for an empty
 * slot it runs SelectSlot, which taps through TapCell, then TapSequence, and then polls the puzzle
 * until the slot is filled. The lambdas and the coroutines hold the OpenScreen by reference, so it
 * must outlive the engine's use of them. A puzzle pointer counts only until the next co_await and
 * is fetched again after it.
 */
#include "screen/GameScripts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "screen/FrameSetup.h"
#include "screen/GameScene.h"

namespace slotwise {

namespace {

// The whole text must be one number that fits: "12" gives 12, while "12x" stops short of the end
// and yields nothing, as do an empty text, a leading space or plus sign, and a value beyond 32
// bits. A minus sign is accepted, so callers that need an index from zero up check for negatives
// themselves.
std::optional<int32_t> ParseIndex(const std::string& text) {
    int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The seconds the solver waits at most for one step of the game to finish.
constexpr double STEP_TIMEOUT = 3.0;

// Tests the condition before the first wait, then once per frame, so a condition that already
// holds costs no frame. The result is empty on a timeout as well as on success: callers must look
// at the state again to tell the two apart.
engine::ScriptTask WaitFor(engine::ScriptContext& ctx, double seconds, std::function<bool()> done) {
    const double until = ctx.GetEngine().Time() + seconds;
    while (!done() && ctx.GetEngine().Time() < until) {
        co_await ctx.RunFrames(1);
    }
    co_return std::string();
}

engine::ScriptTask TapCell(engine::ScriptContext& ctx, const OpenScreen& open, int32_t row,
                           int32_t col) {
    GameScene* scene = open.Get();
    if (scene == nullptr) {
        co_return "the game screen is not open";
    }
    // Has no value for a cell that is not on the board, which ends the command before any tap.
    std::optional<engine::Vec2> at = scene->CellScreenCentre(row, col);
    if (!at) {
        co_return "no cell " + std::to_string(row) + " " + std::to_string(col) + " on this board";
    }
    // A cell with a view is tapped where the view stands now; a blocked cell has none and keeps
    // the centre the scene gave.
    if (engine::Object* view = scene->CellView(row, col)) {
        at = ctx.GetEngine().MainCamera().WorldToScreen(view->WorldPosition());
    }
    co_return co_await ctx.TapScreenPoint(*at);
}

BtnInside* FindFreeButton(const OpenScreen& open, const std::string& text) {
    GameScene* scene = open.Get();
    if (scene == nullptr) {
        return nullptr;
    }
    // With several free buttons of the same text, the first in frame order and then in button
    // order wins. One whose detected state is set is passed over, so the next copy is found.
    for (FrameSetup* frame : scene->Frames()) {
        for (BtnInside* btn : frame->btnLst) {
            if (btn != nullptr && btn->IsShown() && !btn->GetDetectedState() &&
                btn->GetTxtStr() == text) {
                return btn;
            }
        }
    }
    return nullptr;
}

// A command never keeps screen state across a wait: the screen may close meanwhile, and what it
// owned with it. It keeps handles that read empty then, or fetches again.
constexpr const char* SCREEN_CLOSED = "the game screen closed";

// The open game screen's puzzle, fetched anew, or nullptr when the screen is not open.
const Puzzle* OpenPuzzle(const OpenScreen& open) {
    GameScene* scene = open.Get();
    return scene != nullptr ? &scene->GetPuzzle() : nullptr;
}

engine::ScriptTask TapSequence(engine::ScriptContext& ctx, const OpenScreen& open,
                               std::string text) {
    GameScene* scene = open.Get();
    if (scene == nullptr) {
        co_return "the game screen is not open";
    }
    engine::Object* first = scene->ScrollViewObject();
    if (first == nullptr || first->Get<engine::ScrollView>() == nullptr || first->Ui() == nullptr) {
        co_return "the game screen has no sequence panel";
    }
    // Only the handle is kept across the waits below; the raw pointer could outlive the panel.
    const engine::ObjectRef panel = first->Ref();
    // Each round measures afresh and either taps or drags once, since one drag covers only part of
    // a long way. The bound ends the command if the button never comes to rest inside the panel.
    for (int attempt = 0; attempt < 24; ++attempt) {
        engine::Object* viewObject = panel.Get();
        if (viewObject == nullptr) {
            co_return SCREEN_CLOSED;
        }
        // Looked up again in each round, because the button may have been taken or destroyed
        // during the last wait.
        BtnInside* btn = FindFreeButton(open, text);
        if (btn == nullptr || btn->Owner().Ui() == nullptr) {
            co_return "no free sequence button shows " + text;
        }
        const engine::Rect view = viewObject->Ui()->ScreenRect();
        const engine::Rect box = btn->Owner().Ui()->ScreenRect();
        // The button must lie inside the panel over its full width. One cut off at an edge is
        // dragged further in, not tapped.
        if (box.x >= view.x && box.x + box.width <= view.x + view.width) {
            co_return co_await ctx.TapScreenPoint(box.Centre());
        }
        // Drag along the strip below the frames, from one side of the panel towards the other,
        // by part of the way: the panel coasts on after the release.
        const float wanted = (view.x + view.width * 0.5f) - (box.x + box.width * 0.5f);
        // With a panel from 0 to 1000 and a button centred at 1500, wanted is -1000 and the step
        // -600, so the drag runs from 900 to 300. Centred at 2500, the step of -1200 is cut to
        // -700 and the drag ends at 200. Starting at the far side and capping at 0.7 of the width
        // keeps both ends inside the panel.
        const float step = std::clamp(wanted * 0.6f, -view.width * 0.7f, view.width * 0.7f);
        const float startX = step > 0.0f ? view.x + view.width * 0.1f : view.x + view.width * 0.9f;
        const float y = view.y + 3.0f;
        co_await ctx.DragScreenPoints({startX, y}, {startX + step, y}, 0.4);
        // By reference: the handle lives in this command's frame, and what a co_await's
        // arguments capture is best kept trivial to copy and destroy.
        co_await WaitFor(ctx, STEP_TIMEOUT, [&panel] {
            // A panel that is gone ends the wait too, rather than letting it run to the timeout.
            // Waiting for rest matters because the next round measures the button's place.
            const engine::Object* object = panel.Get();
            const auto* scroll = object != nullptr ? object->Get<engine::ScrollView>() : nullptr;
            return scroll == nullptr || !scroll->Moving();
        });
    }
    co_return "could not scroll the button showing " + text + " into view";
}

// The slots other than `self` that pass through the cell.
std::vector<size_t> OtherSlotsAt(const Puzzle& p, size_t self, const CellCoord& cell) {
    // Filled in ascending slot order, so front() is the lowest-numbered other slot.
    std::vector<size_t> others;
    for (size_t i = 0; i < p.slots.size(); ++i) {
        if (i == self) {
            continue;
        }
        const auto& cells = p.slots[i].cells;
        if (std::find(cells.begin(), cells.end(), cell) != cells.end()) {
            others.push_back(i);
        }
    }
    return others;
}

// A cell of the slot that selects it at the first tap where one exists: a cell of no other
// slot, or a crossing whose other slot holds a sequence (the crossing rule then picks this
// one). Otherwise a crossing where the rule draws at random.
CellCoord CellToSelect(const Puzzle& p, size_t slot) {
    const Slot& s = p.slots[slot];
    std::optional<CellCoord> crossingFilled;
    for (const CellCoord& cell : s.cells) {
        const std::vector<size_t> others = OtherSlotsAt(p, slot, cell);
        if (others.empty()) {
            return cell;
        }
        // Only the first such crossing is kept, and the search goes on, since a later cell that
        // belongs to this slot alone is the better choice.
        if (!crossingFilled && !p.slots[others.front()].placed.empty()) {
            crossingFilled = cell;
        }
    }
    // The fallback argument is evaluated even when a crossing was found, so the slot must have at
    // least one cell.
    return crossingFilled.value_or(s.cells.front());
}

// Taps cells of the slot until the crossing rule selects it.
engine::ScriptTask SelectSlot(engine::ScriptContext& ctx, const OpenScreen& open, size_t target) {
    const Puzzle* p = OpenPuzzle(open);
    if (p == nullptr) {
        co_return "the game screen is not open";
    }
    if (target >= p->slots.size()) {
        co_return "no slot " + std::to_string(target) + " on this board";
    }
    // Copied out of the puzzle, so the coordinates stay valid while the taps wait.
    const CellCoord cell = CellToSelect(*p, target);
    // The selection is tested before each tap, so a slot that is already selected gets none.
    // Repeats serve the crossings where the rule draws at random.
    for (int tries = 0; tries < 64; ++tries) {
        if (p->selectedSlot == static_cast<int32_t>(target)) {
            co_return std::string();
        }
        if (std::string error = co_await TapCell(ctx, open, cell.row, cell.col); !error.empty()) {
            co_return error;
        }
        // The old pointer may dangle after the tap's wait, so it is replaced before the loop reads
        // it again.
        if ((p = OpenPuzzle(open)) == nullptr) {
            co_return SCREEN_CLOSED;
        }
    }
    // The loop tests only before a tap, so the outcome of the last one is tested here.
    if (p->selectedSlot != static_cast<int32_t>(target)) {
        co_return "could not select slot " + std::to_string(target);
    }
    co_return std::string();
}

// Places answers, first empty slot first, until `limit` slots hold a sequence (all of them when
// there is no limit).
engine::ScriptTask Solve(engine::ScriptContext& ctx, const OpenScreen& open,
                         std::optional<size_t> limit) {
    // One pass fills one slot. The bound keeps the command finite if the fit count never reaches
    // its goal.
    for (int step = 0; step < 1000; ++step) {
        const Puzzle* p = OpenPuzzle(open);
        if (p == nullptr) {
            co_return step == 0 ? "the game screen is not open" : SCREEN_CLOSED;
        }
        if (p->slots.empty()) {
            co_return "the level has no slots to solve";
        }
        // The limit is compared with the board's total, not with what this command placed: with a
        // limit of 3 and a fit count of 1, two more are needed. A limit of 0 ends at once.
        if (static_cast<size_t>(p->fitCount) == p->slots.size() ||
            (limit && static_cast<size_t>(p->fitCount) >= *limit)) {
            co_return std::string();
        }
        co_await WaitFor(ctx, STEP_TIMEOUT, [&open] {
            const Puzzle* now = OpenPuzzle(open);
            return now == nullptr || now->touchAllowed;
        });
        if ((p = OpenPuzzle(open)) == nullptr) {
            co_return SCREEN_CLOSED;
        }
        // The wait above gives the same result on a timeout, so the gate itself is asked again.
        if (!p->touchAllowed) {
            co_return "the input gate stayed closed";
        }
        // The slot count serves as "none found", as no valid index equals it.
        size_t target = p->slots.size();
        for (size_t i = 0; i < p->slots.size(); ++i) {
            if (p->slots[i].placed.empty()) {
                target = i;
                break;
            }
        }
        if (target == p->slots.size()) {
            co_return "every slot holds a sequence but the level is not complete";
        }
        // A copy, because selecting the slot waits and the puzzle may be gone by the time the text
        // is needed.
        const std::string answer = p->slots[target].answer;
        if (std::string error = co_await SelectSlot(ctx, open, target); !error.empty()) {
            co_return error;
        }
        if (std::string error = co_await TapSequence(ctx, open, answer); !error.empty()) {
            co_return error;
        }
        // Also true when the screen closed or the slot no longer exists, so that the wait ends
        // early. For that reason the screen is checked before this answer is used as a verdict.
        auto placed = [&open, target] {
            const Puzzle* now = OpenPuzzle(open);
            return now == nullptr || target >= now->slots.size() ||
                   !now->slots[target].placed.empty();
        };
        co_await WaitFor(ctx, STEP_TIMEOUT, placed);
        if (OpenPuzzle(open) == nullptr) {
            co_return SCREEN_CLOSED;
        }
        if (!placed()) {
            co_return "the sequence " + answer + " was not placed in slot " +
                std::to_string(target);
        }
    }
    co_return "the level did not end";
}

}  // namespace

void AddGameDumpSection(engine::Engine& engine, const OpenScreen& open) {
    // The screen is looked up when a dump is made, not when the section is added; with no screen
    // open the section is null.
    engine.AddDumpSection("game", [&open] {
        GameScene* scene = open.Get();
        return scene != nullptr ? scene->DumpState() : nlohmann::json();
    });
}

void AddGameScriptCommands(engine::Engine& engine, const OpenScreen& open) {
    engine.AddScriptCommand(
        "tap-cell",
        [&open](engine::ScriptContext& ctx,
                const std::vector<std::string>& args) -> engine::ScriptTask {
            if (args.size() != 2) {
                return engine::ScriptTask::Finished("tap-cell needs a row and a column");
            }
            // Both numbers are parsed before the coroutine is created, so a bad argument ends the
            // command without touching the screen.
            const auto row = ParseIndex(args[0]);
            const auto col = ParseIndex(args[1]);
            if (!row || !col) {
                return engine::ScriptTask::Finished("tap-cell needs a row and a column as numbers");
            }
            return TapCell(ctx, open, *row, *col);
        },
        "tap-cell ROW COL", std::vector{engine::ScriptArg::Integer, engine::ScriptArg::Integer});
    engine.AddScriptCommand(
        "tap-seq",
        [&open](engine::ScriptContext& ctx,
                const std::vector<std::string>& args) -> engine::ScriptTask {
            if (args.size() != 1) {
                return engine::ScriptTask::Finished("tap-seq needs the sequence text");
            }
            // TapSequence takes the text by value, so its frame owns a copy throughout the waits.
            return TapSequence(ctx, open, args[0]);
        },
        "tap-seq TEXT", std::vector{engine::ScriptArg::Word});
    engine.AddScriptCommand(
        "solve",
        [&open](engine::ScriptContext& ctx,
                const std::vector<std::string>& args) -> engine::ScriptTask {
            if (args.size() > 1) {
                return engine::ScriptTask::Finished("solve takes at most a number of slots");
            }
            // Left empty when no number is given, which makes Solve play on until every slot fits.
            std::optional<size_t> limit;
            if (!args.empty()) {
                const auto n = ParseIndex(args[0]);
                // A negative number is refused before the cast, which would turn -1 into a huge
                // limit.
                if (!n || *n < 0) {
                    return engine::ScriptTask::Finished(
                        "solve needs the number of slots to fill as a number");
                }
                limit = static_cast<size_t>(*n);
            }
            return Solve(ctx, open, limit);
        },
        "solve [SLOTS]", std::vector{engine::ScriptArg::OptionalInteger});
    engine.AddScriptCommand(
        "select-slot",
        [&open](engine::ScriptContext& ctx,
                const std::vector<std::string>& args) -> engine::ScriptTask {
            // A wrong argument count is folded into "no number", so one message covers both
            // mistakes.
            const auto n = args.size() == 1 ? ParseIndex(args[0]) : std::nullopt;
            if (!n || *n < 0) {
                return engine::ScriptTask::Finished("select-slot needs a slot number");
            }
            return SelectSlot(ctx, open, static_cast<size_t>(*n));
        },
        "select-slot SLOT", std::vector{engine::ScriptArg::Integer});
}

}  // namespace slotwise
