/*
 * Connects text input with an on-screen keyboard supplied by the host through static function
 * objects. A Show call stores its callback and asks the host to open a keyboard; the host reports
 * the closing through a Dismissed call, which runs that callback once. The simple and custom
 * callbacks share one slot in effect, since storing either clears the other. The input_field
 * functions work apart from this state and filter text by character.
 */
#include "engine/input/keyboard_wrapper.h"

#include <algorithm>

namespace orvik::engine {

bool KeyboardWrapper::Enabled = false;
std::function<bool()> KeyboardWrapper::InvokeNumericKeyboard;
std::function<bool(bool)> KeyboardWrapper::InvokeSimpleKeyboard;
std::function<bool(bool, std::uint32_t, const std::string&, const std::string&)>
    KeyboardWrapper::InvokeCustomKeyboard;
std::function<std::optional<std::string>(std::uint32_t)> KeyboardWrapper::RequestCustomKeyboardText;
std::function<void()> KeyboardWrapper::_simpleCallback;
std::function<void(std::optional<std::string>)> KeyboardWrapper::_customCallback;

void KeyboardWrapper::ShowNumericKeyboard(std::function<void()> callback) {
  // When disabled, the callback is dropped without being run, and a callback already pending stays
  // as it was.
  if (!Enabled) return;
  _customCallback = nullptr;
  _simpleCallback = std::move(callback);
  // Calling an empty std::function throws std::bad_function_call, so a hook the host has not set
  // is skipped.
  if (InvokeNumericKeyboard) InvokeNumericKeyboard();
}

void KeyboardWrapper::ShowSimpleKeyboard(std::function<void()> callback, bool submit) {
  if (!Enabled) return;
  _customCallback = nullptr;
  _simpleCallback = std::move(callback);
  if (InvokeSimpleKeyboard) InvokeSimpleKeyboard(submit);
}

void KeyboardWrapper::ShowCustomKeyboard(std::function<void(std::optional<std::string>)> callback,
                                         std::uint32_t length, bool multiline, const std::string& title,
                                         const std::string& text) {
  if (!Enabled) return;
  _customCallback = std::move(callback);
  _simpleCallback = nullptr;
  // A length of 0 asks for the default: 0 reaches the host as 512, while 20 stays 20.
  if (InvokeCustomKeyboard)
    InvokeCustomKeyboard(multiline, length == 0 ? DEFAULT_LENGTH : length, title, text);
}

void KeyboardWrapper::InvokeCustomKeyboardDismissed(bool submit, std::uint32_t length) {
  if (!_customCallback) return;
  // Stays empty when the user cancels, which lets the callback tell a cancel from a submitted
  // empty text. A submit of length 0 gives "" without asking the host; for length 5 the host is
  // asked, and no answer becomes "" too.
  std::optional<std::string> answer;
  if (submit) {
    answer = length == 0                 ? std::string()
             : RequestCustomKeyboardText ? RequestCustomKeyboardText(length).value_or("")
                                         : "";
  }
  // Moved out before the call, so that a callback which opens another keyboard does not have its
  // new callback wiped afterwards.
  auto callback = std::move(_customCallback);
  // A moved-from std::function is in an unspecified state; only this assignment makes the
  // emptiness test above reliable.
  _customCallback = nullptr;
  callback(std::move(answer));
}

void KeyboardWrapper::InvokeSimpleKeyboardDismissed() {
  if (!_simpleCallback) return;
  auto callback = std::move(_simpleCallback);
  _simpleCallback = nullptr;
  callback();
}

namespace input_field {

bool IsValidCharacter(char32_t c) { return c >= 32 || c == 9 || c == 10 || c == 13; }

std::string Validate(std::string_view text, CharacterValidation validation, std::int32_t characterLimit,
                     const std::function<char(const std::string&, std::size_t, char)>& validator) {
  if (text.empty()) return {};
  if (validation == CharacterValidation::None && !validator) {
    std::string kept;
    for (char c : text) {
      if (IsValidCharacter(static_cast<unsigned char>(c))) kept.push_back(c);
    }
    return kept;
  }
  if (validation != CharacterValidation::Integer && validation != CharacterValidation::Alphanumeric &&
      validation != CharacterValidation::None)
    return {};
  std::size_t limit = characterLimit > 0
                          ? std::min<std::size_t>(text.size(), static_cast<std::size_t>(characterLimit))
                          : text.size();
  std::string result;
  for (std::size_t i = 0; i < limit; ++i) {
    char c = text[i];
    // Where plain char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a
    // control character without this cast.
    auto u = static_cast<unsigned char>(c);
    if (u < 32 && c != '\t' && c != '\n' && c != '\r') continue;
    if (validator) {
      // A validator replaces the class rules below, and what it returns is stored without another
      // check.
      c = validator(result, result.size(), c);
      if (c == 0) continue;
    } else if (validation == CharacterValidation::Alphanumeric) {
      bool keep = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      if (!keep) continue;
    } else if (validation == CharacterValidation::Integer) {
      // The index is that of the input, so "-5-3" gives "-53" but " -5" gives "5".
      bool keep = (c >= '0' && c <= '9') || (c == '-' && i == 0);
      if (!keep) continue;
    }
    result.push_back(c);
  }
  return result;
}

}  // namespace input_field
}  // namespace orvik::engine
