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
  // The way the label rises in the world: the field's up as its camera sees it.
  glm::vec3 _riseDirection{0, 0, 1};
  // The label's font size in pixels for each unit of the size asked for.
  float _pixelsPerSize = 1;

  void SetData(const std::string& text, platform::Color color, float size);
  // Opaque for the first fifth of the time, faded out at seven tenths, rising all the while.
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
