/*
 * Checks how typed text is filtered character by character, and how a custom keyboard's dismissal
 * reaches the waiting callback. The keyboard's state is static, so the test has to set it up and
 * put it back.
 */
#include "engine/input/keyboard_wrapper.h"

#include <gtest/gtest.h>

namespace orvik::engine {
namespace {

using input_field::Validate;

TEST(InputField, ValidationByKind) {
  EXPECT_EQ(Validate("-12a3", CharacterValidation::Integer, 0), "-123");
  // The minus is dropped because it is not first in the input, although nothing before it was
  // accepted.
  EXPECT_EQ(Validate("a-12", CharacterValidation::Integer, 0), "12");
  EXPECT_EQ(Validate("ab_1 2", CharacterValidation::Alphanumeric, 0), "ab12");
  // The number is a length limit, and 0 means no limit.
  EXPECT_EQ(Validate("abcdef", CharacterValidation::Alphanumeric, 3), "abc");
  // The literal is split so that the b is not read as another hex digit of the escape. The control
  // character goes, the tab stays.
  EXPECT_EQ(Validate("a\x01"
                     "b\tc",
                     CharacterValidation::None, 0),
            "ab\tc");
  EXPECT_EQ(Validate("abc", CharacterValidation::Other, 0), "");
  auto upper = [](const std::string&, std::size_t, char c) {
    // Returning a null character drops the input one; 32 is the ASCII distance from lower to upper
    // case.
    return c == 'x' ? '\0' : static_cast<char>(c - 32);
  };
  EXPECT_EQ(Validate("axb", CharacterValidation::None, 0, upper), "AB");
}

TEST(KeyboardWrapper, TheCustomKeyboardAnswersOnce) {
  KeyboardWrapper::Enabled = true;
  KeyboardWrapper::RequestCustomKeyboardText = [](std::uint32_t) {
    return std::optional<std::string>("typed");
  };
  std::vector<std::optional<std::string>> answers;
  KeyboardWrapper::ShowCustomKeyboard([&](std::optional<std::string> a) { answers.push_back(a); }, 0, false,
                                      "", "");
  KeyboardWrapper::InvokeCustomKeyboardDismissed(true, 0);
  // The callback was used up by the first dismissal, so this one adds no answer.
  KeyboardWrapper::InvokeCustomKeyboardDismissed(true, 5);
  KeyboardWrapper::ShowCustomKeyboard([&](std::optional<std::string> a) { answers.push_back(a); }, 0, false,
                                      "", "");
  KeyboardWrapper::InvokeCustomKeyboardDismissed(false, 5);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], std::string());
  EXPECT_EQ(answers[1], std::nullopt) << "a cancelled keyboard answers none";
  KeyboardWrapper::Enabled = false;
  KeyboardWrapper::RequestCustomKeyboardText = nullptr;
}

}  // namespace
}  // namespace orvik::engine
