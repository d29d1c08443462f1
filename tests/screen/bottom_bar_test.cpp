// The lower bar on every board size and screen: its captions, its place clear of the board and
// the banner, and the banner's height.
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

struct BarCase {
    const char* name;
    int width;
    int height;
    float dpi;
    int rows;
    int cols;
    bool column;  // the board leaves too little room below, the bar goes beside it
    // A banner an earlier visit left up, whatever this board's banner rule says.
    bool bannerLeftUp = false;
    // Neither below nor beside the board: the bar takes a band under the top bar.
    bool top = false;
};

class BottomBarTest : public FitChecks, public ::testing::WithParamInterface<BarCase> {};

// A board of rows x cols open cells.
std::string OpenBoard(int rows, int cols) {
    std::string text = std::to_string(rows) + "," + std::to_string(cols) + "\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            text += std::to_string((r + c) % 10) + "_0" + (c + 1 < cols ? "," : "\n");
        }
    }
    return text;
}

TEST_P(BottomBarTest, KeepsItsCaptionsAndClearOfBoardAndBanner) {
    const BarCase& c = GetParam();
    assets_.WriteLevel(0, OpenBoard(c.rows, c.cols));
    store_.SetInt(Common::KEY_CURR_PACK, 2);
    withAds_ = c.bannerLeftUp;
    Open("GameScene", c.width, c.height, c.dpi);
    if (c.bannerLeftUp) {
        engine_->RunFrames(5);
        Common::ShowBanner();  // as an earlier visit whose board allowed it
        engine_->LoadScene("GameScene");
        engine_->RunFrames(2);
    }
    GameScene& scene = *GameScene::Inst.Get();
    ASSERT_EQ(scene.GetPuzzle().rowCount, c.rows);
    const bool bannerUp = scene.BannerAllowed() || c.bannerLeftUp;
    EXPECT_EQ(Face().BarAtTop(), c.top) << c.name;
    const engine::Rect panel = engine_->FindObject("scrView")->Ui()->ScreenRect();
    const engine::Rect topBar = engine_->FindObject("hudTop")->Ui()->ScreenRect();
    const std::string where = c.name;
    ExpectInside(where);
    ExpectButtonsApart(where);
    ExpectTextFits(where);

    const float margin = 0.3f * scene.cellSize;
    const engine::Rect frame{scene.boardRect.x - margin, scene.boardRect.y - margin,
                             scene.boardRect.width + 2.0f * margin,
                             scene.boardRect.height + 2.0f * margin};
    const float banner = BannerHeightPixels(static_cast<float>(c.height), c.dpi);
    // In interface units the design's 44 points are 88; the bar keeps at least 40 even where the
    // room below the board is lowest (a banner under a large board on a small low-density phone).
    const float unit = engine_->UiScale() * FitScale(*engine_);
    // The foot of the tallest dialog, the settings panel: a row keeps below it where it can.
    Face().canvasSetting->SetShown(true);
    engine_->RunFrames(1);
    const float dialogFoot = engine_->FindObject("canvasSettingPanel")->Ui()->ScreenRect().y;
    Face().canvasSetting->SetShown(false);
    engine_->RunFrames(1);
    for (engine::Button* button :
         {Face().btnHint, Face().btnDelete, Face().btnReset, Face().btnHow}) {
        engine::Object& object = button->Owner();
        const engine::Rect r = object.Ui()->ScreenRect();
        const std::string what = where + ": " + object.Name();
        const bool apart = r.x + r.width <= frame.x || frame.x + frame.width <= r.x ||
                           r.y + r.height <= frame.y || frame.y + frame.height <= r.y;
        EXPECT_TRUE(apart) << what << " over the board";
        if (bannerUp) {
            EXPECT_GE(r.y, banner + 2.0f) << what << " on the banner";
        }
        // Clear of the answer panel and the top bar; in the band between them where it is there.
        EXPECT_TRUE(r.y >= panel.y + panel.height || r.y + r.height <= panel.y) << what;
        EXPECT_LE(r.y + r.height, topBar.y + 0.5f) << what << " over the top bar";
        EXPECT_EQ(r.y >= panel.y + panel.height, c.top) << what;
        EXPECT_GE(std::min(r.width, r.height), (c.top ? 75.5f : 40.0f) * unit)
            << what << " too small";
        const bool beside = r.x >= frame.x + frame.width;
        EXPECT_EQ(beside, c.column) << what;
        // The gaps are measured from the board's body, inside its soft shadow: a column stands
        // close beside the body, the two centred together on the screen; a row in the middle of
        // the room between
        // the body and the banner or the screen's edge, however large, unless the row fills it
        // or the middle would take it under the tallest dialog (it then keeps just below that,
        // so that restart stays within reach under every dialog).
        const float shadow = BoardShadowWidth(scene.cellSize);
        if (beside) {
            // Where that would take it under the dialogs in the middle, it stands just clear of
            // them, so that restart stays within reach under every dialog.
            const float gap = r.x - (frame.x + frame.width - shadow);
            const float dialogs = static_cast<float>(c.width) * 0.5f + 320.0f * unit;
            const bool centred = std::abs(frame.x + shadow -
                                          (static_cast<float>(c.width) - (r.x + r.width))) < 2.0f &&
                                 gap <= 8.0f * unit + 2.0f * shadow + 1.0f;
            EXPECT_TRUE(centred || std::abs(r.x - (dialogs + 4.0f * unit)) < 2.0f)
                << what << ": " << frame.x + shadow << " left of the board, "
                << static_cast<float>(c.width) - (r.x + r.width) << " right of the column, " << gap
                << " between them";
            EXPECT_GE(r.x, dialogs - 1.0f) << what << " under the dialogs";
            EXPECT_GT(gap, 0.0f) << what;
        } else {
            const float above = frame.y + shadow - (r.y + r.height);
            const float below = r.y - (bannerUp ? banner : 0.0f);
            if (!c.top && above > 8.0f * unit + shadow + 1.0f) {
                // Off the middle: just below the dialog, or no lower than 40 units above the
                // floor's gap.
                const float top = r.y + r.height;
                if (std::abs(above - below) > 2.0f) {
                    EXPECT_TRUE(std::abs(top - (dialogFoot - 8.0f * unit)) < 2.0f ||
                                std::abs(below - 48.0f * unit) < 2.0f)
                        << what << ": " << above << " above, " << below << " below, top " << top
                        << ", the settings panel's foot " << dialogFoot;
                }
            }
        }
        int captions = 0;
        for (engine::Object* child : object.Children()) {
            const engine::Label* label = child->Get<engine::Label>();
            captions += label != nullptr && child->IsShownInTree() && !label->Text().empty();
            if (label != nullptr && !c.column) {
                // A row caption is a quarter of its button's height at the least, and 14 pixels
                // high wherever the button is high enough to hold it.
                const float text = label->Size() * unit;
                EXPECT_GE(text, 0.25f * r.height) << what << " caption too small";
                EXPECT_GE(text, std::min(14.0f, 0.44f * r.height)) << what << " caption too small";
            }
        }
        EXPECT_EQ(captions, 1) << what << " without its caption";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BottomBarTest,
    ::testing::Values(
        // The smallest boards of the first pack and the largest of the last, on every phone.
        BarCase{"Small6x5", 480, 800, 160.0f, 6, 5, false},
        BarCase{"Small11x12", 480, 800, 160.0f, 11, 12, false},
        BarCase{"Small12x12Hdpi", 480, 800, 240.0f, 12, 12, false},
        BarCase{"Hd7x7", 720, 1280, 160.0f, 7, 7, false},
        BarCase{"Hd12x12", 720, 1280, 160.0f, 12, 12, false},
        BarCase{"Hd5x5", 720, 1280, 320.0f, 5, 5, false},
        BarCase{"Hd11x12", 720, 1280, 320.0f, 11, 12, false},
        BarCase{"Tall5x5", 1080, 2400, 420.0f, 5, 5, false},
        BarCase{"Tall12x12", 1080, 2400, 420.0f, 12, 12, false},
        // On a tablet every board leaves room beside it: the bar stands there on all of them.
        BarCase{"Tablet6x5", 1536, 2048, 320.0f, 6, 5, true},
        BarCase{"Tablet8x8", 1536, 2048, 320.0f, 8, 8, true},
        BarCase{"Tablet10x10", 1536, 2048, 320.0f, 10, 10, true},
        BarCase{"Tablet12x12", 1536, 2048, 320.0f, 12, 12, true},
        BarCase{"Tablet12x12Mdpi", 1536, 2048, 160.0f, 12, 12, true},
        // A board as wide as the tablet leaves no strip beside it; it leaves room below.
        BarCase{"Tablet4x7", 1536, 2048, 320.0f, 4, 7, false},
        // A banner left up under a large board on a small phone, and a large board above its
        // own banner in a desktop window: the bar moves up under the top bar, the board below.
        BarCase{"SmallBannerLeftUp11x11", 480, 800, 240.0f, 11, 11, false, true, true},
        BarCase{"SmallBannerLeftUp12x12", 480, 800, 160.0f, 12, 12, false, true, true},
        BarCase{"Window12x12", 600, 800, 96.0f, 12, 12, false, false, true},
        BarCase{"HdBannerLeftUp12x12", 720, 1280, 320.0f, 12, 12, false, true, false},
        BarCase{"TabletBannerLeftUp12x12", 1536, 2048, 320.0f, 12, 12, true, true, false}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return info.param.name; });

// On a tablet the bar keeps one place, beside the board, on every board size the packs hold,
// with a banner or without, its tiles finger-wide and its captions legible; on a phone it keeps
// its row below every board.
TEST_F(FitChecks, TheBarKeepsOnePlaceOnEveryShippedBoard) {
    struct Screen {
        int width;
        int height;
        float dpi;
        bool column;
    };
    const int sizes[][2] = {{5, 5},   {6, 5},   {5, 6},   {6, 6},   {7, 6},   {6, 7},
                            {7, 7},   {8, 7},   {8, 8},   {9, 8},   {9, 9},   {10, 9},
                            {10, 10}, {11, 10}, {11, 11}, {12, 11}, {11, 12}, {12, 12}};
    for (const Screen screen : {Screen{1536, 2048, 320.0f, true}, Screen{720, 1280, 320.0f, false},
                                Screen{1080, 2400, 420.0f, false}}) {
        for (const auto& size : sizes) {
            const std::string where = std::to_string(screen.width) + "x" +
                                      std::to_string(screen.height) + ", board " +
                                      std::to_string(size[0]) + "x" + std::to_string(size[1]);
            SCOPED_TRACE(where);
            assets_.WriteLevel(0, OpenBoard(size[0], size[1]));
            store_.SetInt(Common::KEY_CURR_PACK, 2);
            Open("GameScene", screen.width, screen.height, screen.dpi);
            EXPECT_EQ(Face().BarInColumn(), screen.column);
            EXPECT_FALSE(Face().BarAtTop());
            // By what the state dump lists: every button of the bar takes a finger-wide press.
            int listed = 0;
            const nlohmann::json dump = engine_->StateDump();
            for (const nlohmann::json& b : dump["buttons"]) {
                const std::string name = b["name"];
                if (name == "btnHint" || name == "btnDelete" || name == "btnReset" ||
                    name == "btnHow") {
                    ++listed;
                    const nlohmann::json& t = b["touch"];
                    EXPECT_GE(std::min(t["width"].get<float>(), t["height"].get<float>()),
                              48.0f * screen.dpi / 160.0f - 0.5f)
                        << name;
                }
            }
            EXPECT_EQ(listed, 4);
            for (engine::Button* button :
                 {Face().btnHint, Face().btnDelete, Face().btnReset, Face().btnHow}) {
                for (engine::Object* child : button->Owner().Children()) {
                    if (const engine::Label* label = child->Get<engine::Label>()) {
                        EXPECT_GE(label->Size() * engine_->UiScale() * FitScale(*engine_), 15.0f)
                            << button->Owner().Name();
                    }
                }
            }
            ExpectButtonsApart(where);
            ExpectTextFits(where);
            TearDown();
        }
    }
}

TEST(BannerHeight, FollowsTheScreenHeightInDensityUnits) {
    struct Case {
        float height;
        float dpi;
        float pixels;
    };
    const Case cases[] = {{800.0f, 320.0f, 64.0f},     // 400 units: 32
                          {1280.0f, 320.0f, 100.0f},   // 640 units: 50
                          {2400.0f, 420.0f, 236.25f},  // 914 units: 90
                          {1280.0f, 0.0f, 90.0f}};     // no density: 160
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BannerHeightPixels(c.height, c.dpi), c.pixels) << c.height;
    }
}

}  // namespace
}  // namespace slotwise
