#include "ads/BannerSize.h"

#include <cmath>

namespace slotwise {

bool BannerFits(float leftoverY, float screenDpi) {
    // A density of 0 makes the quotient infinite: any positive room is then enough, while 0 times
    // infinity is NaN and below zero is minus infinity, both of which fail the test.
    const float quotient = screenDpi == 0.0f ? INFINITY : 160.0f / screenDpi;
    return leftoverY * quotient >= 98.0f;
}

float BannerHeightPixels(float screenHeight, float screenDpi) {
    const float dpi = screenDpi > 0.0f ? screenDpi : 160.0f;
    const float heightUnits = screenHeight * 160.0f / dpi;
    const float banner = heightUnits <= 400.0f ? 32.0f : heightUnits <= 720.0f ? 50.0f : 90.0f;
    return banner * dpi / 160.0f;
}

}  // namespace slotwise
