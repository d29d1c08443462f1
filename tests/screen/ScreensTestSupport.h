// The three screens opened on the real engine, headless, and the checks that every screen keeps
// on the screen, for the screens' suites.
#pragma once

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "engine/Engine.h"
#include "ui/GameFace.h"
#include "ui/GameSceneLayout.h"
#include "ui/LevelScene.h"
#include "ui/ScreensDump.h"
#include "ui/StartScene.h"

namespace slotwise {

class ScreensTest : public GameScreenTest {
  protected:
    void Open(const std::string& scene, int width = 720, int height = 1280, float dpi = 320.0f) {
        MakeEngine(HeadlessOptions(assets_.Root(), width, height, dpi, 5));
        engine_->RegisterScene("StartScene", BuildStartSceneLayout);
        engine_->RegisterScene("LevelScene", BuildLevelSceneLayout);
        engine_->RegisterScene("GameScene", BuildGameSceneLayout);
        AddScreensDumpSections(*engine_, GameFace::Inst);
        ASSERT_TRUE(engine_->Open("screens test"));
        if (withAds_) {
            StartTestAds(InstantAds());
        }
        engine_->LoadScene(scene);
        engine_->RunFrames(2);
        ASSERT_EQ(engine_->CurrentScene(), scene);
    }
    int Clicks() {
        const nlohmann::json plays = engine_->StateDump()["audio"]["plays"];
        return plays.contains("sounds/click.wav") ? plays["sounds/click.wav"].get<int>() : 0;
    }
    engine::Button& ButtonNamed(const std::string& name) {
        engine::Object* object = engine_->FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->Get<engine::Button>();
    }
    GameFace& Face() { return *GameFace::Inst.Get(); }
    // Shows a dialog layer and runs a frame, so that it starts and wires its buttons.
    void ShowLayer(engine::Object* layer) {
        layer->SetShown(true);
        engine_->RunFrames(1);
    }

    bool withAds_ = false;  // Open starts the test ad network
};

struct PhoneCase {
    const char* name;
    int width;
    int height;
    float dpi;
};

class FitChecks : public ScreensTest {
  protected:
    // Every shown interface element that draws or takes presses lies inside the screen, clear of
    // its edges; full-screen backdrops and the sequence panel's scrolling content are left out.
    void ExpectInside(const std::string& where) {
        const float w = static_cast<float>(engine_->ScreenWidth());
        const float h = static_cast<float>(engine_->ScreenHeight());
        const float margin = 2.0f;
        engine::Object* content = engine_->FindObject("scrContent");
        for (engine::Object* object : engine_->AllObjects()) {
            if (!object->IsShownInTree() || object->Ui() == nullptr ||
                object->Get<engine::Layer>() != nullptr) {
                continue;
            }
            bool inPanel = false;  // or in the test network's banner, which is the network's
            for (engine::Object* o = object; o != nullptr; o = o->Parent()) {
                inPanel = inPanel || o == content || o->Name() == "adBannerLayer";
            }
            const bool draws = object->Get<engine::Image>() || object->Get<engine::Label>() ||
                               object->Get<engine::Button>();
            const engine::Rect r = object->Ui()->ScreenRect();
            const bool fullScreen = r.width >= w - 0.5f && r.height >= h - 0.5f;
            if (inPanel || !draws || fullScreen) {
                continue;
            }
            EXPECT_GE(r.x, margin) << where << ": " << object->Name();
            EXPECT_GE(r.y, margin) << where << ": " << object->Name();
            EXPECT_LE(r.x + r.width, w - margin) << where << ": " << object->Name();
            EXPECT_LE(r.y + r.height, h - margin) << where << ": " << object->Name();
        }
    }
    // Every shown label's text, as drawn, fits its box: no more lines than the box holds (a text
    // that wraps where it should not gains a whole line) and a one-line text clear of both ends.
    // The sequence panel's answers and length captions count too.
    void ExpectTextFits(const std::string& where) {
        engine_->RunFrames(1);  // drawn with the texts just set
        const float scale = engine_->UiScale();
        int measured = 0;
        for (engine::Object* object : engine_->AllObjects()) {
            const engine::Label* label = object->Get<engine::Label>();
            if (label == nullptr || label->Text().empty() || !object->IsShownInTree() ||
                object->Ui() == nullptr) {
                continue;
            }
            const engine::Vec2 text = label->DrawnTextPixels();
            const engine::Vec2 box = object->Ui()->Size();
            const float line = label->Size() * scale;
            measured += text.y > 0.0f ? 1 : 0;
            const std::string what =
                where + ": \"" + label->Text() + "\" in " + object->Name() + ", text " +
                std::to_string(text.x) + " x " + std::to_string(text.y) + " px, box " +
                std::to_string(box.x * scale) + " x " + std::to_string(box.y * scale) + " px";
            EXPECT_LE(text.y, box.y * scale + 0.25f * line) << what;
            if (text.y < 1.5f * line) {
                EXPECT_LE(text.x, box.x * scale - 2.0f) << what;
            }
        }
        EXPECT_GT(measured, 0) << where << ": no label was drawn";
    }
    // No two shown buttons overlap.
    void ExpectButtonsApart(const std::string& where) {
        std::vector<engine::Object*> buttons;
        engine::Object* content = engine_->FindObject("scrContent");
        for (engine::Object* object : engine_->AllObjects()) {
            if (object->IsShownInTree() && object->Get<engine::Button>() != nullptr &&
                object->Parent() != nullptr && object->Parent()->Parent() != content) {
                buttons.push_back(object);
            }
        }
        for (size_t i = 0; i < buttons.size(); ++i) {
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const engine::Rect a = buttons[i]->Ui()->ScreenRect();
                const engine::Rect b = buttons[j]->Ui()->ScreenRect();
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                                   a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart)
                    << where << ": " << buttons[i]->Name() << " and " << buttons[j]->Name();
            }
        }
    }
};

}  // namespace slotwise
