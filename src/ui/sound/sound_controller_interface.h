#pragma once

#include "generic/routines/steps.h"

namespace orvik::ui {

// The game's sound as start-up and the onboarding games reach it.
class ISoundController {
 public:
  virtual ~ISoundController() = default;
  // Loads the clips of the "sound_pack" bundle into their sound groups; ends at once without it.
  virtual generic::Steps LoadFromBundles() = 0;
};

}  // namespace orvik::ui
