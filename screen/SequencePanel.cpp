// The sequence panel's operations on the game screen: frames, highlights, scrolling and the
// used marks.
#include "engine/Engine.h"
#include "progress/Common.h"
#include "screen/FrameSetup.h"
#include "screen/GameScene.h"

namespace slotwise {

// A frame's index is its place among the content's children. An index out of range gives null, so
// callers can ask for the neighbour before the first frame or after the last without a check of
// their own.
FrameSetup* GameScene::FrameAt(int32_t index) const {
    engine::Object* content = layout_.scrContent.Get();
    if (content == nullptr || index < 0 ||
        static_cast<size_t>(index) >= content->Children().size()) {
        return nullptr;
    }
    return content->Children()[static_cast<size_t>(index)]->Get<FrameSetup>();
}

// Children without a FrameSetup are left out, so a position in this list is not always an index
// that FrameAt accepts.
std::vector<FrameSetup*> GameScene::Frames() const {
    std::vector<FrameSetup*> frames;
    for (int32_t i = 0; i < GetFrameCount(); ++i) {
        if (FrameSetup* frame = FrameAt(i)) {
            frames.push_back(frame);
        }
    }
    return frames;
}

// Frames have to be made in index order, starting at 0: each new one becomes the last child, and
// the frame before it is looked up by index to see whether a new length begins.
void GameScene::CreateSequenceFrame(int32_t frameIndex, int32_t length,
                                    const std::vector<std::string>& sequences) {
    engine::Object* content = layout_.scrContent.Get();
    if (content == nullptr || !layout_.scrContentItemPrefab) {
        return;
    }
    // The template makes the frame as the last child of the content, in its own local layout.
    engine::Object& item = layout_.scrContentItemPrefab(*content);
    FrameSetup* frame = item.Get<FrameSetup>();
    if (frame == nullptr) {
        return;
    }
    frame->scene = Owner().RefTo(*this);
    // What the frame shows and where it stands in the panel.
    frame->SetLength(length);
    frame->SetNum(frameIndex);
    // Lengths 3, 3, 4 make the first and third frames the first of their length, and the second
    // not.
    const FrameSetup* before = frameIndex > 0 ? FrameAt(frameIndex - 1) : nullptr;
    frame->SetFirstOfLength(before == nullptr || before->GetLength() != length);
    frame->ShowHighlight(false);
    // Frames and their buttons grow with the sequence length.
    frame->SetFrameSize(engine::Vec2{FrameWidth(length), FrameHeight()});
    const int32_t cellWidth = FrameCellWidth(length);
    if (frame->grid != nullptr) {
        frame->grid->SetCellSize(
            engine::Vec2{static_cast<float>(cellWidth), static_cast<float>(FrameCellHeight())});
    }
    // One button per sequence; the rest stay hidden.
    for (size_t i = 0; i < sequences.size() && i < frame->btnLst.size(); ++i) {
        BtnInside* btn = frame->btnLst[i];
        if (btn == nullptr) {
            continue;
        }
        btn->SetTxt(sequences[i]);
        btn->ShowObj(true);
        btn->DashScale(static_cast<float>(cellWidth));
        btn->FitArt(static_cast<float>(cellWidth));
    }
    item.SetShown(true);
}

// Missing content counts as zero frames, so the loops over the panel then do nothing.
int32_t GameScene::GetFrameCount() const {
    engine::Object* content = layout_.scrContent.Get();
    return content != nullptr ? static_cast<int32_t>(content->Children().size()) : 0;
}

// Goes through every frame and button, because no record is kept of which length was highlighted
// last.
void GameScene::ClearFrameHighlights() {
    for (int32_t i = 0; i < GetFrameCount(); ++i) {
        FrameSetup* frame = FrameAt(i);
        if (frame == nullptr) {
            continue;
        }
        frame->ShowHighlight(false);
        for (BtnInside* btn : frame->btnLst) {
            if (btn != nullptr) {
                btn->SetColorToNormal();
            }
        }
    }
}

// Only turns highlights on; those of another length stay until ClearFrameHighlights runs, as
// ScrollToFrame does first.
void GameScene::HighlightFramesOfLength(int32_t length) {
    // The frames of a length stand side by side: one ring goes around them, drawn by the last
    // (over the cards before it), from the first one's left edge.
    FrameSetup* groupFirst = nullptr;
    for (int32_t i = 0; i < GetFrameCount(); ++i) {
        FrameSetup* frame = FrameAt(i);
        if (frame == nullptr || frame->GetLength() != length) {
            // A frame of another length ends the run, so a later run measures its ring from its
            // own first frame.
            groupFirst = nullptr;
            continue;
        }
        groupFirst = groupFirst != nullptr ? groupFirst : frame;
        const FrameSetup* next = FrameAt(i + 1);
        // After the final child FrameAt gives null, which closes the last group too.
        const bool last = next == nullptr || next->GetLength() != length;
        float reach = 0.0f;
        if (last && frame->Owner().Ui() != nullptr && groupFirst->Owner().Ui() != nullptr) {
            // With three equal frames whose left edges are at 10, 110 and 210, the last gets a
            // reach of 200; a frame alone in its group gets 0.
            reach = frame->Owner().Ui()->LocalRect().x - groupFirst->Owner().Ui()->LocalRect().x;
        }
        frame->ShowHighlight(true, last, reach);
        for (BtnInside* btn : frame->btnLst) {
            if (btn != nullptr) {
                btn->SetColorHighLight();
            }
        }
    }
}

// Goes to the first frame of the length. If there is none, both the scroll position and the
// highlights stay as they are.
void GameScene::ScrollToFrameOfLength(int32_t length) {
    for (int32_t i = 0; i < GetFrameCount(); ++i) {
        FrameSetup* frame = FrameAt(i);
        if (frame != nullptr && frame->GetLength() == length) {
            ScrollToFrame(i, length);
            return;
        }
    }
}

// Index 0, or a frame or content without a rectangle, scrolls to the start. The highlights change
// even when there is no scroll view to move.
void GameScene::ScrollToFrame(int32_t frameIndex, int32_t length) {
    float v = 0.0f;
    if (frameIndex >= 1) {
        FrameSetup* frame = FrameAt(frameIndex);
        engine::Object* content = layout_.scrContent.Get();
        engine::UiRect* frameRect = frame != nullptr ? frame->Owner().Ui() : nullptr;
        engine::UiRect* contentRect = content != nullptr ? content->Ui() : nullptr;
        if (frameRect != nullptr && contentRect != nullptr) {
            // Frames hang from the content's left edge by their centres: this is the frame's
            // left edge as a fraction of the content's width.
            const float x = frameRect->Offset().x;
            const float w = frameRect->Size().x;
            const float contentWidth = contentRect->Size().x;
            // A centre at 300 with width 200 in content 1000 wide gives (300 - 100) / 1000 = 0.2.
            // The width check avoids dividing by zero.
            v = contentWidth > 0.0f ? (x - w * 0.5f) / contentWidth : 0.0f;
        }
    }
    if (engine::Object* view = layout_.scrView.Get()) {
        if (auto* scroll = view->Get<engine::ScrollView>()) {
            scroll->SetScrollbarValue(v);
        }
    }
    // Clearing has to come first, or it would wipe the highlight just set.
    ClearFrameHighlights();
    HighlightFramesOfLength(length);
}

// Marks one button per call, the first in panel order with this text that is not yet marked. A
// sequence listed twice therefore needs two calls, and a text that is not found changes nothing.
void GameScene::MarkSequenceUsed(const std::string& text) {
    for (int32_t i = 0; i < GetFrameCount(); ++i) {
        FrameSetup* frame = FrameAt(i);
        // A frame holds sequences of a single length, so frames of other lengths are passed over
        // without comparing their buttons.
        if (frame == nullptr || static_cast<size_t>(frame->GetLength()) != text.size()) {
            continue;
        }
        for (BtnInside* btn : frame->btnLst) {
            if (btn != nullptr && !btn->GetDetectedState() && btn->GetTxtStr() == text) {
                btn->SetDetectedState(true);
                btn->DashToggle(true);
                return;
            }
        }
    }
}

// Frees one marked button per call. Where two with the same text are marked, the earlier in the
// panel is freed first, whichever was marked last.
void GameScene::UnmarkSequenceUsed(const std::string& text) {
    for (int32_t i = 0; i < GetFrameCount(); ++i) {
        FrameSetup* frame = FrameAt(i);
        if (frame == nullptr || static_cast<size_t>(frame->GetLength()) != text.size()) {
            continue;
        }
        for (BtnInside* btn : frame->btnLst) {
            if (btn != nullptr && btn->GetDetectedState() && btn->GetTxtStr() == text) {
                btn->SetDetectedState(false);
                btn->DashToggle(false);
                return;
            }
        }
    }
}

}  // namespace slotwise
