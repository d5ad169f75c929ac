/*
 * Tests the rules for text input at two levels: free validator functions that are handed single
 * characters, and filter components attached to an input field that receives typed text. In both,
 * a validator returns the character to insert or an empty one to refuse it. The field tests call
 * Make first, which builds the field and sets root, and then Focus where text is to be typed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/gui_components.h"
#include "gui/widgets/input_field_filter.h"
#include "gui/widgets/input_utils.h"
#include "platform/canvas/label.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

namespace iu = input_utils;

TEST(InputUtilsTest, PerCharacterValidators) {
  EXPECT_EQ(iu::Validate(U'q', iu::EngAlphabet), U'q');
  EXPECT_EQ(iu::Validate(U'Z', iu::EngAlphabet), U'Z');
  EXPECT_EQ(iu::Validate(U'é', iu::EngAlphabet), iu::EmptyChar);
  EXPECT_EQ(iu::Validate(U'1', iu::EngAlphabet), iu::EmptyChar);
  EXPECT_EQ(iu::ValidateDigit("12", 2, U'7'), U'7');
  EXPECT_EQ(iu::ValidateDigit("12", 2, U'x'), iu::EmptyChar);
  for (char32_t bad : {U'\t', U'\n', U'\v', U'\r', U'/', U'\\'})
    EXPECT_EQ(iu::ValidateName(bad), iu::EmptyChar);
  EXPECT_EQ(iu::ValidateName(U'<'), U'<');
  EXPECT_EQ(iu::ValidateName(U'>'), U'>');
  // Angle brackets pass in a name but not in a message, even with an empty predicate. A predicate
  // can refuse further characters, here x.
  EXPECT_EQ(iu::UsrMessageValidation("hi", U'<', {}), iu::EmptyChar);
  EXPECT_EQ(iu::UsrMessageValidation("hi", U'x', [](char32_t c) { return c != U'x'; }), iu::EmptyChar);
}

TEST(InputUtilsTest, MessageLengthIsCountedInUtf16Units) {
  // The limit is 1500 units: at 1499 one more letter fits, at 1500 none does.
  std::string text(1499, 'a');
  EXPECT_EQ(iu::UsrMessageValidation(text, U'b'), U'b');
  text += 'a';
  EXPECT_EQ(iu::UsrMessageValidation(text, U'b'), iu::EmptyChar);
  // An emoji is two units: 1498 letters and one emoji make 1500.
  std::string withEmoji(1498, 'a');
  // The emoji takes four bytes in UTF-8 and is one code point. Counting code points would give
  // 1499 and wrongly let another letter in.
  withEmoji += "\xF0\x9F\x98\x80";
  EXPECT_EQ(iu::UsrMessageValidation(withEmoji, U'b'), iu::EmptyChar);
}

TEST(InputUtilsTest, NormalizeLineDropsBadCharactersAndEmoji) {
  // The cast picks the pointer overload; a null line is treated as an empty one.
  EXPECT_EQ(iu::NormalizeLine(static_cast<const std::string*>(nullptr)), "");
  EXPECT_EQ(iu::NormalizeLine("Gr\xF0\x9F\x98\x80im"), "Grim");
  EXPECT_EQ(iu::NormalizeLine("a\tb\nc\r\nd<e>/f\\"), "abcdef");
  EXPECT_EQ(iu::NormalizeLine("Ærik"), "Ærik");
}

class InputFilterTest : public platform::testing::WidgetTest {
 protected:
  InputFilterTest() { InstallGuiComponents(); }

  platform::InputField& Make(const std::string& filter) {
    root = &Load(R"(<Node anchor="stretch">
      <Graphic id="field" size="300, 40"><InputField multiLine="true"/>)" +
                 filter + R"(
        <Label id="textComponent" anchor="stretch"/>
      </Graphic></Node>)");
    return Get<platform::InputField>(*root, "field");
  }
  void Focus() {
    host.Tap(CenterOf(*root->Find("field")));
    host.RunFrames(1);
  }

  // Null until Make has run; Focus dereferences it.
  platform::Node* root = nullptr;
};

TEST_F(InputFilterTest, TypedEmojiAndMarkupAreRefusedAndTheTextIsTrimmed) {
  platform::InputField& field = Make(R"(<InputFieldFilter filterHtml="true"/>)");
  Focus();
  // The filter drops the brackets and the emoji but keeps the letter between the brackets, so the
  // tag's i completes the word.
  host.Type("  Gr\xF0\x9F\x98\x80<i>m  ");
  host.RunFrames(1);
  EXPECT_EQ(field.Text(), "  Grim  ");
  // The spaces stay while the field is being edited and are trimmed once it is deactivated.
  field.Deactivate();
  host.RunFrames(1);
  EXPECT_EQ(field.Text(), "Grim");
}

TEST_F(InputFilterTest, RichFilterTurnsCarriageReturnLineFeedIntoOneLineFeedBeforeItsDelegates) {
  platform::InputField& field = Make(R"(<RichInputFieldFilter/>)");
  auto& filter = Get<RichInputFieldFilter>(*root, "field");
  std::vector<char32_t> seen;
  filter.AddDelegate([&](std::string_view, std::size_t, char32_t c) {
    seen.push_back(c);
    return c;
  });
  std::string text;
  for (char32_t c : {U'a', U'\r', U'\n', U'b'}) {
    char32_t out = filter.Validate(text, text.size(), c);
    if (out != 0) text += static_cast<char>(out);
  }
  EXPECT_EQ(text, "a\nb");
  // Four characters go in and the delegate hears three, because the carriage return and line feed
  // reach it as a single line feed.
  EXPECT_EQ(seen, (std::vector<char32_t>{U'a', U'\n', U'b'}));

  // Through the field: an emoji never reaches the delegates.
  seen.clear();
  Focus();
  host.Type("x\xF0\x9F\x98\x80y");
  host.RunFrames(1);
  EXPECT_EQ(field.Text(), "xy");
  EXPECT_EQ(seen, (std::vector<char32_t>{U'x', U'y'}));
}

TEST_F(InputFilterTest, RichFilterFlagsRefuseTabsLineBreaksAndMarkup) {
  Make(R"(<RichInputFieldFilter filterTabs="true" cutSingleLine="true" filterHtml="true"/>)");
  auto& filter = Get<RichInputFieldFilter>(*root, "field");
  // Zero means refused. An ordinary letter must still pass with the three flags on.
  for (char32_t c : {U'\t', U'\n', U'\r', U'\v', U'<', U'/'})
    EXPECT_EQ(filter.Validate("", 0, c), 0U) << int(c);
  EXPECT_EQ(filter.Validate("", 0, U'k'), U'k');
}

}  // namespace
}  // namespace orvik::gui
