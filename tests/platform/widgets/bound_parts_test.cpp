#include <gtest/gtest.h>

#include "platform/canvas/label.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::platform::testing {
namespace {

class Clicks final : public Component {
 public:
  int count = 0;
  void OnClick() { ++count; }
};

class BoundPartsTest : public WidgetTest {
 protected:
  Node& root = Load(R"(<Node anchor="stretch">
    <Label id="title" text="a"/>
    <Node id="panel"><Node id="one"/><Node id="two"/><Node id="three"/></Node>
    <Graphic id="back" size="120, 40" color="#808080"><Button fadeDuration="0"/>
      <Node id="caption" active="false"><Label text="Back"/></Node>
    </Graphic>
    <Graphic id="ok" size="120, 40" color="#808080"><Button fadeDuration="0"/></Graphic>
  </Node>)");
};

TEST_F(BoundPartsTest, TheSettersReachTheBoundParts) {
  Node& panel = *root.Find("panel");
  Label& title = Get<Label>(root, "title");
  SetText(generic::Ref<Label>(&title), "b");
  EXPECT_EQ(title.Text(), "b");
  SetActive(generic::Ref<Node>(&panel), false);
  EXPECT_FALSE(panel.ActiveSelf());
  // A component's own node is what a component reference shows and hides.
  SetActive(generic::Ref<Label>(&title), false);
  EXPECT_FALSE(title.OwnerNode().ActiveSelf());

  DestroyChildren(&panel);
  EXPECT_EQ(panel.ChildCount(), 0U);
}

// A caption is the button's first label, even while the node that holds it is hidden.
TEST_F(BoundPartsTest, ACaptionIsTheFirstLabelUnderTheButton) {
  Node& back = *root.Find("back");
  SetCaption(generic::Ref<Button>(&Get<Button>(back)), "Close");
  EXPECT_EQ(back.Find("caption")->GetComponentInChildren<Label>(Search::IncludeInactive)->Text(), "Close");
  // A button with no label under it takes no caption.
  SetCaption(generic::Ref<Button>(&Get<Button>(*root.Find("ok"))), "OK");
}

TEST_F(BoundPartsTest, AClickIsWiredAndUnwired) {
  Node& ok = *root.Find("ok");
  generic::Ref<Button> button(&Get<Button>(ok));
  Clicks& clicks = root.AddComponent<Clicks>();
  WireClick(button, true, &clicks, &Clicks::OnClick);
  host.Tap(CenterOf(ok));
  EXPECT_EQ(clicks.count, 1);
  WireClick(button, false, &clicks, &Clicks::OnClick);
  host.Tap(CenterOf(ok));
  EXPECT_EQ(clicks.count, 1);
}

// A template may leave a part out, and a part may be destroyed under its view: neither is an error.
TEST_F(BoundPartsTest, MissingOrDestroyedPartsAreLeftAlone) {
  Clicks& clicks = root.AddComponent<Clicks>();
  SetText(generic::Ref<Label>(), "b");
  SetActive(generic::Ref<Node>(), false);
  SetActive(generic::Ref<Label>(), false);
  WireClick(generic::Ref<Button>(), true, &clicks, &Clicks::OnClick);
  SetCaption(generic::Ref<Button>(), "b");
  DestroyChildren(nullptr);

  generic::Ref<Label> title(&Get<Label>(root, "title"));
  generic::Ref<Node> panel(root.Find("panel"));
  root.Find("title")->DestroyNow();
  root.Find("panel")->DestroyNow();
  SetText(title, "b");
  SetActive(title, true);
  SetActive(panel, true);
  EXPECT_EQ(root.Find("title"), nullptr);
}

}  // namespace
}  // namespace orvik::platform::testing
