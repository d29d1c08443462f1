/*
 * Sends a source's clips out at its volume: ordinary plays through the engine, cues straight to
 * the device, flagged as such.
 */
#include "engine/Audio.h"

#include "engine/Engine.h"

namespace slotwise::engine {

void AudioSource::PlayOneShot(const AudioClipRef& clip) {
    if (clip) {
        GetEngine().PlayClip(*clip, volume_);
    }
}

void AudioSource::PlayCue(const AudioClipRef& clip) {
    if (clip) {
        GetEngine().GetDevice().PlayClip(*clip, volume_, true);
    }
}

}  // namespace slotwise::engine
