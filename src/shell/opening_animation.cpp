// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/opening_animation.h"

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"

namespace shell {

namespace {

// Each step adds this share of the designed width and height, and a fixed
// number of twips to the height alone.
constexpr double GrowthShare = 0.08;
constexpr double ExtraHeightPerStep = 125;
constexpr float Half = 2;

float centred(int screenExtent, int windowExtent)
{
    const float room = runtime::checkedToSingle(
        runtime::checkedSum(static_cast<float>(screenExtent), -static_cast<float>(windowExtent)));
    return runtime::checkedToSingle(runtime::checkedQuotient(room, Half));
}

double nextWidth(float designedWidth, int width)
{
    return runtime::checkedSum(runtime::checkedProduct(designedWidth, GrowthShare), width);
}

double nextHeight(float designedHeight, int height)
{
    return runtime::checkedSum(runtime::checkedSum(runtime::checkedProduct(designedHeight, GrowthShare), height),
                               ExtraHeightPerStep);
}

// One step: the next size from the size now, placed so that the size now
// would be centred.
void growOnce(ExplodeTarget &target, float designedWidth, float designedHeight)
{
    const int screenWidth = target.screenWidth();
    const int width = target.width();
    const int screenHeight = target.screenHeight();
    const int height = target.height();
    target.move(centred(screenWidth, width), centred(screenHeight, height), nextWidth(designedWidth, width),
                nextHeight(designedHeight, height));
}

// The passes still to come, as sizes only: the size the growth ends at.
void sizeAsGrown(ExplodeTarget &target, float designedWidth, float designedHeight)
{
    while (static_cast<float>(target.height()) < designedHeight) {
        const int heightBefore = target.height();
        target.resize(nextWidth(designedWidth, target.width()), nextHeight(designedHeight, heightBefore));
        if (target.height() <= heightBefore)
            return;
    }
}

// The growth from the screen centre; false when the window went away meanwhile.
bool grow(ExplodeTarget &target, float designedWidth, float designedHeight)
{
    if (target.isPlacedForFirstSize()) {
        // Shown first at the end's size, from the size the first move gives,
        // the window is placed where it will stand whole once grown.
        target.resize(0, 0);
        sizeAsGrown(target, designedWidth, designedHeight);
        target.show();
        target.waitUntilOnScreen();
        if (target.isGone())
            return false;
    }
    const float screenCentreX = runtime::checkedToSingle(runtime::checkedQuotient(target.screenWidth(), Half));
    const float screenCentreY = runtime::checkedToSingle(runtime::checkedQuotient(target.screenHeight(), Half));
    target.move(screenCentreX, screenCentreY, 0, 0);
    target.show();
    target.waitUntilOnScreen();
    if (target.isGone())
        return false;

    while (static_cast<float>(target.height()) < designedHeight) {
        target.doEvents();
        if (target.isGone())
            return false;
        const int heightBefore = target.height();
        growOnce(target, designedWidth, designedHeight);
        target.waitUntilOnScreen();
        if (target.isGone())
            return false;
        // A window manager or a screen too small can hold the height below the
        // design; then no step would ever end the loop.
        if (target.height() <= heightBefore)
            break;
    }
    return true;
}

// For a window that cannot be moved now (minimized or maximized): it comes
// back at the growth's end.
void finishSizeAsGrown(ExplodeTarget &target, float designedWidth, float designedHeight)
{
    try {
        sizeAsGrown(target, designedWidth, designedHeight);
    } catch (const runtime::RuntimeError &) {
        // The window keeps the size it has; its controls still come back.
    }
}

} // namespace

void explode(ExplodeTarget &target)
{
    if (!target.isInNormalState())
        return;
    target.setControlsVisible(false);
    const auto designedWidth = static_cast<float>(target.width());
    const auto designedHeight = static_cast<float>(target.height());
    try {
        if (!grow(target, designedWidth, designedHeight))
            return;
    } catch (const runtime::RuntimeError &) {
        // Trapped and not reported; the window stays where the last move put it.
        if (target.isGone())
            return;
        if (!target.isInNormalState())
            finishSizeAsGrown(target, designedWidth, designedHeight);
    }
    target.setControlsVisible(true);
}

} // namespace shell
