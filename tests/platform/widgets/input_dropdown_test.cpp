/*
 * Exercises text entry and drop-down lists through simulated taps, typing and clipboard keys. The
 * input tests build a field with chosen attributes, click it to give it focus, type, run a frame,
 * and then compare the stored text with what the label shows. The drop-down test follows one list
 * through opening, choosing, dismissing, flipping upwards near the screen's bottom and having its
 * options replaced. Change events are gathered in local vectors, so both the values and the number
 * of events are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/clipboard.h"
#include "platform/canvas/label.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::platform::testing {
namespace {

class InputTest : public WidgetTest {
 protected:
  // Splices the given text into the InputField tag as raw attributes, so callers supply their own
  // quotes. It also points root at the new tree, which Shown and Click read, so Make has to run
  // before either of them.
  InputField& Make(const std::string& fields) {
    root = &Load(R"(<Node anchor="stretch">
      <Graphic id="field" size="300, 40"><InputField )" +
                 fields + R"(/>
        <Label id="textComponent" anchor="stretch"/>
        <Label id="placeholder" anchor="stretch" text="Name..."/>
      </Graphic></Node>)");
    return Get<InputField>(*root, "field");
  }
  // Reads the label rather than the field, since the two can differ, as with a password.
  std::string Shown() const {
    return std::string(root->Find("field/textComponent")->GetComponent<Label>()->Text());
  }
  void Click() { host.Tap(CenterOf(*root->Find("field"))); }

  Node* root = nullptr;
};

TEST_F(InputTest, AClickGivesItTheKeysAndTypingEditsAtTheCaret) {
  InputField& field = Make("");
  std::vector<std::string> ended;
  field.onEndEdit.Listeners.Subscribe(
      generic::Handler<std::string>::Closure([&](std::string t) { ended.push_back(t); }));
  host.Type("ignored");  // not focused yet
  host.RunFrames(1);
  EXPECT_EQ(field.Text(), "");
  EXPECT_TRUE(root->Find("field/placeholder")->ActiveSelf());

  Click();
  ASSERT_TRUE(field.IsFocused());
  host.Type("Héro");
  // The caret stands after "Héro". Two steps left put it between "é" and "r", so Backspace removes
  // "é" and the typed "e" lands in its place.
  host.KeyPress(keys::kLeft);
  host.KeyPress(keys::kLeft);
  host.KeyPress(keys::kBackspace);  // removes the two-byte "é"
  host.Type("e");
  host.KeyPress(keys::kEnd);
  host.Type(" <b>x</b>");
  host.RunFrames(1);
  EXPECT_EQ(field.Text(), "Hero <b>x</b>");
  EXPECT_EQ(Shown(), "Hero <b>x</b>");
  EXPECT_FALSE(root->Find("field/textComponent")->GetComponent<Label>()->Style().richText);  // shown as typed
  EXPECT_FALSE(root->Find("field/placeholder")->ActiveSelf());

  host.KeyPress(keys::kEscape);  // puts the text from before the edit back
  host.RunFrames(1);
  EXPECT_EQ(field.Text(), "");
  EXPECT_FALSE(field.IsFocused());
  Click();
  host.Type("ok");
  host.KeyPress(keys::kReturn);
  host.RunFrames(1);
  EXPECT_FALSE(field.IsFocused());
  // Escape ends an edit too, so it reports the restored empty text before Return reports "ok".
  EXPECT_EQ(ended, (std::vector<std::string>{"", "ok"}));
}

TEST_F(InputTest, ValidationLimitsAndTheOwnValidatorDecideEachCharacter) {
  struct Case {
    const char* fields;
    const char* typed;
    const char* expected;
  };
  // Integer refuses the second minus and the letter. Decimal turns the comma into a point and then
  // refuses the later point. Name drops the leading and the doubled space and capitalises each
  // word. The limit of 3 counts characters, not bytes: the three kept take nine bytes in UTF-8.
  for (const Case& c : {Case{"validation=\"Integer\"", "-12-3a4", "-1234"},
                        Case{"validation=\"Decimal\"", "3,14.15", "3.1415"},
                        Case{"validation=\"Alphanumeric\"", "ab_c 1é", "abc1"},
                        Case{"validation=\"Name\"", " ann  lee", "Ann Lee"},
                        Case{"validation=\"EmailAddress\"", "a..b@@c.d", "a.b@c.d"},
                        Case{"characterLimit=\"3\"", "日本語です", "日本語"}}) {
    InputField& field = Make(c.fields);
    Click();
    host.Type(c.typed);
    host.RunFrames(1);
    EXPECT_EQ(field.Text(), c.expected) << c.fields;
    // Takes this case's field away before the next Make puts another in the same place.
    root->DestroyNow();
  }

  InputField& field = Make("");
  // The returned character is what gets inserted, and 0 drops it: 'b' becomes 'B', '!' vanishes,
  // and the newline passes through here unchanged.
  field.SetValidator([](std::string_view, std::size_t, char32_t ch) -> char32_t {
    return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : (ch == '!' ? 0 : ch);
  });
  Clipboard::SetText("ab!c\nd");
  Click();
  host.KeyPress('v', kControl);  // pasted text is validated too, and a one-line field drops the newline
  host.RunFrames(1);
  EXPECT_EQ(field.Text(), "ABCD");
}

TEST_F(InputTest, PasswordFieldsShowDotsAndDoNotCopy) {
  InputField& field = Make("password=\"true\"");
  // Gives the clipboard a known value, so a copy that went through would show up as a change.
  Clipboard::SetText("before");
  Click();
  host.Type("sécret");
  host.KeyPress('c', kControl);
  host.RunFrames(1);
  EXPECT_EQ(field.Text(), "sécret");
  // One dot per character: "sécret" has six characters, though seven bytes in UTF-8.
  EXPECT_EQ(Shown(), "••••••");
  EXPECT_EQ(Clipboard::Text(), "before");
}

class DropdownTest : public WidgetTest {};

TEST_F(DropdownTest, OpensItsOptionsOverEverythingAndChoosingOneClosesIt) {
  // The options text is split at semicolons and value counts from zero, so value="1" shows "Gems".
  // The template holds one item, from which three rows appear on opening.
  Node& root = Load(R"(<Node anchor="stretch">
    <Graphic id="drop" size="200, 40"><Dropdown options="Gold; Gems; Souls" value="1"/>
      <Label id="caption" anchor="stretch"/>
      <Graphic id="list" anchorMin="0, 0" anchorMax="1, 0" pivot="0.5, 1" sizeDelta="0, 120">
        <Column anchor="stretch" controlHeight="true">
          <Graphic id="item" preferredHeight="40"><Button/><Label anchor="stretch"/></Graphic>
        </Column>
      </Graphic>
    </Graphic>
  </Node>)");
  auto& drop = Get<Dropdown>(root, "drop");
  std::vector<int> chosen;
  drop.onValueChanged.Listeners.Subscribe(
      generic::Handler<int>::Closure([&](int v) { chosen.push_back(v); }));
  EXPECT_EQ(root.Find("drop/caption")->GetComponent<Label>()->Text(), "Gems");
  EXPECT_FALSE(root.Find("drop/list")->ActiveSelf());

  host.Tap(CenterOf(*root.Find("drop")));
  ASSERT_TRUE(drop.IsExpanded());
  ASSERT_EQ(drop.Items().size(), 3U);
  Node& third = *drop.Items()[2].Get();
  EXPECT_EQ(third.GetComponentInChildren<Label>()->Text(), "Souls");
  // A frame passes before the tap so that the new rows can be laid out before CenterOf reads a
  // position.
  host.RunFrames(1);
  host.Tap(CenterOf(third));
  EXPECT_FALSE(drop.IsExpanded());
  EXPECT_EQ(drop.Value(), 2);
  // A single entry shows that opening the list raised no event and that choosing raised exactly
  // one.
  EXPECT_EQ(chosen, (std::vector<int>{2}));
  EXPECT_EQ(root.Find("drop/caption")->GetComponent<Label>()->Text(), "Souls");

  host.Tap(CenterOf(*root.Find("drop")));
  ASSERT_TRUE(drop.IsExpanded());
  host.Tap({50, 50});  // anywhere else closes it, choosing nothing
  EXPECT_FALSE(drop.IsExpanded());
  EXPECT_EQ(drop.Value(), 2);
  host.RunFrames(1);
  EXPECT_EQ(host.Find("Blocker"), nullptr);

  // Near the bottom of the screen the list opens upwards, and goes back the way it was made on closing.
  R(*root.Find("drop")).SetAnchoredPosition({0, -320});
  host.RunFrames(1);
  drop.Show();
  Rect list = R(*root.Find("drop/list")).WorldBounds();
  // The y axis points up, so list.y is the list's lower edge, which must sit at or above the
  // button's top. As made, the pivot of 1 hangs the list downwards.
  EXPECT_GE(list.y, R(*root.Find("drop")).WorldBounds().Top());
  drop.Hide();
  EXPECT_FLOAT_EQ(R(*root.Find("drop/list")).Pivot().y, 1);

  // The value was 2, which no longer exists with a single option, so it falls back to 0.
  drop.SetOptions({"Only"});
  EXPECT_EQ(drop.Value(), 0);
}

}  // namespace
}  // namespace orvik::platform::testing
