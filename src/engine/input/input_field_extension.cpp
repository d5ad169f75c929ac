/*
 * Opens the on-screen keyboard for a text field and writes the answer back into it. A click or a
 * direct call reaches InvokeKeyboard, which picks a keyboard by mode and hands it a callback; the
 * text from a custom keyboard is then validated, stored and announced through the field's events.
 * Update records the frame number that requests and answers are spaced by.
 */
#include "engine/input/input_field_extension.h"

#include <algorithm>

#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/input_field.h"

namespace orvik::engine {
namespace {

// Requests and answers closer together than this many frames are one tap, not two.
constexpr std::uint64_t kFramesBetweenRequests = 3;

CharacterValidation ValidationOf(platform::CharacterValidation validation) {
  switch (validation) {
    case platform::CharacterValidation::None:
      return CharacterValidation::None;
    case platform::CharacterValidation::Integer:
      return CharacterValidation::Integer;
    case platform::CharacterValidation::Alphanumeric:
      return CharacterValidation::Alphanumeric;
    // Every other kind of the platform's validation falls together into Other.
    default:
      return CharacterValidation::Other;
  }
}

}  // namespace

void InputFieldExtension::Describe(platform::Fields<InputFieldExtension>& f) {
  f.Optional("showCustomKeyboard", &InputFieldExtension::_showCustomKeyboard)
      .Optional("mode", &InputFieldExtension::_mode)
      .Optional("titleKey", &InputFieldExtension::_titleKey)
      .Optional("disableOnCustomKeyboard", &InputFieldExtension::_disableOnCustomKeyboard)
      .Optional("hideSoftKeyboardOnWebgl", &InputFieldExtension::_hideSoftKeyboardOnWebgl);
}

void InputFieldExtension::Awake() { _field = OwnerNode().GetComponent<platform::InputField>(); }

void InputFieldExtension::OnEnable() {
  // With the host's keyboard in charge the field itself takes no typing.
  if (platform::InputField* field = _field.Get(); field && _disableOnCustomKeyboard && _showCustomKeyboard)
    field->SetInteractable(!KeyboardWrapper::Enabled);
}

void InputFieldExtension::Update(const platform::FrameTime& time) { _frame = time.frame; }

void InputFieldExtension::OnPointerClick(platform::PointerEventData& data) {
  if (IsInWrongState() || data.button != 0 || !KeyboardWrapper::Enabled || !_showCustomKeyboard) return;
  // The click is marked as used even when InvokeKeyboard then drops the request for coming too
  // soon.
  data.used = true;
  InvokeKeyboard();
}

bool InputFieldExtension::IsInWrongState() const {
  platform::InputField* field = _field.Get();
  return field == nullptr || field->IsDestroying() || !field->Enabled() ||
         !field->OwnerNode().ActiveInHierarchy();
}

void InputFieldExtension::InvokeKeyboard() {
  platform::InputField* field = _field.Get();
  if (field == nullptr || !KeyboardWrapper::Enabled) return;
  // After a request or answer in frame 10, frames 11 and 12 are refused and 13 is accepted. Since
  // _lastFrame starts at 0, frames 0 to 2 are refused as well.
  if (_frame < _lastFrame + kFramesBetweenRequests) return;
  _lastFrame = _frame;
  switch (_mode) {
    case KeyboardMode::Numeric:
      // The keyboard answers later, when this component may be gone, so the callback holds a Ref
      // and checks it before use.
      KeyboardWrapper::ShowNumericKeyboard([self = generic::Ref(this)] {
        if (self) self->SimpleKeyboardCallback();
      });
      break;
    case KeyboardMode::Multiline:
    case KeyboardMode::Default:
      // Both modes share this keyboard; the last argument is true for Default and false for
      // Multiline.
      KeyboardWrapper::ShowSimpleKeyboard(
          [self = generic::Ref(this)] {
            if (self) self->SimpleKeyboardCallback();
          },
          _mode == KeyboardMode::Default);
      break;
    case KeyboardMode::Field:
    case KeyboardMode::MultilineField: {
      // An unset std::function throws when called, so a missing LocalizeTitle gives an empty title
      // instead.
      std::string title = LocalizeTitle ? LocalizeTitle(_titleKey) : std::string();
      KeyboardWrapper::ShowCustomKeyboard(
          [self = generic::Ref(this)](std::optional<std::string> data) {
            if (self) self->CustomKeyboardCallback(std::move(data));
          },
          static_cast<std::uint32_t>(std::max(field->CharacterLimit(), 0)),
          _mode == KeyboardMode::MultilineField, title, field->Text());
      break;
    }
  }
}

void InputFieldExtension::SimpleKeyboardCallback() {
  // An answer restarts the waiting time, so a tap arriving right with it does not open the
  // keyboard again.
  if (!IsInWrongState()) _lastFrame = _frame;
}

void InputFieldExtension::CustomKeyboardCallback(std::optional<std::string> data) {
  if (IsInWrongState()) return;
  platform::InputField* field = _field.Get();
  // Without a value the field keeps its text and no event is raised, but the waiting time below
  // still restarts.
  if (data) {
    std::string text = Validate(field, *data);
    field->SetText(text, false);
    // Read back so that listeners receive what the field holds after SetText, which need not be
    // the text passed in.
    text = field->Text();
    field->onValueChanged.Invoke(text);
    field->onSubmit.Invoke(text);
    field->onEndEdit.Invoke(text);
  }
  _lastFrame = _frame;
}

std::string InputFieldExtension::Validate(const platform::InputField* field, std::string_view text) {
  if (text.empty() || field == nullptr) return {};
  const platform::InputField::Validator& custom = field->CustomValidator();
  std::function<char(const std::string&, std::size_t, char)> validator;
  if (custom) {
    validator = [&custom](const std::string& soFar, std::size_t length, char c) {
      // Where char is signed, a byte such as 0xE9 would widen to a huge code; the cast keeps it at
      // 233.
      char32_t kept = custom(soFar, length, static_cast<unsigned char>(c));
      // A result beyond ASCII does not fit one byte of the text, so the original byte stays in its
      // place.
      return kept < 0x80 ? static_cast<char>(kept) : c;
    };
  }
  return input_field::Validate(text, ValidationOf(field->Validation()), field->CharacterLimit(), validator);
}

}  // namespace orvik::engine
