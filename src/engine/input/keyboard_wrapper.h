#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "generic/enums/enums.h"

namespace orvik::engine {

ORVIK_ENUM(KeyboardMode, std::int32_t, Default = 0, Multiline = 1, Numeric = 2, Field = 3, MultilineField = 4)
ORVIK_ENUM(CharacterValidation, std::int32_t, None = 0, Integer = 1, Alphanumeric = 2, Other = 3)

// An on-screen keyboard that the host platform may offer in place of typing into a field.
class KeyboardWrapper {
 public:
  static constexpr std::uint32_t DEFAULT_LENGTH = 512;

  static bool Enabled;
  static std::function<bool()> InvokeNumericKeyboard;
  static std::function<bool(bool submit)> InvokeSimpleKeyboard;
  static std::function<bool(bool multiline, std::uint32_t length, const std::string& title,
                            const std::string& text)>
      InvokeCustomKeyboard;
  static std::function<std::optional<std::string>(std::uint32_t length)> RequestCustomKeyboardText;

  static void ShowNumericKeyboard(std::function<void()> callback);
  static void ShowSimpleKeyboard(std::function<void()> callback, bool submit);
  static void ShowCustomKeyboard(std::function<void(std::optional<std::string>)> callback,
                                 std::uint32_t length, bool multiline, const std::string& title,
                                 const std::string& text);
  // For the host: the keyboard closed.
  static void InvokeCustomKeyboardDismissed(bool submit, std::uint32_t length);
  static void InvokeSimpleKeyboardDismissed();

 private:
  static std::function<void()> _simpleCallback;
  static std::function<void(std::optional<std::string>)> _customCallback;
};

// What a field keeps of a text that comes from outside the field's own editing.
namespace input_field {
bool IsValidCharacter(char32_t c);
// `validator` (the text so far, its length, the character) gives the character to keep, or 0 to skip it.
std::string Validate(std::string_view text, CharacterValidation validation, std::int32_t characterLimit,
                     const std::function<char(const std::string&, std::size_t, char)>& validator = {});
}  // namespace input_field

}  // namespace orvik::engine
