// A long seeded session of random play on a large shipped level, headless: taps on cells, on the
// panel and on the board between the cells, drags of the panel, answers tapped now and then, and
// dialogs closed. After every step the state dump must hold together.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ads/local/LocalAnalytics.h"
#include "ads/sdk/Analytics.h"
#include "engine/Engine.h"
#include "progress/Common.h"
#include "progress/SettingsStore.h"
#include "screen/FrameSetup.h"
#include "screen/GameScene.h"
#include "ui/GameFace.h"
#include "ui/GameSceneLayout.h"
#include "ui/GameServices.h"
#include "ui/LevelScene.h"

namespace slotwise {
namespace {

constexpr int kSteps = 2000;
constexpr uint32_t kSeed = 20261230;
// A 12 x 12 board, among the largest that ship.
constexpr int32_t kPack = 6;
constexpr int32_t kLevel = 99;

// What must be true of the dump at any moment: the fit count is the number of slots that hold a
// sequence, every placed sequence is what its cells show, and no text has more used buttons than
// slots holding it. (A slot filled because its cells came to spell its answer may find that
// answer's button used already; it is filled and counted all the same, so a text can have fewer
// used buttons than slots.)
std::string DumpProblem(const nlohmann::json& game) {
    std::map<std::string, int> placedTexts;
    int placed = 0;
    for (const auto& slot : game["slots"]) {
        const std::string text = slot["placed"].get<std::string>();
        if (text.empty()) {
            continue;
        }
        ++placed;
        ++placedTexts[text];
        if (text.size() != slot["cells"].size()) {
            return "slot holds " + text + " of the wrong length";
        }
        for (size_t i = 0; i < text.size(); ++i) {
            const auto& cell = slot["cells"][i];
            const auto& shown = game["cellTexts"][cell[0].get<size_t>()][cell[1].get<size_t>()];
            if (!shown.is_string() || shown.get<std::string>() != text.substr(i, 1)) {
                return "cell " + cell.dump() + " shows " + shown.dump() + ", its slot holds " +
                       text;
            }
        }
    }
    std::map<std::string, int> usedTexts;
    int used = 0;
    for (const auto& frame : game["panel"]["frames"]) {
        for (const auto& button : frame["buttons"]) {
            if (button["detected"].get<bool>()) {
                ++used;
                ++usedTexts[button["text"].get<std::string>()];
            }
        }
    }
    const int fit = game["fitCount"].get<int>();
    if (fit != placed || used > placed) {
        return "fit count " + std::to_string(fit) + ", filled slots " + std::to_string(placed) +
               ", used answers " + std::to_string(used);
    }
    for (const auto& [text, count] : usedTexts) {
        if (count > placedTexts[text]) {
            return std::to_string(count) + " used buttons show " + text + ", " +
                   std::to_string(placedTexts[text]) + " slots hold it";
        }
    }
    return {};
}

BtnInside* FreeButton(const GameScene& scene, const std::string& text) {
    for (FrameSetup* frame : scene.Frames()) {
        for (BtnInside* btn : frame->btnLst) {
            if (btn != nullptr && btn->IsShown() && !btn->GetDetectedState() &&
                btn->GetTxtStr() == text && btn->Owner().Ui() != nullptr) {
                return btn;
            }
        }
    }
    return nullptr;
}

class SoakTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store_.SetInt(Common::KEY_CURR_PACK, kPack);
        store_.SetInt(Common::GetLevelKeyStr(kPack), kLevel);
        Common::UseStore(&store_);
        engine::RunOptions options;
        // A small phone: drawing the frames is most of the cost of a step.
        options.screenWidth = 360;
        options.screenHeight = 640;
        options.dpi = 160.0f;
        options.headless = true;
        options.seed = kSeed;
        options.assetsDir = SLOTWISE_ASSETS_DIR;
        services_.reset();
        engine_ = std::make_unique<engine::Engine>(options);
        services_ = std::make_unique<GameServices>(*engine_);
        analytics_ = std::make_unique<LocalAnalytics>(engine_->MainThread());
        Analytics::Use(analytics_.get());
        engine_->RegisterScene("GameScene", BuildGameSceneLayout);
        engine_->RegisterScene("LevelScene", BuildLevelSceneLayout);
        ASSERT_TRUE(engine_->Open("soak"));
        engine_->LoadScene("GameScene");
        engine_->RunFrames(2);
        ASSERT_NE(GameScene::Inst.Get(), nullptr);
    }
    void TearDown() override {
        Analytics::Use(nullptr);
        services_.reset();
        engine_.reset();
        Common::UseStore(nullptr);
    }

    // Engine screen coordinates: origin bottom-left.
    void Press(engine::PointerAction action, engine::Vec2 at) {
        const float topY = static_cast<float>(engine_->ScreenHeight()) - at.y;
        engine_->PushPointer(action, engine::Vec2{at.x, topY});
        engine_->RunFrames(1);
    }
    void Tap(engine::Vec2 at) {
        Press(engine::PointerAction::Down, at);
        Press(engine::PointerAction::Up, at);
    }
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
        Press(engine::PointerAction::Down, from);
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            Press(engine::PointerAction::Move,
                  engine::Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        Press(engine::PointerAction::Up, to);
    }
    float Uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    MemorySettingsStore store_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<GameServices> services_;  // after the engine, gone before it
    std::unique_ptr<LocalAnalytics> analytics_;
    std::mt19937 random_{kSeed};
};

TEST_F(SoakTest, RandomPlayKeepsTheBoardThePanelAndTheCountInStep) {
    int placements = 0;
    int completions = 0;
    for (int step = 0; step < kSteps; ++step) {
        GameScene& scene = *GameScene::Inst.Get();
        const Puzzle& p = scene.GetPuzzle();
        ASSERT_FALSE(p.slots.empty()) << scene.LevelErrorText();
        const engine::Rect panel = scene.ScrollViewObject()->Ui()->ScreenRect();
        const int action = Pick(100);
        if (action < 30) {
            const Slot& slot = p.slots[static_cast<size_t>(Pick(static_cast<int>(p.slots.size())))];
            const CellCoord cell =
                slot.cells[static_cast<size_t>(Pick(static_cast<int>(slot.cells.size())))];
            Tap(*scene.CellScreenCentre(cell.row, cell.col));
        } else if (action < 50) {
            Tap({Uniform(panel.x, panel.x + panel.width),
                 Uniform(panel.y, panel.y + panel.height)});
        } else if (action < 58) {
            const float y = Uniform(panel.y, panel.y + panel.height);
            Drag({Uniform(panel.x, panel.x + panel.width), y},
                 {Uniform(panel.x, panel.x + panel.width), y + Uniform(-40.0f, 40.0f)},
                 1 + Pick(20));
        } else if (action < 65) {
            const RectF& board = scene.boardRect;
            Tap({Uniform(board.x, board.x + board.width),
                 Uniform(board.y, board.y + board.height)});
        } else if (action < 92) {
            // What a player who knows the answer does: take a wrong sequence out of the selected
            // slot, or tap the slot's answer, bringing its button into view first.
            if (p.selectedSlot < 0 || p.slots[static_cast<size_t>(p.selectedSlot)].placed ==
                                          p.slots[static_cast<size_t>(p.selectedSlot)].answer) {
                std::vector<const Slot*> open;
                for (const Slot& slot : p.slots) {
                    if (slot.placed.empty()) {
                        open.push_back(&slot);
                    }
                }
                if (!open.empty()) {
                    const Slot& slot =
                        *open[static_cast<size_t>(Pick(static_cast<int>(open.size())))];
                    const CellCoord cell =
                        slot.cells[static_cast<size_t>(Pick(static_cast<int>(slot.cells.size())))];
                    Tap(*scene.CellScreenCentre(cell.row, cell.col));
                }
            } else {
                const Slot& slot = p.slots[static_cast<size_t>(p.selectedSlot)];
                if (!slot.placed.empty() && slot.placed != slot.answer) {
                    scene.DeleteFillStr();
                } else if (BtnInside* btn = FreeButton(scene, slot.answer)) {
                    const engine::Vec2 at = btn->Owner().Ui()->ScreenRect().Centre();
                    if (panel.Contains(at)) {
                        Tap(at);
                        ++placements;
                    } else {
                        const float centre = panel.x + panel.width * 0.5f;
                        const float step = std::clamp((centre - at.x) * 0.6f, -panel.width * 0.7f,
                                                      panel.width * 0.7f);
                        const float from = step > 0.0f ? panel.x + panel.width * 0.1f
                                                       : panel.x + panel.width * 0.9f;
                        const float y = panel.y + 3.0f;
                        Drag({from, y}, {from + step, y}, 20);
                        engine_->RunFrames(60);
                    }
                }
            }
        } else if (engine::Object* close = engine_->FindObject("btnClose");
                   close != nullptr && close->IsShown() && close->Ui() != nullptr) {
            Tap(close->Ui()->ScreenRect().Centre());
        }
        engine_->RunFrames(1 + Pick(4));
        if (GameScene::Inst.Get() == nullptr) {
            // A tap found the back button, as a player's may: open the level again from the pack
            // list and play on.
            engine_->LoadScene("GameScene");
            engine_->RunFrames(2);
            ASSERT_NE(GameScene::Inst.Get(), nullptr);
            continue;
        }

        const nlohmann::json game = scene.DumpState();
        const std::string problem = DumpProblem(game);
        ASSERT_TRUE(problem.empty()) << "step " << step << ": " << problem;

        // A finished board: play on with the next level.
        if (p.fitCount == static_cast<int32_t>(p.slots.size())) {
            engine_->RunFrames(150);
            ASSERT_TRUE(GameFace::Inst->successCanvas->IsShown());
            ++completions;
            engine_->LoadScene("GameScene");
            engine_->RunFrames(2);
        }
    }
    // The session really played: answers went in. (Leaving for the pack list now and then, as a
    // tap beside the back button does, is part of a session.)
    EXPECT_GT(placements, 50);
    EXPECT_EQ(store_.GetInt(Common::KEY_TOTAL_COIN), completions * Common::COIN_BONUS);
}

}  // namespace
}  // namespace slotwise
