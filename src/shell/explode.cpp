// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/explode.h"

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

// One step: the next size from the size now, placed so that the size now
// would be centred.
void growOnce(ExplodeTarget &target, float designedWidth, float designedHeight)
{
    const int screenWidth = target.screenWidth();
    const int width = target.width();
    const int screenHeight = target.screenHeight();
    const int height = target.height();

    const double newWidth = runtime::checkedSum(runtime::checkedProduct(designedWidth, GrowthShare), width);
    const double newHeight = runtime::checkedSum(
        runtime::checkedSum(runtime::checkedProduct(designedHeight, GrowthShare), height), ExtraHeightPerStep);
    target.move(centred(screenWidth, width), centred(screenHeight, height), newWidth, newHeight);
}

// The growth from the screen centre; false when the window went away meanwhile.
bool grow(ExplodeTarget &target)
{
    const auto designedWidth = static_cast<float>(target.width());
    const auto designedHeight = static_cast<float>(target.height());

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

} // namespace

void explode(ExplodeTarget &target)
{
    if (!target.isInNormalState())
        return;
    target.setControlsVisible(false);
    try {
        if (!grow(target))
            return;
    } catch (const runtime::RuntimeError &) {
        // Trapped and not reported; the window stays where the last move put it.
        if (target.isGone())
            return;
    }
    target.setControlsVisible(true);
}

} // namespace shell
