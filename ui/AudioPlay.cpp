/*
 * Loads the clips into one claimed player and routes the sound requests to it. AudioPlaySounds
 * looks the player up through AudioPlay::Inst on each call; the three touch sounds go through Play
 * and the cues through PlayCue, which differ just in the call they make on the AudioSource. Both
 * set the volume from the sound setting before each sound.
 */
#include "ui/AudioPlay.h"

#include "engine/Engine.h"
#include "progress/Common.h"

namespace slotwise {

void AudioPlay::OnCreate() {
    // A copy that fails to claim the instance stops here and loads no clips.
    if (!Inst.Claim(*this, true)) {
        return;
    }
    engine::Engine& e = GetEngine();
    clickClip = e.LoadAudioClip("sounds/click.wav");
    cellTouchClip = e.LoadAudioClip("sounds/cell_touch.wav");
    txtTouchClip = e.LoadAudioClip("sounds/txt_touch.wav");
    refusedClip = e.LoadAudioClip("sounds/refused.wav");
    hintClip = e.LoadAudioClip("sounds/hint.wav");
    coinsClip = e.LoadAudioClip("sounds/coins.wav");
    levelDoneClip = e.LoadAudioClip("sounds/level_done.wav");
    packDoneClip = e.LoadAudioClip("sounds/pack_done.wav");
}

void AudioPlay::OnStart() {
    myAudio = Owner().Get<engine::AudioSource>();
}

void AudioPlay::Play(const engine::AudioClipRef& clip) {
    // Looked up here as well, so a sound asked for before OnStart still finds its source; with no
    // AudioSource the request is dropped.
    if (myAudio == nullptr) {
        myAudio = Owner().Get<engine::AudioSource>();
    }
    if (myAudio != nullptr) {
        // Switched off, every sound is still asked for and counted, and heard at no volume.
        myAudio->SetVolume(Common::SoundOn() ? 1.0f : 0.0f);
        myAudio->PlayOneShot(clip);
    }
}

void AudioPlay::PlayCue(const engine::AudioClipRef& clip) {
    if (myAudio == nullptr) {
        myAudio = Owner().Get<engine::AudioSource>();
    }
    if (myAudio != nullptr) {
        myAudio->SetVolume(Common::SoundOn() ? 1.0f : 0.0f);
        myAudio->PlayCue(clip);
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

// The player is needed here just to reach the engine's device, so there is no pulse before it
// exists.
void AudioPlaySounds::Pulse(int milliseconds) {
    AudioPlay* player = AudioPlay::Inst.Get();
    if (player == nullptr || !Common::VibrationOn()) {
        return;
    }
    engine::Device& device = player->GetEngine().GetDevice();
    if (device.CanVibrate()) {
        device.Vibrate(milliseconds);
    }
}

// Before the player exists a sound request does nothing.
void AudioPlaySounds::Click() {
    if (AudioPlay* player = AudioPlay::Inst.Get()) {
        player->PlayClick();
    }
}

void AudioPlaySounds::CellTouch() {
    if (AudioPlay* player = AudioPlay::Inst.Get()) {
        player->PlayCellTouchSound();
    }
}

void AudioPlaySounds::TxtTouch() {
    if (AudioPlay* player = AudioPlay::Inst.Get()) {
        player->PlayTxtTouchSound();
    }
}

namespace {

// Takes a pointer to member so that the clip is read from the player only after the null test:
// Cue(&AudioPlay::hintClip) plays player->hintClip.
void Cue(engine::AudioClipRef AudioPlay::*clip) {
    if (AudioPlay* player = AudioPlay::Inst.Get()) {
        player->PlayCue(player->*clip);
    }
}

}  // namespace

void AudioPlaySounds::Refused() {
    Cue(&AudioPlay::refusedClip);
}
void AudioPlaySounds::Hint() {
    Cue(&AudioPlay::hintClip);
}
void AudioPlaySounds::Coins() {
    Cue(&AudioPlay::coinsClip);
}
void AudioPlaySounds::LevelDone() {
    Cue(&AudioPlay::levelDoneClip);
}
void AudioPlaySounds::PackDone() {
    Cue(&AudioPlay::packDoneClip);
}

}  // namespace slotwise
