/*
 * Gives buttons, toggles, selectors and sliders their sounds. Each component finds the widget on
 * its own node and listens to it between Subscribe and Unsubscribe, which the base class calls
 * from Start, OnEnable and OnDisable; the shared _subscribed flag stops a second listener. Buttons
 * and toggles can also answer the pointer press, which needs no subscription. Toggle, selector and
 * slider keep the last value seen to compare with the next one. Sounds leave through SoundNotifier
 * in the UI category.
 */
#include "ui/sound/control_sounds.h"

#include "engine/sound/sound_notifier.h"
#include "generic/routines/routine_clock.h"
#include "gui/widgets/long_selector.h"
#include "gui/widgets/long_slider.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/toggle.h"

namespace orvik::ui {

const std::string& SoundComponent::Clip() {
  // Stores the default in the field, so ClipName() returns it too after the first play; setting an
  // empty name brings the default back.
  if (_clipName.empty()) _clipName = DefaultClip;
  return _clipName;
}

void SoundComponent::Play() {
  engine::SoundNotifier::Play(
      {Clip(), engine::SoundPlayRule::StopAnotherAndPlay, engine::SoundSetting::UI, engine::SoundType::None},
      true);
}

// Only flips the flag. The toggle, selector and slider wire their widget after this returns true,
// so Start followed by OnEnable adds one listener.
bool SoundComponent::Subscribe() {
  if (_subscribed) return false;
  _subscribed = true;
  return true;
}

bool SoundComponent::Unsubscribe() {
  if (!_subscribed) return false;
  _subscribed = false;
  return true;
}

void SoundComponent::Describe(platform::Fields<SoundComponent>& f) {
  f.Optional("clip", &SoundComponent::_clipName);
}

platform::Button* ButtonSound::GetButton() {
  if (!_button) _button = generic::Ref<platform::Button>(OwnerNode().GetComponent<platform::Button>());
  return _button.Get();
}

bool ButtonSound::Subscribe() {
  // Without playOnClick nothing is wired and OnPointerDown makes the sound. Unsubscribe reads
  // playOnClick again, so the option must not change while subscribed.
  if (!playOnClick || _subscribed) return false;
  _subscribed = true;
  platform::WireClick(GetButton(), true, this, &ButtonSound::OnClicked);
  return true;
}

bool ButtonSound::Unsubscribe() {
  if (!playOnClick || !_subscribed) return false;
  _subscribed = false;
  platform::WireClick(GetButton(), false, this, &ButtonSound::OnClicked);
  return true;
}

void ButtonSound::OnPointerDown(platform::PointerEventData&) {
  auto* button = GetButton();
  if (button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable() && !playOnClick) Play();
}

void ButtonSound::Describe(platform::Fields<ButtonSound>& f) {
  // The address of an inherited member has the base class's pointer type; the typed local converts
  // it to a member pointer of ButtonSound.
  std::string ButtonSound::* clip = &ButtonSound::_clipName;
  f.Optional("clip", clip).Optional("playOnClick", &ButtonSound::playOnClick);
}

platform::Toggle* ToggleSound::GetToggle() {
  if (!_toggle) _toggle = generic::Ref<platform::Toggle>(OwnerNode().GetComponent<platform::Toggle>());
  return _toggle.Get();
}

bool ToggleSound::Subscribe() {
  // The option is tested first, so that a toggle sounding on press leaves _subscribed untouched.
  if (playOnPointerDown || !SoundComponent::Subscribe()) return false;
  if (auto* toggle = GetToggle()) {
    // Taken before listening starts, so the first change already has a state to be compared with.
    _value = toggle->IsOn();
    toggle->onValueChanged.Listeners.Subscribe(this, &ToggleSound::OnValueChangedByUser);
  }
  return true;
}

bool ToggleSound::Unsubscribe() {
  if (playOnPointerDown || !SoundComponent::Unsubscribe()) return false;
  if (auto* toggle = GetToggle())
    toggle->onValueChanged.Listeners.Unsubscribe(this, &ToggleSound::OnValueChangedByUser);
  return true;
}

void ToggleSound::OnValueChangedByUser(bool value) {
  // With no state known yet, the first report only sets the starting point and stays silent.
  if (!_value) {
    _value = value;
    return;
  }
  if (playSoundOnBothStates) {
    _value = value;
    Play();
    return;
  }
  if (!value) {
    _value = false;
    return;
  }
  // A repeated true is silent. Starting from off, the reports true, true, false, true play on the
  // first and the last.
  if (*_value) return;
  _value = true;
  Play();
}

void ToggleSound::OnPointerDown(platform::PointerEventData&) {
  if (!playOnPointerDown) return;
  auto* toggle = GetToggle();
  if (playSoundOnBothStates || (toggle != nullptr && !toggle->IsOn())) Play();
}

void ToggleSound::Describe(platform::Fields<ToggleSound>& f) {
  std::string ToggleSound::* clip = &ToggleSound::_clipName;
  f.Optional("clip", clip)
      .Optional("playBoth", &ToggleSound::playSoundOnBothStates)
      .Optional("playOnPointerDown", &ToggleSound::playOnPointerDown);
}

gui::LongSelector* SelectorSound::GetSelector() {
  if (!_selector) _selector = generic::Ref<gui::LongSelector>(OwnerNode().GetComponent<gui::LongSelector>());
  return _selector.Get();
}

bool SelectorSound::Subscribe() {
  if (!SoundComponent::Subscribe()) return false;
  if (auto* selector = GetSelector()) selector->ValueChanged.Subscribe(this, &SelectorSound::OnValueChanged);
  return true;
}

bool SelectorSound::Unsubscribe() {
  if (!SoundComponent::Unsubscribe()) return false;
  if (auto* selector = GetSelector()) {
    // Remembered for the next enable: a different value then sounds at once, while after the very
    // first start _value is empty and the first change is silent.
    _value = selector->Value();
    selector->ValueChanged.Unsubscribe(this, &SelectorSound::OnValueChanged);
  }
  return true;
}

void SelectorSound::OnValueChanged(std::int64_t value) {
  if (_value && *_value == value) return;
  const bool known = _value.has_value();
  _value = value;
  if (known) Play();
}

void SelectorSound::Play() {
  const double now = generic::RoutineClock().UnscaledTime();
  // A step inside the delay is dropped and does not restart it. With 0.1 and a sound at 5.00, a
  // step at 5.08 is silent and one at 5.12 plays.
  if (now - _time <= delay) return;
  _time = now;
  engine::SoundNotifier::Play(
      {Clip(), engine::SoundPlayRule::ViaPoolStopOldest, engine::SoundSetting::UI, engine::SoundType::None},
      true);
}

void SelectorSound::Describe(platform::Fields<SelectorSound>& f) {
  std::string SelectorSound::* clip = &SelectorSound::_clipName;
  f.Optional("clip", clip).Optional("delay", &SelectorSound::delay);
}

gui::LongSlider* SliderSound::GetSlider() {
  if (!_slider) _slider = generic::Ref<gui::LongSlider>(OwnerNode().GetComponent<gui::LongSlider>());
  return _slider.Get();
}

bool SliderSound::Subscribe() {
  if (!SoundComponent::Subscribe()) return false;
  if (auto* slider = GetSlider()) {
    _value = slider->Value();
    // Removing the handler first keeps it from being registered twice.
    slider->OnValueChanged.Unsubscribe(this, &SliderSound::OnValueChanged);
    slider->OnValueChanged.Subscribe(this, &SliderSound::OnValueChanged);
  }
  return true;
}

bool SliderSound::Unsubscribe() {
  if (!SoundComponent::Unsubscribe()) return false;
  if (auto* slider = GetSlider()) slider->OnValueChanged.Unsubscribe(this, &SliderSound::OnValueChanged);
  return true;
}

void SliderSound::OnValueChanged(std::int64_t value) {
  if (_value && *_value == value) return;
  const bool known = _value.has_value();
  _value = value;
  if (known) Play();
}

void SliderSound::Describe(platform::Fields<SliderSound>& f) {
  std::string SliderSound::* clip = &SliderSound::_clipName;
  f.Optional("clip", clip).Optional("delay", &SliderSound::delay);
}

}  // namespace orvik::ui
