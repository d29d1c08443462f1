#include "ui/GameSceneLayout.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "progress/Common.h"
#include "screen/BoardLayout.h"
#include "screen/BtnInside.h"
#include "screen/FrameSetup.h"
#include "screen/GameScene.h"
#include "screen/TouchOnCell.h"
#include "ui/Alert.h"
#include "ui/AudioPlay.h"
#include "ui/GameFace.h"
#include "ui/Success.h"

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
constexpr Rgba HUD_TEXT_COLOR{255, 255, 255, 255};
constexpr Rgba DIM_COLOR{0, 0, 0, 150};
constexpr Rgba DIALOG_COLOR{255, 255, 255, 255};
constexpr Rgba DIALOG_TEXT_COLOR{27, 42, 73, 255};
constexpr Rgba BUTTON_COLOR{224, 123, 0, 255};
constexpr Rgba ERROR_TEXT_COLOR{255, 226, 150, 255};

// A sequence button's text; sized so that a sequence fits its button at every length (each
// digit beyond three adds WIDTH_STEP units of width).
constexpr float SEQUENCE_TEXT_SIZE = 30.0f;
// The dash's own width before DashScale stretches it, and its thickness.
constexpr float DASH_WIDTH = 80.0f;
constexpr float DASH_HEIGHT = 6.0f;
// The cell label's line height in world units before the cell's scale: the cell sprite is
// 200 texture pixels, 2 units, wide.
constexpr float CELL_TEXT_SIZE = 1.25f;

engine::TextureRef LoadArt(engine::Engine& e, const std::string& path, Rgba fallback, int w,
                           int h) {
    if (engine::TextureRef texture = e.LoadTexture(path)) {
        return texture;
    }
    // A missing picture must not leave the board without sizes: a plain square stands in.
    return e.MakeSolidTexture(path, w, h, fallback);
}

std::string FontPath(engine::Engine& e) {
    const std::filesystem::path font = e.ResourceRoot() / "fonts" / "DejaVuSans-Bold.ttf";
    std::error_code ec;
    return std::filesystem::exists(font, ec) ? font.string() : std::string();
}

Label& AddLabel(engine::Engine& e, Object& parent, const std::string& name, const std::string& text,
                float size, Rgba color, TextAlign align, const std::string& font) {
    Object& object = e.CreateUiObject(name, parent);
    object.Ui()->SetAnchors(Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f});
    object.Ui()->SetSize(Vec2{0.0f, 0.0f});
    Label& label = object.Add<Label>(text, size, color, align);
    label.SetFont(font);
    return label;
}

// The rounded pictures of dialogs and their buttons, tinted by the image colour.
struct DialogArt {
    engine::TextureRef panel;
    engine::TextureRef button;
};

Button& AddTextButton(engine::Engine& e, Object& parent, const std::string& name,
                      const std::string& text, Vec2 anchor, Vec2 offset, Vec2 size,
                      const std::string& font, const DialogArt& art) {
    Object& object = e.CreateUiObject(name, parent);
    object.Ui()->Place(anchor, Vec2{0.5f, 0.5f}, offset, size);
    object.Add<Image>(BUTTON_COLOR, art.button);
    Button& button = object.Add<Button>();
    AddLabel(e, object, name + "Text", text, 34.0f, HUD_TEXT_COLOR, TextAlign::Centre, font);
    return button;
}

// A hidden full-screen layer that dims what lies below and takes every press, with a panel in
// the middle.
Object& AddDialogLayer(engine::Engine& e, const std::string& name, int order, Vec2 panelSize,
                       const DialogArt& art, Object*& panel) {
    Object& layer = e.CreateLayer(name, order);
    Object& dim = e.CreateUiObject(name + "Dim", layer);
    dim.Ui()->SetAnchors(Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f});
    dim.Ui()->SetSize(Vec2{0.0f, 0.0f});
    dim.Add<Image>(DIM_COLOR);
    Object& box = e.CreateUiObject(name + "Panel", layer);
    box.Ui()->Place(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{0.0f, 0.0f}, panelSize);
    box.Add<Image>(DIALOG_COLOR, art.panel);
    panel = &box;
    layer.SetShown(false);
    return layer;
}

// One frame of the panel: a translucent background, a one-column grid of MAX_ROW_PER_FRAME
// hidden sequence buttons, each with its text and a dash.
Object& MakeFrame(engine::Engine& e, Object& parent, const engine::TextureRef& frameTexture,
                  const engine::TextureRef& dashTexture, const std::string& font) {
    Object& frame = e.CreateUiObject("frame", parent);
    frame.Ui()->Place(Vec2{0.0f, 1.0f}, Vec2{0.5f, 0.5f}, Vec2{0.0f, 0.0f},
                      Vec2{FrameWidth(3), FrameHeight()});
    Image& background = frame.Add<Image>(Common::bgNormalColor, frameTexture);
    auto& grid = frame.Add<engine::GridLayout>(
        Vec2{static_cast<float>(FrameCellWidth(3)), static_cast<float>(FrameCellHeight())},
        Vec2{0.0f, 6.0f}, Rect{10.0f, 12.0f, 10.0f, 0.0f});
    auto& setup = frame.Add<FrameSetup>();
    setup.background = &background;
    setup.grid = &grid;
    for (int32_t i = 0; i < Common::MAX_ROW_PER_FRAME; ++i) {
        Object& object = e.CreateUiObject("seq" + std::to_string(i), frame);
        Button& button = object.Add<Button>();
        Label& text = AddLabel(e, object, "seqText", "", SEQUENCE_TEXT_SIZE, Common::txtNormalColor,
                               TextAlign::Centre, font);
        Object& dash = e.CreateUiObject("dash", object);
        dash.Ui()->Place(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{0.0f, 0.0f},
                         Vec2{DASH_WIDTH, DASH_HEIGHT});
        Image& dashImage = dash.Add<Image>(Common::dashNormalColor, dashTexture);
        dash.Ui()->SetBlocksPointer(false);
        dash.SetShown(false);
        auto& inside = object.Add<BtnInside>();
        inside.txt = &text;
        inside.imgDash = &dashImage;
        inside.button = &button;
        object.SetShown(false);
        setup.btnLst.push_back(&inside);
    }
    frame.SetShown(false);
    return frame;
}

}  // namespace

void BuildGameSceneLayout(engine::Engine& e) {
    AddAudioPlay(e);
    const std::string font = FontPath(e);
    const auto screenW = static_cast<float>(e.ScreenWidth());
    const auto screenH = static_cast<float>(e.ScreenHeight());

    // ---- World: background and board templates ------------------------------------------------
    engine::TextureRef bgTexture =
        LoadArt(e, "images/game_bg.png", Rgba{43, 63, 107, 255}, 375, 667);
    Object& background = e.CreateObject("background");
    auto& bgSprite = background.Add<engine::Sprite>(bgTexture, -100);
    (void)bgSprite;
    // The camera shows 100 pixels per world unit, centred on the world origin.
    background.SetScale(std::max(screenW / static_cast<float>(bgTexture->Width()),
                                 screenH / static_cast<float>(bgTexture->Height())));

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
    // Instantiating a template gives its root the template's sprite.
    layout.cellPrefab = engine::Template("cell", cellTexture, [font](Object& root) {
        if (auto* sprite = root.Get<engine::Sprite>()) {
            sprite->SetSortOrder(Common::Z_ORDER);
        }
        root.Add<engine::BoxCollider>();
        root.Add<TouchOnCell>();
        Object& text = root.GetEngine().CreateObject("cellText", &root);
        auto& label = text.Add<engine::WorldLabel>();
        label.SetSize(CELL_TEXT_SIZE);
        label.SetColor(CELL_TEXT_COLOR);
        label.SetSortOrder(Common::Z_ORDER + 1);
        label.SetFont(font);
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
    Object& mainCanvas = e.CreateLayer("mainCanvas", 0);
    auto& face = mainCanvas.Add<GameFace>();
    face.mainCanvas = &mainCanvas;
    const float canvasW = e.UiScale() > 0.0f ? screenW / e.UiScale() : engine::UI_REFERENCE_WIDTH;

    Object& packInfo = e.CreateUiObject("txtPackInfo", mainCanvas);
    packInfo.Ui()->Place(Vec2{0.0f, 1.0f}, Vec2{0.0f, 1.0f}, Vec2{28.0f, -22.0f},
                         Vec2{canvasW * 0.5f, 56.0f});
    face.txtPackInfo = &packInfo.Add<Label>("", 36.0f, HUD_TEXT_COLOR, TextAlign::Left);
    face.txtPackInfo->SetFont(font);

    Object& fitCount = e.CreateUiObject("txtFitCount", mainCanvas);
    fitCount.Ui()->Place(Vec2{1.0f, 1.0f}, Vec2{1.0f, 1.0f}, Vec2{-28.0f, -22.0f},
                         Vec2{canvasW * 0.4f, 56.0f});
    face.txtFitCount = &fitCount.Add<Label>("", 36.0f, HUD_TEXT_COLOR, TextAlign::Right);
    face.txtFitCount->SetFont(font);

    Object& scrView = e.CreateUiObject("scrView", mainCanvas);
    scrView.Ui()->Place(Vec2{0.5f, 1.0f}, Vec2{0.5f, 0.5f}, Vec2{0.0f, -PANEL_CENTRE_FROM_TOP},
                        Vec2{canvasW - 24.0f, Common::SCR_VIEW_HEIGHT});
    scrView.Add<Image>(PANEL_BACKING_COLOR);
    auto& scroll = scrView.Add<engine::ScrollView>();
    // Scrolling to a frame sets the value to the frame's left edge over the content's width; with
    // this mapping that edge lands at the panel's left edge, so the frames of the selected length
    // come fully into view, also the last ones.
    scroll.SetValueMapping(engine::ScrollValueMapping::LeftEdge);
    scroll.SetScrollbarColors(Rgba{255, 255, 255, 40}, Rgba{255, 255, 255, 170});
    Object& scrContent = e.CreateUiObject("scrContent", scrView);
    scrContent.Ui()->Place(Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.5f}, Vec2{0.0f, 0.0f},
                           Vec2{0.0f, Common::SCR_VIEW_HEIGHT});
    scrContent.Add<engine::RowLayout>(10.0f, Rect{10.0f, 6.0f, 10.0f, 0.0f}, true);
    scroll.SetContent(scrContent);
    layout.scrView = scrView.Ref();
    layout.scrContent = scrContent.Ref();
    layout.scrContentItemPrefab = [&e, frameTexture, dashTexture, font](Object& parent) -> Object& {
        return MakeFrame(e, parent, frameTexture, dashTexture, font);
    };

    Object& levelError = e.CreateUiObject("txtLevelError", mainCanvas);
    levelError.Ui()->Place(Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{0.0f, -60.0f},
                           Vec2{canvasW - 80.0f, 420.0f});
    face.txtLevelError = &levelError.Add<Label>("", 30.0f, ERROR_TEXT_COLOR, TextAlign::Centre);
    face.txtLevelError->SetFont(font);
    levelError.SetShown(false);

    // ---- Dialogs ------------------------------------------------------------------------------
    const DialogArt art{LoadArt(e, "images/dialog.png", DIALOG_COLOR, 600, 400),
                        LoadArt(e, "images/button.png", Rgba{255, 255, 255, 255}, 240, 84)};
    Object* alertPanel = nullptr;
    Object& alertCanvas =
        AddDialogLayer(e, "alertCanvas", 10, Vec2{600.0f, 360.0f}, art, alertPanel);
    auto& alert = alertCanvas.Add<Alert>();
    alert.layer = &alertCanvas;
    {
        Object& content = e.CreateUiObject("txtAlertContent", *alertPanel);
        content.Ui()->Place(Vec2{0.5f, 1.0f}, Vec2{0.5f, 1.0f}, Vec2{0.0f, -40.0f},
                            Vec2{540.0f, 180.0f});
        alert.txtContent = &content.Add<Label>("", 36.0f, DIALOG_TEXT_COLOR, TextAlign::Centre);
        alert.txtContent->SetFont(font);
        alert.btnClose = &AddTextButton(e, *alertPanel, "btnClose", "CLOSE", Vec2{0.5f, 0.0f},
                                        Vec2{0.0f, 70.0f}, Vec2{240.0f, 80.0f}, font, art);
    }
    face.alertCanvas = &alertCanvas;

    Object* alert2Panel = nullptr;
    face.alertCanvas2 =
        &AddDialogLayer(e, "alertCanvas2", 10, Vec2{600.0f, 420.0f}, art, alert2Panel);

    Object* successPanel = nullptr;
    Object& successCanvas =
        AddDialogLayer(e, "successCanvas", 11, Vec2{640.0f, 460.0f}, art, successPanel);
    auto& success = successCanvas.Add<Success>();
    {
        Object& content = e.CreateUiObject("txtSuccessContent", *successPanel);
        content.Ui()->Place(Vec2{0.5f, 1.0f}, Vec2{0.5f, 1.0f}, Vec2{0.0f, -50.0f},
                            Vec2{560.0f, 200.0f});
        success.txtContent = &content.Add<Label>("", 38.0f, DIALOG_TEXT_COLOR, TextAlign::Centre);
        success.txtContent->SetFont(font);
        success.btnHome = &AddTextButton(e, *successPanel, "btnHome", "HOME", Vec2{0.5f, 0.0f},
                                         Vec2{-200.0f, 80.0f}, Vec2{170.0f, 84.0f}, font, art);
        success.btnRate = &AddTextButton(e, *successPanel, "btnRate", "RATE", Vec2{0.5f, 0.0f},
                                         Vec2{0.0f, 80.0f}, Vec2{170.0f, 84.0f}, font, art);
        success.btnNext = &AddTextButton(e, *successPanel, "btnNext", "NEXT", Vec2{0.5f, 0.0f},
                                         Vec2{200.0f, 80.0f}, Vec2{170.0f, 84.0f}, font, art);
    }
    face.successCanvas = &successCanvas;

    // ---- The controller -----------------------------------------------------------------------
    Object& controller = e.CreateObject("GameScene");
    controller.Add<GameScene>(std::move(layout));
}

}  // namespace slotwise
