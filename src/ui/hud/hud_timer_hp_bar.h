#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class CanvasImage;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// The look of one weak element on the bar: its decorations, the hit-point fill and the damage tint.
struct ElementDecorEntry {
  config::Element WeakElement = config::Element::Unknown;
  std::string BossBarDecor, BossBarBackground, NormalBarDecor, NormalBarBackground, Bar;
  platform::Color DamageBarColor = platform::colors::White;
  static void Describe(platform::Fields<ElementDecorEntry>& f);
};

// The bar's look: a normal mob, a boss with its timer, or no obstacle at all.
ORVIK_ENUM(HudBarMode, std::int32_t, NormalMob = 0, Boss = 1, NoMobs = 2)

// One hit animation: the sprite names of its frames.
struct DamageAnimation {
  std::vector<std::string> Frames;
  static void Describe(platform::Fields<DamageAnimation>& f);
};

// The obstacle's hit-point bar with a trailing damage bar, the boss timer bar, the element's
// decorations and a short hit animation that follows the bar's edge.
class HudTimerHPBar : public platform::Component {
 public:
  using Mode = HudBarMode;

  static constexpr double HalfBarWidth = 112.5;

  void SetBarColor(platform::Color color);
  void SetHPValue(float value);
  void SetDamageValue(float value);
  // Applies only while the boss part shows.
  void SetTimerValue(float value);
  float HPValue() const { return _hp; }
  float DamageValue() const { return _damage; }
  float TimerValue() const { return _timer; }
  Mode CurrentMode() const { return _mode; }

  void SwitchAppearance(Mode mode);
  void SwitchElement(config::Element element);
  void ShowDamageAnimation(generic::Quad health, generic::Quad max, generic::Quad prev, bool isCrit);
  void HideDamageAnimation();
  bool HitAnimationRunning() const { return _hitRunning; }
  int AnimationIndex() const { return _animationIndex; }

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<HudTimerHPBar>& f);

 private:
  static void SetFill(platform::CanvasImage* image, float value);
  static void SetSprite(platform::CanvasImage* image, const std::string& name);
  static void PlaceOnBar(platform::Node& node, double fraction);

  generic::Ref<platform::CanvasImage> _hpFill, _damageFill, _timerFill, _damageImage;
  generic::Ref<platform::Node> _sliders, _normalRoot, _bossRoot;
  generic::Ref<platform::CanvasImage> _normalBackground, _normalDecor, _bossBackground, _bossDecor;
  std::vector<DamageAnimation> _damageAnimation;
  std::vector<ElementDecorEntry> _entries;
  float _damageAnimationSpeed = 24;
  float _damageBarAnimationSpeed = 1.5F;
  float _damageBarUpdateTime = 0.35F;

  float _hp = 1, _damage = 1, _timer = 1;
  Mode _mode = Mode::NormalMob;
  bool _hitRunning = false;
  int _animationIndex = 0;
  float _clock = 0;
  bool _draining = false;
  double _lastHitTime = 0;
  double _now = 0;
  std::uint32_t _draw = 0x9e3779b9U;
};

}  // namespace orvik::ui
