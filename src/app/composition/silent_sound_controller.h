#pragma once

#include "ui/sound/sound_controller_interface.h"

namespace orvik::app::composition {

// The sound until the game's sound controller exists: there is no sound pack to load.
class SilentSoundController final : public ui::ISoundController {
 public:
  generic::Steps LoadFromBundles() override { co_return; }
};

}  // namespace orvik::app::composition
