// The parts of the game screen's HUD made after the top bar: the coin chip and the first
// level's guide.
#include "ui/GameHudLayout.h"

#include <algorithm>

#include "engine/Engine.h"
#include "ui/CoinChip.h"
#include "ui/FirstLevelGuide.h"
#include "ui/GameFace.h"
#include "ui/UiKit.h"

namespace slotwise {

namespace {

using engine::Image;
using engine::Label;
using engine::Object;
using engine::TextAlign;
using engine::Vec2;

// The coin chip: room for a coin and six digits.
constexpr Vec2 COIN_CHIP_SIZE{190.0f, 60.0f};

// The first level's guide: its bubble of words and SKIP, as wide as the screen leaves it up to
// the widest, with this much room at either side of it.
constexpr Vec2 GUIDE_BUBBLE{600.0f, 66.0f};
constexpr float GUIDE_BUBBLE_WIDEST = 700.0f;
constexpr float GUIDE_SIDE_ROOM = 20.0f;
constexpr float GUIDE_TEXT_LEFT = 30.0f;
constexpr float GUIDE_SKIP_ROOM = 140.0f;  // SKIP and the room around it

}  // namespace

// The coin chip, in the top bar beside settings; the gain that rises into it is drawn over the
// answer panel, so it comes after everything else of the HUD.
void BuildCoinChip(engine::Engine& e, Object& mainCanvas, GameFace& face) {
    Object* top = nullptr;
    for (Object* child : mainCanvas.Children()) {
        top = child->Name() == "hudTop" ? child : top;
    }
    if (top == nullptr) {
        return;
    }
    Object& holder = AddBox(e, *top, "coinHolder", Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f},
                            Vec2{0.0f, 0.0f}, Vec2{0.0f, 0.0f});
    holder.Ui()->SetAnchors(Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f});
    auto& coins = holder.Add<CoinChip>();
    const float right = 16.0f + TOP_ICON_DIAMETER + 14.0f;
    Object& chip = AddBox(e, holder, "coinChip", Vec2{1.0f, 0.5f}, Vec2{0.5f, 0.5f},
                          Vec2{-right - COIN_CHIP_SIZE.x * 0.5f, 0.0f}, COIN_CHIP_SIZE);
    SliceArt(chip.Add<Image>(Rgba{8, 16, 38, 150},
                             LoadArt(e, "images/button_wide.png", ui_colors::DIALOG, 480, 120)),
             "images/button_wide.png", COIN_CHIP_SIZE.y);
    chip.Ui()->SetBlocksPointer(false);
    Object& coin = AddBox(e, chip, "imgCoinChip", Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.5f},
                          Vec2{8.0f, 0.0f}, Vec2{46.0f, 46.0f});
    coin.Add<Image>(ui_colors::TEXT, LoadArt(e, "images/coin.png", ui_colors::FILL, 96, 96));
    coin.Ui()->SetBlocksPointer(false);
    Object& total = AddBox(e, chip, "txtCoins", Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.5f},
                           Vec2{60.0f, 0.0f}, Vec2{COIN_CHIP_SIZE.x - 68.0f, 44.0f});
    coins.txtCoins = &total.Add<Label>("", 32.0f, ui_colors::TEXT, TextAlign::Left);
    coins.txtCoins->SetFont(HeadingFontPath(e));
    Object& gain = AddBox(e, holder, "txtCoinGain", Vec2{1.0f, 0.5f}, Vec2{0.5f, 0.5f},
                          Vec2{-right - COIN_CHIP_SIZE.x * 0.5f, -COIN_CHIP_SIZE.y * 0.5f - 22.0f},
                          Vec2{COIN_CHIP_SIZE.x, 48.0f});
    coins.txtGain = &gain.Add<Label>("", 38.0f, ui_colors::FILL, TextAlign::Centre);
    coins.txtGain->SetFont(HeadingFontPath(e));
    coins.gainRise = 56.0f;
    gain.SetShown(false);
    coins.chip = &chip;
    face.coinChip = &coins;
}

// The first level's guide: a ring around what to tap and a bubble of words with SKIP; nothing
// of it but SKIP takes presses.
void BuildGuide(engine::Engine& e, Object& mainCanvas, GameFace& face) {
    Object& root = e.CreateUiObject("guide", mainCanvas);
    root.Ui()->SetAnchors(Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f});
    root.Ui()->SetSize(Vec2{0.0f, 0.0f});
    auto& guide = root.Add<FirstLevelGuide>();
    guide.root = &root;
    Object& ring = e.CreateUiObject("imgGuideRing", root);
    ring.Ui()->Place(Vec2{0.0f, 0.0f}, Vec2{0.5f, 0.5f}, Vec2{0.0f, 0.0f}, Vec2{100.0f, 100.0f});
    Image& ringImage = ring.Add<Image>(
        Rgba{255, 255, 255, 255}, LoadArt(e, "images/focus_ring.png", ui_colors::FILL, 96, 96));
    ringImage.SetSlices(engine::Insets{32, 32, 32, 32}, 1.6f);
    ring.Ui()->SetBlocksPointer(false);
    guide.ring = &ring;
    const float k = FitScale(e);
    const float canvasW = e.UiScale() > 0.0f ? static_cast<float>(e.ScreenWidth()) / e.UiScale()
                                             : engine::UI_REFERENCE_WIDTH;
    const Vec2 size{
        std::clamp((canvasW - 2.0f * GUIDE_SIDE_ROOM) / k, GUIDE_BUBBLE.x, GUIDE_BUBBLE_WIDEST),
        GUIDE_BUBBLE.y};
    Object& bubble = e.CreateUiObject("guideBubble", root);
    bubble.Ui()->Place(Vec2{0.0f, 0.0f}, Vec2{0.5f, 0.5f}, Vec2{0.0f, 0.0f}, size);
    bubble.SetScale(k);
    SliceArt(bubble.Add<Image>(ui_colors::DIALOG,
                               LoadArt(e, "images/button_wide.png", ui_colors::DIALOG, 480, 120)),
             "images/button_wide.png", GUIDE_BUBBLE.y);
    bubble.Ui()->SetBlocksPointer(false);
    Object& words = AddBox(e, bubble, "txtGuide", Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.5f},
                           Vec2{GUIDE_TEXT_LEFT, 0.0f},
                           Vec2{size.x - GUIDE_TEXT_LEFT - GUIDE_SKIP_ROOM, 50.0f});
    guide.txtGuide = &words.Add<Label>("", 28.0f, ui_colors::DIALOG_TEXT, TextAlign::Left);
    guide.txtGuide->SetFont(HeadingFontPath(e));
    guide.btnSkip =
        &AddTextButton(e, bubble, "btnGuideSkip", "SKIP", Vec2{1.0f, 0.5f}, Vec2{-68.0f, 0.0f},
                       Vec2{116.0f, 52.0f}, ButtonStyle::Secondary, 26.0f);
    guide.bubble = &bubble;
    guide.face = mainCanvas.RefTo(face);
    root.SetShown(false);
    face.guide = &guide;
}

}  // namespace slotwise
