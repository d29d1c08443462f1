/*
 * Makes levels by drawing at random and dropping what does not fit the pack's plan. GenerateLevel
 * is one draw from one seed: DrawShape sets the blocked cells, FillDigits the solution and
 * ChooseReveals the shown digits, and for plans with climb steps ClimbLevel then changes the level
 * bit by bit towards harder reasoning. GeneratePack runs many draws on threads, collects a pool
 * without repeats, picks the levels and sorts them by grade. The stages of a draw share one Rng,
 * so adding or removing a random call changes the levels a seed gives.
 */
#include "tools/Generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <thread>

#include "tools/Figures.h"
#include "tools/Model.h"
#include "tools/Solver.h"

namespace slotwise {

namespace {

// Turn90 and Diagonal carry a board onto itself only if it is square, so DrawShape offers them
// only then.
enum class Symmetry { Turn180, MirrorSides, MirrorTopBottom, MirrorBoth, Turn90, Diagonal };

// The cell and its images under the symmetry, without repeats, as a cell on an axis or at the
// centre is its own image. The set is the same whichever member is passed in, so blocking whole
// orbits keeps a symmetric pattern symmetric.
std::vector<int32_t> Orbit(const Board& board, Symmetry symmetry, int32_t cell) {
    const int32_t r = cell / board.cols;
    const int32_t c = cell % board.cols;
    const int32_t R = board.rows - 1;
    const int32_t C = board.cols - 1;
    std::vector<std::pair<int32_t, int32_t>> images = {{r, c}};
    switch (symmetry) {
        case Symmetry::Turn180:
            images.push_back({R - r, C - c});
            break;
        case Symmetry::MirrorSides:
            images.push_back({r, C - c});
            break;
        case Symmetry::MirrorTopBottom:
            images.push_back({R - r, c});
            break;
        case Symmetry::MirrorBoth:
            images.push_back({r, C - c});
            images.push_back({R - r, c});
            images.push_back({R - r, C - c});
            break;
        case Symmetry::Turn90:
            // Quarter turns one after another: on a 5 by 5 board (0, 1) goes to (1, 4), (4, 3) and
            // (3, 0).
            images.push_back({c, C - r});
            images.push_back({R - r, C - c});
            images.push_back({R - c, r});
            break;
        case Symmetry::Diagonal:
            images.push_back({c, r});
            break;
    }
    std::vector<int32_t> orbit;
    for (const auto& [ir, ic] : images) {
        const int32_t index = board.Index(ir, ic);
        if (std::find(orbit.begin(), orbit.end(), index) == orbit.end()) {
            orbit.push_back(index);
        }
    }
    return orbit;
}

void Block(Board& board, const std::vector<int32_t>& orbit) {
    for (int32_t cell : orbit) {
        board.digit[cell] = Board::BLOCKED;
    }
}

// Counts the open run through the cell both ways along one direction; (0, 1) is across and (1, 0)
// down. The count starts at 1, so the cell itself must be open. The loops have no bounds of their
// own and rely on Open being false outside the board.
int32_t RunThrough(const Board& board, int32_t cell, int32_t dr, int32_t dc) {
    const int32_t r = cell / board.cols;
    const int32_t c = cell % board.cols;
    int32_t length = 1;
    for (int32_t k = 1; board.Open(r + dr * k, c + dc * k); ++k) {
        ++length;
    }
    for (int32_t k = 1; board.Open(r - dr * k, c - dc * k); ++k) {
        ++length;
    }
    return length;
}

// Blocks the cells (and their images) that no run of three reaches, until every open cell lies
// in a slot.
void BlockCellsOutsideSlots(Board& board, Symmetry symmetry) {
    // Blocking a cell can shorten the run of a neighbour this sweep has already passed, so sweeps
    // repeat until one changes nothing. This ends because a sweep that changes something leaves
    // fewer open cells.
    bool changed = true;
    while (changed) {
        changed = false;
        for (int32_t cell = 0; cell < board.CellCount(); ++cell) {
            if (board.Open(cell) && RunThrough(board, cell, 0, 1) < 3 &&
                RunThrough(board, cell, 1, 0) < 3) {
                Block(board, Orbit(board, symmetry, cell));
                changed = true;
            }
        }
    }
}

// Splits every run longer than `lengthMax` with a blocked cell (and its images), leaving runs
// of three or more on both sides where the run is long enough.
void SplitLongRuns(Board& board, Symmetry symmetry, int32_t lengthMax, Rng& rng) {
    bool changed = true;
    while (changed) {
        changed = false;
        for (const BoardSlot& slot : BoardSlots(board)) {
            const int32_t length = static_cast<int32_t>(slot.cells.size());
            if (length <= lengthMax) {
                continue;
            }
            // Positions 3 to length - 4 leave at least three cells on either side: a run of 7 is
            // cut at 3, a run of 9 at 3, 4 or 5. A shorter run cannot give two slots, so any cell
            // but its ends will do.
            const int32_t low = length >= 7 ? 3 : 1;
            const int32_t high = length >= 7 ? length - 4 : length - 2;
            Block(board, Orbit(board, symmetry, slot.cells[rng.Between(low, high)]));
            // The slot list is out of date once cells are blocked, so the search starts over with
            // a new one.
            changed = true;
            break;
        }
    }
}

// Keeps only the largest group of slots joined by shared cells, so that every slot crosses
// another and the level is one puzzle; false when that group is not unique or not symmetric.
bool KeepLargestSlotGroup(Board& board, Symmetry symmetry) {
    // Each round cleans up, regroups and blocks the smaller groups until a single group remains.
    // The board is changed even when the answer is false, so the caller has to drop it then.
    while (true) {
        BlockCellsOutsideSlots(board, symmetry);
        const std::vector<BoardSlot> slots = BoardSlots(board);
        if (slots.empty()) {
            return false;
        }
        std::vector<int32_t> sizes;
        const std::vector<int32_t> group = SlotGroups(slots, board.CellCount(), sizes);
        if (sizes.size() == 1) {
            return sizes[0] > 1;
        }
        const auto largest = std::max_element(sizes.begin(), sizes.end());
        // Group sizes 6, 2 and 6 have no clear winner and fail, while 6 and 2 keep the first
        // group.
        if (std::count(sizes.begin(), sizes.end(), *largest) > 1 || *largest < 2) {
            return false;
        }
        const int32_t keep = static_cast<int32_t>(largest - sizes.begin());
        std::vector<uint8_t> kept(board.CellCount(), 0);
        for (int32_t s = 0; s < static_cast<int32_t>(slots.size()); ++s) {
            if (group[s] == keep) {
                for (int32_t cell : slots[s].cells) {
                    kept[cell] = 1;
                }
            }
        }
        for (int32_t cell = 0; cell < board.CellCount(); ++cell) {
            if (kept[cell] == 0) {
                board.digit[cell] = Board::BLOCKED;
            }
        }
        for (int32_t cell = 0; cell < board.CellCount(); ++cell) {
            if (kept[cell] != 0) {
                for (int32_t image : Orbit(board, symmetry, cell)) {
                    if (kept[image] == 0) {
                        return false;
                    }
                }
            }
        }
    }
}

}  // namespace

// Draws one candidate for the blocked cells and tests it; nullopt is an ordinary outcome, and
// GenerateLevel draws again. The size comes first because it decides which symmetries are
// possible. The open cells of the returned board still hold 0.
std::optional<Board> DrawShape(const PackPlan& plan, Rng& rng) {
    const int32_t rows = rng.Between(plan.sideMin, plan.sideMax);
    const int32_t cols = rng.Between(plan.sideMin, plan.sideMax);
    std::vector<Symmetry> symmetries = {Symmetry::Turn180, Symmetry::MirrorSides,
                                        Symmetry::MirrorTopBottom, Symmetry::MirrorBoth};
    if (rows == cols) {
        symmetries.push_back(Symmetry::Turn90);
        symmetries.push_back(Symmetry::Diagonal);
    }
    const Symmetry symmetry = symmetries[rng.Below(static_cast<uint32_t>(symmetries.size()))];
    const int32_t density = rng.Between(plan.blockPermilleMin, plan.blockPermilleMax);

    Board board(rows, cols);
    std::fill(board.digit.begin(), board.digit.end(), 0);
    // One chance per orbit, not per cell. If each of four images had its own chance to block them
    // all, a density of 200 permille would block about 59% of such cells (1 - 0.8 * 0.8 * 0.8 *
    // 0.8).
    std::vector<uint8_t> visited(board.CellCount(), 0);
    for (int32_t cell = 0; cell < board.CellCount(); ++cell) {
        if (visited[cell] != 0) {
            continue;
        }
        const std::vector<int32_t> orbit = Orbit(board, symmetry, cell);
        for (int32_t image : orbit) {
            visited[image] = 1;
        }
        if (rng.Chance(density)) {
            Block(board, orbit);
        }
    }

    // Splitting goes first because it can leave stray cells and cut the slots into separate
    // groups, which the next step clears away.
    SplitLongRuns(board, symmetry, plan.lengthMax, rng);
    if (!KeepLargestSlotGroup(board, symmetry)) {
        return std::nullopt;
    }
    for (int32_t r = 0; r < rows; ++r) {
        bool any = false;
        for (int32_t c = 0; c < cols; ++c) {
            any = any || board.Open(r, c);
        }
        if (!any) {
            return std::nullopt;
        }
    }
    for (int32_t c = 0; c < cols; ++c) {
        bool any = false;
        for (int32_t r = 0; r < rows; ++r) {
            any = any || board.Open(r, c);
        }
        if (!any) {
            return std::nullopt;
        }
    }
    // Compared by multiplying, so nothing is rounded: with a minimum of 500 permille, 25 open
    // cells of 49 pass (25000 against 24500) and 24 do not.
    if (board.OpenCount() * 1000 < board.CellCount() * OPEN_PERMILLE_MIN) {
        return std::nullopt;
    }
    if (!CellsOutsideSlots(board).empty()) {
        return std::nullopt;
    }
    const std::vector<BoardSlot> slots = BoardSlots(board);
    const int32_t count = static_cast<int32_t>(slots.size());
    if (count < plan.answersMin || count > plan.answersMax) {
        return std::nullopt;
    }
    std::map<size_t, int32_t> perLength;
    for (const BoardSlot& slot : slots) {
        if (++perLength[slot.cells.size()] > plan.sameLengthMax) {
            return std::nullopt;
        }
    }
    // Lengths that do not occur are not in the map, so the minimum applies to lengths in use.
    // Unlike the maximum, it can be tested only once all slots are counted.
    for (const auto& [length, answers] : perLength) {
        if (answers < plan.sameLengthMin) {
            return std::nullopt;
        }
    }
    return board;
}

// Fills slot by slot and moves on through crossings, so a slot reached that way already has a
// digit and draws the rest. The result is a candidate: repeated answers and near twins can occur,
// and GenerateLevel tests for them afterwards.
void FillDigits(Board& board, const PackPlan& plan, Rng& rng) {
    // The digits this level draws from.
    std::vector<int8_t> palette = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int32_t i = 9; i > 0; --i) {
        std::swap(palette[i], palette[rng.Below(static_cast<uint32_t>(i + 1))]);
    }
    // digitCount is raised to digitsMin if it is lower, so 4 and 6 give six digits. This caps the
    // distinct digits but does not promise them, since a random fill may miss one.
    palette.resize(std::clamp(std::max(plan.digitCount, plan.digitsMin), 2, 10));

    const std::vector<BoardSlot> slots = BoardSlots(board);
    std::vector<std::vector<int32_t>> slotsOfCell(board.CellCount());
    for (int32_t s = 0; s < static_cast<int32_t>(slots.size()); ++s) {
        for (int32_t cell : slots[s].cells) {
            slotsOfCell[cell].push_back(s);
        }
    }
    // Built up here rather than on the board, where a 0 would look like an open cell not yet
    // filled and an earlier fill would still show.
    std::vector<int8_t> digit(board.CellCount(), -1);
    std::vector<uint8_t> queued(slots.size(), 0);
    // Slots with all their digits set; a model taken from here has no gaps to copy.
    std::vector<int32_t> done;
    std::vector<int32_t> queue;
    for (int32_t start = 0; start < static_cast<int32_t>(slots.size()); ++start) {
        // Start from a random slot; the board is connected, so one walk reaches all of them.
        const int32_t first =
            start == 0 ? static_cast<int32_t>(rng.Below(static_cast<uint32_t>(slots.size())))
                       : start;
        if (queued[first] != 0) {
            continue;
        }
        queued[first] = 1;
        queue.push_back(first);
        for (size_t head = 0; head < queue.size(); ++head) {
            const int32_t s = queue[head];
            const std::vector<int32_t>& cells = slots[s].cells;
            int32_t model = -1;
            if (rng.Chance(plan.alikePermille)) {
                std::vector<int32_t> alike;
                for (int32_t other : done) {
                    if (slots[other].cells.size() == cells.size()) {
                        alike.push_back(other);
                    }
                }
                if (!alike.empty()) {
                    model = alike[rng.Below(static_cast<uint32_t>(alike.size()))];
                }
            }
            // A copied answer shares one run of digits with its model (its start, its end or a
            // middle stretch) and leaves at least two digits outside it, so the two look related
            // without being one digit apart.
            const int32_t length = static_cast<int32_t>(cells.size());
            int32_t copyFrom = 0;
            int32_t copyTo = 0;
            if (model >= 0 && length >= 4) {
                // For length 6 the span is 2 to 4; a span of 4 from position 1 copies positions 1
                // to 4 and leaves 0 and 5. Below length 4 there is no room for two copied and two
                // free digits, and the empty range 0 to 0 means nothing is copied.
                const int32_t span = rng.Between(2, length - 2);
                copyFrom = rng.Between(0, length - span);
                copyTo = copyFrom + span;
            }
            for (int32_t pos = 0; pos < length; ++pos) {
                // A digit set by a crossing slot stays, or that slot's answer would change after
                // the fact; a copied run can therefore differ from its model here.
                if (digit[cells[pos]] >= 0) {
                    continue;
                }
                if (pos >= copyFrom && pos < copyTo) {
                    digit[cells[pos]] = digit[slots[model].cells[pos]];
                } else {
                    digit[cells[pos]] = palette[rng.Below(static_cast<uint32_t>(palette.size()))];
                }
            }
            done.push_back(s);
            for (int32_t cell : cells) {
                for (int32_t next : slotsOfCell[cell]) {
                    if (queued[next] == 0) {
                        queued[next] = 1;
                        queue.push_back(next);
                    }
                }
            }
        }
    }
    for (int32_t cell = 0; cell < board.CellCount(); ++cell) {
        if (board.Open(cell)) {
            board.digit[cell] = digit[cell] >= 0 ? digit[cell] : 0;
        }
    }
}

// Works in three passes: show digits until the solver gets through, take back those it can do
// without, then add random ones up to the plan's minimum. Reveals from before the call are wiped,
// and the board keeps its changes even when nullopt is returned.
std::optional<GradeResult> ChooseReveals(Board& board, const PackPlan& plan, Rng& rng) {
    std::fill(board.reveal.begin(), board.reveal.end(), 0);
    const Model model = BuildModel(board);
    GradeResult grade = GradeBoard(board, plan.techniqueMax);
    while (!grade.solved) {
        // Show a digit where the solving got stuck.
        std::vector<int32_t> unknown;
        for (int32_t s : grade.emptySlots) {
            for (int32_t cell : model.slots[s].cells) {
                if (grade.cells[cell] < 0 &&
                    std::find(unknown.begin(), unknown.end(), cell) == unknown.end()) {
                    unknown.push_back(cell);
                }
            }
        }
        // The limit is loose by 8 because the next pass may take reveals back: with revealsMax 4
        // it gives up at 12 shown digits. Without an unknown cell in the stuck slots there is
        // nothing left to show.
        if (unknown.empty() || board.RevealCount() >= plan.revealsMax + 8) {
            return std::nullopt;
        }
        board.reveal[unknown[rng.Below(static_cast<uint32_t>(unknown.size()))]] = 1;
        grade = GradeBoard(board, plan.techniqueMax);
    }

    std::vector<int32_t> shown;
    for (int32_t cell = 0; cell < board.CellCount(); ++cell) {
        if (board.reveal[cell] != 0) {
            shown.push_back(cell);
        }
    }
    // Taking one reveal back can make another one necessary, so the order decides which survive;
    // shuffling keeps low cell numbers from having the first turn.
    for (int32_t i = static_cast<int32_t>(shown.size()) - 1; i > 0; --i) {
        std::swap(shown[i], shown[rng.Below(static_cast<uint32_t>(i + 1))]);
    }
    for (int32_t cell : shown) {
        board.reveal[cell] = 0;
        if (!GradeBoard(board, plan.techniqueMax).solved) {
            board.reveal[cell] = 1;
        }
    }

    std::vector<int32_t> hidden;
    for (int32_t cell = 0; cell < board.CellCount(); ++cell) {
        if (board.Open(cell) && board.reveal[cell] == 0) {
            hidden.push_back(cell);
        }
    }
    while (board.RevealCount() < plan.revealsMin && !hidden.empty()) {
        const uint32_t pick = rng.Below(static_cast<uint32_t>(hidden.size()));
        board.reveal[hidden[pick]] = 1;
        hidden.erase(hidden.begin() + pick);
    }

    // The reveals added to reach the minimum can change the grade, so the earlier result no longer
    // counts.
    grade = GradeBoard(board, plan.techniqueMax);
    const int32_t reveals = board.RevealCount();
    int32_t checks = 0;
    for (int32_t t = static_cast<int32_t>(Technique::CrossingCheck); t < TECHNIQUE_COUNT; ++t) {
        checks += grade.uses[t];
    }
    if (!grade.solved || grade.hardest < plan.techniqueMin || checks < plan.crossingChecksMin ||
        grade.grade < plan.gradeMin || grade.grade > plan.gradeMax || reveals > plan.revealsMax ||
        reveals < plan.revealsMin) {
        return std::nullopt;
    }
    return grade;
}

namespace {

// Adds up the uses of CrossingCheck and of every technique after it, so a new technique's place in
// the enum decides whether it counts. ChooseReveals makes the same sum for itself.
int32_t ChecksUsed(const GradeResult& grade) {
    int32_t checks = 0;
    for (int32_t t = static_cast<int32_t>(Technique::CrossingCheck); t < TECHNIQUE_COUNT; ++t) {
        checks += grade.uses[t];
    }
    return checks;
}

// The last test of a climbed level. On its way a climb may go below revealsMin, stop short of
// techniqueMin or end above gradeMax, and none of its steps looks at these limits.
bool MeetsPlan(const Board& board, const GradeResult& grade, const PackPlan& plan) {
    const int32_t reveals = board.RevealCount();
    return grade.solved && grade.hardest >= plan.techniqueMin &&
           grade.hardest <= plan.techniqueMax && ChecksUsed(grade) >= plan.crossingChecksMin &&
           grade.grade >= plan.gradeMin && grade.grade <= plan.gradeMax &&
           reveals <= plan.revealsMax && reveals >= plan.revealsMin;
}

// How far a climb has come: the hardest technique first, then how many steps needed crossing
// checks or more (a level that needs many is near to needing a trial), then the effort.
int64_t ClimbHeight(const GradeResult& grade) {
    // The factors keep the three parts in order as long as the grade stays below 1,000,000 and the
    // checks below 1,000. Technique 4 with 12 checks and grade 850 gives 4,012,000,850, which
    // needs 64 bits.
    return static_cast<int64_t>(grade.hardest) * 1'000'000'000LL +
           static_cast<int64_t>(ChecksUsed(grade)) * 1'000'000LL + grade.grade;
}

// Looks over the board one grading in a climb may spend: a fill that takes more is dropped.
constexpr int64_t CLIMB_LOOKS_MAX = 200000;

// Looks at the answers alone, so the climb can drop an unreadable step before spending a grading
// on it.
bool Readable(const Board& board, const PackPlan& plan) {
    const LevelFigures figures = MeasureLevel(board);
    return figures.distinctDigits >= plan.digitsMin && figures.nearPairs <= plan.nearPairsMax &&
           figures.repeatedAnswers == 0;
}

// A climb's step or a settling step: one open cell's digit changed to another digit.
void ChangeADigit(Board& next, const std::vector<int32_t>& open, Rng& rng) {
    const int32_t cell = open[rng.Below(static_cast<uint32_t>(open.size()))];
    // Adds 1 to 9 modulo 10, so the digit really changes: 7 with a draw of 4 becomes 12 % 10 = 2.
    // All ten digits are possible, not just the palette of the first fill.
    next.digit[cell] = static_cast<int8_t>((next.digit[cell] + 1 + rng.Below(9)) % 10);
}

// A climb's step or a settling step: a digit of a slot copied from the same place of another
// answer of its length on `board`; false (nothing drawn past the slot) where its length has no
// other answer.
bool CopyADigitOfItsLength(Board& next, const Board& board, const std::vector<BoardSlot>& slots,
                           const std::vector<std::vector<int32_t>>& sameLength, Rng& rng) {
    const uint32_t s = rng.Below(static_cast<uint32_t>(slots.size()));
    if (sameLength[s].empty()) {
        return false;
    }
    const int32_t t = sameLength[s][rng.Below(static_cast<uint32_t>(sameLength[s].size()))];
    const uint32_t pos = rng.Below(static_cast<uint32_t>(slots[s].cells.size()));
    // Both answers may already hold the same digit at this place, which is why callers compare
    // next with board afterwards.
    next.digit[slots[s].cells[pos]] = board.digit[slots[t].cells[pos]];
    return true;
}

}  // namespace

// Changes the level a step at a time towards one that needs the plan's climb target: a reveal
// taken away, a digit changed, or a digit copied from the same place of another answer of the
// slot's length (answers that share digits are told apart by their crossings only).
std::optional<GradeResult> ClimbLevel(Board& board, const PackPlan& plan, GradeResult grade,
                                      Rng& rng) {
    // Found once for the whole climb: steps change digits and reveals but no blocked cells, and
    // only the slots' cells are read from here on.
    const std::vector<BoardSlot> slots = BoardSlots(board);
    std::vector<int32_t> open;
    for (int32_t cell = 0; cell < board.CellCount(); ++cell) {
        if (board.Open(cell)) {
            open.push_back(cell);
        }
    }
    std::vector<std::vector<int32_t>> sameLength(slots.size());
    for (size_t s = 0; s < slots.size(); ++s) {
        for (size_t t = 0; t < slots.size(); ++t) {
            if (t != s && slots[t].cells.size() == slots[s].cells.size()) {
                sameLength[s].push_back(static_cast<int32_t>(t));
            }
        }
    }
    int64_t height = ClimbHeight(grade);
    int32_t steps = plan.climbSteps;
    bool chained = false;
    for (int32_t step = 0; step < steps && grade.hardest < plan.climbTarget; ++step) {
        if (!chained && grade.hardest >= Technique::ShortTrial) {
            // A level that needs a trial is near to needing a deeper one: it climbs on afresh.
            chained = true;
            // The counter starts over with chainSteps as its limit. The flag lets this happen
            // once, so the climb takes at most climbSteps and chainSteps together.
            steps = plan.chainSteps;
            step = 0;
        }
        Board next = board;
        // Out of ten, 3 steps hide a reveal, 4 change a digit and 3 copy one. A step that cannot
        // be made still uses up its turn, so the loop ends even on a board where nothing works.
        const uint32_t kind = rng.Below(10);
        if (kind < 3) {
            std::vector<int32_t> shown;
            for (int32_t cell : open) {
                if (next.reveal[cell] != 0) {
                    shown.push_back(cell);
                }
            }
            if (shown.empty()) {
                continue;
            }
            next.reveal[shown[rng.Below(static_cast<uint32_t>(shown.size()))]] = 0;
        } else if (kind < 7) {
            ChangeADigit(next, open, rng);
        } else if (!CopyADigitOfItsLength(next, board, slots, sameLength, rng)) {
            continue;
        }
        if (next == board || !Readable(next, plan)) {
            continue;
        }
        const GradeResult nextGrade = GradeBoard(next, plan.techniqueMax, CLIMB_LOOKS_MAX);
        if (!nextGrade.solved) {
            continue;
        }
        const int64_t nextHeight = ClimbHeight(nextGrade);
        // Equal height is accepted too, which lets the level drift through changes that neither
        // help nor hurt until one leads up. The height itself does not go down.
        if (nextHeight >= height) {
            board = std::move(next);
            grade = nextGrade;
            height = nextHeight;
        }
    }
    // Settling makes a climbed level easier while it keeps the target technique. It is skipped
    // when the climb missed the target or went past it.
    if (plan.settleSteps > 0 && grade.hardest == plan.climbTarget) {
        const double spread = static_cast<double>(rng.Below(1'000'000)) / 1'000'000.0;
        // Spreads the goals evenly by ratio, so low grades come up more often. With 200 to 800 and
        // a spread of 0.5 the goal is 200 * sqrt(4) = 400, so half of the draws land below 400.
        // settleGradeMin is a divisor and must be above 0.
        const int32_t settleAt = static_cast<int32_t>(
            plan.settleGradeMin *
            std::pow(static_cast<double>(plan.settleGradeMax) / plan.settleGradeMin, spread));
        for (int32_t step = 0; step < plan.settleSteps && grade.grade > settleAt; ++step) {
            Board next = board;
            // Out of ten, 7 steps show another digit, 2 change a digit and 1 copies one.
            const uint32_t kind = rng.Below(10);
            if (kind < 7) {
                std::vector<int32_t> hidden;
                for (int32_t cell : open) {
                    if (next.reveal[cell] == 0) {
                        hidden.push_back(cell);
                    }
                }
                if (hidden.empty() || next.RevealCount() >= plan.revealsMax) {
                    continue;
                }
                next.reveal[hidden[rng.Below(static_cast<uint32_t>(hidden.size()))]] = 1;
            } else if (kind < 9) {
                ChangeADigit(next, open, rng);
            } else if (!CopyADigitOfItsLength(next, board, slots, sameLength, rng)) {
                continue;
            }
            if (next == board || !Readable(next, plan)) {
                continue;
            }
            const GradeResult nextGrade = GradeBoard(next, plan.techniqueMax, CLIMB_LOOKS_MAX);
            // Stricter than the climb: the grade must fall, and the level must keep exactly the
            // target technique and enough checks.
            if (nextGrade.solved && nextGrade.hardest == plan.climbTarget &&
                ChecksUsed(nextGrade) >= plan.crossingChecksMin && nextGrade.grade < grade.grade) {
                board = std::move(next);
                grade = nextGrade;
            }
        }
    }
    if (!MeetsPlan(board, grade, plan)) {
        return std::nullopt;
    }
    return grade;
}

// One complete draw, decided by plan and seed alone. Up to 200 shapes and then 20 fills of the
// same shape are tried; the later stages get one go, and a failure there gives up the whole draw.
std::optional<GeneratedLevel> GenerateLevel(const PackPlan& plan, uint64_t seed) {
    Rng rng(seed);
    std::optional<Board> shape;
    for (int32_t tries = 0; tries < 200 && !shape; ++tries) {
        shape = DrawShape(plan, rng);
    }
    if (!shape) {
        return std::nullopt;
    }
    Board board = *shape;
    bool readable = false;
    for (int32_t fills = 0; fills < 20 && !readable; ++fills) {
        FillDigits(board, plan, rng);
        const LevelFigures figures = MeasureLevel(board);
        readable = figures.distinctDigits >= plan.digitsMin &&
                   figures.nearPairs <= plan.nearPairsMax && figures.repeatedAnswers == 0;
    }
    if (!readable) {
        return std::nullopt;
    }
    std::optional<GradeResult> grade;
    if (plan.climbSteps > 0) {
        // The climb starts from a drawn level that already needs the pack's crossing checks
        // and grade: such levels come near a trial in a few hundred changes, most others never.
        PackPlan start = plan;
        // Lowers the demand to CrossingCheck for a plan that asks for more, since getting beyond
        // that is the climb's task.
        start.techniqueMin = std::min(plan.techniqueMin, Technique::CrossingCheck);
        start.gradeMin = plan.climbFromGrade > 0 ? plan.climbFromGrade : plan.gradeMin;
        // No upper bound yet: settling may still bring the grade down, and ClimbLevel tests the
        // real gradeMax at its end.
        start.gradeMax = std::numeric_limits<int32_t>::max();
        grade = ChooseReveals(board, start, rng);
        if (grade) {
            grade = ClimbLevel(board, plan, *grade, rng);
        }
    } else {
        grade = ChooseReveals(board, plan, rng);
    }
    if (!grade) {
        return std::nullopt;
    }
    // The grade's deductions already prove uniqueness; the exact count is the second opinion.
    if (CountSolutions(board, 2).count != 1) {
        return std::nullopt;
    }
    return GeneratedLevel{std::move(board), std::move(*grade)};
}

GeneratedPack GeneratePack(const PackPlan& plan, uint64_t seed, int32_t count, int32_t threads) {
    threads = std::max(1, threads);
    // Which draws enter the pool does not depend on the batch: they are taken in draw order. A
    // large batch keeps every thread busy while one draw climbs long.
    const int32_t batch = threads * 128;
    // At least count, even with poolPermille below 1000: for 100 levels, 1500 gives a pool of 150
    // and 800 still gives 100.
    const int32_t poolSize = static_cast<int32_t>(
        std::max<int64_t>(count, static_cast<int64_t>(count) * plan.poolPermille / 1000));
    // Levels that need a trial come about once in a few thousand draws.
    const int64_t attemptLimit = static_cast<int64_t>(poolSize) * 20000 + 1000;
    std::vector<GeneratedLevel> pool;
    std::set<std::string> seen;
    std::map<std::string, int32_t> patternUses;
    int64_t attempts = 0;
    // The pack's share of levels that need its climb target.
    const int32_t quota =
        static_cast<int32_t>((static_cast<int64_t>(count) * plan.targetSharePermille + 999) / 1000);
    // The quota above is rounded up: 250 permille of 50 levels is 12.5 and gives 13. This counter
    // takes in pool levels that reach the target or pass it.
    int32_t reachedTarget = 0;
    // Goes on until the pool is full and the quota is met, so the pool can outgrow poolSize while
    // target levels are scarce. attemptLimit is tested between batches, and a pack that runs into
    // it may come out short.
    for (int64_t first = 0;
         (static_cast<int32_t>(pool.size()) < poolSize || reachedTarget < quota) &&
         first < attemptLimit;
         first += batch) {
        std::vector<std::optional<GeneratedLevel>> results(batch);
        std::vector<std::thread> workers;
        std::atomic<int32_t> nextDraw{0};
        for (int32_t t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                // The shared counter hands out each index once, so no two workers write the same
                // result and no lock is needed. Seeds come from the draw number and not from the
                // thread, so a draw gives the same level on any number of threads.
                for (int32_t i = nextDraw++; i < batch; i = nextDraw++) {
                    results[i] =
                        GenerateLevel(plan, Rng::Derive(seed, static_cast<uint64_t>(first + i)));
                }
            });
        }
        // Results may be read only after the join; the workers also hold references to locals of
        // this round.
        for (std::thread& worker : workers) {
            worker.join();
        }
        // Stops once there is enough, even in mid batch, so neither the batch size nor which
        // worker finished first affects the pool.
        for (int32_t i = 0;
             i < batch && (static_cast<int32_t>(pool.size()) < poolSize || reachedTarget < quota);
             ++i) {
            ++attempts;
            if (!results[i]) {
                continue;
            }
            // The pattern limit is tested first, so a level refused for its pattern does not enter
            // seen. The count goes up only when the level is taken.
            int32_t& uses = patternUses[PatternKey(results[i]->board)];
            if (uses < PATTERN_USES_MAX &&
                seen.insert(CanonicalSolution(results[i]->board)).second) {
                ++uses;
                reachedTarget += results[i]->grade.hardest >= plan.climbTarget ? 1 : 0;
                pool.push_back(std::move(*results[i]));
            }
        }
    }

    // The levels whose count of deductions ranks where their grade ranks, so that a later level
    // is harder by both measures; then easiest first.
    const size_t n = pool.size();
    std::vector<double> grades;
    std::vector<double> counts;
    for (const GeneratedLevel& level : pool) {
        grades.push_back(level.grade.grade);
        counts.push_back(CountDeductions(level.board).deductions);
    }
    const std::vector<double> gradeRank = Ranks(grades);
    const std::vector<double> countRank = Ranks(counts);
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    // Orders by the gap between the two ranks: grade rank 10 with count rank 14 has a gap of 4 and
    // goes before 10 with 20. Ties keep their draw order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::abs(gradeRank[a] - countRank[a]) < std::abs(gradeRank[b] - countRank[b]);
    });
    // A blocked pattern's second level comes only once every fitting first one is taken.
    std::set<std::string> patternTaken;
    std::vector<size_t> firsts;
    std::vector<size_t> seconds;
    for (size_t index : order) {
        (patternTaken.insert(PatternKey(pool[index].board)).second ? firsts : seconds)
            .push_back(index);
    }
    order = firsts;
    order.insert(order.end(), seconds.begin(), seconds.end());
    // Levels below the climb target fill only what the pack's share leaves them.
    std::vector<size_t> chosen;
    int32_t below = 0;
    for (size_t index : order) {
        if (chosen.size() == static_cast<size_t>(count)) {
            break;
        }
        if (pool[index].grade.hardest < plan.climbTarget) {
            // With 50 levels and a quota of 13, at most 37 may stay below the target. Further ones
            // are passed over even if the pack then stays short of count.
            if (below >= count - quota) {
                continue;
            }
            ++below;
        }
        chosen.push_back(index);
    }
    order = std::move(chosen);
    // Grade decides, then the count of deductions, then the place in the pool, so equal levels
    // have a fixed order. counts is indexed by pool position, so the pool must not be rearranged
    // before this.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (pool[a].grade.grade != pool[b].grade.grade) {
            return pool[a].grade.grade < pool[b].grade.grade;
        }
        return counts[a] != counts[b] ? counts[a] < counts[b] : a < b;
    });
    GeneratedPack pack;
    pack.attempts = attempts;
    for (size_t index : order) {
        // Moving empties the pool entry, so this comes after the last step that reads the pool.
        pack.levels.push_back(std::move(pool[index]));
    }
    return pack;
}

}  // namespace slotwise
