/*
 * Draws a card's hit points as a main bar, a second bar for a raised or lowered limit, and a
 * number, and makes room for the unit counter. Initialize has to run first: it records the
 * template's scales and places, from which the later layout is computed. SetHitPoints brings the
 * values into range and passes them to UpdateHitPoints, which redraws everything from _hp,
 * _hpLimit and _baseLimit.
 */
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
  // UpdateHitPoints multiplies this scale by a fraction, so it must be the full width from the
  // template, not one already shortened.
  if (auto* bar = _hpBar.Get()) _hpBarBaseScale = bar->OwnerNode().LocalScale();
  platform::Node* bars = _hpBarBackground ? _hpBarBackground->OwnerNode().Parent() : nullptr;
  if (bars != nullptr && _text) {
    // ToggleCounter works from these saved values, so repeated toggling does not shrink the bar
    // further. Running Initialize again while the counter is shown would save the narrowed layout
    // as the base.
    _barsBaseScale = bars->LocalScale();
    _barsBasePosition = bars->LocalPosition();
    _textBasePosition = _text->OwnerNode().LocalPosition();
    _textBaseBox = _text->Box();
    _placesTaken = true;
  }
}

void BattlerCardHitPoints::SetScale(float value) {
  // Only the width is scaled; height and depth are set to 1.
  if (auto* root = _hpRoot.Get()) root->SetLocalScale({value, 1, 1});
}

void BattlerCardHitPoints::SetCount(std::int32_t count) {
  if (auto* text = _counterText.Get()) text->SetText(std::to_string(count));
}

void BattlerCardHitPoints::ToggleCounter(bool value) {
  auto* root = _counterRoot.Get();
  if (root != nullptr) root->SetActive(value);
  // With the counter shown, the bar and its number give up their left end to it, where the counter
  // stood over the bar's end and the card's corner and hid the hit points under it.
  platform::Node* bars = _hpBarBackground ? _hpBarBackground->OwnerNode().Parent() : nullptr;
  // Until Initialize has saved the places, only the counter itself is switched and the bars stay
  // put.
  if (!_placesTaken || bars == nullptr || !_text) return;
  // A bar no wider than CounterRoom keeps its full size, as taking the room away would leave a
  // zero or negative scale.
  const bool room = value && root != nullptr && _barsBaseScale.x > CounterRoom;
  const float give = room ? CounterRoom : 0.0F;
  const float shrink = room ? (_barsBaseScale.x - give) / _barsBaseScale.x : 1.0F;
  bars->SetLocalScale({_barsBaseScale.x * shrink, _barsBaseScale.y, _barsBaseScale.z});
  // Moving the centre by half of what was given up keeps the right end in place. For example, a
  // width of 2 giving up 0.5 becomes 1.5 with its centre 0.25 further right, and the right end
  // does not move.
  bars->SetLocalPosition({_barsBasePosition.x + give / 2, _barsBasePosition.y, _barsBasePosition.z});
  _text->SetBox({std::max(_textBaseBox.x - give, 0.0F), _textBaseBox.y});
  platform::Node& text = _text->OwnerNode();
  text.SetLocalPosition({_textBasePosition.x + give / 2, _textBasePosition.y, _textBasePosition.z});
}

void BattlerCardHitPoints::SetHitPoints(std::int64_t value, std::int64_t limit) {
  _hp = value;
  // A limit below 1 becomes 100, which avoids a division by zero later and keeps the clamp's upper
  // bound above its lower one. A value of 150 with limit 120 is then held at 120, and -5 becomes
  // 0.
  _hpLimit = limit < 1 ? 100 : limit;
  if (value < 0 || value > _hpLimit) _hp = std::clamp<std::int64_t>(value, 0, _hpLimit);
  UpdateHitPoints();
}

void BattlerCardHitPoints::UpdateHitPoints() {
  const float sx = _hpBarBaseScale.x;
  // The full width stands for the larger of the two limits, so both bars share one scale whether
  // the limit was raised or lowered.
  const float most = static_cast<float>(std::max(_hpLimit, _baseLimit));
  // The margin left at each side when the bar is centred in a width of 1: for sx = 0.9 it is 0.05.
  const float d = (1 - sx) / 2;
  // The main bar stops at the base limit; points above it belong to the second bar.
  const float b = _hpLimit >= 1 ? static_cast<float>(std::min(_hp, _baseLimit)) / most : 0.0F;
  if (auto* bar = _hpBar.Get()) {
    auto& node = bar->OwnerNode();
    node.SetLocalScale({sx * b, _hpBarBaseScale.y, _hpBarBaseScale.z});
    auto position = node.LocalPosition();
    // Keeps the left end fixed while the width changes. With sx = 0.9 and b = 0.5 the width is
    // 0.45 and x is -0.225, so the left end is at -0.45, the same as for a full bar.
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
        // Only points above the base limit count here. With base 100, limit 150 and 120 points, b
        // is 100/150 and f is 20/150; at 100 points or fewer the bar has no width.
        f = (_hp < _baseLimit || most < 1) ? 0.0F : static_cast<float>(_hp - _baseLimit) / most;
        // The term sx * b moves the second bar to where the main one ends, so the two read as one
        // line.
        x = 0.5F * f + d * (1 - f) + sx * b - 0.5F;
        buff->color = _buffColor;
      } else {
        // A lowered limit marks the lost part instead: base 100 and limit 80 give f = 0.2, placed
        // towards the right end, whatever the current hit points are.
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
