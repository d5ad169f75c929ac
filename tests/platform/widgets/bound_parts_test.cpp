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
