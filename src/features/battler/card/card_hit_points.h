#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Node;
class SpriteRenderer;
class WorldText;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::battler {

// A battle card's hit-point bar: the hit points up to the base limit, a second bar for a buffed or
// lost part of the limit, the hit points as a number, and the unit counter of a stack.
class BattlerCardHitPoints final : public platform::Component {
 public:
  generic::Ref<platform::SpriteRenderer> _hpBarBackground;
  generic::Ref<platform::SpriteRenderer> _hpBar;
  generic::Ref<platform::Node> _hpRoot;
  generic::Ref<platform::WorldText> _text;
  generic::Ref<platform::SpriteRenderer> _hpBuffBar;
  generic::Ref<platform::Node> _counterRoot;
  generic::Ref<platform::WorldText> _counterText;
  std::int32_t _queue = 0;
  platform::Color _hpColor{0.85F, 0.2F, 0.16F, 1};
  platform::Color _buffColor{0.94F, 0.76F, 0.22F, 1};
  platform::Color _debuffColor{0.49F, 0.01F, 0.55F, 1};

  void Initialize();
  void SetScale(float value);
  void SetCount(std::int32_t count);
  void ToggleCounter(bool value);
  void SetBaseHitPoints(std::int64_t value) { _baseLimit = value; }
  void SetHitPoints(std::int64_t value, std::int64_t limit);
  void UpdateHitPoints();

  std::int64_t ShownHp() const { return _hp; }
  std::int64_t ShownLimit() const { return _hpLimit; }

  static void Describe(platform::Fields<BattlerCardHitPoints>& f);

 private:
  // The room that the unit counter takes at the bar's left end, in the bar's own units: the bar and its
  // number stand in the rest of its width, so that the counter covers neither nor the card's corner.
  static constexpr float CounterRoom = 0.52F;

  glm::vec3 _hpBarBaseScale{1};
  // The bars' and the number's places without the counter, taken at initialisation.
  glm::vec3 _barsBaseScale{1};
  glm::vec3 _barsBasePosition{0};
  glm::vec3 _textBasePosition{0};
  glm::vec2 _textBaseBox{0};
  bool _placesTaken = false;
  std::int64_t _hp = 1;
  std::int64_t _hpLimit = 1;
  std::int64_t _baseLimit = 1;
};

}  // namespace orvik::features::battler
