// Nothing of the interface leaves the screen on any portrait phone: every screen and dialog on
// screen, one dialog width, the pack list's place, finger-wide presses and legible captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "ScreensTestSupport.h"
#include "ads/AdServices.h"
#include "ads/BannerAds.h"
#include "ads/local/CallbackThread.h"
#include "ads/local/LocalAdNetwork.h"
#include "ads/local/LocalAnalytics.h"
#include "ads/sdk/Analytics.h"
#include "core/Rules.h"
#include "engine/Engine.h"
#include "progress/Common.h"
#include "progress/SettingsStore.h"
#include "screen/BoardArt.h"
#include "screen/BoardLayout.h"
#include "screen/GameScene.h"
#include "screen/PanelArt.h"
#include "ui/Alert2.h"
#include "ui/AudioPlay.h"
#include "ui/GameFace.h"
#include "ui/GameSceneLayout.h"
#include "ui/GameServices.h"
#include "ui/LevelScene.h"
#include "ui/ScreenFade.h"
#include "ui/ScreensDump.h"
#include "ui/Settings.h"
#include "ui/StartScene.h"
#include "ui/Success.h"
#include "ui/TxtFloatUp.h"
#include "ui/UiKit.h"

namespace slotwise {
namespace {

class FitTest : public FitChecks, public ::testing::WithParamInterface<PhoneCase> {};

TEST_P(FitTest, EveryScreenAndDialogStaysOnScreen) {
    const PhoneCase& c = GetParam();
    store_.SetInt(Common::KEY_CURR_PACK, 0);
    store_.SetInt(Common::GetLevelKeyStr(0), 3);       // the 10 x 8 board
    store_.SetInt(Common::GetPackCompletedStr(6), 1);  // the widest progress text
    store_.SetInt(Common::GetLevelKeyStr(5), 248);
    Open("StartScene", c.width, c.height, c.dpi);
    ExpectInside("title");
    ExpectButtonsApart("title");
    ExpectTextFits("title");
    engine_->LoadScene("LevelScene");
    engine_->RunFrames(2);
    ExpectInside("pack list");
    ExpectButtonsApart("pack list");
    ExpectTextFits("pack list");
    engine_->LoadScene("GameScene");
    engine_->RunFrames(2);
    ExpectInside("game screen");
    ExpectButtonsApart("game screen");
    // The widest labels the top bar shows: the last level of the last pack, a big board's count.
    Face().SetTxtPackInfo("Pack 7.Level 250");
    Face().SetTxtFitCount("88/88");
    ExpectTextFits("game screen");

    // The lower bar's buttons keep clear of the board's frame and of the banner.
    GameScene& scene = *GameScene::Inst.Get();
    const float margin = 0.3f * scene.cellSize;
    const engine::Rect frame{scene.boardRect.x - margin, scene.boardRect.y - margin,
                             scene.boardRect.width + 2.0f * margin,
                             scene.boardRect.height + 2.0f * margin};
    for (engine::Button* button :
         {Face().btnHint, Face().btnDelete, Face().btnReset, Face().btnHow}) {
        const engine::Rect r = button->Owner().Ui()->ScreenRect();
        const bool apart = r.x + r.width <= frame.x || frame.x + frame.width <= r.x ||
                           r.y + r.height <= frame.y || frame.y + frame.height <= r.y;
        EXPECT_TRUE(apart) << button->Owner().Name() << " over the board";
        if (scene.BannerAllowed()) {
            EXPECT_GE(r.y, BannerHeightPixels(static_cast<float>(c.height), c.dpi))
                << button->Owner().Name() << " under the banner";
        }
    }

    for (engine::Object* layer : {Face().alertCanvas.Get(), Face().alertCanvas2.Get(),
                                  Face().successCanvas.Get(), Face().canvasSetting.Get()}) {
        layer->SetShown(true);
        engine_->RunFrames(1);
        ExpectInside(layer->Name());
        ExpectButtonsApart(layer->Name());
        layer->SetShown(false);
    }

    // Every text each dialog shows, the longest of its kind among them.
    struct DialogText {
        engine::Object* layer;
        std::function<void()> fill;
    };
    Alert2& alert2 = *Face().alertCanvas2->FindInTree<Alert2>();
    // The two-button dialog is as tall as its text: no empty band between its title, its text
    // and its buttons.
    auto choice = [this, &alert2](std::string title, std::string content) {
        return [this, &alert2, title, content] {
            Face().OpenAlert2(Common::AlertKind::Hint, title, content);
            engine_->RunFrames(1);
            const float unit = engine_->UiScale() * FitScale(*engine_);
            const engine::Rect heading = alert2.txtTitle->Owner().Ui()->ScreenRect();
            const engine::Rect box = alert2.txtContent->Owner().Ui()->ScreenRect();
            const float text = alert2.txtContent->DrawnTextPixels().y * FitScale(*engine_);
            const engine::Rect buttons = alert2.btnOk->Owner().Ui()->ScreenRect();
            const float above = heading.y - (box.y + (box.height + text) * 0.5f);
            const float below = box.y + (box.height - text) * 0.5f - (buttons.y + buttons.height);
            EXPECT_GE(above, 16.0f * unit) << content;
            EXPECT_LE(above, 80.0f * unit) << content;
            EXPECT_GE(below, 16.0f * unit) << content;
            EXPECT_LE(below, 80.0f * unit) << content;
        };
    };
    const DialogText dialogs[] = {
        {Face().alertCanvas, [this] { Face().OpenAlertPanel(MSG_SELECT_CELLS_FIRST); }},
        {Face().alertCanvas, [this] { Face().OpenAlertPanel(MSG_SEQUENCE_DOES_NOT_FIT); }},
        {Face().alertCanvas2, choice(GameFace::HintTitle(), GameFace::HintContent())},
        {Face().alertCanvas2, choice(GameFace::OutOfCoinsTitle(), GameFace::OutOfCoinsContent())},
        {Face().alertCanvas2, choice(GameFace::MoreCoinTitle(), GameFace::MoreCoinContent())},
        {Face().alertCanvas2, choice(GameFace::HowToPlayTitle(), GameFace::HowToPlayContent())},
        {Face().successCanvas,
         [this] {
             Face().ShowLevelComplete("YOU'VE COMPLETED THE LEVEL 250 OF PACK 7.",
                                      Common::COIN_BONUS);
             engine_->RunFrames(1);
             // What the level paid sits in a chip as wide as its coin and text, with no empty
             // room after the text.
             const Success& success = *Face().successCanvas->FindInTree<Success>();
             const engine::Rect chip = success.paid->Ui()->ScreenRect();
             const engine::Rect text = success.txtCoins->Owner().Ui()->ScreenRect();
             const float drawn = success.txtCoins->DrawnTextPixels().x * FitScale(*engine_);
             const float unit = engine_->UiScale() * FitScale(*engine_);
             EXPECT_LE(chip.x + chip.width - (text.x + drawn), 24.0f * unit);
             EXPECT_GE(chip.x + chip.width - (text.x + drawn), 8.0f * unit);
         }},
        {Face().canvasSetting,
         [this] { Face().canvasSetting->FindInTree<Settings>()->SetTotalCoinTxt("9999999"); }},
    };
    for (const DialogText& dialog : dialogs) {
        dialog.fill();
        dialog.layer->SetShown(true);
        ExpectTextFits(dialog.layer->Name());
        dialog.layer->SetShown(false);
    }
}

TEST_P(FitTest, DialogsShareOneWidthAndLineUpTheirParts) {
    const PhoneCase& c = GetParam();
    store_.SetInt(Common::KEY_CURR_PACK, 0);
    Open("GameScene", c.width, c.height, c.dpi);
    const float unit = engine_->UiScale() * FitScale(*engine_);
    const engine::Rect answers = engine_->FindObject("scrView")->Ui()->ScreenRect();
    const engine::Rect bar = engine_->FindObject("hudTop")->Ui()->ScreenRect();
    float width = 0.0f;
    for (engine::Object* layer : {Face().alertCanvas.Get(), Face().alertCanvas2.Get(),
                                  Face().successCanvas.Get(), Face().canvasSetting.Get()}) {
        layer->SetShown(true);
        engine_->RunFrames(1);
        const engine::Rect box = engine_->FindObject(layer->Name() + "Panel")->Ui()->ScreenRect();
        width = width > 0.0f ? width : box.width;
        EXPECT_NEAR(box.width, width, 0.5f) << layer->Name();
        // Clear of the answer panel's lower edge, or clearly over it: never along it.
        const float top = box.y + box.height;
        EXPECT_TRUE(top <= answers.y - 10.0f * unit || top >= answers.y + 40.0f * unit)
            << layer->Name() << " top " << top << ", panel's lower edge " << answers.y;
        // Every dialog leaves the top bar's level and coins in sight; the message over the
        // answer panel also leaves the board's first row in sight below it.
        EXPECT_LE(top, bar.y + 0.5f) << layer->Name() << ", top bar's foot " << bar.y;
        if (layer == Face().alertCanvas.Get()) {
            const GameScene& scene = *GameScene::Inst.Get();
            const float cellsTop = scene.boardRect.y + scene.boardRect.height -
                                   0.5f * (1.0f - Common::CELL_R) * scene.cellSize;
            EXPECT_GE(box.y, cellsTop - 0.5f) << "the first row's top " << cellsTop;
        }
        layer->SetShown(false);
    }

    // The settings panel: its close button level with the title, and the coin with the balance
    // centred in their row whatever the balance's width.
    Settings& settings = *Face().canvasSetting->FindInTree<Settings>();
    Face().canvasSetting->SetShown(true);
    const engine::Rect close = settings.btnClose->Owner().Ui()->ScreenRect();
    const engine::Rect title = engine_->FindObject("txtSettingTitle")->Ui()->ScreenRect();
    EXPECT_NEAR(close.y + close.height * 0.5f, title.y + title.height * 0.5f, 1.0f);
    for (const char* balance : {"0", "150", "9999999"}) {
        settings.SetTotalCoinTxt(balance);
        engine_->RunFrames(2);
        const engine::Rect row = engine_->FindObject("coinRow")->Ui()->ScreenRect();
        const engine::Rect coin = engine_->FindObject("imgCoin")->Ui()->ScreenRect();
        const engine::Rect text = settings.txtTotalCoin->Owner().Ui()->ScreenRect();
        const float right =
            text.x + settings.txtTotalCoin->DrawnTextPixels().x * FitScale(*engine_);
        EXPECT_NEAR((coin.x + right) * 0.5f, row.x + row.width * 0.5f, 2.0f * unit) << balance;
    }
    ExpectTextFits("settings");
}

TEST_P(FitTest, PackListSitsInTheMiddleClearOfTheBanner) {
    const PhoneCase& c = GetParam();
    store_.SetInt(Common::GetPackCompletedStr(0), 1);
    Open("LevelScene", c.width, c.height, c.dpi);
    const float h = static_cast<float>(c.height);
    const float unit = engine_->UiScale() * FitScale(*engine_);
    const engine::Rect heading = engine_->FindObject("txtHeader")->Ui()->ScreenRect();
    const engine::Rect last = engine_->FindObject("btnPack6")->Ui()->ScreenRect();
    const float above = h - (heading.y + heading.height);
    const float below = last.y - BannerHeightPixels(h, c.dpi);
    const bool tall = h / unit > engine::UI_REFERENCE_HEIGHT + 1.0f;
    if (tall) {
        // As much room above the heading as below the last card, or, where a banner would then
        // cover that card, just clear of the banner.
        EXPECT_TRUE(std::fabs(above - last.y) < 2.0f || std::fabs(below - 24.0f * unit) < 2.0f)
            << "above " << above << ", below " << last.y << ", over the banner " << below;
        EXPECT_GE(below, 24.0f * unit - 1.0f);
    } else {
        EXPECT_NEAR(above, 65.0f * unit, 1.0f);  // the reference layout
        EXPECT_GT(below, 0.0f);
    }
    // The cards use the screen's width, a tablet's too, not a phone's column in its middle.
    EXPECT_GE(last.width, 0.85f * static_cast<float>(c.width));
    // A pack's progress, COMPLETED too, keeps clear of its name.
    for (int p = 0; p < 7; ++p) {
        const std::string card = "btnPack" + std::to_string(p);
        engine::Object* object = engine_->FindObject(card);
        engine::Object* name = nullptr;
        engine::Object* level = nullptr;
        for (engine::Object* child : object->Children()) {
            name = child->Name() == "txtPack" ? child : name;
            level = child->Name() == "txtLevel" ? child : level;
        }
        ASSERT_TRUE(name != nullptr && level != nullptr) << card;
        const engine::Rect a = name->Ui()->ScreenRect();
        const engine::Rect b = level->Ui()->ScreenRect();
        EXPECT_LE(a.x + a.width + 10.0f * unit, b.x) << card;
    }
    ExpectTextFits("pack list");
}

// The HUD's buttons and the settings panel's close button take presses a finger wide (48 units
// of 1/160 inch) on the phones whose layout leaves the room, by what the state dump lists; no
// button's target reaches into another's.
TEST_P(FitTest, ButtonsTakeFingerWidePresses) {
    const PhoneCase& c = GetParam();
    store_.SetInt(Common::KEY_CURR_PACK, 0);
    Open("GameScene", c.width, c.height, c.dpi);
    const float dp = c.dpi / 160.0f;
    const bool roomy = std::string(c.name) != "Small";  // a top bar of 58 pixels at 240 dpi
    for (const bool settings : {false, true}) {
        Face().canvasSetting->SetShown(settings);
        engine_->RunFrames(1);
        const nlohmann::json buttons = engine_->StateDump()["buttons"];
        std::vector<std::pair<std::string, engine::Rect>> targets;  // by layer
        for (const nlohmann::json& b : buttons) {
            const std::string name = b["name"];
            if (name.rfind("seq", 0) == 0) {
                continue;  // the answers' size is the panel's own
            }
            const nlohmann::json& t = b["touch"];
            const engine::Rect touch{t["x"], t["y"], t["width"], t["height"]};
            EXPECT_LE(touch.x, b["x"].get<float>()) << name;
            EXPECT_GE(touch.width, b["width"].get<float>()) << name;
            const bool listed = name == "btnBack" || name == "btnSetting" || name == "btnHint" ||
                                name == "btnDelete" || name == "btnReset" || name == "btnHow" ||
                                (settings && name == "btnClose");
            if (listed && roomy) {
                EXPECT_GE(std::min(touch.width, touch.height), 48.0f * dp - 0.5f) << name;
            }
            for (const auto& [layer, other] : targets) {
                if (layer != b["layer"]) {
                    continue;  // a dialog covers the screen's buttons
                }
                const bool apart =
                    touch.x + touch.width <= other.x || other.x + other.width <= touch.x ||
                    touch.y + touch.height <= other.y || other.y + other.height <= touch.y;
                EXPECT_TRUE(apart) << name << " reaches into another button";
            }
            targets.emplace_back(b["layer"], touch);
        }
    }
}

// White captions on the orange action buttons read at 4.5 to 1 against the lightest pixel of
// the button's face behind them, as drawn: the caption is hidden for a frame and the face read
// back over the caption's drawn band.
TEST_P(FitTest, OrangeButtonsKeepTheirCaptionsLegible) {
    const PhoneCase& c = GetParam();
    store_.SetInt(Common::KEY_CURR_PACK, 0);
    Open("StartScene", c.width, c.height, c.dpi);
    auto check = [this](const std::string& name) {
        SCOPED_TRACE(name);
        engine::Object* button = engine_->FindObject(name);
        ASSERT_NE(button, nullptr);
        engine::Label* label = nullptr;
        for (engine::Object* child : button->Children()) {
            label = label == nullptr ? child->Get<engine::Label>() : label;
        }
        ASSERT_NE(label, nullptr);
        engine_->RunFrames(30);  // a dialog at rest after it opens
        EXPECT_EQ(label->Color(), ui_colors::TEXT);
        const engine::Rect box = label->Owner().Ui()->ScreenRect();
        const engine::Vec2 drawn = label->DrawnTextPixels() * FitScale(*engine_);
        const float left = label->Align() == engine::TextAlign::Left
                               ? box.x
                               : box.x + (box.width - drawn.x) * 0.5f;
        const float h = static_cast<float>(engine_->ScreenHeight());
        const float midY = h - (box.y + box.height * 0.5f);
        label->Owner().SetShown(false);
        engine_->RunFrames(1);
        const std::vector<Rgba> pixels = engine_->ReadScreen();
        label->Owner().SetShown(true);
        const int w = engine_->ScreenWidth();
        float worst = 100.0f;
        for (int y = static_cast<int>(midY - drawn.y * 0.35f); y <= midY + drawn.y * 0.35f; ++y) {
            for (int x = static_cast<int>(left); x < left + drawn.x; ++x) {
                worst = std::min(
                    worst, ContrastRatio(ui_colors::TEXT, pixels[static_cast<size_t>(y * w + x)]));
            }
        }
        EXPECT_GE(worst, 4.5f);
    };
    check("btnPlay");
    engine_->LoadScene("GameScene");
    engine_->RunFrames(2);
    check("btnHint");
    Face().successCanvas->SetShown(true);
    check("btnNext");
    Face().successCanvas->SetShown(false);
    Face().OpenAlert2(Common::AlertKind::Hint, GameFace::HintTitle(), GameFace::HintContent());
    check("btnOk");
    Face().alertCanvas2->SetShown(false);
    Face().canvasSetting->SetShown(true);
    check("btnMoreCoin");
}

INSTANTIATE_TEST_SUITE_P(
    Phones, FitTest,
    ::testing::Values(PhoneCase{"Hd", 720, 1280, 320.0f}, PhoneCase{"Tall", 1080, 2400, 420.0f},
                      PhoneCase{"Tablet", 1536, 2048, 320.0f}, PhoneCase{"Small", 480, 800, 240.0f},
                      PhoneCase{"LowDensity", 720, 1280, 160.0f},
                      PhoneCase{"DesktopWindow", 540, 960, 96.0f}),
    [](const ::testing::TestParamInfo<PhoneCase>& info) { return info.param.name; });

// ---- The lower bar on every board size ---------------------------------------------------------

}  // namespace
}  // namespace slotwise
