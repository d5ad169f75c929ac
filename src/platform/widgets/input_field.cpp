/*
 * Edits a string of valid UTF-8 held in _text, with _caret as a byte offset on a character
 * boundary. Keys and pastes reach OnKey, which sends them to Insert or Erase; both end in Changed,
 * which redraws through Show and then tells the listeners. Code sets the text through SetText,
 * which cleans and cuts it but skips the character validation. OnSelect and OnDeselect open and
 * close an edit through _editing, and keys are ignored outside one.
 */
#include "platform/widgets/input_field.h"

#include <algorithm>
#include <cmath>

#include "generic/text/utf8.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/clipboard.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"

namespace orvik::platform {
namespace {

// Reads the code point at `at` of valid UTF-8 and moves past it.
char32_t Decode(std::string_view text, std::size_t& at) {
  // The cast to unsigned matters: with a signed char, bytes from 0x80 up would be negative and
  // fail the lead comparisons.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // A sequence cut off by the end is read as one byte, so the loop below never reads past the
  // text.
  if (at + static_cast<std::size_t>(length) > text.size()) length = 1;
  char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
  // Each following byte adds six bits: C3 A9 gives 3 from the lead, then (3 << 6) | 0x29 = 0xE9.
  for (int i = 1; i < length; ++i) c = (c << 6) | (byte(at + static_cast<std::size_t>(i)) & 0x3F);
  at += static_cast<std::size_t>(length);
  return c;
}

void Encode(char32_t c, std::string& out) { generic::utf8::AppendCodePoint(out, c); }

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

}  // namespace

// Repair comes first because Decode, which finds the cut for the limit, relies on valid UTF-8.
// Text equal to the present one returns early, so a listener that sets the same value again does
// not loop.
void InputField::SetText(std::string text, bool notify) {
  if (!generic::utf8::IsValid(text)) text = generic::utf8::Repaired(text);
  if (!_multiLine) std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
  if (_characterLimit > 0) {
    std::size_t at = 0;
    for (int count = 0; at < text.size() && count < _characterLimit; ++count) Decode(text, at);
    text.resize(at);
  }
  if (text == _text) return;
  _text = std::move(text);
  // The caret keeps its byte offset where it can; in the new text that offset may fall inside a
  // character, so it steps back to the start of it.
  _caret = std::min(_caret, _text.size());
  while (_caret > 0 && _caret < _text.size() && IsContinuation(_text[_caret])) --_caret;
  Show();
  if (notify) onValueChanged.Invoke(_text);
}

void InputField::SetCharacterLimit(int limit) {
  // A negative limit becomes 0, which means no limit. Setting the text again cuts what is now too
  // long and notifies only if something was cut.
  _characterLimit = std::max(0, limit);
  SetText(_text);
}

void InputField::SetCaretPosition(std::size_t position) {
  position = std::min(position, _text.size());
  while (position > 0 && position < _text.size() && IsContinuation(_text[position])) --position;
  _caret = position;
  // Restarting the blink puts the caret in its visible half, so it can be seen while it moves.
  _blink = 0;
  PlaceCaret();
}

void InputField::Activate(EventSystem* events) {
  if (!IsInteractable()) return;
  if (events != nullptr) events->SetSelected(&OwnerNode());
  // Selecting may already have begun the edit through OnSelect; this covers the calls without an
  // event system or where selecting did not begin it.
  if (!_editing) OnSelect();
}

void InputField::Deactivate() {
  // The event system may still name this node; keys then go unheard until it is clicked again.
  if (_editing) OnDeselect();
}

void InputField::Awake() {
  Selectable::Awake();
  if (!_textComponent) _textComponent = generic::Ref<Label>(OwnerNode().GetComponentInChildren<Label>());
  if (Label* label = _textComponent.Get()) {
    // What the player types is shown as typed, never read as markup.
    TextStyle style = label->Style();
    style.richText = false;
    style.wrap = _multiLine;
    label->SetStyle(style);
  }
  // The text may come from the template, so the caret starts at its end and Show draws it without
  // raising onValueChanged.
  _caret = _text.size();
  Show();
}

void InputField::SetMultiLine(bool multiLine) {
  _multiLine = multiLine;
  if (Label* label = _textComponent.Get()) {
    TextStyle style = label->Style();
    style.wrap = _multiLine;
    label->SetStyle(style);
  }
}

void InputField::Update(const FrameTime& time) {
  Selectable::Update(time);
  if (!_editing) return;
  // Unscaled time keeps the caret blinking when game time is slowed or stopped.
  _blink += time.unscaledDelta;
  if (Graphic* caret = _caretGraphic.Get(); caret != nullptr && _caretBlinkRate > 0) {
    // The caret is on for the first half of each period: at rate 2 and 0.3 seconds, fmod(0.6, 1)
    // is 0.6, so it is off. A rate of 0 leaves it on, as Show set it.
    bool on = std::fmod(_blink * _caretBlinkRate, 1.0) < 0.5;
    if (caret->OwnerNode().ActiveSelf() != on) caret->OwnerNode().SetActive(on);
  }
}

void InputField::OnPointerClick(PointerEventData& data) {
  if (data.button != 0 || !IsInteractable()) return;
  if (!_editing) {
    Focus(data);
    if (!_editing) OnSelect();
  }
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  if (_editing || !IsInteractable()) return;
  _editing = true;
  // Kept for Escape, which puts this text back.
  _original = _text;
  _caret = _text.size();
  _blink = 0;
  Show();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  if (!_editing) return;
  // Cleared before Show, which hides the caret by it, and before the listeners run, so a
  // Deactivate called from onEndEdit does nothing.
  _editing = false;
  Show();
  onEndEdit.Invoke(_text);
}

// Returns true for a key the field has used. Typed characters come as Text events and editing keys
// as Down events, so a plain letter's Down event returns false here.
bool InputField::OnKey(const KeyEvent& key) {
  if (!_editing) return false;
  if (key.action == KeyAction::Text) {
    Insert(key.text);
    return true;
  }
  if (key.action != KeyAction::Down) return false;
  bool control = (key.modifiers & (kControl | kSuper)) != 0;
  if (control && key.key == 'v') {
    Insert(Clipboard::Text());
    return true;
  }
  if (control && key.key == 'c') {
    // The whole text is copied, as there is no selection. A password stays out of the clipboard,
    // yet the key still counts as used.
    if (!_password) Clipboard::SetText(_text);
    return true;
  }
  switch (key.key) {
    case keys::kBackspace:
      Erase(false);
      return true;
    case keys::kDelete:
      Erase(true);
      return true;
    case keys::kLeft: {
      std::size_t at = _caret;
      if (at > 0) --at;
      while (at > 0 && IsContinuation(_text[at])) --at;
      SetCaretPosition(at);
      return true;
    }
    case keys::kRight: {
      std::size_t at = _caret;
      if (at < _text.size()) Decode(_text, at);
      SetCaretPosition(at);
      return true;
    }
    case keys::kHome:
      SetCaretPosition(0);
      return true;
    case keys::kEnd:
      SetCaretPosition(_text.size());
      return true;
    case keys::kReturn:
      if (_multiLine && (key.modifiers & kShift) == 0) {
        Insert("\n");
      } else {
        // onSubmit runs before onEndEdit, which Deactivate raises.
        onSubmit.Invoke(_text);
        Deactivate();
      }
      return true;
    case keys::kEscape:
      // Raises onValueChanged if the edit had changed the text; onEndEdit then reports the
      // restored text.
      SetText(_original);
      Deactivate();
      return true;
    default:
      return false;
  }
}

// Each character is checked against the text as it has grown so far: pasting "12-3" into an
// Integer field gives "123", since the minus is not at position 0. Listeners hear once for the
// whole paste.
bool InputField::Insert(std::string_view typed) {
  std::string text(typed);
  if (!generic::utf8::IsValid(text)) text = generic::utf8::Repaired(text);
  bool changed = false;
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t c = Decode(text, at);
    if (c == '\r') c = '\n';
    if (c == '\n' && !_multiLine) continue;
    if (c < 0x20 && c != '\n' && c != '\t') continue;
    // A full field ends the loop, while a refused character is merely skipped.
    if (_characterLimit > 0 && CharacterCount() >= static_cast<std::size_t>(_characterLimit)) break;
    c = Validate(_caret, c);
    if (c == 0) continue;
    std::string bytes;
    Encode(c, bytes);
    _text.insert(_caret, bytes);
    _caret += bytes.size();
    changed = true;
  }
  if (changed) Changed();
  return changed;
}

// Returns the character to insert, perhaps replaced, or 0 to refuse it. A built-in refusal returns
// at once, so the custom validator sees only what passed, after any replacement.
char32_t InputField::Validate(std::size_t position, char32_t c) const {
  std::string_view text = _text;
  switch (_validation) {
    case CharacterValidation::None:
      break;
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
      bool minusHere = position == 0 && (text.empty() || text[0] != '-');
      // A digit may not go in front of a leading minus, which would leave the minus inside the
      // number.
      if (IsDigit(c) && !(position == 0 && !text.empty() && text[0] == '-')) break;
      if (c == '-' && minusHere) break;
      // One separator at most, stored as a point: typing "1,5" gives "1.5", and a second comma or
      // point is refused.
      if (_validation == CharacterValidation::Decimal && (c == '.' || c == ',') &&
          text.find_first_of(".,") == std::string_view::npos &&
          !(position == 0 && !text.empty() && text[0] == '-')) {
        c = '.';
        break;
      }
      return 0;
    }
    case CharacterValidation::Alphanumeric:
      if (!IsAsciiLetter(c) && !IsDigit(c)) return 0;
      break;
    case CharacterValidation::Name: {
      // The start of the text counts as following a space, so the first letter is capitalised too:
      // "ann lee" becomes "Ann Lee".
      char before = position > 0 ? text[position - 1] : ' ';
      char after = position < text.size() ? text[position] : '\0';
      if (c == ' ') {
        if (position == 0 || before == ' ' || after == ' ') return 0;
        break;
      }
      if (c == '\'') {
        if (before == '\'' || after == '\'' || text.find('\'') != std::string_view::npos) return 0;
        break;
      }
      if (!(IsAsciiLetter(c) || c >= 0xC0)) return 0;
      if (before == ' ' && c >= 'a' && c <= 'z') c = c - 'a' + 'A';
      break;
    }
    case CharacterValidation::EmailAddress: {
      if (IsAsciiLetter(c) || IsDigit(c)) break;
      if (c == '@') {
        if (text.find('@') != std::string_view::npos) return 0;
        break;
      }
      if (c == '.') {
        char before = position > 0 ? text[position - 1] : '.';
        char after = position < text.size() ? text[position] : ' ';
        if (before == '.' || after == '.') return 0;
        break;
      }
      // The cast keeps only the low byte, so U+0121 would look like '!' (0x21); the test for c <
      // 0x80 rules that out.
      if (std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos &&
          c < 0x80)
        break;
      return 0;
    }
  }
  if (_validator) c = _validator(text, position, c);
  return c;
}

std::size_t InputField::CharacterCount() const {
  // Every character has exactly one byte that is not a continuation, so "aé", three bytes long,
  // counts as 2.
  return static_cast<std::size_t>(
      std::count_if(_text.begin(), _text.end(), [](char c) { return !IsContinuation(c); }));
}

// Removes a whole code point: in "aé" with the caret at 3, Backspace steps from 2 back to 1 and
// erases two bytes. At either end it returns early and no listener is told.
void InputField::Erase(bool forward) {
  if (forward) {
    if (_caret >= _text.size()) return;
    std::size_t end = _caret;
    Decode(_text, end);
    _text.erase(_caret, end - _caret);
  } else {
    if (_caret == 0) return;
    std::size_t start = _caret - 1;
    while (start > 0 && IsContinuation(_text[start])) --start;
    _text.erase(start, _caret - start);
    _caret = start;
  }
  Changed();
}

void InputField::Changed() {
  _blink = 0;
  Show();
  onValueChanged.Invoke(_text);
}

// Brings label, placeholder and caret in line with the state, without raising events. The
// placeholder depends on the text alone, so it stays during an edit until something is typed.
void InputField::Show() {
  if (Label* label = _textComponent.Get()) {
    if (_password) {
      std::string dots;
      for (std::size_t i = 0; i < CharacterCount(); ++i) dots += "\xE2\x80\xA2";
      label->SetText(std::move(dots));
    } else {
      label->SetText(_text);
    }
  }
  if (Graphic* placeholder = _placeholder.Get()) {
    bool show = _text.empty();
    if (placeholder->OwnerNode().ActiveSelf() != show) placeholder->OwnerNode().SetActive(show);
  }
  if (Graphic* caret = _caretGraphic.Get()) {
    if (caret->OwnerNode().ActiveSelf() != _editing) caret->OwnerNode().SetActive(_editing);
  }
  PlaceCaret();
}

void InputField::PlaceCaret() {
  Graphic* caret = _caretGraphic.Get();
  Label* label = _textComponent.Get();
  if (caret == nullptr || label == nullptr || !_editing) return;
  // The caret stands after the text before it, measured as the label sets it.
  float x = 0;
  if (TextShaper* shaper = CanvasResources::Shared().Shaper(); shaper != nullptr && _caret > 0) {
    // A password is measured by the dots the label shows, one for each character before the caret,
    // not by its hidden letters.
    std::string before = _password ? std::string() : _text.substr(0, _caret);
    if (_password) {
      for (std::size_t i = 0; i < _caret; ++i) {
        if (!IsContinuation(_text[i])) before += "\xE2\x80\xA2";
      }
    }
    TextStyle style = label->Style();
    style.wrap = false;
    x = shaper->Measure(before, style, 0).x;
  }
  Node* parent = caret->OwnerNode().Parent();
  if (parent == nullptr) return;
  RectTransform& rect = RectTransform::Of(caret->OwnerNode());
  RectTransform& around = RectTransform::Of(*parent);
  Rect text = RectTransform::Of(label->OwnerNode()).WorldBounds();
  glm::vec2 start = around.WorldToLocal({text.x, text.y});
  const Rect& box = around.LocalRect();
  float anchor = box.x + box.width * rect.AnchorMin().x;
  // The anchored position counts from the anchor, so its place in the parent is subtracted: with
  // start -90, x 30 and anchor -100 the result is 41, including one unit of gap. The height stays
  // as authored.
  rect.SetAnchoredPosition({start.x + x + 1.0F - anchor, rect.AnchoredPosition().y});
}

// The validator is not among these fields; code sets it through SetValidator.
void InputField::Describe(Fields<InputField>& f) {
  f.Optional("text", &InputField::_text)
      .Optional("textComponent", &InputField::_textComponent)
      .Optional("placeholder", &InputField::_placeholder)
      .Optional("caret", &InputField::_caretGraphic)
      .Optional("validation", &InputField::_validation)
      .Optional("characterLimit", &InputField::_characterLimit)
      .Optional("multiLine", &InputField::_multiLine)
      .Optional("lineLimit", &InputField::_lineLimit)
      .Optional("password", &InputField::_password)
      .Optional("caretBlinkRate", &InputField::_caretBlinkRate)
      .Optional("onValueChanged", &InputField::onValueChanged)
      .Optional("onEndEdit", &InputField::onEndEdit)
      .Optional("onSubmit", &InputField::onSubmit);
}

}  // namespace orvik::platform
