#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/keyboard_wrapper.h"
#include "generic/lifetime/ref.h"
#include "platform/canvas/event_handlers.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class InputField;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::engine {

// Lets the text field beside it be edited through the host's on-screen keyboard, and validates
// the text that keyboard gives back as the field would its own typing.
class InputFieldExtension : public platform::Component, public platform::IPointerClickHandler {
 public:
  // The localised text of a key, the empty text for a key without one; set by the application.
  static inline std::function<std::string(std::string_view key)> LocalizeTitle;

  KeyboardMode Mode() const { return _mode; }
  void SetMode(KeyboardMode mode) { _mode = mode; }

  void InvokeKeyboard();
  bool IsInWrongState() const;
  void SimpleKeyboardCallback();
  void CustomKeyboardCallback(std::optional<std::string> data);
  // What the field keeps of a text from outside; the empty text without a field.
  static std::string Validate(const platform::InputField* field, std::string_view text);

  void Awake() override;
  void OnEnable() override;
  void Update(const platform::FrameTime& time) override;
  void OnPointerClick(platform::PointerEventData& data) override;

  static void Describe(platform::Fields<InputFieldExtension>& f);

  bool _showCustomKeyboard = true;
  KeyboardMode _mode = KeyboardMode::Default;
  std::string _titleKey;
  bool _disableOnCustomKeyboard = true;
  bool _hideSoftKeyboardOnWebgl = true;

 private:
  generic::Ref<platform::InputField> _field;
  std::uint64_t _frame = 0;
  std::uint64_t _lastFrame = 0;
};

}  // namespace orvik::engine
