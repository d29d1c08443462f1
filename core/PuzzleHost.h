#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Types.h"

namespace slotwise {

// The two looks of a board cell.
enum class CellLook { Normal, Selected };

// A sequence button of the panel as the rules see it.
class SequenceButton {
  public:
    virtual ~SequenceButton() = default;
    virtual std::string GetTxtStr() const = 0;
    virtual bool GetDetectedState() const = 0;
    virtual void SetDetectedState(bool detected) = 0;
    virtual void DashToggle(bool shown) = 0;
};

// Everything the puzzle rules need from outside: the board views, the sequence panel, the screen's
// timers and HUD, the coin balance and the platform. The game screen implements it; tests use a
// recording fake.
class PuzzleHost {
  public:
    virtual ~PuzzleHost() = default;

    // Board views (open cells only).
    virtual void SetCellText(int32_t row, int32_t col, const std::string& text) = 0;
    virtual std::string ReadCellText(int32_t row, int32_t col) const = 0;  // lower-cased
    virtual void SetCellTextColor(int32_t row, int32_t col, Rgba color) = 0;
    virtual void SetSlotSprite(int32_t slot, CellLook look) = 0;
    virtual void PulseCell(int32_t row, int32_t col, float seconds) = 0;

    // Sequence panel.
    virtual void CreateSequenceFrame(int32_t frameIndex, int32_t length,
                                     const std::vector<std::string>& sequences) = 0;
    virtual int32_t GetFrameCount() const = 0;
    virtual void ClearFrameHighlights() = 0;
    virtual void HighlightFramesOfLength(int32_t length) = 0;
    virtual void ScrollToFrameOfLength(int32_t length) = 0;
    virtual void MarkSequenceUsed(const std::string& text) = 0;
    virtual void UnmarkSequenceUsed(const std::string& text) = 0;

    // Screen: HUD text and delayed actions.
    virtual void ShowFitCount(const std::string& text) = 0;
    virtual void ShowAlertAfter(double seconds, const std::string& message) = 0;
    virtual void CompleteLevelAfter(double seconds) = 0;

    // Stored coin balance (read from and written to the settings store at once).
    virtual int32_t GetCoinBalance() = 0;
    virtual void SetCoinBalance(int32_t coins) = 0;

    // Platform: text resources by path (nullopt when missing), uniform integers in
    // [minInclusive, maxExclusive), the log.
    virtual std::optional<std::string> LoadTextResource(const std::string& path) = 0;
    // A text resource no larger than maxBytes, or why there is none. A host that can tell more
    // than "missing" (a folder, no permission, a link loop) or can refuse a large file before
    // reading it says so here; by default it is LoadTextResource with the size checked after.
    virtual TextRead ReadTextResource(const std::string& path, size_t maxBytes) {
        std::optional<std::string> text = LoadTextResource(path);
        if (!text) {
            return {std::nullopt, "missing resource"};
        }
        if (text->size() > maxBytes) {
            return {std::nullopt, "is " + std::to_string(text->size()) + " bytes, more than the " +
                                      std::to_string(maxBytes) + " bytes allowed"};
        }
        return {std::move(text), {}};
    }
    virtual int32_t RandomRange(int32_t minInclusive, int32_t maxExclusive) = 0;
    virtual void Log(LogLevel level, const std::string& line) = 0;
};

}  // namespace slotwise
