/*
 * Drives an input field through keyboard requests while the host side is played by stub hooks. A
 * test moves the extension to a frame with AtFrame, calls InvokeKeyboard, and then calls the
 * matching dismissed function itself to give the host's answer. Opened keyboards are written to
 * one list and the field's events to another, so both content and order can be compared. The hooks
 * and the enabled switch are shared by the whole process, so each test sets them up and clears
 * them again.
 */
#include "engine/input/input_field_extension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/keyboard_wrapper.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/widgets/input_field.h"

namespace orvik::engine {
namespace {

class InputFieldExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Node& node = world.CreateScene("Keyboard").CreateRoot("Field");
    node.AddComponent<platform::Canvas>();
    node.AddChild("Text").AddComponent<platform::Label>();
    field = &node.AddComponent<platform::InputField>();
    // One recorder serves the three events. Comparing addresses picks the prefix, so a submit
    // event carrying "9" is stored as "submit:9".
    for (auto* event : {&field->onValueChanged, &field->onSubmit, &field->onEndEdit}) {
      const char* name = event == &field->onValueChanged ? "changed"
                         : event == &field->onSubmit     ? "submit"
                                                         : "end";
      // The name is captured by value because it is a local of the loop body; the literal it
      // points to lives on.
      event->Bind(*field, name, [this, name](platform::Component&, std::string text) {
        events.push_back(std::string(name) + ":" + text);
      });
    }
    KeyboardWrapper::Enabled = true;
    // Flattens the arguments into one line: false, 5, "Name" and "7" become "single 5 Name 7".
    KeyboardWrapper::InvokeCustomKeyboard = [this](bool multiline, std::uint32_t length,
                                                   const std::string& title, const std::string& text) {
      requests.push_back((multiline ? "multi " : "single ") + std::to_string(length) + " " + title + " " +
                         text);
      return true;
    };
    KeyboardWrapper::InvokeSimpleKeyboard = [this](bool submit) {
      requests.push_back(submit ? "simple submit" : "simple");
      return true;
    };
    // Reads the member at call time, so a test can choose the answer after the keyboard has been
    // opened.
    KeyboardWrapper::RequestCustomKeyboardText = [this](std::uint32_t) { return typed; };
    InputFieldExtension::LocalizeTitle = [](std::string_view key) { return key == "NAME" ? "Name" : ""; };
    extension = &node.AddComponent<InputFieldExtension>();
  }
  // The hooks capture the fixture's this pointer, so they must be emptied before the fixture is
  // destroyed.
  void TearDown() override {
    KeyboardWrapper::Enabled = false;
    KeyboardWrapper::InvokeCustomKeyboard = {};
    KeyboardWrapper::InvokeSimpleKeyboard = {};
    KeyboardWrapper::RequestCustomKeyboardText = {};
    InputFieldExtension::LocalizeTitle = {};
  }
  // InvokeKeyboard takes no time argument; Update is how a test tells the extension which frame it
  // is in.
  void AtFrame(std::uint64_t frame) {
    platform::FrameTime time;
    time.frame = frame;
    extension->Update(time);
  }

  platform::World world;
  platform::InputField* field = nullptr;
  InputFieldExtension* extension = nullptr;
  std::vector<std::string> events;
  std::vector<std::string> requests;
  std::optional<std::string> typed;
};

TEST_F(InputFieldExtensionTest, ACustomKeyboardAnswerIsValidatedSetAndAnnouncedInOrder) {
  field->SetValidation(platform::CharacterValidation::Integer);
  field->SetCharacterLimit(5);
  field->SetText("7");
  // Drops whatever the setup above recorded, so the later comparison sees the answer's events
  // alone.
  events.clear();
  extension->SetMode(KeyboardMode::Field);
  extension->_titleKey = "NAME";
  AtFrame(10);
  extension->InvokeKeyboard();
  ASSERT_EQ(requests, std::vector<std::string>{"single 5 Name 7"});
  EXPECT_FALSE(field->IsInteractable());  // the host's keyboard types, not the field

  // The letter is dropped and the leading minus kept, which leaves four characters, within the
  // limit of 5.
  typed = "-12a3";
  KeyboardWrapper::InvokeCustomKeyboardDismissed(true, 5);
  EXPECT_EQ(field->Text(), "-123");
  EXPECT_EQ(events, (std::vector<std::string>{"changed:-123", "submit:-123", "end:-123"}));

  // Submitted with length 0: the empty text, with the three events.
  AtFrame(20);
  extension->InvokeKeyboard();
  events.clear();
  // The hook would still return "-12a3" here, so the empty text comes from the length 0 and not
  // from a missing answer.
  KeyboardWrapper::InvokeCustomKeyboardDismissed(true, 0);
  EXPECT_EQ(field->Text(), "");
  EXPECT_EQ(events, (std::vector<std::string>{"changed:", "submit:", "end:"}));

  // Cancelled: the field keeps its text.
  field->SetText("9", false);
  // Ten frames after the previous answer, well outside the three-frame gap that would block the
  // request.
  AtFrame(30);
  extension->InvokeKeyboard();
  events.clear();
  KeyboardWrapper::InvokeCustomKeyboardDismissed(false, 5);
  EXPECT_EQ(field->Text(), "9");
  EXPECT_TRUE(events.empty());
}

TEST_F(InputFieldExtensionTest, RequestsWithinThreeFramesOfAnAnswerOpenNoKeyboard) {
  AtFrame(10);
  extension->InvokeKeyboard();
  KeyboardWrapper::InvokeSimpleKeyboardDismissed();
  // The answer came in frame 10, so frame 12 is two frames later and still blocked, while frame 13
  // is the first that opens a keyboard.
  AtFrame(12);
  extension->InvokeKeyboard();
  EXPECT_EQ(requests.size(), 1U);
  AtFrame(13);
  // Multiline asks for the simple keyboard without the submit flag; the mode a new extension
  // starts in asks with it.
  extension->SetMode(KeyboardMode::Multiline);
  extension->InvokeKeyboard();
  EXPECT_EQ(requests, (std::vector<std::string>{"simple submit", "simple"}));

  KeyboardWrapper::Enabled = false;
  // Frame 100 rules out the gap, so the switch alone holds this request back.
  AtFrame(100);
  extension->InvokeKeyboard();
  EXPECT_EQ(requests.size(), 2U);
}

TEST_F(InputFieldExtensionTest, ValidationFollowsTheFieldsKind) {
  struct Case {
    platform::CharacterValidation validation;
    int limit;
    std::string input;
    std::string expected;
  };
  // A limit of 0 cuts nothing, while 3 shortens "abcdef" to "abc". The minus counts by its place
  // in the input: "a-12" loses it even though the letter before it is dropped as well. Without
  // validation a control character goes but a tab stays. That literal is split because b is a hex
  // digit and would otherwise join the \x01 escape.
  const Case cases[] = {
      {platform::CharacterValidation::Integer, 0, "-12a3", "-123"},
      {platform::CharacterValidation::Integer, 0, "a-12", "12"},
      {platform::CharacterValidation::Alphanumeric, 0, "ab_1 2", "ab12"},
      {platform::CharacterValidation::Alphanumeric, 3, "abcdef", "abc"},
      {platform::CharacterValidation::None, 0,
       "a\x01"
       "b\tc",
       "ab\tc"},
      {platform::CharacterValidation::EmailAddress, 0, "a@b", ""},
  };
  for (const Case& c : cases) {
    field->SetValidation(c.validation);
    field->SetCharacterLimit(c.limit);
    EXPECT_EQ(InputFieldExtension::Validate(field, c.input), c.expected) << c.input;
  }
  // A null field gives empty text instead of a fault.
  EXPECT_EQ(InputFieldExtension::Validate(nullptr, "abc"), "");

  field->SetValidation(platform::CharacterValidation::None);
  field->SetCharacterLimit(0);
  // A custom validator returns the character to store, or 0 to drop it: a becomes b, x disappears
  // and b becomes c.
  field->SetValidator(
      [](std::string_view, std::size_t, char32_t c) -> char32_t { return c == 'x' ? 0 : c + 1; });
  EXPECT_EQ(InputFieldExtension::Validate(field, "axb"), "bc");
}

}  // namespace
}  // namespace orvik::engine
