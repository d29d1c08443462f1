/*
 * Shows a short text on one layer, which ShowNotice makes on first use and later finds by name.
 * Each call sets the text, takes the next number from NoticeClock and starts a timer that carries
 * that number. The dump section only reads the layer and never makes it.
 */
#include "ui/Notice.h"

#include "progress/GameNames.h"
#include "ui/UiKit.h"

namespace slotwise {

namespace {

using engine::Label;
using engine::Object;
using engine::TextAlign;
using engine::Vec2;

constexpr const char* NOTICE_LAYER = "noticeLayer";
constexpr const char* NOTICE_ART = "images/button_wide.png";
constexpr Vec2 PILL_SIZE{660.0f, 120.0f};

// Counts the notices shown, so that only the latest one's timer hides the layer.
struct NoticeClock : engine::Component {
    int shown = 0;
};

Object& MakeLayer(engine::Engine& e) {
    Object& layer = e.CreateLayer(NOTICE_LAYER, layers::NOTICE);
    Object& root = AddFitRoot(e, layer, "noticeFit");
    Object& pill = AddBox(e, root, "noticePill", Vec2{0.5f, 1.0f}, Vec2{0.5f, 1.0f},
                          Vec2{0.0f, -150.0f}, PILL_SIZE);
    engine::Image& face = pill.Add<engine::Image>(
        ui_colors::SECONDARY, LoadArt(e, NOTICE_ART, ui_colors::SECONDARY, 240, 84));
    SliceArt(face, NOTICE_ART, PILL_SIZE.y);
    pill.Ui()->SetBlocksPointer(false);
    Label& label =
        AddBoxLabel(e, pill, "txtNotice", "", Vec2{0.5f, 0.5f}, Vec2{0.0f, 0.0f},
                    Vec2{PILL_SIZE.x - 60.0f, PILL_SIZE.y - 24.0f}, 28.0f, ui_colors::TEXT);
    label.Owner().Ui()->SetBlocksPointer(false);
    layer.Add<NoticeClock>();
    // Keeps the layer and its count through screen loads, so numbering goes on across screens.
    layer.MarkLongLived();
    layer.SetShown(false);
    return layer;
}

}  // namespace

void ShowNotice(engine::Engine& e, const std::string& text) {
    Object* layer = e.FindObject(NOTICE_LAYER);
    if (layer == nullptr) {
        layer = &MakeLayer(e);
    }
    if (Label* label = layer->FindInTree<Label>()) {
        label->SetText(text);
    }
    auto* clock = layer->Get<NoticeClock>();
    const int mine = clock != nullptr ? ++clock->shown : 0;
    layer->SetShown(true);
    // The timer holds a reference instead of a pointer, so a layer destroyed meanwhile comes back
    // as null and is skipped.
    const engine::ObjectRef ref = layer->Ref();
    // Notices at 0 s and 3 s get numbers 1 and 2: the timer at 4 s finds 2 and leaves the layer
    // up, and the one at 7 s hides it.
    layer->After(NOTICE_SECONDS, [ref, mine] {
        Object* shownLayer = ref.Get();
        const auto* now = shownLayer != nullptr ? shownLayer->Get<NoticeClock>() : nullptr;
        if (now != nullptr && now->shown == mine) {
            shownLayer->SetShown(false);
        }
    });
}

void AddNoticeDumpSection(engine::Engine& e) {
    e.AddDumpSection("notice", [&e] {
        // Looked up at each dump, as the layer may not exist yet when the section is added.
        const Object* layer = e.FindObject(NOTICE_LAYER);
        const Label* label = layer != nullptr ? layer->FindInTree<Label>() : nullptr;
        return nlohmann::json{{"shown", layer != nullptr && layer->IsShownInTree()},
                              {"text", label != nullptr ? label->Text() : std::string()}};
    });
}

}  // namespace slotwise
