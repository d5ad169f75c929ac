#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/pools/pool_manager.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class WorldText;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::battler {

// The pooled label that rises from a card and fades: damage, healing, misses.
class BattlerCardText final : public platform::Component, public engine::IPoolBehaviour {
 public:
  generic::Ref<platform::WorldText> _text;

  void SetData(const std::string& text, platform::Color color, float size);
  // Opaque for the first fifth of the time, faded out at seven tenths, moving along z all the while.
  generic::Steps Appear(glm::vec3 position, float duration, float speed);
  float Alpha() const { return _alpha; }

  void OnInitialize() override {}
  void OnActivate(platform::Node* parent) override;
  void OnDeactivate() override;
  static void Describe(platform::Fields<BattlerCardText>& f);

 private:
  void SetAlpha(float alpha);
  float _alpha = 1;
};

}  // namespace orvik::features::battler
