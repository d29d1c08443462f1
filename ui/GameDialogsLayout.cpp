// The game screen's dialogs, each built the first time it is asked for: the message, the
// two-button dialog, the level-complete dialog and the settings panel.
#include "ui/GameDialogsLayout.h"

#include <string>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include "progress/Common.h"
#include "progress/GameNames.h"
#include "screen/BoardArt.h"
#include "screen/BoardLayout.h"
#include "screen/BtnInside.h"
#include "screen/FrameSetup.h"
#include "screen/GameScene.h"
#include "screen/KeyboardPlay.h"
#include "screen/PanelEdgeFades.h"
#include "screen/TouchOnCell.h"
#include "ui/Alert.h"
#include "ui/Alert2.h"
#include "ui/CoinChip.h"
#include "ui/FirstLevelGuide.h"
#include "ui/GameFace.h"
#include "ui/GameSceneLayout.h"
#include "ui/RunControllers.h"
#include "ui/Settings.h"
#include "ui/Success.h"
#include "ui/TxtFloatUp.h"
#include "ui/UiKit.h"

namespace slotwise {

namespace {

using engine::Button;
using engine::Image;
using engine::Label;
using engine::Object;
using engine::Rect;
using engine::TextAlign;
using engine::Vec2;

// Every dialog is as wide as the others. The level-complete dialog is low enough that, centred on
// a screen of the reference height, its top keeps clear of the sequence panel's lower edge.
constexpr float DIALOG_WIDTH = DIALOG_PANEL_WIDTH;
// A switch's track in the settings panel; its knob sits inside it.
constexpr Vec2 SWITCH_TRACK{68.0f, 38.0f};
constexpr float SUCCESS_HEIGHT = 602.0f;
// The level-complete dialog's star and the chip of what the level paid, side by side.
constexpr float STAR = 120.0f;
constexpr float PAID_GAP = 24.0f;
constexpr float PAID_WIDTH = 150.0f;  // until it is fitted to its text
constexpr float PAID_HEIGHT = 64.0f;
constexpr float PAID_TEXT_LEFT = 64.0f;
constexpr float PAID_END = 18.0f;
constexpr float PaidGroupLeft(float paidWidth) {
    return -(STAR + PAID_GAP + paidWidth) * 0.5f;
}
// The two-button dialog fits its text: the title's band at the top, the buttons' at the foot, and
// the text between them. Its height where the text is not
// drawn yet (no renderer).
constexpr float CHOICE_HEIGHT = 540.0f;
constexpr float CHOICE_TITLE_BAND = 72.0f;     // from the top to the title's lower edge
constexpr float CHOICE_BUTTONS_BAND = 124.0f;  // from the buttons' upper edge to the foot
// Above the text more than below: the title's box holds room below its letters.
constexpr float CHOICE_GAP_ABOVE = 64.0f;
constexpr float CHOICE_GAP_BELOW = 36.0f;
constexpr float CHOICE_TEXT_WIDTH = 540.0f;
constexpr float CHOICE_TEXT_MIN = 80.0f;  // the text's band, at the least (two lines)
// Low enough that below the top bar it ends above the board's first row on a 16:9 phone.
constexpr float MESSAGE_HEIGHT = 300.0f;
constexpr float MESSAGE_BELOW_PANEL = 18.0f;
constexpr Rgba MESSAGE_DIM{4, 10, 26, 110};

Label& AddPanelLabel(engine::Engine& e, Object& panel, const std::string& name, Vec2 offset,
                     Vec2 box, float size, Rgba color) {
    Object& object = AddBox(e, panel, name, Vec2{0.5f, 1.0f}, Vec2{0.5f, 1.0f}, offset, box);
    Label& label = object.Add<Label>("", size, color, TextAlign::Centre);
    label.SetFont(FontPath(e));
    return label;
}

}  // namespace

Object& BuildAlert(engine::Engine& e, GameFace& face) {
    Object* panel = nullptr;
    Object& layer =
        AddDialogLayer(e, "alertCanvas", layers::DIALOG, Vec2{DIALOG_WIDTH, MESSAGE_HEIGHT},
                       "images/dialog_message.png", panel);
    // The message says why an answer was refused, and dims the board less, so that the cells
    // where the answer disagrees show below it. Until it opens (and moves clear of the refused
    // answer and those cells) it stands over the answer panel, its foot a little below the
    // panel's; where it is taller than the panel it reaches lower, clear of the top bar.
    const float k = FitScale(e);
    const float foot =
        std::max((PanelCentreFromTop(e) + Common::SCR_VIEW_HEIGHT * 0.5f) / k + MESSAGE_BELOW_PANEL,
                 TOP_BAR_HEIGHT / k + MESSAGE_HEIGHT);
    panel->Ui()->Place(Vec2{0.5f, 1.0f}, Vec2{0.5f, 0.0f}, Vec2{0.0f, -foot},
                       Vec2{DIALOG_WIDTH, MESSAGE_HEIGHT});
    if (Image* dim = layer.Children().front()->Get<Image>()) {
        dim->SetColor(MESSAGE_DIM);
    }
    auto& alert = layer.Add<Alert>();
    alert.scene = face.scene;
    alert.layer = &layer;
    alert.panel = panel;
    alert.txtContent = &AddPanelLabel(e, *panel, "txtAlertContent", Vec2{0.0f, -34.0f},
                                      Vec2{530.0f, 140.0f}, 36.0f, ui_colors::DIALOG_TEXT);
    alert.btnClose = &AddTextButton(e, *panel, "btnClose", "CLOSE", Vec2{0.5f, 0.0f},
                                    Vec2{0.0f, 72.0f}, Vec2{280.0f, 92.0f}, ButtonStyle::Primary);
    alert.btnClose->SetBackAction(true);
    return layer;
}

Object& BuildAlert2(engine::Engine& e, GameFace& face) {
    Object* panel = nullptr;
    Object& layer =
        AddDialogLayer(e, "alertCanvas2", layers::DIALOG, Vec2{DIALOG_WIDTH, CHOICE_HEIGHT},
                       "images/dialog_choice.png", panel);
    auto& alert = layer.Add<Alert2>();
    alert.scene = face.scene;
    alert.panel = panel;
    alert.txtTitle = &AddPanelLabel(e, *panel, "txtAlert2Title", Vec2{0.0f, -40.0f},
                                    Vec2{560.0f, 64.0f}, 46.0f, ui_colors::DIALOG_TITLE);
    alert.txtTitle->SetFont(HeadingFontPath(e));
    alert.txtContent =
        &AddPanelLabel(e, *panel, "txtAlert2Content", Vec2{0.0f, -124.0f},
                       Vec2{CHOICE_TEXT_WIDTH, 240.0f}, 32.0f, ui_colors::DIALOG_TEXT);
    alert.btnClose = &AddTextButton(e, *panel, "btnClose", "CLOSE", Vec2{0.5f, 0.0f},
                                    Vec2{-142.0f, 78.0f}, Vec2{250.0f, 92.0f});
    alert.btnClose->SetBackAction(true);
    alert.btnOk = &AddTextButton(e, *panel, "btnOk", "OK", Vec2{0.5f, 0.0f}, Vec2{142.0f, 78.0f},
                                 Vec2{250.0f, 92.0f}, ButtonStyle::Primary);
    return layer;
}

void FitChoiceDialog(engine::Engine& e, Alert2& alert) {
    if (alert.panel == nullptr || alert.panel->Ui() == nullptr || alert.txtContent == nullptr ||
        alert.txtContent->Owner().Ui() == nullptr || e.UiScale() <= 0.0f) {
        return;
    }
    // The text as it will be drawn, wrapped at its width, made now.
    e.GetRenderer().PrepareToShow(*alert.panel);
    const float drawn = alert.txtContent->DrawnTextPixels().y / e.UiScale();
    const float text = drawn > 0.0f ? std::max(drawn, CHOICE_TEXT_MIN) : 240.0f;
    const float height = drawn > 0.0f ? CHOICE_TITLE_BAND + CHOICE_GAP_ABOVE + text +
                                            CHOICE_GAP_BELOW + CHOICE_BUTTONS_BAND
                                      : CHOICE_HEIGHT;
    alert.panel->Ui()->SetSize(Vec2{DIALOG_WIDTH, height});
    alert.txtContent->Owner().Ui()->SetOffset(Vec2{0.0f, -(CHOICE_TITLE_BAND + CHOICE_GAP_ABOVE)});
    alert.txtContent->Owner().Ui()->SetSize(Vec2{CHOICE_TEXT_WIDTH, text});
}

void FitPaidChip(engine::Engine& e, Success& success) {
    if (success.star == nullptr || success.paid == nullptr || success.txtCoins == nullptr ||
        success.star->Ui() == nullptr || success.paid->Ui() == nullptr ||
        success.txtCoins->Owner().Ui() == nullptr || e.UiScale() <= 0.0f) {
        return;
    }
    e.GetRenderer().PrepareToShow(success.paid->Parent() != nullptr ? *success.paid->Parent()
                                                                    : *success.paid);
    const float text = success.txtCoins->DrawnTextPixels().x / e.UiScale();
    if (text <= 0.0f) {
        return;
    }
    // The coin, the text and as much room after it as before the coin.
    const float width = PAID_TEXT_LEFT + text + PAID_END;
    success.paid->Ui()->SetSize(Vec2{width, PAID_HEIGHT});
    success.txtCoins->Owner().Ui()->SetSize(Vec2{text + 4.0f, 52.0f});
    const float left = PaidGroupLeft(width);
    success.star->Ui()->SetOffset(Vec2{left + STAR * 0.5f, -80.0f});
    success.paid->Ui()->SetOffset(Vec2{left + STAR + PAID_GAP, -80.0f});
}

Object& BuildSuccess(engine::Engine& e) {
    Object* panel = nullptr;
    Object& layer =
        AddDialogLayer(e, "successCanvas", layers::SUCCESS, Vec2{DIALOG_WIDTH, SUCCESS_HEIGHT},
                       "images/dialog_success.png", panel);
    auto& success = layer.Add<Success>();
    // The star and what the level paid beside it stand as one group in the middle
    // (FitPaidChip).
    Object& star = AddBox(e, *panel, "imgStar", Vec2{0.5f, 1.0f}, Vec2{0.5f, 0.5f},
                          Vec2{PaidGroupLeft(PAID_WIDTH) + STAR * 0.5f, -80.0f}, Vec2{STAR, STAR});
    star.Add<Image>(ui_colors::TEXT, LoadArt(e, "images/star.png", ui_colors::FILL, 120, 120));
    success.star = &star;
    Label& title = AddPanelLabel(e, *panel, "txtSuccessTitle", Vec2{0.0f, -146.0f},
                                 Vec2{580.0f, 70.0f}, 52.0f, ui_colors::DIALOG_TITLE);
    title.SetText("WELL DONE!");
    title.SetFont(HeadingFontPath(e));
    // What the level paid, beside the star, while the chip above counts it in.
    Object& paid = AddBox(e, *panel, "levelCoins", Vec2{0.5f, 1.0f}, Vec2{0.0f, 0.5f},
                          Vec2{PaidGroupLeft(PAID_WIDTH) + STAR + PAID_GAP, -80.0f},
                          Vec2{PAID_WIDTH, PAID_HEIGHT});
    SliceArt(paid.Add<Image>(Rgba{27, 42, 73, 20},
                             LoadArt(e, "images/button_wide.png", ui_colors::DIALOG, 480, 120)),
             "images/button_wide.png", PAID_HEIGHT);
    success.paid = &paid;
    Object& paidCoin = AddBox(e, paid, "imgLevelCoin", Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.5f},
                              Vec2{10.0f, 0.0f}, Vec2{48.0f, 48.0f});
    paidCoin.Add<Image>(ui_colors::TEXT, LoadArt(e, "images/coin.png", ui_colors::FILL, 96, 96));
    Object& paidText = AddBox(e, paid, "txtLevelCoins", Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.5f},
                              Vec2{PAID_TEXT_LEFT, 0.0f}, Vec2{80.0f, 52.0f});
    success.txtCoins = &paidText.Add<Label>("", 40.0f, ui_colors::DIALOG_TEXT, TextAlign::Left);
    success.txtCoins->SetFont(HeadingFontPath(e));
    success.txtContent = &AddPanelLabel(e, *panel, "txtSuccessContent", Vec2{0.0f, -216.0f},
                                        Vec2{560.0f, 120.0f}, 34.0f, ui_colors::DIALOG_TEXT);
    success.btnNext =
        &AddTextButton(e, *panel, "btnNext", "NEXT", Vec2{0.5f, 0.0f}, Vec2{0.0f, 199.0f},
                       Vec2{480.0f, 116.0f}, ButtonStyle::Primary, 50.0f);
    success.btnHome = &AddTextButton(e, *panel, "btnHome", "HOME", Vec2{0.5f, 0.0f},
                                     Vec2{-122.0f, 80.0f}, Vec2{230.0f, 84.0f});
    success.btnHome->SetBackAction(true);
    success.btnRate = &AddTextButton(e, *panel, "btnRate", "RATE", Vec2{0.5f, 0.0f},
                                     Vec2{122.0f, 80.0f}, Vec2{230.0f, 84.0f});
    return layer;
}

Object& BuildSettingsPanel(engine::Engine& e, GameFace& face) {
    Object* panel = nullptr;
    Object& layer = AddDialogLayer(e, "canvasSetting", layers::DIALOG,
                                   Vec2{DIALOG_WIDTH, SETTINGS_PANEL_HEIGHT},
                                   "images/dialog_settings.png", panel);
    auto& settings = layer.Add<Settings>();
    settings.scene = face.scene;
    settings.face = face.Owner().RefTo(face);
    Label& title = AddPanelLabel(e, *panel, "txtSettingTitle", Vec2{0.0f, -44.0f},
                                 Vec2{420.0f, 70.0f}, 50.0f, ui_colors::DIALOG_TITLE);
    title.SetText("SETTINGS");
    title.SetFont(HeadingFontPath(e));
    settings.btnClose = &AddIconButton(e, *panel, "btnClose", "images/icon_close.png",
                                       Vec2{1.0f, 1.0f}, Vec2{-62.0f, -44.0f - 35.0f}, 72.0f);
    settings.btnClose->SetBackAction(true);
    GrowTouchTarget(e, settings.btnClose->Owner(), Vec2{20.0f, 20.0f});
    Object& coins = AddBox(e, *panel, "coinRow", Vec2{0.5f, 1.0f}, Vec2{0.5f, 1.0f},
                           Vec2{0.0f, -150.0f}, Vec2{520.0f, 96.0f});
    SliceArt(coins.Add<Image>(Rgba{27, 42, 73, 20},
                              LoadArt(e, "images/button_wide.png", ui_colors::DIALOG, 480, 120)),
             "images/button_wide.png", 96.0f);
    Object& coin = AddBox(e, coins, "imgCoin", Vec2{0.0f, 0.5f}, Vec2{0.5f, 0.5f},
                          Vec2{60.0f, 0.0f}, Vec2{68.0f, 68.0f});
    coin.Add<Image>(ui_colors::TEXT, LoadArt(e, "images/coin.png", ui_colors::FILL, 96, 96));
    settings.imgCoin = &coin;
    Object& total = AddBox(e, coins, "txtTotalCoin", Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.5f},
                           Vec2{112.0f, 0.0f}, Vec2{380.0f, 64.0f});
    settings.txtTotalCoin = &total.Add<Label>("", 46.0f, ui_colors::DIALOG_TEXT, TextAlign::Left);
    settings.txtTotalCoin->SetFont(FontPath(e));
    // The switches: sound, and vibration where the phone has it.
    const bool vibration = e.GetDevice().CanVibrate();
    auto addSwitch = [&](const std::string& name, const std::string& caption,
                         float x) -> Settings::Switch {
        const Vec2 box{vibration ? 250.0f : 300.0f, 80.0f};
        Settings::Switch out;
        out.button = &AddTextButton(e, *panel, name, caption, Vec2{0.5f, 1.0f}, Vec2{x, -310.0f},
                                    box, ButtonStyle::Secondary, vibration ? 26.0f : 28.0f);
        engine::Object& button = out.button->Owner();
        for (Object* child : button.Children()) {
            if (child->Get<Label>() != nullptr) {
                child->Ui()->SetSize(Vec2{-(SWITCH_TRACK.x + 22.0f), 0.0f});
                child->Ui()->SetOffset(Vec2{-(SWITCH_TRACK.x + 22.0f) * 0.5f + 8.0f, 0.0f});
            }
        }
        Object& track = AddBox(e, button, name + "Track", Vec2{1.0f, 0.5f}, Vec2{1.0f, 0.5f},
                               Vec2{-20.0f, 0.0f}, SWITCH_TRACK);
        out.track = &track.Add<Image>(
            ui_colors::FILL, LoadArt(e, "images/button_wide.png", ui_colors::FILL, 480, 120));
        SliceArt(*out.track, "images/button_wide.png", SWITCH_TRACK.y);
        track.Ui()->SetBlocksPointer(false);
        const float knob = SWITCH_TRACK.y - 8.0f;
        out.knob = &AddBox(e, track, name + "Knob", Vec2{1.0f, 0.5f}, Vec2{1.0f, 0.5f},
                           Vec2{-4.0f, 0.0f}, Vec2{knob, knob});
        out.knob->Add<Image>(ui_colors::TEXT,
                             LoadArt(e, "images/round_button.png", ui_colors::TEXT, 160, 160));
        out.knob->Ui()->SetBlocksPointer(false);
        return out;
    };
    settings.sound = addSwitch("btnSound", "SOUND", vibration ? -133.0f : 0.0f);
    if (vibration) {
        settings.vibration = addSwitch("btnVibration", "VIBRATION", 133.0f);
    }
    settings.ShowSwitches();
    const Vec2 size{480.0f, 90.0f};
    settings.btnMoreCoin = &AddTextButton(e, *panel, "btnMoreCoin", "MORE COINS", Vec2{0.5f, 1.0f},
                                          Vec2{0.0f, -420.0f}, size, ButtonStyle::Primary);
    settings.btnResetGame = &AddTextButton(e, *panel, "btnResetGame", "RESTART LEVEL",
                                           Vec2{0.5f, 1.0f}, Vec2{0.0f, -530.0f}, size);
    settings.btnHowToPlay = &AddTextButton(e, *panel, "btnHowToPlay", "HOW TO PLAY",
                                           Vec2{0.5f, 1.0f}, Vec2{0.0f, -640.0f}, size);
    settings.btnHome =
        &AddTextButton(e, *panel, "btnHome", "HOME", Vec2{0.5f, 1.0f}, Vec2{0.0f, -750.0f}, size);
    return layer;
}

void SetDialogBuilders(engine::Engine& e, GameFace& face) {
    face.alertCanvas.SetBuilder([&e, &face]() -> Object& { return BuildAlert(e, face); });
    face.alertCanvas2.SetBuilder([&e, &face]() -> Object& { return BuildAlert2(e, face); });
    face.successCanvas.SetBuilder([&e]() -> Object& { return BuildSuccess(e); });
    face.canvasSetting.SetBuilder([&e, &face]() -> Object& { return BuildSettingsPanel(e, face); });
}

}  // namespace slotwise
