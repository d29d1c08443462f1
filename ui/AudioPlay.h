#pragma once

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SingleInstance.h"

namespace slotwise {

// The one sound player of the run: survives screen loads and plays the three effects as
// overlapping one-shots.
class AudioPlay : public engine::Component {
  public:
    static inline engine::SingleInstance<AudioPlay> Inst;

    void OnCreate() override;
    void OnStart() override;

    void PlayClick();
    void PlayCellTouchSound();
    void PlayTxtTouchSound();

    engine::AudioClipRef clickClip;
    engine::AudioClipRef cellTouchClip;
    engine::AudioClipRef txtTouchClip;
    engine::AudioSource* myAudio = nullptr;

  private:
    void Play(const engine::AudioClipRef& clip);
};

// Makes the player's object (a copy made by a later screen destroys itself).
void AddAudioPlay(engine::Engine& engine);

}  // namespace slotwise
