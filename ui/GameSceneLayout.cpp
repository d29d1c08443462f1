#include "ui/GameSceneLayout.h"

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
#include "ui/GameDialogsLayout.h"
#include "ui/GameFace.h"
#include "ui/GameHudLayout.h"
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

// Colours of the screen's own art (the palette of the panel lives in Common).
constexpr Rgba CELL_TEXT_COLOR{27, 42, 73, 255};
constexpr Rgba PANEL_BACKING_COLOR{8, 16, 38, 150};
// The width of the fades at the panel's two ends: their outer part hides what the end cuts.
constexpr float PANEL_FADE_WIDTH = 60.0f;
// How much of a tall screen's extra height, at the most, lowers the panel.
constexpr float PANEL_DROP_SHARE = 0.06f;
constexpr float PANEL_DROP_MAX = 20.0f;

// A sequence button's text; sized so that a sequence fits its button at every length (each
// digit beyond three adds WIDTH_STEP units of width, a digit of the screen font is 0.58 of the
// size wide).
constexpr float SEQUENCE_TEXT_SIZE = 34.0f;
// The dash's own width before DashScale stretches it, and its thickness: a thin line, so that the
// digits it strikes stay legible.
constexpr float DASH_WIDTH = 80.0f;
constexpr float DASH_HEIGHT = 3.0f;
// The band at the top of a frame that names its length, and the caption's size. The rows start
// right below the band, so that the space left under the last row matches the space between the
// caption and the first.
constexpr float CAPTION_BAND = 28.0f;
constexpr float CAPTION_SIZE = 19.0f;
// On a small screen the caption grows towards CAPTION_MIN_PIXELS on the screen, up to
// CAPTION_SIZE_MAX units: its box then starts higher, from CAPTION_TOP_MIN, while its capitals,
// in the middle of the box, stay below the highlight ring and within the band.
constexpr float CAPTION_MIN_PIXELS = 14.0f;
constexpr float CAPTION_SIZE_MAX = 26.0f;
// The caption starts below the highlight ring, which is 6 units wide over the card's edge.
constexpr float CAPTION_TOP = 7.0f;
constexpr float CAPTION_TOP_MIN = 3.0f;
// The cell label's line height in world units before the cell's scale: the cell sprite is
// 200 texture pixels, 2 units, wide.
constexpr float CELL_TEXT_SIZE = 1.25f;

// The HUD's buttons: round icons in the top bar, rounded buttons with icon and caption below the
// board.
constexpr Vec2 BAR_BUTTON_SIZE{168.0f, 76.0f};
constexpr float BAR_CAPTION_SIZE = 22.0f;

// One frame of the panel: a translucent background, a one-column grid of MAX_ROW_PER_FRAME
// hidden sequence buttons, each with its text and a dash.
Object& MakeFrame(engine::Engine& e, Object& parent, const engine::TextureRef& frameTexture,
                  const engine::TextureRef& dashTexture, const std::string& font) {
    Object& frame = e.CreateUiObject("frame", parent);
    frame.Ui()->Place(Vec2{0.0f, 1.0f}, Vec2{0.5f, 0.5f}, Vec2{0.0f, 0.0f},
                      Vec2{FrameWidth(3), FrameHeight()});
    Image& background = frame.Add<Image>(Common::bgNormalColor, frameTexture);
    // Below the length caption, four rows of buttons fill the frame's height.
    auto& grid = frame.Add<engine::GridLayout>(
        Vec2{static_cast<float>(FrameCellWidth(3)), static_cast<float>(FrameCellHeight())},
        Vec2{0.0f, 2.0f}, Rect{10.0f, CAPTION_BAND, 10.0f, 0.0f});
    auto& setup = frame.Add<FrameSetup>();
    setup.background = &background;
    setup.grid = &grid;
    for (int32_t i = 0; i < Common::MAX_ROW_PER_FRAME; ++i) {
        Object& object = e.CreateUiObject("seq" + std::to_string(i), frame);
        Button& button = object.Add<Button>();
        Label& text = AddLabel(e, object, "seqText", "", SEQUENCE_TEXT_SIZE, Common::txtNormalColor,
                               TextAlign::Centre);
        text.SetFont(font);
        // A used sequence fades under a veil of the card's colour, its dash drawn over it.
        Object& veil = e.CreateUiObject("veil", object);
        veil.Ui()->SetAnchors(Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f});
        veil.Ui()->SetSize(Vec2{-4.0f, -6.0f});
        Image& veilImage = veil.Add<Image>(Rgba{255, 255, 255, 0});
        veil.Ui()->SetBlocksPointer(false);
        veil.SetShown(false);
        Object& dash = e.CreateUiObject("dash", object);
        dash.Ui()->Place(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{0.0f, 0.0f},
                         Vec2{DASH_WIDTH, DASH_HEIGHT});
        Image& dashImage = dash.Add<Image>(Common::dashNormalColor, dashTexture);
        dash.Ui()->SetBlocksPointer(false);
        dash.SetShown(false);
        auto& inside = object.Add<BtnInside>();
        inside.txt = &text;
        inside.imgDash = &dashImage;
        inside.imgVeil = &veilImage;
        inside.button = &button;
        inside.SetColorToNormal();
        object.SetShown(false);
        setup.btnLst.push_back(&inside);
    }
    // Decorations the grid leaves alone: the length caption in the top band, and the ring of a
    // highlighted frame over the card's edge.
    const float unit = e.UiScale();
    const float captionSize =
        unit > 0.0f ? std::clamp(CAPTION_MIN_PIXELS / unit, CAPTION_SIZE, CAPTION_SIZE_MAX)
                    : CAPTION_SIZE;
    const float captionBox = std::max(CAPTION_BAND - CAPTION_TOP, captionSize * 1.1f);
    const float captionTop = std::max(CAPTION_TOP_MIN, CAPTION_BAND - captionBox);
    Object& caption = e.CreateUiObject("txtLength", frame);
    caption.Ui()->Place(Vec2{0.5f, 1.0f}, Vec2{0.5f, 1.0f}, Vec2{0.0f, -captionTop},
                        Vec2{FrameWidth(3) - 8.0f, captionBox});
    caption.Ui()->SetAnchors(Vec2{0.0f, 1.0f}, Vec2{1.0f, 1.0f});
    caption.Ui()->SetSize(Vec2{-8.0f, captionBox});
    caption.Ui()->SetIgnoresLayout(true);
    setup.caption =
        &caption.Add<Label>("", captionSize, Rgba{255, 255, 255, 255}, TextAlign::Centre);
    setup.captionSize = captionSize;
    setup.caption->SetFont(font);
    Object& ring = e.CreateUiObject("imgRing", frame);
    ring.Ui()->SetAnchors(Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f});
    ring.Ui()->SetSize(Vec2{0.0f, 0.0f});
    ring.Ui()->SetIgnoresLayout(true);
    setup.ring = &ring.Add<Image>(Rgba{255, 255, 255, 255});
    ring.Ui()->SetBlocksPointer(false);
    setup.ShowHighlight(false);
    frame.SetShown(false);
    return frame;
}

// The HUD: the top bar with back, the pack and level label, the fit count and settings; the
// bar of hint, delete, restart and how-to-play at the bottom.
void BuildHud(engine::Engine& e, Object& mainCanvas, GameFace& face) {
    const float k = FitScale(e);
    const float canvasW = e.UiScale() > 0.0f ? static_cast<float>(e.ScreenWidth()) / e.UiScale()
                                             : engine::UI_REFERENCE_WIDTH;
    // The top bar keeps its height on every screen; what is inside shrinks with the interface.
    Object& top = AddBox(e, mainCanvas, "hudTop", Vec2{0.5f, 1.0f}, Vec2{0.5f, 1.0f},
                         Vec2{0.0f, 0.0f}, Vec2{canvasW / k, TOP_BAR_HEIGHT / k});
    top.SetScale(k);
    face.btnBack = &AddTopBarButton(e, top, "btnBack", "images/icon_back.png", Vec2{0.0f, 0.5f},
                                    Vec2{16.0f + TOP_ICON_DIAMETER * 0.5f, 0.0f});
    face.btnSetting =
        &AddTopBarButton(e, top, "btnSetting", "images/icon_settings.png", Vec2{1.0f, 0.5f},
                         Vec2{-16.0f - TOP_ICON_DIAMETER * 0.5f, 0.0f});
    // Finger-wide targets: out to the screen's edge and down to the panel.
    for (Button* button : {face.btnBack, face.btnSetting}) {
        GrowTouchTarget(e, button->Owner(),
                        Vec2{16.0f, (TOP_BAR_HEIGHT - TOP_ICON_DIAMETER) * 0.5f + 2.0f});
    }
    // Where the player is above how far the board is filled, beside back; the coins beside
    // settings, on a layer of their own (BuildCoinChip).
    const float textLeft = 16.0f + TOP_ICON_DIAMETER + 18.0f;
    Object& packInfo = AddBox(e, top, "txtPackInfo", Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.5f},
                              Vec2{textLeft, 17.0f}, Vec2{330.0f, 44.0f});
    face.txtPackInfo = &packInfo.Add<Label>("", 33.0f, ui_colors::TEXT, TextAlign::Left);
    face.txtPackInfo->SetFont(FontPath(e));
    Object& fitCount = AddBox(e, top, "txtFitCount", Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.5f},
                              Vec2{textLeft, -21.0f}, Vec2{200.0f, 36.0f});
    face.txtFitCount = &fitCount.Add<Label>("", 28.0f, ui_colors::TEXT_SOFT, TextAlign::Left);
    face.txtFitCount->SetFont(FontPath(e));

    Object& root = AddFitRoot(e, mainCanvas, "hudFit");
    Object& bar = AddBox(e, root, "bottomBar", Vec2{0.5f, 0.0f}, Vec2{0.5f, 0.0f}, Vec2{0.0f, 0.0f},
                         Vec2{0.0f, 0.0f});
    face.bottomBar = &bar;
    struct BarButton {
        const char* name;
        const char* icon;
        const char* caption;
        Button** field;
    };
    const BarButton buttons[] = {
        {"btnHint", "images/icon_hint.png", "HINT", &face.btnHint},
        {"btnDelete", "images/icon_delete.png", "DELETE", &face.btnDelete},
        {"btnReset", "images/icon_reset.png", "RESTART", &face.btnReset},
        {"btnHow", "images/icon_how.png", "HELP", &face.btnHow},
    };
    // Rounded buttons with an icon and a caption, which the bar lays out for the room it finds.
    for (size_t i = 0; i < std::size(buttons); ++i) {
        Button& button =
            AddTextButton(e, bar, buttons[i].name, buttons[i].caption, Vec2{0.0f, 1.0f},
                          Vec2{0.0f, 0.0f}, BAR_BUTTON_SIZE,
                          i == 0 ? ButtonStyle::Primary : ButtonStyle::Secondary, BAR_CAPTION_SIZE);
        Object& icon =
            AddBox(e, button.Owner(), std::string(buttons[i].name) + "Icon", Vec2{0.0f, 0.5f},
                   Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.0f}, Vec2{BAR_BUTTON_SIZE.y, BAR_BUTTON_SIZE.y});
        icon.Add<Image>(ui_colors::TEXT,
                        LoadArt(e, buttons[i].icon, Rgba{255, 255, 255, 0}, 96, 96));
        icon.Ui()->SetBlocksPointer(false);
        *buttons[i].field = &button;
    }
    // A row at the bottom until the game screen knows where its board ends.
    face.PlaceBottomBar(engine::Rect{}, 0.0f);
    face.btnHint->AddClickListener([&face] { face.BtnHintClick(); });
    face.btnDelete->AddClickListener([&face] { face.BtnDeleteClick(); });
    face.btnReset->AddClickListener([&face] { face.BtnResetClick(); });
    face.btnBack->AddClickListener([&face] { face.BtnBackClick(); });
    // The way back (GoBack): each dialog's close, the level-complete dialog's home, and with no
    // dialog open the HUD's back.
    face.btnBack->SetBackAction(true);
    face.btnHow->AddClickListener([&face] { face.BtnHowClick(); });
}

}  // namespace

void ReadGameSceneArtAhead(engine::Engine& e) {
    // In the order the screen shows them: its first frame's art, then the dialogs'.
    static const std::vector<std::string> ART = {"images/game_bg.png",
                                                 "images/cell.png",
                                                 "images/cell_selected.png",
                                                 "images/board.png",
                                                 "images/frame.png",
                                                 "images/dash.png",
                                                 "images/spark.png",
                                                 "images/round_button.png",
                                                 "images/icon_back.png",
                                                 "images/icon_settings.png",
                                                 "images/button.png",
                                                 "images/icon_hint.png",
                                                 "images/icon_delete.png",
                                                 "images/icon_reset.png",
                                                 "images/icon_how.png",
                                                 "images/button_wide.png",
                                                 "images/coin.png",
                                                 "images/focus_ring.png",
                                                 "images/star.png",
                                                 "images/button_big.png",
                                                 "images/icon_close.png",
                                                 "images/dialog_success.png",
                                                 "images/dialog_settings.png",
                                                 "images/dialog_choice.png",
                                                 "images/dialog_message.png"};
    e.Resources().DecodeWhenIdle(ART);
}

float PanelCentreFromTop(engine::Engine& e) {
    // A screen narrower than the design's shape has this much more height, in the units of the
    // interface drawn at the width (the top bar's).
    const float k = FitScale(e);
    const float extra = k > 0.0f ? engine::UI_REFERENCE_HEIGHT * (1.0f / k - 1.0f) : 0.0f;
    return PANEL_CENTRE_FROM_TOP + std::clamp(extra * PANEL_DROP_SHARE, 0.0f, PANEL_DROP_MAX);
}

void BuildGameSceneLayout(engine::Engine& e) {
    AddLongLivedControllers(e);
    const std::string font = FontPath(e);
    const std::string digitFont = HeadingFontPath(e);
    const auto screenW = static_cast<float>(e.ScreenWidth());

    // ---- World: background and board templates ------------------------------------------------
    AddBackground(e);
    engine::TextureRef cellTexture =
        LoadArt(e, "images/cell.png", Rgba{245, 247, 250, 255}, 200, 200);
    engine::TextureRef selectedTexture =
        LoadArt(e, "images/cell_selected.png", Rgba{255, 201, 77, 255}, 200, 200);
    engine::TextureRef boardTexture =
        LoadArt(e, "images/board.png", Rgba{30, 52, 92, 255}, 400, 400);
    engine::TextureRef frameTexture =
        LoadArt(e, "images/frame.png", Rgba{255, 255, 255, 255}, 200, 480);
    engine::TextureRef dashTexture =
        LoadArt(e, "images/dash.png", Rgba{255, 255, 255, 255}, 160, 10);

    GameSceneLayout layout;
    // Instantiating a template gives its root the template's sprite; the cell's text floats
    // one drawing order above it.
    layout.cellPrefab = engine::Template("cell", cellTexture, [digitFont](Object& root) {
        if (auto* sprite = root.Get<engine::Sprite>()) {
            sprite->SetSortOrder(Common::Z_ORDER);
        }
        root.Add<engine::BoxCollider>();
        root.Add<TouchOnCell>();
        root.Add<TxtFloatUp>();
        Object& text = root.GetEngine().CreateObject("cellText", &root);
        auto& label = text.Add<engine::WorldLabel>();
        label.SetSize(CELL_TEXT_SIZE);
        label.SetColor(CELL_TEXT_COLOR);
        label.SetSortOrder(Common::Z_ORDER + 1);
        label.SetFont(digitFont);
    });
    layout.cellTouchPrefab = engine::Template("cellTouch", selectedTexture, [](Object& root) {
        if (auto* sprite = root.Get<engine::Sprite>()) {
            sprite->SetSortOrder(Common::Z_ORDER);
        }
    });
    layout.bgPrefab = engine::Template("underground", boardTexture, [](Object& root) {
        if (auto* sprite = root.Get<engine::Sprite>()) {
            sprite->SetSortOrder(Common::Z_ORDER - 2);
        }
    });

    // ---- HUD and panel ------------------------------------------------------------------------
    Object& mainCanvas = e.CreateLayer("mainCanvas", layers::SCREEN);
    auto& face = mainCanvas.Add<GameFace>();
    face.mainCanvas = &mainCanvas;
    layout.hud = [hud = mainCanvas.RefTo(face)]() -> GameHud* { return hud.Get(); };
    const float canvasW = e.UiScale() > 0.0f ? screenW / e.UiScale() : engine::UI_REFERENCE_WIDTH;

    Object& scrView = e.CreateUiObject("scrView", mainCanvas);
    scrView.Ui()->Place(Vec2{0.5f, 1.0f}, Vec2{0.5f, 0.5f}, Vec2{0.0f, -PanelCentreFromTop(e)},
                        Vec2{canvasW - 24.0f, Common::SCR_VIEW_HEIGHT});
    scrView.Add<Image>(PANEL_BACKING_COLOR);
    auto& scroll = scrView.Add<engine::ScrollView>();
    // Scrolling to a frame sets the value to the frame's left edge over the content's width; with
    // this mapping that edge lands at the panel's left edge, so the frames of the selected length
    // come fully into view, also the last ones.
    scroll.SetValueMapping(engine::ScrollValueMapping::LeftEdge);
    // A fling comes to rest with a card at the panel's left edge.
    scroll.SetSnapToChildren(true);
    scroll.SetScrollbarColors(Rgba{255, 255, 255, 40}, Rgba{255, 255, 255, 170});
    Object& scrContent = e.CreateUiObject("scrContent", scrView);
    scrContent.Ui()->Place(Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.0f},
                           Vec2{0.0f, Common::SCR_VIEW_HEIGHT});
    scrContent.Add<engine::RowLayout>(10.0f, Rect{10.0f, 6.0f, 10.0f, 0.0f}, true);
    scroll.SetContent(scrContent);
    // Soft ends over the content, painted at the pixels they cover.
    Image* fades[2] = {nullptr, nullptr};
    for (const bool left : {true, false}) {
        Object& fade = e.CreateUiObject(left ? "panelFadeLeft" : "panelFadeRight", scrView);
        const float x = left ? 0.0f : 1.0f;
        fade.Ui()->SetAnchors(Vec2{x, 0.0f}, Vec2{x, 1.0f});
        fade.Ui()->SetPivot(Vec2{x, 0.5f});
        fade.Ui()->SetSize(Vec2{PANEL_FADE_WIDTH, 0.0f});
        const auto px = [&e](float units) {
            return static_cast<int>(std::lround(units * e.UiScale()));
        };
        fades[left ? 0 : 1] = &fade.Add<Image>(
            Rgba{255, 255, 255, 0},
            PanelEdgeArt(e, px(PANEL_FADE_WIDTH), px(Common::SCR_VIEW_HEIGHT), left));
        fade.Ui()->SetBlocksPointer(false);
    }
    scrView.Add<PanelEdgeFades>(*fades[0], *fades[1]);
    layout.sparkTexture = LoadArt(e, "images/spark.png", Rgba{255, 214, 102, 255}, 64, 64);
    layout.scrView = scrView.Ref();
    layout.scrContent = scrContent.Ref();
    layout.scrContentItemPrefab = [&e, frameTexture, dashTexture, font](Object& parent) -> Object& {
        return MakeFrame(e, parent, frameTexture, dashTexture, font);
    };

    BuildHud(e, mainCanvas, face);
    BuildCoinChip(e, mainCanvas, face);
    BuildGuide(e, mainCanvas, face);

    Object& levelError = e.CreateUiObject("txtLevelError", mainCanvas);
    levelError.Ui()->Place(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{0.0f, -60.0f},
                           Vec2{canvasW - 80.0f, 420.0f});
    face.txtLevelError =
        &levelError.Add<Label>("", 30.0f, ui_colors::ERROR_TEXT, TextAlign::Centre);
    face.txtLevelError->SetFont(font);
    levelError.SetShown(false);

    // ---- Dialogs: each built the first time it opens -------------------------------------------
    SetDialogBuilders(e, face);

    // ---- The controller, handed to what acts on it ----------------------------------------------
    Object& controller = e.CreateObject("GameScene");
    auto& keyboard = controller.Add<KeyboardPlay>();
    const auto scene = controller.RefTo(controller.Add<GameScene>(std::move(layout)));
    keyboard.SetScene(scene);
    face.scene = scene;
    face.guide->scene = scene;
}

}  // namespace slotwise
