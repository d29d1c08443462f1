// The game screen carried over a relayout: what KeepForRelayout takes from the screen as it
// stands, and how the next build of the screen, at the new size, puts it back.
#include "screen/GameRelayout.h"

#include "engine/Engine.h"
#include "screen/BtnInside.h"
#include "screen/FrameSetup.h"

namespace slotwise {

std::unique_ptr<GameScene::Carried>& GameScene::CarriedState() {
    static std::unique_ptr<Carried> carried;
    return carried;
}

std::function<void()> GameScene::KeepForRelayout() {
    // A level that could not be built is simply built again (and fails the same way).
    if (Inst.Get() != this || !levelError_.empty() || puzzle.slots.empty()) {
        return {};
    }
    auto c = std::make_unique<Carried>();
    c->pack = shownPack_;
    c->level = shownLevel_;
    c->slots = puzzle.slots;
    c->sequenceGroups = puzzle.sequenceGroups;
    c->revealGrid = puzzle.revealGrid;
    c->selectedSlot = puzzle.selectedSlot;
    c->currLength = puzzle.currLength;
    c->fitCount = puzzle.fitCount;
    c->gateHolds = gate_.Holders();
    c->cellTexts = Grid<std::string>(cellObjects.Rows(), cellObjects.Cols());
    c->cellColors = Grid<Rgba>(cellObjects.Rows(), cellObjects.Cols());
    for (int32_t r = 0; r < cellObjects.Rows(); ++r) {
        for (int32_t col = 0; col < cellObjects.Cols(); ++col) {
            engine::Object* view = CellView(r, col);
            if (const auto* label =
                    view != nullptr ? view->FindInTree<engine::WorldLabel>() : nullptr) {
                c->cellTexts.At(r, col) = label->Text();
                c->cellColors.At(r, col) = label->Color();
            }
        }
    }
    for (FrameSetup* frame : Frames()) {
        std::vector<std::pair<bool, bool>> states;
        for (BtnInside* btn : frame->btnLst) {
            states.emplace_back(btn != nullptr && btn->GetDetectedState(),
                                btn != nullptr && btn->DashShown());
        }
        c->buttons.push_back(std::move(states));
    }
    if (engine::Object* view = layout_.scrView.Get()) {
        if (auto* scroll = view->Get<engine::ScrollView>()) {
            c->scrollbar = scroll->ScrollbarValue();
        }
    }
    c->bannerShown = BannerShown();
    c->bannerAllowed = bannerAllowed;
    if (const GameHud* face = Hud()) {
        c->dialogs = face->OpenDialogs();
    }
    CarriedState() = std::move(c);
    // Dropped if the next build never takes it.
    return [] { CarriedState().reset(); };
}

void GameScene::BuildCarriedCatalogue(const Carried& carried) {
    puzzle.slots = carried.slots;
    puzzle.sequenceGroups = carried.sequenceGroups;
    puzzle.fitCount = carried.fitCount;
    ShowFitCount(puzzle.FitCountText());
    puzzle.CreateFrames();
}

void GameScene::PutAwayOwnBanner(const Carried& carried) {
    // A banner this level showed under its own rule is put away, and the rule is applied again at
    // the new size, so that the screen, bar and banner stand as on a level opened at that size.
    // One that an earlier level left up stays up.
    if (carried.bannerAllowed && carried.bannerShown) {
        HideBanner();
    }
}

void GameScene::RestoreCarried(const Carried& carried) {
    if (carried.revealGrid.Rows() == puzzle.revealGrid.Rows() &&
        carried.revealGrid.Cols() == puzzle.revealGrid.Cols()) {
        puzzle.revealGrid = carried.revealGrid;
    }
    puzzle.currLength = carried.currLength;
    gate_.Restore(carried.gateHolds);
    SyncGate();
    for (int32_t r = 0; r < carried.cellTexts.Rows(); ++r) {
        for (int32_t c = 0; c < carried.cellTexts.Cols(); ++c) {
            if (CellView(r, c) != nullptr) {
                SetCellText(r, c, carried.cellTexts.At(r, c));
                SetCellTextColor(r, c, carried.cellColors.At(r, c));
            }
        }
    }
    const std::vector<FrameSetup*> frames = Frames();
    for (size_t i = 0; i < frames.size() && i < carried.buttons.size(); ++i) {
        const std::vector<BtnInside*>& buttons = frames[i]->btnLst;
        for (size_t k = 0; k < buttons.size() && k < carried.buttons[i].size(); ++k) {
            if (buttons[k] != nullptr) {
                buttons[k]->SetDetectedState(carried.buttons[i][k].first);
                buttons[k]->DashToggle(carried.buttons[i][k].second);
            }
        }
    }
    const int32_t selected = carried.selectedSlot;
    if (selected >= 0 && static_cast<size_t>(selected) < puzzle.slots.size()) {
        puzzle.selectedSlot = selected;
        SetSlotSprite(selected, CellLook::Selected);
        HighlightFramesOfLength(
            static_cast<int32_t>(puzzle.slots[static_cast<size_t>(selected)].cells.size()));
    }
    engine::Engine& e = GetEngine();
    if (engine::Object* view = layout_.scrView.Get()) {
        if (auto* scroll = view->Get<engine::ScrollView>()) {
            e.UpdateLayout();
            scroll->SetScrollbarValue(carried.scrollbar);
        }
    }
    // Hidden on purpose (by the settings button, its dialogs still open or this level's own
    // rule at the old size allowing it) stays hidden; hidden only because the old size left no
    // room, it is up again where the new size has the room, as on a level opened at that size.
    const bool dialogOpen = carried.dialogs.alert.shown || carried.dialogs.alert2.shown ||
                            carried.dialogs.success.shown || carried.dialogs.settings.shown;
    if (!carried.bannerShown && (carried.bannerAllowed || dialogOpen)) {
        HideBanner();
    }
    if (GameHud* face = Hud()) {
        face->ReopenDialogs(carried.dialogs);
    }
}

}  // namespace slotwise
