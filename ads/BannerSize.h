#pragma once

namespace slotwise {

// The banner's size and the room it needs, in screen pixels, for the banner's network and for
// the screens that leave room for it.

// The banner needs 98 units of 1/160 inch below the board. A density of 0 makes every positive
// room enough.
bool BannerFits(float leftoverY, float screenDpi);

// The height in pixels of a banner as wide as the screen: 32, 50 or 90 units of 1/160 inch for
// screens up to 400, up to 720 and above 720 such units high. A density of 0 counts as 160.
float BannerHeightPixels(float screenHeight, float screenDpi);

}  // namespace slotwise
