#include "ui/RunControllers.h"

#include "ads/AdControllers.h"
#include "ui/AudioPlay.h"

namespace slotwise {

void AddLongLivedControllers(engine::Engine& e) {
    AddAudioPlay(e);
    AddAdControllers(e);
}

}  // namespace slotwise
