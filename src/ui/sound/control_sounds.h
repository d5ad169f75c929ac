#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generic/lifetime/ref.h"
#include "platform/canvas/event_handlers.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class LongSelector;
class LongSlider;
}  // namespace orvik::gui
namespace orvik::platform {
class Button;
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// The click sound of a control: a sound group asked for through the sound scheme in the UI category,
// listened for while the component is enabled.
class SoundComponent : public platform::Component {
 public:
  static constexpr const char* DefaultClip = "clicker_ui_btn_1";

  const std::string& ClipName() const { return _clipName; }
  void SetClipName(std::string name) { _clipName = std::move(name); }

  virtual void Play();
  void Start() override { Subscribe(); }
  void OnEnable() override {
    if (HasStarted()) Subscribe();
  }
  void OnDisable() override { Unsubscribe(); }
  static void Describe(platform::Fields<SoundComponent>& f);

 protected:
  // Flip the listening state; true when it changed.
  virtual bool Subscribe();
  virtual bool Unsubscribe();
  const std::string& Clip();

  std::string _clipName;
  bool _subscribed = false;
};

// A button's sound: on press, or on a completed click with `playOnClick`.
class ButtonSound final : public SoundComponent, public platform::IPointerDownHandler {
 public:
  bool playOnClick = false;
  void OnPointerDown(platform::PointerEventData& data) override;
  static void Describe(platform::Fields<ButtonSound>& f);

 protected:
  bool Subscribe() override;
  bool Unsubscribe() override;

 private:
  platform::Button* GetButton();
  void OnClicked() { Play(); }
  generic::Ref<platform::Button> _button;
};

// A toggle's sound when the player switches it on, or either way with `playSoundOnBothStates`.
class ToggleSound final : public SoundComponent, public platform::IPointerDownHandler {
 public:
  bool playSoundOnBothStates = false;
  bool playOnPointerDown = false;
  void OnPointerDown(platform::PointerEventData& data) override;
  void OnValueChangedByUser(bool value);
  static void Describe(platform::Fields<ToggleSound>& f);

 protected:
  bool Subscribe() override;
  bool Unsubscribe() override;

 private:
  platform::Toggle* GetToggle();
  generic::Ref<platform::Toggle> _toggle;
  std::optional<bool> _value;
};

// A number selector's step sound: once per `delay` at most, silent for the first change after start.
class SelectorSound final : public SoundComponent {
 public:
  float delay = 0.1F;
  void OnValueChanged(std::int64_t value);
  void Play() override;
  static void Describe(platform::Fields<SelectorSound>& f);

 protected:
  bool Subscribe() override;
  bool Unsubscribe() override;

 private:
  gui::LongSelector* GetSelector();
  generic::Ref<gui::LongSelector> _selector;
  std::optional<std::int64_t> _value;
  double _time = -1e300;
};

// Follows a number slider's value; a slider move makes no sound.
class SliderSound final : public SoundComponent {
 public:
  float delay = 0.1F;
  void OnValueChanged(std::int64_t value);
  void Play() override {}
  static void Describe(platform::Fields<SliderSound>& f);

 protected:
  bool Subscribe() override;
  bool Unsubscribe() override;

 private:
  gui::LongSlider* GetSlider();
  generic::Ref<gui::LongSlider> _slider;
  std::optional<std::int64_t> _value;
};

}  // namespace orvik::ui
