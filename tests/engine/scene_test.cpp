/*
 * Checks when creation, start and update hooks run, what a scene load destroys or keeps, and how
 * references read once their object is gone. The scene tests share two registered scenes, Game and
 * List, which both create an "audio" object, so moving between them produces a second long-lived
 * controller that has to give way. Controllers report through Note to a journal that the fixture
 * points at its own list, which lets a test compare the order of hooks as a whole. The object
 * tests use an engine without scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SingleInstance.h"
#include "tests/engine/TestOptions.h"

namespace slotwise::engine {
namespace {

RunOptions Logic() {
    return HeadlessOptions(1);
}

// Set only while a SceneTest runs; Note drops its line when this is null.
std::vector<std::string>* journal = nullptr;

void Note(const std::string& line) {
    if (journal != nullptr) {
        journal->push_back(line);
    }
}

// A screen controller: lives and dies with its scene.
class ScreenController : public Component {
  public:
    // Static, so it outlasts scenes and engines. The next test can claim it only because it reads
    // empty once the holder is destroyed.
    static inline SingleInstance<ScreenController> Inst;
    void OnCreate() override {
        // Claim fails while another live controller holds Inst, and this one's object is then
        // destroyed, so its start hook does not run.
        if (!Inst.Claim(*this)) {
            Note("screen copy destroyed");
            return;
        }
        Note("screen create");
    }
    void OnStart() override { Note("screen start"); }
    void OnUpdate(float) override { ++updates; }
    int updates = 0;
};

// A long-lived controller: the first copy survives scene loads, later copies destroy themselves.
class LongLivedController : public Component {
  public:
    static inline SingleInstance<LongLivedController> Inst;
    void OnCreate() override {
        // The second argument makes the holder's object survive scene loads. Without it the
        // controller would go with its scene, as ScreenController does.
        if (!Inst.Claim(*this, true)) {
            Note("long-lived copy destroyed");
            return;
        }
        Note("long-lived create");
    }
    void OnStart() override { Note("long-lived start"); }
};

class SceneTest : public testing::Test {
  protected:
    void SetUp() override {
        journal = &lines;
        engine.RegisterScene("Game", [](Engine& e) {
            e.CreateObject("audio").Add<LongLivedController>();
            e.CreateObject("game").Add<ScreenController>();
            // Has no component, so its absence later shows that a load removes plain objects too.
            e.CreateObject("board");
        });
        engine.RegisterScene("List", [](Engine& e) {
            e.CreateObject("audio").Add<LongLivedController>();
            e.CreateObject("list");
        });
    }
    void TearDown() override { journal = nullptr; }
    // The frame is needed for the load to be finished: afterwards the new controllers have started
    // but not yet been updated.
    void Load(const std::string& name) {
        engine.LoadScene(name);
        engine.RunFrames(1);
    }
    std::vector<std::string> lines;
    // Declared after lines and so destroyed before it, while the list still exists.
    Engine engine{Logic()};
};

TEST_F(SceneTest, CreationThenStartBeforeTheFirstFrame) {
    Load("Game");
    // The whole scene is created before anything starts, so a start hook can rely on objects made
    // later in the same scene.
    EXPECT_EQ(lines, (std::vector<std::string>{"long-lived create", "screen create",
                                               "long-lived start", "screen start"}));
    EXPECT_EQ(engine.CurrentScene(), "Game");
    ASSERT_NE(ScreenController::Inst.Get(), nullptr);
    EXPECT_EQ(ScreenController::Inst->updates, 0);  // the load came between frames
    engine.RunFrames(3);
    EXPECT_EQ(ScreenController::Inst->updates, 3);
}

TEST_F(SceneTest, LoadKeepsLongLivedObjectsAndReplacesTheRest) {
    Load("Game");
    LongLivedController* keeper = LongLivedController::Inst.Get();
    ScreenController* firstScreen = ScreenController::Inst.Get();
    ASSERT_NE(keeper, nullptr);
    // Leaves only the second load's lines. That load adds one, since the kept controller is
    // neither created nor started again.
    lines.clear();
    Load("List");
    EXPECT_EQ(LongLivedController::Inst.Get(), keeper);
    EXPECT_EQ(ScreenController::Inst.Get(), nullptr);  // its object went with the old scene
    EXPECT_EQ(engine.FindObject("game"), nullptr);
    EXPECT_EQ(engine.FindObject("board"), nullptr);
    EXPECT_NE(engine.FindObject("list"), nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"long-lived copy destroyed"}));
    // Only one sound player whatever the number of loads.
    int audioObjects = 0;
    for (Object* o : engine.AllObjects()) {
        audioObjects += o->Name() == "audio" ? 1 : 0;
    }
    EXPECT_EQ(audioObjects, 1);

    lines.clear();
    Load("Game");
    ASSERT_NE(ScreenController::Inst.Get(), nullptr);
    EXPECT_NE(ScreenController::Inst.Get(), firstScreen);
    EXPECT_EQ(lines, (std::vector<std::string>{"long-lived copy destroyed", "screen create",
                                               "screen start"}));
}

TEST_F(SceneTest, ReloadingTheSameSceneMakesANewController) {
    Load("Game");
    // Gives the old controller a count of at least 5, so the zero below can only come from a new
    // one.
    engine.RunFrames(5);
    Load("Game");
    ASSERT_NE(ScreenController::Inst.Get(), nullptr);
    EXPECT_EQ(ScreenController::Inst->updates, 0);
}

TEST_F(SceneTest, ASecondControllerInTheSameSceneDestroysItself) {
    Load("Game");
    ScreenController* first = ScreenController::Inst.Get();
    Object& second = engine.CreateObject("game2");
    second.Add<ScreenController>();
    // Taken while the object is alive; the handle can be tested after the next frame, the plain
    // reference cannot.
    const ObjectRef secondRef = second.Ref();
    engine.RunFrames(1);
    EXPECT_EQ(ScreenController::Inst.Get(), first);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(engine.FindObject("game2"), nullptr);
}

TEST_F(SceneTest, InstReadsEmptyOnceItsObjectIsDestroyed) {
    Load("Game");
    ComponentRef<ScreenController> ref =
        ScreenController::Inst->Owner().RefTo(*ScreenController::Inst.Get());
    ScreenController::Inst->Owner().Destroy();
    // Empty as soon as Destroy returns, without waiting for a frame; the frame below must not
    // bring it back.
    EXPECT_EQ(ScreenController::Inst.Get(), nullptr);
    EXPECT_FALSE(ref);
    engine.RunFrames(1);
    EXPECT_EQ(ScreenController::Inst.Get(), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsIgnored) {
    Load("Game");
    Load("Nowhere");
    EXPECT_EQ(engine.CurrentScene(), "Game");
    EXPECT_NE(ScreenController::Inst.Get(), nullptr);
}

TEST(ObjectTest, HandlesAndHierarchy) {
    Engine engine(Logic());
    Object& parent = engine.CreateObject("parent");
    Object& child = engine.CreateObject("child", &parent);
    Object& grandchild = engine.CreateObject("grandchild", &child);
    ObjectRef childRef = child.Ref();
    EXPECT_EQ(parent.FindDescendant("grandchild"), &grandchild);
    parent.SetLocalPosition({1.0f, 2.0f});
    parent.SetScale(2.0f);
    child.SetLocalPosition({1.0f, 1.0f});
    // Parent position plus parent scale times local position: (1, 2) + 2 * (1, 1) = (3, 4).
    EXPECT_EQ(child.WorldPosition(), (Vec2{3.0f, 4.0f}));
    EXPECT_EQ(grandchild.WorldScale(), (Vec2{2.0f, 2.0f}));
    // With true the child keeps its place in the world: the parent's factor of 2 moves into its
    // own scale.
    child.SetParent(nullptr, true);
    EXPECT_EQ(child.WorldPosition(), (Vec2{3.0f, 4.0f}));
    EXPECT_EQ(child.Scale(), (Vec2{2.0f, 2.0f}));
    EXPECT_TRUE(parent.Children().empty());
    child.Destroy();
    EXPECT_FALSE(childRef);
    // The child takes its descendants along. Until the next frame the grandchild can still be
    // asked for its state, though searches already pass over it.
    EXPECT_TRUE(grandchild.IsDestroyed());
    EXPECT_EQ(engine.FindObject("grandchild"), nullptr);
    engine.RunFrames(1);
    // Only the parent is left, as the child had been detached before it was destroyed.
    EXPECT_EQ(engine.AllObjects().size(), 1u);
}

TEST(ObjectTest, HiddenObjectsAreNotUpdatedAndStartWhenFirstShown) {
    Engine engine(Logic());
    struct Counter : Component {
        void OnStart() override { ++starts; }
        void OnUpdate(float) override { ++updates; }
        int starts = 0;
        int updates = 0;
    };
    Object& o = engine.CreateObject("o");
    Counter& c = o.Add<Counter>();
    // Hidden before any frame has run, so the start hook is still due when the object is shown.
    o.SetShown(false);
    engine.RunFrames(3);
    EXPECT_EQ(c.starts, 0);
    EXPECT_EQ(c.updates, 0);
    o.SetShown(true);
    engine.RunFrames(2);
    EXPECT_EQ(c.starts, 1);
    // Two frames, two updates: the frame that starts a component also updates it.
    EXPECT_EQ(c.updates, 2);
}

TEST(ObjectTest, InstantiateRunsCreationHooksOfTheNewTreeOnly) {
    Engine engine(Logic());
    struct Made : Component {
        void OnCreate() override { created = true; }
        bool created = false;
    };
    Object& loose = engine.CreateObject("loose");
    // Its creation hook is still waiting for a frame, so running all waiting hooks in Instantiate
    // would set created too early.
    Made& looseMade = loose.Add<Made>();
    const Template recipe("cell", engine.MakeSolidTexture("t", 64, 32, {1, 2, 3, 255}),
                          [](Object& root) {
                              root.Add<Made>();
                              // Made under the new root, so its hook must also have run by the
                              // time Instantiate returns.
                              root.GetEngine().CreateObject("label", &root).Add<Made>();
                          });
    EXPECT_EQ(recipe.SpritePixelWidth(), 64);
    Object& made = engine.Instantiate(recipe, {2.0f, 3.0f});
    EXPECT_TRUE(made.Get<Made>()->created);
    EXPECT_TRUE(made.FindDescendant("label")->Get<Made>()->created);
    EXPECT_FALSE(looseMade.created);
    ASSERT_NE(made.Get<Sprite>(), nullptr);
    EXPECT_EQ(made.Get<Sprite>()->PixelWidth(), 64);
    EXPECT_EQ(made.WorldPosition(), (Vec2{2.0f, 3.0f}));
    EXPECT_EQ(made.Name(), "cell");
    // The ordinary frame catches up on the hook that Instantiate left alone.
    engine.RunFrames(1);
    EXPECT_TRUE(looseMade.created);
}

}  // namespace
}  // namespace slotwise::engine
