#include "ui/AudioPlay.h"

#include "engine/Engine.h"
#include "progress/Common.h"

namespace slotwise {

void AudioPlay::OnCreate() {
    if (!Inst.Claim(*this, true)) {
        return;
    }
    engine::Engine& e = GetEngine();
    clickClip = e.LoadAudioClip("sounds/click.wav");
    cellTouchClip = e.LoadAudioClip("sounds/cell_touch.wav");
    txtTouchClip = e.LoadAudioClip("sounds/txt_touch.wav");
}

void AudioPlay::OnStart() {
    myAudio = Owner().Get<engine::AudioSource>();
}

void AudioPlay::Play(const engine::AudioClipRef& clip) {
    if (myAudio == nullptr) {
        myAudio = Owner().Get<engine::AudioSource>();
    }
    if (myAudio != nullptr) {
        myAudio->PlayOneShot(clip);
    }
}

void AudioPlay::PlayClick() {
    Play(clickClip);
}
void AudioPlay::PlayCellTouchSound() {
    Play(cellTouchClip);
}
void AudioPlay::PlayTxtTouchSound() {
    Play(txtTouchClip);
}

void AddAudioPlay(engine::Engine& engine) {
    engine::Object& object = engine.CreateObject("AudioPlay");
    object.Add<engine::AudioSource>();
    object.Add<AudioPlay>();
}

// Before the player exists a sound request does nothing.
void Common::ClickSound() {
    if (AudioPlay* player = AudioPlay::Inst.Get()) {
        player->PlayClick();
    }
}

void Common::CellTouchSound() {
    if (AudioPlay* player = AudioPlay::Inst.Get()) {
        player->PlayCellTouchSound();
    }
}

void Common::TxtTouchSound() {
    if (AudioPlay* player = AudioPlay::Inst.Get()) {
        player->PlayTxtTouchSound();
    }
}

}  // namespace slotwise
