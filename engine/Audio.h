#pragma once

#include "engine/Object.h"
#include "engine/Resources.h"

namespace slotwise::engine {

// A sound source on an object: every PlayOneShot starts its clip at once and mixes it over the
// clips still sounding, without stopping or queueing them.
class AudioSource : public Component {
  public:
    // Plays clip once; nothing when clip is null or audio is unavailable. Each play is counted
    // by clip name in the state dump.
    void PlayOneShot(const AudioClipRef& clip);
    // Plays clip once as a cue: a sound of the game's own design beside its feedback clips,
    // mixed the same way and counted apart from them (the state dump's audio.cues).
    void PlayCue(const AudioClipRef& clip);
    // Volume of this source's plays, 0..1.
    void SetVolume(float volume) { volume_ = volume; }
    float Volume() const { return volume_; }

  private:
    float volume_ = 1.0f;
};

}  // namespace slotwise::engine
