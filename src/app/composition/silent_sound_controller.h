#pragma once

#include "ui/sound/sound_controller_interface.h"

namespace orvik::app::composition {

// The sound until the game's sound controller exists: there is no sound pack to load, and nothing plays.
class SilentSoundController final : public ui::ISoundController {
 public:
  generic::Steps LoadFromBundles() override { co_return; }
  void RemoveAmbients() override {}
  bool PlayAmbient(const model::PlayAmbientArgs&) override { return false; }
  bool PlaySound(const engine::PlaySoundArgs&) override { return false; }
  bool PlaySound(const std::shared_ptr<platform::AudioClip>&, bool, engine::SoundPlayRule) override {
    return false;
  }
  bool PlayAmbient(const std::shared_ptr<platform::AudioClip>&) override { return false; }
};

}  // namespace orvik::app::composition
