/*
 * Supplies two small scenes that exercise the engine, with a dump section and a tap command to
 * read and steer them from scripts. RegisterDemo hands the builders to the engine; BuildDemo
 * creates the objects and stores pointers to them in DemoScreen, whose OnStart then hooks up the
 * buttons. Next loads the second scene and its Back button returns to the first. Keeper and
 * DemoScreen are each reached through a static Inst, which lets the dump find them without knowing
 * the current scene.
 */
#include "tests/engine/DemoScenes.h"

#include <string>

#include "engine/SingleInstance.h"

namespace slotwise::engine::demo {

namespace {

// Cell positions use r - 1 and c - 1, which centres the board only while this is three.
constexpr int CELLS = 3;
constexpr int FRAMES = 8;

// Counts its presses and shows the count on its label.
class PressCounter : public Component {
  public:
    void OnPress(const PressEvent&) override {
        ++presses;
        if (WorldLabel* label = Owner().FindInTree<WorldLabel>()) {
            label->SetText(std::to_string(presses));
        }
    }
    int presses = 0;
};

// Lives across scene loads and counts them; a second copy destroys itself.
class Keeper : public Component {
  public:
    static inline SingleInstance<Keeper> Inst;
    void OnCreate() override {
        // Both builders create a keeper, so a later load brings a copy whose claim fails; it must
        // do nothing more here.
        if (!Inst.Claim(*this, true)) {
            return;
        }
    }
    void OnStart() override { ++starts; }
    int starts = 0;
    int loads = 0;
};

// The controller of the demo screen.
class DemoScreen : public Component {
  public:
    static inline SingleInstance<DemoScreen> Inst;
    void OnCreate() override { Inst.Claim(*this); }
    // The pointers used here are null until BuildDemo has filled them, so this must run after the
    // builder is done.
    void OnStart() override {
        lblRandom->SetText("Random " + std::to_string(GetEngine().Rng().Range(0, 1000)));
        btnCount->AddClickListener([this] {
            // The count moves only after the 0.1 delay, so a dump taken right after the click
            // still holds the old value.
            Owner().After(0.1, [this] {
                ++count;
                lblCount->SetText("Count: " + std::to_string(count));
            });
        });
        btnOpen->AddClickListener(
            [this] { Owner().After(0.1, [this] { dialog->SetShown(true); }); });
        btnClose->AddClickListener([this] { dialog->SetShown(false); });
        btnNext->AddClickListener(
            [this] { Owner().After(0.2, [this] { GetEngine().LoadScene("Other"); }); });
    }
    int count = 0;
    Label* lblCount = nullptr;
    Label* lblRandom = nullptr;
    Button* btnCount = nullptr;
    Button* btnOpen = nullptr;
    Button* btnClose = nullptr;
    Button* btnNext = nullptr;
    Object* dialog = nullptr;
    ScrollView* scrView = nullptr;
    std::vector<PressCounter*> cells;
};

Object& MakeButton(Engine& engine, Object& parent, const std::string& name, const std::string& text,
                   Vec2 anchor, Vec2 offset, Vec2 size, Rgba color) {
    Object& b = engine.CreateUiObject(name, parent);
    b.Ui()->Place(anchor, {0.5f, 0.5f}, offset, size);
    b.Add<Image>(color);
    b.Add<Button>();
    // The label's name swaps the first three characters for lbl: btnCount gives lblCount. A name
    // shorter than three makes substr throw.
    Object& label = engine.CreateUiObject("lbl" + name.substr(3), b);
    label.Ui()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    label.Ui()->SetSize({0.0f, 0.0f});
    label.Add<Label>(text, 36.0f, Rgba{255, 255, 255, 255});
    return b;
}

void BuildDemo(Engine& engine) {
    engine.SetClearColor({235, 232, 224, 255});
    const float h = static_cast<float>(engine.ScreenHeight());
    // One world unit covers 100 pixels of screen height: a height of 1280 gives 12.8 units in all,
    // so a half height of 6.4.
    engine.MainCamera().SetHalfHeight(h / 100.0f * 0.5f);

    Object& keeper = engine.CreateObject("keeper");
    keeper.Add<Keeper>();

    Object& root = engine.CreateObject("demo");
    DemoScreen& screen = root.Add<DemoScreen>();

    // The world: a board of pressable cells on a background.
    const TextureRef cellTexture = engine.MakeSolidTexture("cell", 100, 100, {70, 110, 170, 255});
    const TextureRef bgTexture = engine.MakeSolidTexture("board", 100, 100, {40, 50, 70, 255});
    Object& bg = engine.CreateObject("underground");
    // Sort orders 8, 10 and 11 stack the background, the cells and their numbers from back to
    // front.
    bg.Add<Sprite>(bgTexture, 8);
    bg.SetScale(3.4f);
    bg.SetWorldPosition({0.0f, -0.5f});
    const Template cellTemplate("cell", cellTexture, [](Object& cell) {
        cell.Get<Sprite>()->SetSortOrder(10);
        cell.Add<BoxCollider>();
        cell.Add<PressCounter>();
        Object& text = cell.GetEngine().CreateObject("text", &cell);
        WorldLabel& label = text.Add<WorldLabel>();
        label.SetSize(0.6f);
        label.SetSortOrder(11);
        label.SetColor({255, 255, 255, 255});
    });
    for (int r = 0; r < CELLS; ++r) {
        for (int c = 0; c < CELLS; ++c) {
            // Rows run downwards around the board's centre at (0, -0.5): cell (0, 0) lands at
            // (-1.05, 0.55) and cell (2, 2) at (1.05, -1.55).
            Object& cell = engine.Instantiate(
                cellTemplate,
                {static_cast<float>(c - 1) * 1.05f, -0.5f - static_cast<float>(r - 1) * 1.05f});
            // The tap-cell command finds cells by this name, so the two formats must change
            // together.
            cell.SetName(std::to_string(r) + "_" + std::to_string(c));
            screen.cells.push_back(cell.Get<PressCounter>());
        }
    }

    // The interface.
    Object& hud = engine.CreateLayer("Hud", 0);
    Object& title = engine.CreateUiObject("lblTitle", hud);
    title.Ui()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {700.0f, 80.0f});
    title.Add<Label>("Engine demo", 56.0f, Rgba{30, 30, 30, 255});
    Object& random = engine.CreateUiObject("lblRandom", hud);
    random.Ui()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -110.0f}, {700.0f, 50.0f});
    screen.lblRandom = &random.Add<Label>("", 32.0f, Rgba{60, 60, 60, 255});

    Object& view = engine.CreateUiObject("scrView", hud);
    view.Ui()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -170.0f}, {700.0f, 200.0f});
    view.Add<Image>(Rgba{255, 255, 255, 255});
    ScrollView& scroll = view.Add<ScrollView>();
    Object& content = engine.CreateUiObject("scrContent", view);
    content.Add<RowLayout>(10.0f, Rect{10.0f, 10.0f, 10.0f, 10.0f});
    scroll.SetContent(content);
    screen.scrView = &scroll;
    // The eight frames are 940 wide together; with seven gaps of 10 and padding of 20 the row
    // takes 1030, more than the 700 of the view, so there is something to scroll.
    for (int f = 0; f < FRAMES; ++f) {
        Object& frame = engine.CreateUiObject("frame" + std::to_string(f), content);
        frame.Ui()->SetSize({100.0f + 20.0f * static_cast<float>(f % 3), 170.0f});
        frame.Add<Image>(Rgba{200, 210, 230, 255});
        // A grid cell is the frame's width less 10 of padding on both sides, so the two buttons
        // stack in one column: frame 1 is 120 wide and its cells 100.
        frame.Add<GridLayout>(Vec2{80.0f + 20.0f * static_cast<float>(f % 3), 50.0f},
                              Vec2{0.0f, 8.0f}, Rect{10.0f, 10.0f, 10.0f, 10.0f});
        for (int b = 0; b < 2; ++b) {
            Object& seq =
                engine.CreateUiObject("seq" + std::to_string(f) + "_" + std::to_string(b), frame);
            seq.Add<Image>(Rgba{255, 255, 255, 255});
            seq.Add<Button>();
            Object& text =
                engine.CreateUiObject("lblSeq" + std::to_string(f) + "_" + std::to_string(b), seq);
            text.Ui()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            text.Ui()->SetSize({0.0f, 0.0f});
            // The numbers stay distinct because b is below 10: frame 3, button 1 shows 131.
            text.Add<Label>(std::to_string(100 + f * 10 + b), 32.0f, Rgba{20, 20, 20, 255});
        }
    }

    screen.btnCount = MakeButton(engine, hud, "btnCount", "Count", {0.0f, 0.0f}, {150.0f, 120.0f},
                                 {240.0f, 90.0f}, {60, 140, 90, 255})
                          .Get<Button>();
    // The name lblCount already belongs to the caption of btnCount, so the value needs one of its
    // own.
    Object& count = engine.CreateUiObject("lblCountValue", hud);
    count.Ui()->Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 220.0f}, {500.0f, 60.0f});
    screen.lblCount = &count.Add<Label>("Count: 0", 40.0f, Rgba{30, 30, 30, 255});
    screen.btnOpen = MakeButton(engine, hud, "btnOpen", "Dialog", {1.0f, 0.0f}, {-150.0f, 120.0f},
                                {240.0f, 90.0f}, {170, 90, 60, 255})
                         .Get<Button>();
    screen.btnNext = MakeButton(engine, hud, "btnNext", "Next", {0.5f, 0.0f}, {0.0f, 120.0f},
                                {160.0f, 90.0f}, {90, 90, 160, 255})
                         .Get<Button>();

    Object& dialog = engine.CreateLayer("Dialog", 10);
    Object& dim = engine.CreateUiObject("dim", dialog);
    dim.Ui()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    dim.Ui()->SetSize({0.0f, 0.0f});
    dim.Add<Image>(Rgba{0, 0, 0, 150});
    Object& panel = engine.CreateUiObject("panel", dialog);
    panel.Ui()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 400.0f});
    panel.Add<Image>(Rgba{250, 250, 250, 255});
    Object& message = engine.CreateUiObject("lblDialog", panel);
    message.Ui()->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {540.0f, 200.0f});
    message.Add<Label>("A DIALOG OVER THE BOARD. ITS TEXT WRAPS INSIDE THE PANEL.", 34.0f,
                       Rgba{20, 20, 20, 255});
    screen.btnClose = MakeButton(engine, panel, "btnClose", "Close", {0.5f, 0.0f}, {0.0f, 70.0f},
                                 {220.0f, 80.0f}, {60, 60, 60, 255})
                          .Get<Button>();
    // The whole layer is hidden, so dim and panel go with it and come back together when
    // DemoScreen shows it.
    dialog.SetShown(false);
    screen.dialog = &dialog;
}

void BuildOther(Engine& engine) {
    engine.SetClearColor({30, 30, 40, 255});
    // A keeper is made here too, so the scene also has one when it is loaded first.
    Object& keeper = engine.CreateObject("keeper");
    keeper.Add<Keeper>();
    Object& layer = engine.CreateLayer("OtherHud", 0);
    Object& label = engine.CreateUiObject("lblOther", layer);
    label.Ui()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 100.0f}, {700.0f, 100.0f});
    label.Add<Label>("The other scene", 48.0f, Rgba{255, 255, 255, 255});
    Object& back = MakeButton(engine, layer, "btnBack", "Back", {0.5f, 0.5f}, {0.0f, -100.0f},
                              {240.0f, 90.0f}, {90, 90, 160, 255});
    back.Get<Button>()->AddClickListener(
        [&back] { back.After(0.2, [&back] { back.GetEngine().LoadScene("Demo"); }); });
}

}  // namespace

void RegisterDemo(Engine& engine) {
    engine.RegisterScene("Demo", BuildDemo);
    engine.RegisterScene("Other", [](Engine& e) { BuildOther(e); });
    engine.AddDumpSection("demo", [&engine] {
        // An explicit object makes the dump {} rather than null when neither instance exists.
        nlohmann::json j = nlohmann::json::object();
        if (Keeper* keeper = Keeper::Inst.Get()) {
            j["keeperStarts"] = keeper->starts;
            // With the serial, dumps from before and after a load show whether the same keeper
            // object is still there.
            j["keeperSerial"] = keeper->Owner().Serial();
        }
        // These fields are left out while no DemoScreen is registered; the second scene creates
        // none.
        if (DemoScreen* screen = DemoScreen::Inst.Get()) {
            j["count"] = screen->count;
            int presses = 0;
            for (PressCounter* cell : screen->cells) {
                presses += cell->presses;
            }
            j["presses"] = presses;
            j["scrollValue"] = screen->scrView->ScrollbarValue();
            j["scrolled"] = screen->scrView->ScrollbarValue() > 0.0f;
            j["dialogShown"] = screen->dialog->IsShown();
        }
        (void)engine;
        return j;
    });
    engine.AddScriptCommand(
        "tap-cell",
        [](ScriptContext& context, const std::vector<std::string>& args) -> ScriptTask {
            if (args.size() != 2) {
                return ScriptTask::Finished("expected a row and a column");
            }
            Engine& e = context.GetEngine();
            // Only shown objects match, so in the second scene, which has no cells, this ends in
            // the error text.
            Object* cell = e.FindShownObject(args[0] + "_" + args[1]);
            if (cell == nullptr) {
                return ScriptTask::Finished("no cell " + args[0] + "_" + args[1]);
            }
            // The tap is made at the cell's place on the screen and not by calling OnPress, so the
            // camera and the hit test take part.
            return context.TapScreenPoint(e.MainCamera().WorldToScreen(cell->WorldPosition()));
        },
        "tap-cell R C");
}

}  // namespace slotwise::engine::demo
