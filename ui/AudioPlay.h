#pragma once

#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SingleInstance.h"
#include "progress/CommonServices.h"

namespace slotwise {

// The one sound player of the run: survives screen loads and plays the three effects and the
// cues as overlapping one-shots. Every sound of the game goes through it.
class AudioPlay : public engine::Component {
  public:
    static inline engine::SingleInstance<AudioPlay> Inst;

    void OnCreate() override;
    void OnStart() override;

    void PlayClick();
    void PlayCellTouchSound();
    void PlayTxtTouchSound();
    // The cues: sounds of the game's own beside the three above, counted apart in the dump.
    void PlayCue(const engine::AudioClipRef& clip);

    engine::AudioClipRef clickClip;
    engine::AudioClipRef cellTouchClip;
    engine::AudioClipRef txtTouchClip;
    engine::AudioClipRef refusedClip;
    engine::AudioClipRef hintClip;
    engine::AudioClipRef coinsClip;
    engine::AudioClipRef levelDoneClip;
    engine::AudioClipRef packDoneClip;
    engine::AudioSource* myAudio = nullptr;

  private:
    void Play(const engine::AudioClipRef& clip);
};

// Common's sound entry points: each plays through the run's player (nothing before it exists),
// and the vibration pulses where the player left them on.
class AudioPlaySounds final : public SoundService {
  public:
    void Click() override;
    void CellTouch() override;
    void TxtTouch() override;
    void Refused() override;
    void Hint() override;
    void Coins() override;
    void LevelDone() override;
    void PackDone() override;
    void Pulse(int milliseconds) override;
};

// Makes the player's object (a copy made by a later screen destroys itself).
void AddAudioPlay(engine::Engine& engine);

}  // namespace slotwise
