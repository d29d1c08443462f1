/*
 * Builds the pack list and runs it. BuildLevelSceneLayout makes the heading, the back button and a
 * card for each entry of Common::maxLevels, and keeps raw pointers to the widgets in PackInfo and
 * LevelScene. OnStart then writes stored progress into the cards and attaches the taps, so the
 * layout must have filled myBtnLst and btnBack before it runs. Taps end in PackClick or
 * BtnBackClick, which hand the next screen's name to LoadScreenAfter.
 */
#include "ui/LevelScene.h"

#include <algorithm>
#include <array>

#include "progress/Common.h"
#include "progress/GameNames.h"
#include "screen/BoardLayout.h"
#include "ui/ButtonSquash.h"
#include "ui/GameSceneLayout.h"
#include "ui/RestMotion.h"
#include "ui/RunControllers.h"
#include "ui/ScreenFade.h"
#include "ui/UiKit.h"

namespace slotwise {

using engine::Image;
using engine::Label;
using engine::Object;
using engine::TextAlign;
using engine::Vec2;

// ---- PackInfo ---------------------------------------------------------------------------------

namespace {

// A pack's progress, and the smaller "COMPLETED" that keeps clear of the pack's name.
constexpr float PROGRESS_TEXT_SIZE = 34.0f;
constexpr float COMPLETED_TEXT_SIZE = 28.0f;

}  // namespace

void PackInfo::SetTxtPack(const std::string& text) {
    if (txtPack != nullptr) {
        txtPack->SetText(text);
    }
}

void PackInfo::SetTxtLevel(const std::string& text) {
    if (txtLevel != nullptr) {
        txtLevel->SetText(text);
    }
}

void PackInfo::SetColorToWhite() {
    for (Label* label : {txtPack, txtLevel}) {
        if (label != nullptr) {
            label->SetColor(Common::whiteColor);
        }
    }
}

// PackClick pairs this with Look::Chosen, whose card colour differs; SetLook itself leaves the
// colours of these two labels alone.
void PackInfo::SetColorToBlack() {
    for (Label* label : {txtPack, txtLevel}) {
        if (label != nullptr) {
            label->SetColor(Common::blackColor);
        }
    }
}

// Scales the fill against the track's present width, so the track must have its size before this
// is called. A max of 0 or less counts as no progress, which also avoids dividing by zero.
void PackInfo::SetProgress(int32_t done, int32_t max) {
    if (progressTrack == nullptr || progressFill == nullptr || progressTrack->Ui() == nullptr) {
        return;
    }
    // A hand-edited value outside 0..max draws an empty or a full bar.
    const float fraction =
        max > 0 ? std::clamp(static_cast<float>(done) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
    const Vec2 track = progressTrack->Ui()->SizeDelta();
    // On a 500-unit track, 5 of 20 levels give a fill 125 units wide.
    progressFill->Ui()->SetSize(Vec2{track.x * fraction, track.y});
    progressFill->SetShown(fraction > 0.0f);
}

// Sets the parts anew for whichever look is given, so looks may follow one another in any order.
// The check and the pack's number share the badge, and exactly one of them is shown.
void PackInfo::SetLook(Look look) {
    if (imgCard != nullptr) {
        imgCard->SetColor(look == Look::Chosen      ? ui_colors::CARD_CHOSEN
                          : look == Look::Completed ? ui_colors::CARD_DONE
                                                    : ui_colors::CARD);
    }
    if (txtCaption != nullptr) {
        txtCaption->SetColor(look == Look::Chosen ? ui_colors::DIALOG_TEXT : ui_colors::TEXT_SOFT);
    }
    if (imgDone != nullptr) {
        imgDone->SetShown(look == Look::Completed);
    }
    if (txtLevel != nullptr) {
        txtLevel->SetSize(look == Look::Completed ? COMPLETED_TEXT_SIZE : PROGRESS_TEXT_SIZE);
    }
    if (txtBadge != nullptr) {
        txtBadge->SetShown(look != Look::Completed);
    }
}

// ---- LevelScene -------------------------------------------------------------------------------

std::string PackProgressText(bool completed, int32_t done, int32_t max) {
    // Completion wins over the numbers: 5 of 20 reads "5/20", but a completed pack reads
    // "COMPLETED" whatever its count.
    if (completed) {
        return "COMPLETED";
    }
    return std::to_string(done) + "/" + std::to_string(max);
}

void LevelScene::OnCreate() {
    SetUpCamera(GetEngine());
}

void LevelScene::OnStart() {
    // A second start would add a second listener to the same buttons, and one tap would then act
    // twice.
    if (wired_) {
        return;
    }
    wired_ = true;
    ReadGameSceneArtAhead(GetEngine());
    if (btnBack != nullptr) {
        btnBack->AddClickListener([this] { BtnBackClick(); });
    }
    // Stops at the shorter list, so p is a valid index into both the buttons and the level counts.
    const auto packs = static_cast<int32_t>(std::min(myBtnLst.size(), Common::maxLevels.size()));
    bool invited = false;
    for (int32_t p = 0; p < packs; ++p) {
        engine::Button* button = myBtnLst[static_cast<size_t>(p)];
        if (button == nullptr) {
            continue;
        }
        PackInfo* info = button->Owner().Get<PackInfo>();
        const int32_t max = Common::maxLevels[static_cast<size_t>(p)];
        const bool completed = Common::WasThisPackCompleted(p);
        int32_t doneLevel = Common::GetDoneLevel(p);
        const std::string text = PackProgressText(completed, doneLevel, max);
        if (completed) {
            // The full count fills the bar and makes PackClick refuse the tap, even where the
            // stored count is lower than max.
            doneLevel = max;
        }
        if (info != nullptr) {
            info->SetTxtLevel(text);
            info->SetColorToWhite();
            info->SetProgress(doneLevel, max);
            info->SetLook(completed ? PackInfo::Look::Completed : PackInfo::Look::Rest);
        }
        // The count is captured by value: a tap is judged by the progress read at this start, not
        // by a fresh read. A null info is passed on, and PackClick checks for it.
        button->AddClickListener([this, p, doneLevel, info] { PackClick(p, doneLevel, info); });
        // The first pack still to finish breathes a little, inviting the next tap.
        if (!completed && !invited) {
            invited = true;
            // Swells by 2% of the card's size over 1.8 s, first after 0.6 s.
            button->Owner().Add<RestMotion>(0.02f, 1.8f, 0.6f);
        }
    }
}

void LevelScene::BtnBackClick() {
    Common::ClickSound();
    LoadScreenAfter(Owner(), delays::PACK_LIST_BACK, std::string(scenes::START));
}

void LevelScene::PackClick(int32_t myI, int32_t doneLevel, PackInfo* scrPackInfo) {
    Common::ClickSound();
    // Also catches a pack whose stored count has reached the maximum without being marked
    // completed. The click has sounded by then, but the current pack and the screen stay as they
    // are.
    if (doneLevel >= Common::maxLevels[static_cast<size_t>(myI)]) {
        GetEngine().Log().Info("Completed.");
        return;
    }
    // The pack becomes current at the tap itself, ahead of the delayed load of the game screen.
    Common::SetCurrPack(myI);
    if (scrPackInfo != nullptr) {
        scrPackInfo->SetColorToBlack();
        scrPackInfo->SetLook(PackInfo::Look::Chosen);
    }
    LoadScreenAfter(Owner(), delays::PACK_CHOSEN, std::string(scenes::GAME));
}

// ---- Layout -----------------------------------------------------------------------------------

namespace {

// What the player reads under each pack's name: the packs grow harder in this order.
constexpr std::array<const char*, 7> PACK_CAPTIONS = {"BEGINNER", "EASY",   "MEDIUM", "TRICKY",
                                                      "HARD",     "EXPERT", "MASTER"};

// A card's width on a phone; a wider screen (a tablet) widens the cards up to CARD_WIDTH_MAX,
// keeping CARD_SIDE units either side.
constexpr float CARD_WIDTH = 660.0f;
constexpr float CARD_WIDTH_MAX = 900.0f;
constexpr float CARD_SIDE = 45.0f;
// Card p waits 0.04 * p seconds. The seventh (p = 6) starts at 0.24 s and stands still at 0.50 s,
// before the 0.6 s delay of the RestMotion that OnStart may add to it.
constexpr float CARD_ARRIVE_STAGGER = 0.04f;
constexpr float CARD_ARRIVE_SECONDS = 0.26f;
constexpr float CARD_HEIGHT = 128.0f;
constexpr float CARD_GAP = 16.0f;
constexpr float LIST_TOP = 190.0f;  // below the screen's top edge, on a 1334-unit screen
constexpr float HEADING_TOP = 65.0f;
// The pack's name, and right of it the progress, apart by at least 16 units.
constexpr float NAME_WIDTH = 240.0f;
// With these values the gap between heading and list on the reference screen is 190 - 65 - 70 = 55
// units.
constexpr float HEADING_HEIGHT = 70.0f;

// Makes the card of pack p and hands its parts to PackInfo. The progress label is empty and the
// bar has no width until OnStart fills them in.
Object& MakePackEntry(engine::Engine& e, Object& root, LevelScene& scene, int32_t p, float top,
                      float gap, float width) {
    // Offsets run down from the top edge, hence the minus sign. With top 190 and gap 16, the third
    // card (p = 2) lies at -(190 + 2 * 144) = -478.
    const float y = -(top + static_cast<float>(p) * (CARD_HEIGHT + gap));
    Object& card = AddBox(e, root, "btnPack" + std::to_string(p), Vec2{0.5f, 1.0f},
                          Vec2{0.5f, 1.0f}, Vec2{0.0f, y}, Vec2{width, CARD_HEIGHT});
    Image& image =
        card.Add<Image>(ui_colors::CARD, LoadArt(e, "images/card.png", ui_colors::CARD, 660, 128));
    SliceArt(image, "images/card.png");
    engine::Button& button = card.Add<engine::Button>();
    card.Add<ButtonSquash>();
    // The cards arrive one after another as the list opens.
    card.Add<ArriveMotion>(CARD_ARRIVE_STAGGER * static_cast<float>(p), CARD_ARRIVE_SECONDS);
    auto& info = card.Add<PackInfo>();
    info.imgCard = &image;

    Object& badge = AddBox(e, card, "imgBadge", Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.5f},
                           Vec2{22.0f, 0.0f}, Vec2{88.0f, 88.0f});
    badge.Add<Image>(ui_colors::PRIMARY,
                     LoadArt(e, "images/round_button.png", ui_colors::PRIMARY, 160, 160));
    // The badge lies over the card, so it must let presses through to the card's button.
    badge.Ui()->SetBlocksPointer(false);
    Label& badgeText = AddLabel(e, badge, "txtBadge", std::to_string(p + 1), 46.0f, ui_colors::TEXT,
                                TextAlign::Centre);
    badgeText.SetFont(HeadingFontPath(e));
    // Keeps the label's object rather than the label, since SetLook shows and hides it.
    info.txtBadge = &badgeText.Owner();
    Object& done = AddBox(e, badge, "imgDone", Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{0.0f, 2.0f},
                          Vec2{56.0f, 56.0f});
    done.Add<Image>(ui_colors::TEXT, LoadArt(e, "images/icon_check.png", ui_colors::TEXT, 96, 96));
    done.Ui()->SetBlocksPointer(false);
    // Stays hidden until SetLook is given Look::Completed.
    done.SetShown(false);
    info.imgDone = &done;

    // The badge ends at 22 + 88 = 110 units, which leaves 24 units before the text.
    const float textLeft = 134.0f;
    Object& name = AddBox(e, card, "txtPack", Vec2{0.0f, 1.0f}, Vec2{0.0f, 1.0f},
                          Vec2{textLeft, -12.0f}, Vec2{NAME_WIDTH, 50.0f});
    info.txtPack = &name.Add<Label>("PACK " + std::to_string(p + 1), 40.0f, Common::whiteColor,
                                    TextAlign::Left);
    info.txtPack->SetFont(HeadingFontPath(e));
    Object& caption = AddBox(e, card, "txtPackCaption", Vec2{0.0f, 1.0f}, Vec2{0.0f, 1.0f},
                             Vec2{textLeft, -58.0f}, Vec2{300.0f, 32.0f});
    // The captions start over when there are more packs than captions: p = 7 would read "BEGINNER"
    // again.
    info.txtCaption =
        &caption.Add<Label>(PACK_CAPTIONS[static_cast<size_t>(p) % PACK_CAPTIONS.size()], 24.0f,
                            ui_colors::TEXT_SOFT, TextAlign::Left);
    info.txtCaption->SetFont(FontPath(e));
    // Takes what the name leaves free. On a 660-unit card that is 660 - 134 - 240 - 16 - 26 = 244
    // units, and a wider card gives the difference to this label.
    Object& level =
        AddBox(e, card, "txtLevel", Vec2{1.0f, 1.0f}, Vec2{1.0f, 1.0f}, Vec2{-26.0f, -18.0f},
               Vec2{width - textLeft - NAME_WIDTH - 16.0f - 26.0f, 50.0f});
    info.txtLevel = &level.Add<Label>("", PROGRESS_TEXT_SIZE, Common::whiteColor, TextAlign::Right);
    info.txtLevel->SetFont(FontPath(e));

    // This width is the full bar that SetProgress measures against: 500 units on a 660-unit card.
    const Vec2 trackSize{width - textLeft - 26.0f, 12.0f};
    Object& track = AddBox(e, card, "imgTrack", Vec2{0.0f, 0.0f}, Vec2{0.0f, 0.0f},
                           Vec2{textLeft, 22.0f}, trackSize);
    SliceArt(
        track.Add<Image>(ui_colors::TRACK, LoadArt(e, "images/bar.png", ui_colors::TEXT, 200, 12)),
        "images/bar.png", trackSize.y);
    track.Ui()->SetBlocksPointer(false);
    // Anchored at the track's left end, so the bar grows to the right as SetProgress widens it.
    Object& fill = AddBox(e, track, "imgFill", Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.0f},
                          Vec2{0.0f, trackSize.y});
    SliceArt(
        fill.Add<Image>(ui_colors::FILL, LoadArt(e, "images/bar.png", ui_colors::TEXT, 200, 12)),
        "images/bar.png", trackSize.y);
    fill.Ui()->SetBlocksPointer(false);
    info.progressTrack = &track;
    info.progressFill = &fill;

    // OnStart takes the position in this list as the pack's number, so cards must be made in
    // rising order of p with none left out.
    scene.myBtnLst.push_back(&button);
    return card;
}

}  // namespace

void BuildLevelSceneLayout(engine::Engine& e) {
    AddLongLivedControllers(e);
    AddBackground(e);

    Object& canvas = e.CreateLayer("levelCanvas", layers::SCREEN);
    Object& root = AddFitRoot(e, canvas, "levelFit");
    // On the reference screen the heading's top is HEADING_TOP units below the screen's edge and
    // the list leaves the room below it for the banner. A taller screen spreads the cards a little
    // and centres the heading and the list as one block, clear of a banner at the foot.
    const float height = root.Ui()->SizeDelta().y;
    // Zero on the reference height or a shorter screen, where the spacing below falls back to its
    // base values.
    const float extra = std::max(0.0f, height - engine::UI_REFERENCE_HEIGHT);
    // With 200 extra units the card gap is 16 + 10 = 26 and the heading gap 55 + 20 = 75. The caps
    // hold them at 32 and 85 on very tall screens.
    const float cardGap = CARD_GAP + std::min(extra / 20.0f, CARD_GAP);
    const float headingGap =
        LIST_TOP - HEADING_TOP - HEADING_HEIGHT + std::min(extra / 10.0f, 30.0f);
    // The last card has no gap after it, so one is taken off. Seven cards on the reference screen
    // take 70 + 55 + 7 * 144 - 16 = 1117 units.
    const float block = HEADING_HEIGHT + headingGap +
                        static_cast<float>(Common::maxLevels.size()) * (CARD_HEIGHT + cardGap) -
                        cardGap;
    // A 750-unit root gives the minimum of 660, a 900-unit root gives 810, and from 990 units on
    // the width stays at 900.
    const float cardWidth =
        std::clamp(root.Ui()->SizeDelta().x - 2.0f * CARD_SIDE, CARD_WIDTH, CARD_WIDTH_MAX);
    // Screen pixels per layout unit. The banner's height comes in pixels and must be divided by
    // this before it is compared with the block; a scale of zero counts as no banner.
    const float unit = e.UiScale() * FitScale(e);
    const float banner =
        unit > 0.0f ? BannerHeightPixels(static_cast<float>(e.ScreenHeight()), e.ScreenDpi()) / unit
                    : 0.0f;
    // In the middle of the screen, unless a banner at the foot would then cover the last card:
    // then as low as it stays clear of the banner.
    constexpr float BANNER_CLEARANCE = 24.0f;
    // With height 1534 and block 1197 the middle is 168.5. A 100-unit banner allows up to 213, so
    // the middle stands; a 160-unit banner allows only 153, so the block moves up to that.
    // HEADING_TOP is applied last and wins even if the banner then overlaps the list.
    const float top =
        extra > 0.0f ? std::max(HEADING_TOP, std::min((height - block) * 0.5f,
                                                      height - banner - BANNER_CLEARANCE - block))
                     : HEADING_TOP;
    AddBoxLabel(e, root, "txtHeader", "CHOOSE A PACK", Vec2{0.5f, 1.0f},
                Vec2{0.0f, -top - HEADING_HEIGHT * 0.5f}, Vec2{700.0f, HEADING_HEIGHT}, 54.0f,
                ui_colors::TEXT)
        .SetFont(HeadingFontPath(e));
    auto& scene = canvas.Add<LevelScene>();
    // The way back to the title, level with the heading, where the game screen has its own.
    scene.btnBack =
        &AddTopBarButton(e, root, "btnBack", "images/icon_back.png", Vec2{0.0f, 1.0f},
                         Vec2{16.0f + TOP_ICON_DIAMETER * 0.5f, -top - HEADING_HEIGHT * 0.5f});
    // The mark by which the back operation finds this button; without it, Escape or a back gesture
    // would not press it.
    scene.btnBack->SetBackAction(true);
    for (int32_t p = 0; p < static_cast<int32_t>(Common::maxLevels.size()); ++p) {
        MakePackEntry(e, root, scene, p, top + HEADING_HEIGHT + headingGap, cardGap, cardWidth);
    }
}

}  // namespace slotwise
