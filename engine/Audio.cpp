#include "engine/Audio.h"

#include "engine/Engine.h"

namespace slotwise::engine {

void AudioSource::PlayOneShot(const AudioClipRef& clip) {
    if (clip) {
        GetEngine().PlayClip(*clip, volume_);
    }
}

}  // namespace slotwise::engine
