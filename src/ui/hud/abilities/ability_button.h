#pragma once

#include <string>

#include "config/abilities/ability_entries.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/canvas/event_handlers.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::model {
struct AbilityInfo;
}

namespace orvik::ui {

class SoundComponent;

// One button of the abilities panel: the ability's icon under a radial overlay and its countdown, and
// where the panel has room for it, the ability's name under the button.
// A press that is released over it uses the ability; a press or hover held past half a second shows
// the ability's description instead, and then never also uses it.
class AbilityButton : public platform::Component,
                      public platform::IPointerDownHandler,
                      public platform::IPointerUpHandler,
                      public platform::IPointerEnterHandler,
                      public platform::IPointerExitHandler {
 public:
  static constexpr double LongTimePressThreshold = 0.5;

  generic::Enevt<config::AbilityType> Clicked;
  generic::Enevt<config::AbilityType> LongTimePressEnter;
  generic::Enevt<> LongTimePressExit;

  config::AbilityType Type() const { return _abilityType; }
  void Initialize(const model::AbilityInfo& info);
  void SetValues(bool isInteractable, bool timerEnabled, bool disabledOverlayEnabled, bool lockIconEnabled,
                 const std::string& timerText, platform::Color timerColor, platform::Color overlayColor,
                 bool fillClockwise, float normalizedTimer);
  void SetDoubleEffect(bool doubleEffect);

  void OnPointerDown(platform::PointerEventData& data) override;
  void OnPointerUp(platform::PointerEventData& data) override;
  void OnPointerEnter(platform::PointerEventData& data) override;
  void OnPointerExit(platform::PointerEventData& data) override;
  void Update(const platform::FrameTime& time) override;

  // What the button shows, for a look from outside.
  bool Interactable() const { return _interactable; }
  bool TimerShown() const;
  std::string TimerText() const;
  bool RadialOverlayShown() const;
  float RadialFill() const;
  bool RadialClockwise() const { return _clockwise; }
  bool PlainOverlayShown() const;
  bool LockShown() const;

  static void Describe(platform::Fields<AbilityButton>& f);

 private:
  void Release();
  void EndLongPress();

  config::AbilityType _abilityType = config::AbilityType::Undefined;
  generic::Ref<platform::Label> _timerText;
  generic::Ref<platform::Label> _name;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::CanvasImage> _lockImage, _radialOverlay, _overlay;
  generic::Ref<platform::Node> _doubleEffect;
  generic::Ref<SoundComponent> _sound;

  bool _entered = false;
  bool _pressing = false;
  bool _longPressed = false;
  bool _interactable = false;
  bool _clockwise = true;
  double _pressTime = 0;
};

}  // namespace orvik::ui
