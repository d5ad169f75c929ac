/*
 * Turns pointer events and pushed-in ability state into the look and the signals of one ability
 * button. SetValues stores whether the button is interactable, and both SetDoubleEffect and the
 * click in Release read that flag, so it has to be current before either. On the input side a
 * pointer that enters or goes down starts a clock, which Update runs; past the threshold the hold
 * becomes a long press, otherwise Release may turn it into a click. Three flags, _entered,
 * _pressing and _longPressed, carry the gesture from one call to the next.
 */
#include "ui/hud/abilities/ability_button.h"

#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "model/abilities/abilities.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/sound/control_sounds.h"

namespace orvik::ui {

namespace {

bool Shown(const generic::Ref<platform::CanvasImage>& image) {
  auto* i = image.Get();
  return i != nullptr && i->OwnerNode().ActiveSelf();
}

}  // namespace

void AbilityButton::Initialize(const model::AbilityInfo& info) {
  if (auto* icon = _icon.Get(); icon && info.Entry) icon->SetSpriteName(info.Entry->IconID);
  if (info.Entry) platform::SetText(_name, localization::Localization::Shared().GetOrKey(info.Entry->NameID));
}

void AbilityButton::SetValues(bool isInteractable, bool timerEnabled, bool disabledOverlayEnabled,
                              bool lockIconEnabled, const std::string& timerText, platform::Color timerColor,
                              platform::Color overlayColor, bool fillClockwise, float normalizedTimer) {
  _interactable = isInteractable;
  _clockwise = fillClockwise;
  if (auto* text = _timerText.Get()) text->OwnerNode().SetActive(timerEnabled);
  if (auto* radial = _radialOverlay.Get()) {
    radial->SetFillClockwise(fillClockwise);
    // The radial overlay serves two states, a running timer and a plainly disabled button, so
    // either one turns it on. A lock hides both overlays.
    radial->OwnerNode().SetActive(!lockIconEnabled && (timerEnabled || disabledOverlayEnabled));
    radial->SetColor(overlayColor);
  }
  platform::SetActive(_overlay, disabledOverlayEnabled && !lockIconEnabled);
  platform::SetActive(_lockImage, lockIconEnabled);
  // Without a timer the radial is filled whole, so a disabled button is covered entirely and does
  // not keep the fraction of its last countdown.
  if (!timerEnabled) {
    if (auto* radial = _radialOverlay.Get()) radial->SetFillAmount(1);
    return;
  }
  if (auto* radial = _radialOverlay.Get()) radial->SetFillAmount(normalizedTimer);
  if (auto* text = _timerText.Get()) {
    text->SetColor(timerColor);
    text->SetText(timerText);
  }
}

void AbilityButton::SetDoubleEffect(bool doubleEffect) {
  // SetValues must have run for the same state first, since the mark follows the stored
  // interactable flag.
  if (auto* mark = _doubleEffect.Get())
    mark->SetActive(doubleEffect && _interactable && _abilityType != config::AbilityType::DoubleEffect &&
                    _abilityType != config::AbilityType::CooldownReduction);
}

void AbilityButton::EndLongPress() {
  // The exit is sent only to answer an earlier LongTimePressEnter, so listeners receive the two in
  // pairs.
  if (_longPressed) LongTimePressExit.Dispatch();
  _longPressed = false;
}

void AbilityButton::OnPointerDown(platform::PointerEventData&) {
  EndLongPress();
  _pressing = true;
  _entered = true;
  _pressTime = 0;
}

void AbilityButton::OnPointerEnter(platform::PointerEventData&) {
  EndLongPress();
  // Hovering alone starts the long-press clock.
  _entered = true;
  _pressTime = 0;
}

void AbilityButton::Release() {
  if (_longPressed) {
    LongTimePressExit.Dispatch();
  } else if (_pressing && _interactable) {
    Clicked.Dispatch(_abilityType);
    if (auto* sound = _sound.Get()) sound->Play();
  }
  // With the flags cleared a second Release does nothing: a pointer up followed by a pointer exit
  // sends one click, not two.
  _entered = false;
  _pressing = false;
  _longPressed = false;
}

void AbilityButton::OnPointerUp(platform::PointerEventData&) { Release(); }
void AbilityButton::OnPointerExit(platform::PointerEventData&) { Release(); }

void AbilityButton::Update(const platform::FrameTime& time) {
  if (!_entered) return;
  // Unscaled time keeps the hold in real seconds whatever the game's time scale. A hold of exactly
  // 0.5 s is not yet a long press.
  _pressTime += time.unscaledDelta;
  if (_pressTime <= LongTimePressThreshold) return;
  // Clearing _entered stops the clock, so one hold sends one enter; clearing _pressing keeps the
  // later release from counting as a click.
  _entered = false;
  _pressing = false;
  _longPressed = true;
  LongTimePressEnter.Dispatch(_abilityType);
}

bool AbilityButton::TimerShown() const {
  auto* text = _timerText.Get();
  return text != nullptr && text->OwnerNode().ActiveSelf();
}
std::string AbilityButton::TimerText() const {
  auto* text = _timerText.Get();
  return text ? std::string(text->Text()) : std::string();
}
bool AbilityButton::RadialOverlayShown() const { return Shown(_radialOverlay); }
float AbilityButton::RadialFill() const {
  auto* radial = _radialOverlay.Get();
  return radial ? radial->FillAmount() : 0;
}
bool AbilityButton::PlainOverlayShown() const { return Shown(_overlay); }
bool AbilityButton::LockShown() const { return Shown(_lockImage); }

void AbilityButton::Describe(platform::Fields<AbilityButton>& f) {
  f.Required("abilityType", &AbilityButton::_abilityType)
      .Optional("_timerText", &AbilityButton::_timerText)
      .Optional("_icon", &AbilityButton::_icon)
      .Optional("_name", &AbilityButton::_name)
      .Optional("_lockImage", &AbilityButton::_lockImage)
      .Optional("_radialOverlay", &AbilityButton::_radialOverlay)
      .Optional("_overlay", &AbilityButton::_overlay)
      .Optional("_doubleEffect", &AbilityButton::_doubleEffect)
      .Optional("_sound", &AbilityButton::_sound);
}

}  // namespace orvik::ui
