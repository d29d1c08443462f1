#include "ui/RunControllers.h"

#include "ui/AudioPlay.h"

namespace slotwise {

void AddLongLivedControllers(engine::Engine& e) {
    AddAudioPlay(e);
}

}  // namespace slotwise
