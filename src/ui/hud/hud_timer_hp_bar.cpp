/*
 * Drives an obstacle's hit-point bar: its fills, the decorations for the weak element and a short
 * hit animation. Callers push values in through the setters, and Update does what takes time,
 * letting the damage fill catch up with the hit points and stepping the hit frames. A hit stamps
 * _lastHitTime, and Update then waits, drains and rests. SwitchAppearance has to run before
 * SwitchElement, which looks at the active root to choose the sprites it replaces.
 */
#include "ui/hud/hud_timer_hp_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

void ElementDecorEntry::Describe(platform::Fields<ElementDecorEntry>& f) {
  f.Required("element", &ElementDecorEntry::WeakElement)
      .Optional("bossBarDecor", &ElementDecorEntry::BossBarDecor)
      .Optional("bossBarBackground", &ElementDecorEntry::BossBarBackground)
      .Optional("normalBarDecor", &ElementDecorEntry::NormalBarDecor)
      .Optional("normalBarBackground", &ElementDecorEntry::NormalBarBackground)
      .Optional("bar", &ElementDecorEntry::Bar)
      .Optional("damageBarColor", &ElementDecorEntry::DamageBarColor);
}

void DamageAnimation::Describe(platform::Fields<DamageAnimation>& f) {
  f.Required("frames", &DamageAnimation::Frames);
}

// NaN and both infinities become 0 before the clamp, since std::clamp would pass a NaN on;
// +infinity therefore empties the bar instead of filling it.
void HudTimerHPBar::SetFill(platform::CanvasImage* image, float value) {
  if (image) image->SetFillAmount(std::clamp(std::isfinite(value) ? value : 0.0F, 0.0F, 1.0F));
}

// An empty name leaves the sprite already shown, so an entry may give only some of its
// decorations.
void HudTimerHPBar::SetSprite(platform::CanvasImage* image, const std::string& name) {
  if (image && !name.empty()) image->SetSpriteName(name);
}

// Only x changes. Fraction 0 gives -112.5, 0.25 gives 0.25 * 225 - 112.5 = -56.25, and 1 gives
// 112.5.
void HudTimerHPBar::PlaceOnBar(platform::Node& node, double fraction) {
  auto& rect = platform::RectTransform::Of(node);
  glm::vec2 position = rect.AnchoredPosition();
  position.x = static_cast<float>(fraction * HalfBarWidth * 2 - HalfBarWidth);
  rect.SetAnchoredPosition(position);
}

void HudTimerHPBar::SetBarColor(platform::Color color) {
  if (auto* fill = _hpFill.Get()) fill->SetColor(color);
}

void HudTimerHPBar::SetHPValue(float value) {
  _hp = std::clamp(std::isfinite(value) ? value : 0.0F, 0.0F, 1.0F);
  SetFill(_hpFill.Get(), _hp);
}

void HudTimerHPBar::SetDamageValue(float value) {
  _damage = std::clamp(std::isfinite(value) ? value : 0.0F, 0.0F, 1.0F);
  SetFill(_damageFill.Get(), _damage);
}

void HudTimerHPBar::SetTimerValue(float value) {
  auto* boss = _bossRoot.Get();
  // An inactive boss root blocks the update and _timer keeps its last value; with no boss root
  // set, the value is applied.
  if (boss && !boss->ActiveSelf()) return;
  _timer = std::clamp(std::isfinite(value) ? value : 0.0F, 0.0F, 1.0F);
  SetFill(_timerFill.Get(), _timer);
}

void HudTimerHPBar::SwitchAppearance(Mode mode) {
  _mode = mode;
  if (auto* normal = _normalRoot.Get()) normal->SetActive(mode == Mode::NormalMob);
  if (auto* boss = _bossRoot.Get()) boss->SetActive(mode == Mode::Boss);
  if (auto* sliders = _sliders.Get()) sliders->SetActive(mode != Mode::NoMobs);
}

void HudTimerHPBar::SwitchElement(config::Element element) {
  const ElementDecorEntry* entry = nullptr;
  for (const ElementDecorEntry& e : _entries)
    if (e.WeakElement == element) entry = &e;  // a later entry replaces an earlier one
  // An element without an entry keeps the whole previous look.
  if (!entry) return;
  auto* normal = _normalRoot.Get();
  auto* boss = _bossRoot.Get();
  // Only the active root is redecorated, so a root that appears later needs another call. With
  // neither active, the fill sprite and damage tint below still change.
  if (normal && normal->ActiveSelf()) {
    SetSprite(_normalDecor.Get(), entry->NormalBarDecor);
    SetSprite(_normalBackground.Get(), entry->NormalBarBackground);
  } else if (boss && boss->ActiveSelf()) {
    SetSprite(_bossDecor.Get(), entry->BossBarDecor);
    SetSprite(_bossBackground.Get(), entry->BossBarBackground);
  }
  SetSprite(_hpFill.Get(), entry->Bar);
  if (auto* damage = _damageFill.Get()) damage->SetColor(entry->DamageBarColor);
}

void HudTimerHPBar::ShowDamageAnimation(generic::Quad health, generic::Quad max, generic::Quad /*prev*/,
                                        bool isCrit) {
  if (health < generic::Quad::Zero || max < generic::Quad::Zero) return;
  // While the damage fill waits, a new hit restarts the wait, so quick hits drain as one. Once it
  // drains, further hits leave it alone and it runs down to the newer _hp.
  if (!_draining) {
    SetDamageValue(std::max(_damage, _hp));
    _lastHitTime = _now;
  }
  // An obstacle of no hit points at all (0 of 0) sits at the bar's empty end.
  double fraction = max > generic::Quad::Zero ? std::clamp(static_cast<double>(health / max), 0.0, 1.0) : 0.0;
  auto* image = _damageImage.Get();
  if (!image || _damageAnimation.empty()) return;
  platform::Node& node = image->OwnerNode();
  PlaceOnBar(node, fraction);
  node.SetLocalScale(isCrit ? glm::vec3(3, 1.2F, 1) : glm::vec3(1, 1, 1));
  _clock = 0;
  auto count = static_cast<int>(_damageAnimation.size());
  if (count >= 2) {
    // Unsigned arithmetic wraps modulo 2^32. The low bits of such a generator repeat quickly, so
    // the draw below drops the lowest 8.
    _draw = _draw * 1664525U + 1013904223U;
    int next = static_cast<int>((_draw >> 8) % static_cast<std::uint32_t>(count - 1));
    // Stepping over the current index prevents the same animation twice in a row: with 3
    // animations and index 1, a draw of 0 stays 0 and a draw of 1 becomes 2.
    _animationIndex = next >= _animationIndex ? next + 1 : next;
  } else {
    _animationIndex = 0;
  }
  const auto& frames = _damageAnimation[static_cast<std::size_t>(_animationIndex)].Frames;
  if (!frames.empty()) image->SetSpriteName(frames.front());
  image->SetEnabled(true);
  _hitRunning = true;
}

void HudTimerHPBar::HideDamageAnimation() {
  _hitRunning = false;
  if (auto* image = _damageImage.Get()) image->SetEnabled(false);
}

void HudTimerHPBar::Awake() {
  if (auto* image = _damageImage.Get()) image->SetEnabled(false);
}

void HudTimerHPBar::Update(const platform::FrameTime& time) {
  _now = time.time;
  if (_draining) {
    SetDamageValue(_damage - static_cast<float>(_damageBarAnimationSpeed * time.delta));
    // The last step can overshoot, so the fill is set to exactly _hp.
    if (_damage <= _hp) {
      SetDamageValue(_hp);
      _draining = false;
    }
  } else if (_damage > _hp && _now - _lastHitTime > _damageBarUpdateTime) {
    // Movement begins with the next Update. With the default values, a drop from 1 to 0.4 waits
    // just over 0.35 s, then drains 0.6 at 1.5 per second in about 0.4 s.
    _draining = true;
  } else if (_damage < _hp) {
    SetDamageValue(_hp);  // a new obstacle fills the bar again
  }
  if (!_hitRunning) return;
  // _clock counts frames, not seconds: at the default speed of 24, 0.1 s adds 2.4 and the cast
  // below picks frame 2.
  _clock += static_cast<float>(time.delta) * _damageAnimationSpeed;
  if (auto* image = _damageImage.Get()) {
    platform::Node& node = image->OwnerNode();
    PlaceOnBar(node, _hp);
    const auto& frames = _damageAnimation[static_cast<std::size_t>(_animationIndex)].Frames;
    auto frame = static_cast<std::size_t>(_clock);
    // An animation without frames ends here on its first Update. The index above is valid because
    // _hitRunning is set only after _damageAnimation was found not empty.
    if (frame >= frames.size()) {
      HideDamageAnimation();
    } else {
      image->SetSpriteName(frames[frame]);
    }
  }
}

void HudTimerHPBar::Describe(platform::Fields<HudTimerHPBar>& f) {
  f.Optional("_hpFill", &HudTimerHPBar::_hpFill)
      .Optional("_damageFill", &HudTimerHPBar::_damageFill)
      .Optional("_timerFill", &HudTimerHPBar::_timerFill)
      .Optional("_damageImage", &HudTimerHPBar::_damageImage)
      .Optional("_sliders", &HudTimerHPBar::_sliders)
      .Optional("_normalRoot", &HudTimerHPBar::_normalRoot)
      .Optional("_bossRoot", &HudTimerHPBar::_bossRoot)
      .Optional("_normalBackground", &HudTimerHPBar::_normalBackground)
      .Optional("_normalDecor", &HudTimerHPBar::_normalDecor)
      .Optional("_bossBackground", &HudTimerHPBar::_bossBackground)
      .Optional("_bossDecor", &HudTimerHPBar::_bossDecor)
      .Optional("damageAnimation", &HudTimerHPBar::_damageAnimation)
      .Optional("entries", &HudTimerHPBar::_entries)
      .Optional("damageAnimationSpeed", &HudTimerHPBar::_damageAnimationSpeed)
      .Optional("damageBarAnimationSpeed", &HudTimerHPBar::_damageBarAnimationSpeed)
      .Optional("damageBarUpdateTime", &HudTimerHPBar::_damageBarUpdateTime);
}

}  // namespace orvik::ui
