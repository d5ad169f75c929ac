// A list row's shade by its place, given through the row's button so that its tints start from it.
#pragma once

#include "platform/render/color.h"

namespace orvik::platform {
class Graphic;
}  // namespace orvik::platform

namespace orvik::gui {

// Colours `background` `shade`; a button on its node that tints it reads the shade again, since it
// tints from the colour it last read: a recycled row moved to a place of the other shade would
// otherwise take its old shade back with the button's next tint.
void SetRowShade(platform::Graphic& background, platform::Color shade);

}  // namespace orvik::gui
