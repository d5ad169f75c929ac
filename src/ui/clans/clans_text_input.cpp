/*
 * Runs a text entry overlay that is opened by Show and closed by OnOk or Hide. Show stores the
 * caller's callbacks, sets the field up for this one entry and starts the routine that places the
 * caret. Typed characters come through the filter delegate added in Awake to ValidateInput, which
 * may pass them on to the caller's validator. Both ways of closing go through Hide, and the stored
 * callbacks stay until the next Show replaces them.
 */
#include "ui/clans/clans_text_input.h"

#include <utility>

#include "engine/input/input_field_extension.h"
#include "generic/handlers/handler.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/input_field_filter.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"

namespace orvik::ui {

namespace {

// Subscribes through the action button but unsubscribes from the plain button beneath it. An unset
// button is skipped, since Describe makes both buttons optional.
void Listen(const generic::Ref<gui::ActionButton>& button, bool on, const generic::Handler<>& action) {
  gui::ActionButton* b = button.Get();
  if (b == nullptr) return;
  if (on) {
    b->Subscribe(action);
  } else if (platform::Button* plain = b->Button()) {
    plain->onClick.Listeners.Unsubscribe(action);
  }
}

}  // namespace

void ClansTextInput::Awake() {
  Listen(_backButton, true, generic::Handler<>(this, &ClansTextInput::Hide));
  Listen(_okButton, true, generic::Handler<>(this, &ClansTextInput::OnOk));
  if (gui::RichInputFieldFilter* filter = _inputFilter.Get()) {
    // OnDestroy does not take this delegate back, so it holds a Ref rather than a bare this and
    // refuses the character with 0 when the Ref yields null.
    filter->AddDelegate([self = generic::Ref<ClansTextInput>(this)](std::string_view text, std::size_t index,
                                                                    char32_t ch) -> char32_t {
      const ClansTextInput* input = self.Get();
      return input != nullptr ? input->ValidateInput(text, index, ch) : 0;
    });
  }
}

void ClansTextInput::OnDestroy() {
  Listen(_backButton, false, generic::Handler<>(this, &ClansTextInput::Hide));
  Listen(_okButton, false, generic::Handler<>(this, &ClansTextInput::OnOk));
}

void ClansTextInput::Show(std::string text, int characterLimit, float height, int lineLimit,
                          std::function<void(const std::string&)> onClose, Validator onValidateInput,
                          const std::string& caption) {
  _onClose = std::move(onClose);
  _validator = std::move(onValidateInput);
  // The overlay covers the form, so the field's own caption there is hidden: without one here a
  // player would not know which of the form's fields he is typing.
  if (platform::Label* label = _caption.Get()) {
    label->SetText(caption);
    label->OwnerNode().SetActive(!caption.empty());
  }
  OwnerNode().SetActive(true);
  // The frame stays inactive while it is resized and the field refilled, and is switched on again
  // once both are done.
  platform::RectTransform* frame = _frame.Get();
  if (frame != nullptr) {
    frame->OwnerNode().SetActive(false);
    frame->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
  }
  platform::InputField* field = _inputField.Get();
  if (field != nullptr) field->SetText("", false);
  if (gui::RichInputFieldFilter* filter = _inputFilter.Get()) filter->SetCutSingleLine(lineLimit == 1);
  if (field != nullptr) {
    // Multi-line is set even for a limit of one line; it is the line limit, checked again in
    // ValidateInput, that holds line breaks back.
    field->SetMultiLine(true);
    field->SetLineLimit(lineLimit);
  }
  if (engine::InputFieldExtension* extension = _inputExtension.Get()) {
    extension->SetMode(lineLimit >= 2 ? engine::KeyboardMode::MultilineField : engine::KeyboardMode::Field);
  }
  if (field != nullptr) {
    // The new character limit is in place before the caller's text goes in, so the limit of an
    // earlier entry does not meet the new text.
    field->SetCharacterLimit(characterLimit);
    field->SetText("");
    field->SetText(std::move(text));
  }
  if (frame != nullptr) frame->OwnerNode().SetActive(true);
  if (field != nullptr) {
    field->Deactivate();
    field->Activate();
  }
  StartRoutine(Keyboard());
}

generic::Steps ClansTextInput::Keyboard() {
  // The caret is set one step after activation, at the end of the text. The field is fetched again
  // after the wait because it may be gone by then.
  if (platform::InputField* field = _inputField.Get()) field->Activate();
  co_yield generic::Wait::Null();
  if (platform::InputField* field = _inputField.Get()) field->SetCaretPosition(field->Text().size());
}

char32_t ClansTextInput::ValidateInput(std::string_view text, std::size_t index, char32_t ch) const {
  const platform::InputField* field = _inputField.Get();
  if (field == nullptr) return 0;
  bool lineBreak = ch == U'\n' || ch == U'\v' || ch == U'\r';
  // With a limit of 1 the right side is 0, so a break is refused whatever the text; with 3 it is
  // refused once LinesCount gives 2. A limit of 0 or less skips this check.
  if (lineBreak && field->LineLimit() > 0 && generic::LinesCount(field->Text()) >= field->LineLimit() - 1)
    return 0;
  // Without a validator the character goes in unchanged.
  return _validator ? _validator(text, index, ch) : ch;
}

void ClansTextInput::OnOk() {
  std::string text;
  // Copied before Hide empties the field; the callback then runs with the overlay already
  // inactive.
  if (const platform::InputField* field = _inputField.Get()) text = field->Text();
  Hide();
  if (_onClose) _onClose(text);
}

// The back button comes straight here, so closing that way does not call _onClose and the typed
// text is dropped.
void ClansTextInput::Hide() {
  StopAllRoutines();
  if (platform::InputField* field = _inputField.Get()) field->SetText("", false);
  OwnerNode().SetActive(false);
}

void ClansTextInput::Describe(platform::Fields<ClansTextInput>& f) {
  f.Required("_inputField", &ClansTextInput::_inputField)
      .Optional("_inputExtension", &ClansTextInput::_inputExtension)
      .Optional("_inputFilter", &ClansTextInput::_inputFilter)
      .Required("_frame", &ClansTextInput::_frame)
      .Optional("_caption", &ClansTextInput::_caption)
      .Optional("_okButton", &ClansTextInput::_okButton)
      .Optional("_backButton", &ClansTextInput::_backButton);
}

}  // namespace orvik::ui
