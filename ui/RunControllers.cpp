/*
 * Adds the sound player, the ad controllers and the screen fade, in that order.
 */
#include "ui/RunControllers.h"

#include "ads/AdControllers.h"
#include "ui/AudioPlay.h"
#include "ui/ScreenFade.h"

namespace slotwise {

void AddLongLivedControllers(engine::Engine& e) {
    AddAudioPlay(e);
    AddAdControllers(e);
    AddScreenFade(e);
}

}  // namespace slotwise
