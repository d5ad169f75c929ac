#include "features/battler/card/card_hit_points.h"

#include <algorithm>
#include <string>

#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_text.h"

namespace orvik::features::battler {

void BattlerCardHitPoints::Describe(platform::Fields<BattlerCardHitPoints>& f) {
  f.Required("_hpBarBackground", &BattlerCardHitPoints::_hpBarBackground)
      .Required("_hpBar", &BattlerCardHitPoints::_hpBar)
      .Required("_hpRoot", &BattlerCardHitPoints::_hpRoot)
      .Required("_text", &BattlerCardHitPoints::_text)
      .Required("_hpBuffBar", &BattlerCardHitPoints::_hpBuffBar)
      .Optional("_counterRoot", &BattlerCardHitPoints::_counterRoot)
      .Optional("_counterText", &BattlerCardHitPoints::_counterText)
      .Optional("_queue", &BattlerCardHitPoints::_queue)
      .Optional("_hpColor", &BattlerCardHitPoints::_hpColor)
      .Optional("_buffColor", &BattlerCardHitPoints::_buffColor)
      .Optional("_debuffColor", &BattlerCardHitPoints::_debuffColor);
}

void BattlerCardHitPoints::Initialize() {
  // Each bar's renderer has its own material already; the queue orders the three within the card.
  for (auto* renderer : {_hpBarBackground.Get(), _hpBar.Get(), _hpBuffBar.Get()}) {
    if (renderer != nullptr) renderer->SetSortingOrder(_queue);
  }
  if (auto* background = _hpBarBackground.Get()) background->color = platform::Color{0, 0, 0, 0.5F};
  if (auto* bar = _hpBar.Get()) _hpBarBaseScale = bar->OwnerNode().LocalScale();
}

void BattlerCardHitPoints::SetScale(float value) {
  if (auto* root = _hpRoot.Get()) root->SetLocalScale({value, 1, 1});
}

void BattlerCardHitPoints::SetCount(std::int32_t count) {
  if (auto* text = _counterText.Get()) text->SetText(std::to_string(count));
}

void BattlerCardHitPoints::ToggleCounter(bool value) {
  if (auto* root = _counterRoot.Get()) root->SetActive(value);
}

void BattlerCardHitPoints::SetHitPoints(std::int64_t value, std::int64_t limit) {
  _hp = value;
  _hpLimit = limit < 1 ? 100 : limit;
  if (value < 0 || value > _hpLimit) _hp = std::clamp<std::int64_t>(value, 0, _hpLimit);
  UpdateHitPoints();
}

void BattlerCardHitPoints::UpdateHitPoints() {
  const float sx = _hpBarBaseScale.x;
  const float most = static_cast<float>(std::max(_hpLimit, _baseLimit));
  const float d = (1 - sx) / 2;
  const float b = _hpLimit >= 1 ? static_cast<float>(std::min(_hp, _baseLimit)) / most : 0.0F;
  if (auto* bar = _hpBar.Get()) {
    auto& node = bar->OwnerNode();
    node.SetLocalScale({sx * b, _hpBarBaseScale.y, _hpBarBaseScale.z});
    auto position = node.LocalPosition();
    position.x = 0.5F * b + d * (1 - b) - 0.5F;
    node.SetLocalPosition(position);
    bar->color = _hpColor;
  }
  if (auto* buff = _hpBuffBar.Get()) {
    auto& node = buff->OwnerNode();
    if (_hpLimit == _baseLimit) {
      node.SetActive(false);
    } else {
      float f = 0;
      float x = 0;
      if (_hpLimit > _baseLimit) {
        f = (_hp < _baseLimit || most < 1) ? 0.0F : static_cast<float>(_hp - _baseLimit) / most;
        x = 0.5F * f + d * (1 - f) + sx * b - 0.5F;
        buff->color = _buffColor;
      } else {
        f = most < 1 ? 0.0F : static_cast<float>(_baseLimit - _hpLimit) / most;
        x = 0.5F - 0.5F * f - d;
        buff->color = _debuffColor;
      }
      node.SetActive(true);
      node.SetLocalScale({sx * f, _hpBarBaseScale.y, _hpBarBaseScale.z});
      auto position = node.LocalPosition();
      position.x = x;
      node.SetLocalPosition(position);
    }
  }
  // In decimal digits, the form of every hit-point figure on the field: a bar of 120000 beside one of
  // 32130, where the short form wrote 120K beside 32,130.
  if (auto* text = _text.Get()) text->SetText(std::to_string(_hp));
}

}  // namespace orvik::features::battler
