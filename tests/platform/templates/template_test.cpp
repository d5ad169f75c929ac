/*
 * Tests how templates given as XML strings are loaded, instantiated and refused, and how live
 * nodes are cloned. The Templates fixture adds a button, a dialog that includes it and a theme,
 * and the tests add further sources under names of their own. Get returns the library's prototype
 * and Instantiate makes a copy of it, so several checks make sure that overrides, clicks and wakes
 * reach the copy alone. The two tests at the end need no fixture: one covers a reference that
 * outlives its library, the other the rules for template names.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/templates/instantiate.h"
#include "platform/templates/template_fixture.h"

namespace orvik::platform::testing {
namespace {

// The key and the caption are markers: where no override has reached a button, it still reads
// DEFAULT and "...".
const char* kButton = R"xml(<Button key="DEFAULT">
  <Label id="caption" text="..."/>
</Button>)xml";

// The ids _title and _okButton must match the Popup's field names, because its references bind by
// id. The Panel's target names _okButton before that node appears in the text, so references can
// be resolved only once the nodes below have been read.
const char* kDialog = R"xml(<Node name="Dialog" style="dialog">
  <Popup/>
  <Panel cell="widgets/button" tint="Gold" sizes="1; 2.5; -3" count="+7" target="_okButton" color="#ff000080" fade="0:0; 1:2">
    <padding left="4"/>
    <bounce postWrap="PingPong"><Key time="0" value="0"/><Key time="1" value="1" in="0" out="0"/></bounce>
    <rows><Item left="1" right="2"/><Item left="3"/></rows>
    <Label id="_title" style="heading" size="40" text="Hello"/>
    <Use template="widgets/button" id="_okButton" key="OK" onClick="OnOkClick" position="1, 2"/>
  </Panel>
</Node>)xml";

// The heading style gives only a size and takes its text from body. The dialog style is empty but
// must exist, since an unknown style is an error.
const char* kTheme = R"xml(<Theme>
  <Style name="body"><Label size="14" text="(body)"/></Style>
  <Style name="heading" base="body"><Label size="32"/></Style>
  <Style name="dialog"/>
</Theme>)xml";

class Templates : public TemplateTest {
 protected:
  void SetUp() override {
    library.AddSource("widgets/button", kButton);
    library.AddSource("views/dialog", kDialog);
    library.AddSource("theme/styles", kTheme);
    // The theme source has to be added before this call, as the library's folder has no file to
    // take it from.
    library.LoadTheme();
  }
};

TEST_F(Templates, LoadsFieldsIncludesStylesReferencesAndBindings) {
  Node& dialog = library.Instantiate("views/dialog");
  auto* popup = dialog.GetComponent<TestPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->wakes, 1);

  Node* panelNode = dialog.Find("Panel");
  ASSERT_NE(panelNode, nullptr);
  auto& panel = *panelNode->GetComponent<TestPanel>();
  EXPECT_EQ(panel.tint, Tint::Gold);
  EXPECT_EQ(panel.sizes, (std::vector<float>{1, 2.5F, -3}));
  // The template writes "+7": a leading plus is accepted.
  EXPECT_EQ(panel.count, 7);
  EXPECT_EQ(panel.padding.left, 4);
  ASSERT_EQ(panel.rows.size(), 2U);
  EXPECT_EQ(panel.rows[1].left, 3);
  // In #ff000080 the last two digits are the alpha, and 0x80 is 128.
  EXPECT_EQ(panel.color, ColorFromBytes(255, 0, 0, 128));
  // The curve goes from 0 at time 0 to 2 at time 1, so halfway it stands at 1.
  EXPECT_FLOAT_EQ(panel.fade.Evaluate(0.5F), 1.0F) << "keys without tangents run straight";
  EXPECT_EQ(panel.bounce.postWrap, CurveWrap::PingPong);
  ASSERT_TRUE(panel.cell);
  Node& cell = panel.cell.Instantiate(panelNode);
  // The cell is built from the button's own template, so the key="OK" that the dialog gives its
  // included button must not show here.
  EXPECT_EQ(cell.GetComponent<TestButton>()->key, "DEFAULT");
  // The keys span 0 to 1, so PingPong plays time 1.75 backwards, at 2 - 1.75 = 0.25.
  EXPECT_FLOAT_EQ(panel.bounce.Evaluate(1.75F), panel.bounce.Evaluate(0.25F));

  // The reference fields bound to the nodes of the same id, inside this copy.
  ASSERT_TRUE(popup->_title);
  EXPECT_EQ(popup->_title->text, "Hello");
  EXPECT_EQ(popup->_title->size, 40) << "the element's own value beats the style's";
  // A reference still pointing into the prototype would hold the right text but fail here.
  EXPECT_TRUE(popup->_title->OwnerNode().IsChildOf(dialog));
  ASSERT_TRUE(popup->_okButton);
  EXPECT_EQ(popup->_okButton->key, "OK") << "the include's attribute overrides its root";
  // One id serves a node reference here and a component reference in the popup; both must end at
  // the same node.
  EXPECT_EQ(panel.target.Get(), &popup->_okButton->OwnerNode());
  // The template gives only two numbers for the position, and z stays 0.
  EXPECT_EQ(popup->_okButton->OwnerNode().LocalPosition(), glm::vec3(1, 2, 0));
  EXPECT_NE(popup->_okButton->OwnerNode().Find("caption"), nullptr);

  // The template names only the method, OnOkClick. It is found on the Popup, on a node above the
  // button, and must be bound to this copy's Popup.
  popup->_okButton->onClick.Invoke();
  EXPECT_EQ(popup->clicks, 1);
  auto& prototype = const_cast<Node&>(library.Get("views/dialog"));
  EXPECT_EQ(prototype.GetComponent<TestPopup>()->wakes, 0) << "prototypes never wake";
  EXPECT_EQ(prototype.GetComponent<TestPopup>()->clicks, 0);
}

TEST_F(Templates, StylesChainToTheirBase) {
  library.AddSource("views/plain", R"xml(<Label style="heading"/>)xml");
  auto& label = *library.Instantiate("views/plain").GetComponent<TestLabel>();
  // The 32 of heading replaces the 14 of its base, while the text comes down from body.
  EXPECT_EQ(label.size, 32);
  EXPECT_EQ(label.text, "(body)") << "a style's value counts as given for a required field";
}

TEST_F(Templates, ErrorsNameTheFileTheLineAndTheNode) {
  struct Case {
    const char* xml;
    const char* message;
  };
  // The messages are fragments, so a case may leave out the file and the line. Lines count from 1
  // and follow the \n in the snippet: reformatting a snippet changes the line it must expect.
  const Case cases[] = {
      {"<Node>\n  <Label text=\"a\" colr=\"red\"/>\n</Node>",
       "bad.xml:2: <Label>: unknown field \"colr\" of Label"},
      {"<Node>\n\n  <Label id=\"t\"/>\n</Node>",
       "bad.xml:3: <Label id=\"t\">: missing field \"text\" of Label"},
      {"<Node>\n  <Frobnicator/>\n</Node>", "bad.xml:2: <Frobnicator>: unknown component \"Frobnicator\""},
      {"<Node>\n  <Panel count=\"12x\"/>\n</Node>", "bad.xml:2: <Panel>: expected a whole number"},
      {"<Node>\n  <Panel count=\"99999999999\"/>\n</Node>",
       "bad.xml:2: <Panel>: expected a whole number in range"},
      {"<Node>\n  <Panel tint=\"green\"/>\n</Node>", "bad.xml:2: <Panel>: unknown value \"green\""},
      {"<Node>\n  <Panel target=\"nobody\"/>\n</Node>", "bad.xml:2: <Panel>: no node has the id \"nobody\""},
      {"<Node>\n  <Popup/>\n</Node>", "bad.xml:2: <Popup>: missing field \"_title\""},
      {"<Node>\n  <Button onClick=\"OnNothing\"/>\n</Node>",
       "bad.xml:2: <Button>: no component here or above"},
      {"<Node>\n  <Popup/><Label id=\"_title\" text=\"\"/>\n  <Button onClick=\"OnValue\"/>\n</Node>",
       "bad.xml:3: <Button>: the method \"OnValue\" doesn't take what the event gives"},
      {"<Node>\n  <Label text=\"a\" id=\"x\"/>\n  <Label text=\"b\" id=\"x\"/>\n</Node>",
       "bad.xml:3: <Label id=\"x\">: the id \"x\" is taken"},
      {"<Node>\n  <Use template=\"bad\"/>\n</Node>", "the template includes itself"},
      {"<Node>\n  <Use template=\"../../etc/passwd\"/>\n</Node>", "not a template name"},
      {"<Node>\n  <Panel>\n    <padding right=\"1\"/>\n  </Panel>\n</Node>",
       "bad.xml:3: <padding>: missing field \"left\""},
      {"<Node>\n  <Label text=\"a\" style=\"loud\"/>\n</Node>", "bad.xml:2: <Label>: unknown style \"loud\""},
      {"<Node>\n  <Label text=\"a\">\n</Node>", "bad.xml:3: "},
      {"<Node active=\"maybe\"/>", "bad.xml:1: <Node>: expected true or false"},
      {"<Node>\n  <Use template=\"widgets/button\">\n    <Set path=\"nowhere\" text=\"x\"/>\n  "
       "</Use>\n</Node>",
       "bad.xml:3: <Set>: the included template has no node at \"nowhere\""},
      {"<Node>\n  <Use template=\"widgets/button\">\n    <Set path=\"caption\" txt=\"x\"/>\n  "
       "</Use>\n</Node>",
       "bad.xml:3: <Set>: unknown field \"txt\""},
      {"<Node>\n  <Set path=\"x\"/>\n</Node>", "bad.xml:2: <Set>: <Set> belongs inside <Use>"},
      {"<Node>\n  <Label text=\"\">Hello</Label>\n</Node>",
       "bad.xml:2: <Label>: text between tags is not read"},
      {"<Node>\n  <Panel cell=\"views/absent\"/>\n</Node>",
       "bad.xml:2: <Panel>: in the named template: no-such-folder/views/absent.xml: can't be read"},
      {"<Node>\n  <Panel color=\"#12345\"/>\n</Node>", "bad.xml:2: <Panel>: expected a colour"},
      {"<Node>\n  <Panel fade=\"0:0; 1\"/>\n</Node>", "bad.xml:2: <Panel>: a curve key is time:value"},
  };
  for (const Case& c : cases) {
    // The cases share the name "bad", so a new source must replace the old one and an earlier
    // failure must not stick. The case that includes "bad" includes itself only because of this
    // name.
    library.AddSource("bad", c.xml);
    try {
      library.Get("bad");
      // Reached only when Get does not throw. The failure is recorded and the loop goes on to the
      // next case.
      ADD_FAILURE() << "loaded: " << c.xml;
    } catch (const TemplateError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << "got: " << error.what() << "\nwanted: " << c.message;
    }
  }
  EXPECT_EQ(library.Get("views/dialog").Name(), "Dialog") << "a broken template leaves the library working";
}

TEST_F(Templates, MissingFileIsAnErrorNamingIt) {
  try {
    library.Get("views/absent");
    FAIL();
  } catch (const TemplateError& error) {
    // Nothing was parsed, so the message has no line and no node; the whole text is compared, not
    // a part of it.
    EXPECT_EQ(std::string(error.what()), "no-such-folder/views/absent.xml: can't be read");
  }
}

TEST_F(Templates, SetOverridesANodeInsideAnInclude) {
  // The Set gives the button's caption the id _title, which lets the Popup outside the include
  // bind its required field to a label inside it.
  library.AddSource("views/set", R"xml(<Node><Popup/>
    <Use template="widgets/button" id="_okButton">
      <Set path="caption" id="_title" text="Sure?" active="false"/>
    </Use>
  </Node>)xml");
  Node& made = library.Instantiate("views/set");
  auto& popup = *made.GetComponent<TestPopup>();
  ASSERT_TRUE(popup._title);
  EXPECT_EQ(popup._title->text, "Sure?");
  EXPECT_FALSE(popup._title->OwnerNode().ActiveSelf());
  // The override belongs to the including template; the button's own prototype must keep its text
  // for others that include it.
  EXPECT_EQ(library.Get("widgets/button").Find("caption")->GetComponent<TestLabel>()->text, "...");
}

TEST_F(Templates, ATemplateMayNameItselfAsACell) {
  library.AddSource("views/tree", R"xml(<Panel cell="views/tree"/>)xml");
  Node& tree = library.Instantiate("views/tree");
  // A cell is kept as a name and built only when asked for, so naming itself is fine where a Use
  // of itself would never end. This call adds one level, whose own cell is again just the name.
  Node& branch = tree.GetComponent<TestPanel>()->cell.Instantiate(&tree);
  EXPECT_EQ(branch.GetComponent<TestPanel>()->cell.Name(), "views/tree");
}

TEST_F(Templates, APartAtTheRootGetsTheRootNode) {
  // The root element is a component here, not a Node, so its id and tag must go to the node made
  // for it.
  library.AddSource("views/part",
                    R"xml(<Popup id="root" tag="Popup"><Label id="_title" text="x"/></Popup>)xml");
  Node& made = library.Instantiate("views/part");
  EXPECT_EQ(made.Name(), "root");
  EXPECT_EQ(made.Tag(), "Popup");
  EXPECT_EQ(made.GetComponent<TestPopup>()->_title->text, "x");
}

TEST_F(Templates, InactiveCloneNeverWakesUntilActivated) {
  library.AddSource("views/hidden",
                    R"xml(<Node active="false"><Popup/><Label id="_title" text="x"/></Node>)xml");
  Node& made = library.Instantiate("views/hidden");
  auto& popup = *made.GetComponent<TestPopup>();
  EXPECT_EQ(popup.wakes, 0);
  made.SetActive(true);
  EXPECT_EQ(popup.wakes, 1);
}

TEST_F(Templates, CloningALiveSubtreeRemapsInnerReferencesOnly) {
  Node& outside = scene.CreateRoot("outside");
  Node& original = library.Instantiate("views/dialog");
  auto& panel = *original.Find("Panel")->GetComponent<TestPanel>();
  // This target lies outside the subtree, while the popup's references lie inside it. The copy
  // must keep the first as it is and move the others to its own nodes.
  panel.target = generic::Ref<Node>(&outside);
  auto& popup = *original.GetComponent<TestPopup>();

  // This clones a live node, not a template. The registry is needed because a component it doesn't
  // know makes the clone fail, as the test with Unregistered shows.
  Node& copy = Instantiate(original, nullptr, TestRegistry());
  auto& copyPopup = *copy.GetComponent<TestPopup>();
  auto& copyPanel = *copy.Find("Panel")->GetComponent<TestPanel>();
  EXPECT_EQ(copyPanel.target.Get(), &outside);
  EXPECT_TRUE(copyPopup._title->OwnerNode().IsChildOf(copy));
  EXPECT_NE(copyPopup._title.Get(), popup._title.Get());
  copyPopup._okButton->onClick.Invoke();
  EXPECT_EQ(copyPopup.clicks, 1);
  EXPECT_EQ(popup.clicks, 0) << "the copy's button calls the copy's popup";
}

TEST_F(Templates, ScenesLoadFromTemplates) {
  library.AddSource("scenes/Clicker",
                    R"xml(<Node><Node name="GameCamera"/><Popup/><Label id="_title" text="t"/></Node>)xml");
  world.RegisterScene("Clicker", [&](Scene& s) {
    Node& made = library.Instantiate("scenes/Clicker", &s.Holder());
    while (made.ChildCount() > 0) made.Child(0).SetParent(nullptr, false);
    made.DestroyNow();
  });
  world.LoadScene("Clicker");
  EXPECT_NE(world.Find("/GameCamera"), nullptr);
  EXPECT_EQ(world.Find("/_title")->GetComponent<TestLabel>()->text, "t");
}

struct Unregistered : Component {};

TEST_F(Templates, CloningAnUnregisteredComponentFailsAndLeavesNothing) {
  Node& original = scene.CreateRoot("original");
  // The unknown component sits on a child, so a check of the root alone would not catch it.
  original.AddChild("inner").AddComponent<Unregistered>();
  EXPECT_THROW(Instantiate(original, nullptr, TestRegistry()), std::logic_error);
  EXPECT_EQ(scene.RootCount(), 1U);
  // The scene's name starts with a space. A copy abandoned halfway would show up as an extra root,
  // either here or in the test's own scene.
  EXPECT_EQ(world.FindHiddenScene(" staging")->RootCount(), 0U);
}

TEST(TemplateRefs, TestFalseOnceTheirLibraryIsGone) {
  World world;
  // Declared outside the block so that it outlives the library. It must then test false, and
  // Prototype must throw instead of reaching into the destroyed library.
  TemplateRef ref;
  {
    TemplateLibrary library(world, "unused", TestRegistry());
    library.AddSource("widgets/button", kButton);
    ref = TemplateRef(library, "widgets/button");
    EXPECT_TRUE(ref);
  }
  EXPECT_FALSE(ref);
  EXPECT_THROW(ref.Prototype(), std::logic_error);
}

TEST(TemplateNames, OnlyPlainRelativeNamesAreAccepted) {
  for (const char* good : {"widgets/button", "a", "views/heroes/cell-2", "x.y"}) {
    EXPECT_TRUE(TemplateLibrary::IsValidName(good)) << good;
  }
  // A name becomes part of a file path, as views/absent becomes no-such-folder/views/absent.xml.
  // Absolute paths, "." and ".." parts, empty parts and backslashes are therefore refused, and so
  // are spaces. A dot within a part, as in x.y, is accepted.
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../../b", "a//b", "a/", "a\\b", "a b", "./a"}) {
    EXPECT_FALSE(TemplateLibrary::IsValidName(bad)) << bad;
  }
}

}  // namespace
}  // namespace orvik::platform::testing
