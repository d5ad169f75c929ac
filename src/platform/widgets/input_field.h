#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/templates/scene_event.h"
#include "platform/widgets/selectable.h"

namespace orvik::platform {

class EventSystem;
class Graphic;
class Label;

// The characters an input field takes of itself, before its own validator is asked.
ORVIK_ENUM(CharacterValidation, std::uint8_t, None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4,
           EmailAddress = 5)

// A one-line (or many-line) text that the player types into once a click has given it the keyboard:
// every typed or pasted character passes the built-in validation and then the field's own
// validator, and the length is capped in characters. Return submits and ends the edit, Escape puts
// the old text back. The text is shown as typed: tags in it are never read as rich text.
class InputField : public Selectable, public IPointerClickHandler, public IKeyHandler {
 public:
  // Gives the character to insert at `position` (a byte offset into `text`), or 0 to refuse it.
  using Validator = std::function<char32_t(std::string_view text, std::size_t position, char32_t character)>;

  SceneEvent<std::string> onValueChanged;
  SceneEvent<std::string> onEndEdit;
  SceneEvent<std::string> onSubmit;

  const std::string& Text() const { return _text; }
  // Sets the text as code would (cut to the character limit, invalid UTF-8 repaired).
  void SetText(std::string text, bool notify = true);
  CharacterValidation Validation() const { return _validation; }
  void SetValidation(CharacterValidation validation) { _validation = validation; }
  void SetValidator(Validator validator) { _validator = std::move(validator); }
  const Validator& CustomValidator() const { return _validator; }
  int CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit);
  bool MultiLine() const { return _multiLine; }
  // A many-line field takes Return as a line break (Shift+Return submits) and wraps its text.
  void SetMultiLine(bool multiLine);
  // The most lines the field's owner lets the player type, 0 for no limit; the field only keeps it
  // for the validators that count lines.
  int LineLimit() const { return _lineLimit; }
  void SetLineLimit(int limit) { _lineLimit = limit; }
  bool Password() const { return _password; }

  bool IsFocused() const { return _editing; }
  // The caret as a byte offset into the text, always on a character boundary.
  std::size_t CaretPosition() const { return _caret; }
  void SetCaretPosition(std::size_t position);
  // Starts editing, taking the keyboard through `events` when given.
  void Activate(EventSystem* events = nullptr);
  void Deactivate();

  void Awake() override;
  void Update(const FrameTime& time) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  bool OnKey(const KeyEvent& key) override;

  static void Describe(Fields<InputField>& f);

 private:
  // Inserts what was typed or pasted, character by character; true when anything changed.
  bool Insert(std::string_view typed);
  char32_t Validate(std::size_t position, char32_t character) const;
  std::size_t CharacterCount() const;
  void Erase(bool forward);
  void Changed();
  void Show();
  void PlaceCaret();

  std::string _text;
  generic::Ref<Label> _textComponent;
  generic::Ref<Graphic> _placeholder;
  generic::Ref<Graphic> _caretGraphic;
  CharacterValidation _validation = CharacterValidation::None;
  int _characterLimit = 0;
  bool _multiLine = false;
  int _lineLimit = 0;
  bool _password = false;
  float _caretBlinkRate = 1.0F;
  Validator _validator;

  bool _editing = false;
  std::string _original;
  std::size_t _caret = 0;
  double _blink = 0;
};

}  // namespace orvik::platform
