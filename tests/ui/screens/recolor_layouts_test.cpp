/*
 * Loads small templates into a headless world and checks how the recolouring, layout, dropdown,
 * ratio, animation and effect components act on their nodes. Load wraps a template in a canvas,
 * runs one frame so that its components have started and been laid out, and returns the template's
 * own node. Tests then change a component and either run frames, where it reacts in its update, or
 * read the result at once, where its setter applies it directly. The material test needs no nodes
 * and works on the shared material cache alone.
 */
#include "ui/screens/widgets/recolor_layouts.h"

#include "ui/screens/widgets/custom_dropdown.h"
#include "ui/screens/widgets/effect_components.h"

#include <gtest/gtest.h>

#include "engine/materials/material_cache.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/material.h"
#include "platform/widgets/button.h"
#include "platform/world/sprite_renderer.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

class RecolorLayoutsTest : public ::testing::Test {
 protected:
  // Runs before any Load, since the templates name these components.
  RecolorLayoutsTest() { InstallTestComponents(); }
  platform::Node& Load(const std::string& xml) {
    // A new name for each load, test/node1 and then test/node2, lets one test load several
    // templates without one source taking the place of another.
    std::string name = "test/node" + std::to_string(++_loaded);
    library.AddSource(name, "<Canvas anchor=\"stretch\">" + xml + "</Canvas>");
    platform::Node& root = library.Instantiate(name, nullptr);
    host.RunFrames(1);
    // The root is the wrapping canvas, so the xml must hold one node, which is its first child.
    return root.Child(0);
  }
  // The path must exist: the found node is used without a check.
  static glm::vec2 At(platform::Node& node, const char* path) {
    return platform::RectTransform::Of(*node.Find(path)).AnchoredPosition();
  }

  // Declared first because the library and the scene are both initialized from this host's world.
  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), ContentRoot()};
  platform::Scene& scene = host.GetWorld().CreateScene("Widgets");

 private:
  int _loaded = 0;
};

TEST_F(RecolorLayoutsTest, AButtonRecoloursItsGraphicsOnlyWhenItsStateChanges) {
  // With disabledLook set to Never the button draws no look of its own, so the entry's
  // nonInteractableColor is what shows the disabled state.
  platform::Node& node = Load(R"(<Graphic size="100, 40"><Button disabledLook="Never"/>
      <ButtonStateRecolor><entries>
        <Item graphic="icon" interactableColor="#00ff00" nonInteractableColor="#ff0000"/>
      </entries></ButtonStateRecolor>
      <Graphic id="icon" size="20, 20" color="#0000ff"/></Graphic>)");
  auto& icon = *node.Find("icon")->GetComponent<platform::Graphic>();
  host.RunFrames(2);
  EXPECT_EQ(icon.GetColor(), platform::ParseColor("#0000ff").value()) << "untouched until the state changes";
  node.GetComponent<platform::Button>()->SetInteractable(false);
  host.RunFrames(1);
  EXPECT_EQ(icon.GetColor(), platform::ParseColor("#ff0000").value());
  node.GetComponent<platform::Button>()->SetInteractable(true);
  host.RunFrames(1);
  // The entry's green, not the blue the icon was made with: once the state has changed, the
  // authored colour does not come back.
  EXPECT_EQ(icon.GetColor(), platform::ParseColor("#00ff00").value());

  // This component works the other way: it follows its own Enabled flag and gives back the
  // graphic's authored colour when the flag is set again.
  platform::Node& dim = Load(
      R"(<Graphic size="10, 10" color="#336699"><ChangeColorIfDisabled disabledColor="#808080"/></Graphic>)");
  auto& flag = *dim.GetComponent<ChangeColorIfDisabled>();
  flag.Enabled = false;
  host.RunFrames(1);
  EXPECT_EQ(dim.GetComponent<platform::Graphic>()->GetColor(), platform::ParseColor("#808080").value());
  flag.Enabled = true;
  host.RunFrames(1);
  EXPECT_EQ(dim.GetComponent<platform::Graphic>()->GetColor(), platform::ParseColor("#336699").value());
}

// A button drawing the disabled look dims its graphics once, by the look, where their own colour under it
// darkened them twice.
TEST_F(RecolorLayoutsTest, AButtonDrawingTheDisabledLookLeavesItsGraphicsInTheirInteractableColour) {
  // The same template but with the button's default look. The change of state still recolours the
  // icon from blue, but to the interactable green, as the look already does the dimming.
  platform::Node& node = Load(R"(<Graphic size="100, 40"><Button/>
      <ButtonStateRecolor><entries>
        <Item graphic="icon" interactableColor="#00ff00" nonInteractableColor="#ff0000"/>
      </entries></ButtonStateRecolor>
      <Graphic id="icon" size="20, 20" color="#0000ff"/></Graphic>)");
  auto& icon = *node.Find("icon")->GetComponent<platform::Graphic>();
  auto& button = *node.GetComponent<platform::Button>();
  host.RunFrames(1);
  button.SetInteractable(false);
  host.RunFrames(1);
  // Without the look the colour below would have to be the red one, so this has to hold first.
  ASSERT_TRUE(button.DrawsDisabledLook());
  EXPECT_EQ(icon.GetColor(), platform::ParseColor("#00ff00").value());
}

TEST_F(RecolorLayoutsTest, AHorizontalLayoutCentresItsActiveChildren) {
  platform::Node& row = Load(R"(<Node size="400, 50"><UIHorizontalLayout distance="100"/>
      <Node id="a" size="10, 10" pos="0, 7"/><Node id="off" active="false" size="10, 10"/>
      <Node id="b" size="10, 10"/><Node id="c" size="10, 10"/></Node>)");
  // Three active children 100 apart span 200, so they start at -100 and stand at -100, 0 and 100;
  // the inactive one takes no place. Only x is set, which leaves the 7 in y.
  EXPECT_EQ(At(row, "a"), glm::vec2(-100, 7)) << "its height is kept";
  EXPECT_EQ(At(row, "b").x, 0);
  EXPECT_EQ(At(row, "c").x, 100);
  // The new distance is applied inside the setter; no frame runs before the positions are read.
  row.GetComponent<UIHorizontalLayout>()->SetDistance(50);
  EXPECT_EQ(At(row, "a").x, -50);
  EXPECT_EQ(At(row, "c").x, 50);
}

TEST_F(RecolorLayoutsTest, AUniversalLayoutStacksByLayoutElementsSharingTheFreeSpace) {
  platform::Node& column = Load(R"(<Node size="200, 400"><UniversalLayout layoutType="VLine" spacing="0, 10"/>
      <Node id="a" size="40, 10"><LayoutElement preferredHeight="50"/></Node>
      <Node id="off" active="false" size="40, 10"/>
      <Node id="b" size="40, 10"><LayoutElement minHeight="30"/></Node></Node>)");
  // Positions run downwards from 0: a takes its preferred 50 and a gap of 10, which puts off at
  // -60; off adds 0 and another gap of 10, which puts b at -70.
  EXPECT_EQ(At(column, "a").y, 0);
  EXPECT_EQ(platform::RectTransform::Of(*column.Find("a")).Size().y, 50);
  EXPECT_EQ(At(column, "off").y, -60) << "an inactive child is sized 0 but still adds its spacing";
  EXPECT_EQ(At(column, "b").y, -70);

  platform::Node& row = Load(R"(<Node size="300, 40"><UniversalLayout layoutType="HLine"/>
      <Node id="a" size="10, 10"><LayoutElement flexibleWidth="1"/></Node>
      <Node id="fixed" size="100, 10"/>
      <Node id="b" size="10, 10"><LayoutElement flexibleWidth="1"/></Node></Node>)");
  // The fixed node has no LayoutElement and keeps its 100, leaving 200 of the 300. Two equal
  // flexible widths share that as 100 each, so the nodes start at 0, 100 and 200.
  EXPECT_EQ(platform::RectTransform::Of(*row.Find("a")).Size().x, 100);
  EXPECT_EQ(platform::RectTransform::Of(*row.Find("b")).Size().x, 100);
  EXPECT_EQ(At(row, "fixed").x, 100);
  EXPECT_EQ(At(row, "b").x, 200);

  platform::Node& grid =
      Load(R"(<Node size="300, 300"><UniversalLayout layoutType="HGrid" useLayoutElements="false"
      gridSize="60, 30" spacing="5, 0"/><Node id="a" size="1, 1"/><Node id="b" size="1, 1"/></Node>)");
  // Without layout elements the cell size replaces the authored 1 by 1. The second cell starts
  // after one cell and one gap, 60 + 5 = 65.
  EXPECT_EQ(platform::RectTransform::Of(*grid.Find("b")).Size(), glm::vec2(60, 30));
  EXPECT_EQ(At(grid, "b").x, 65);
}

TEST_F(RecolorLayoutsTest, UiMaterialsAreSharedByShaderAndValues) {
  // The cache is shared by the whole process; clearing it before and after keeps materials from
  // passing between tests.
  engine::MaterialCache::Clear();
  platform::Material* add = UIAdd::Get();
  EXPECT_EQ(add->Shader(), "UI/Add");
  // The same pointer, not just an equal material, shows that the second call made no new one.
  EXPECT_EQ(UIAdd::Get(), add);
  platform::Material* grey = UIDesaturate::Get(1, 0);
  EXPECT_EQ(grey->Shader(), "UI/Desaturate");
  // The first argument of Get becomes the intensity, and it is part of the key: 0 in its place
  // below gives another material.
  EXPECT_EQ(grey->GetFloat(platform::Material::PropertyId("_Intensity")), 1.0F);
  EXPECT_EQ(UIDesaturate::Get(1, 0), grey);
  EXPECT_NE(UIDesaturate::Get(0, 0), grey);
  engine::MaterialCache::Clear();
}

// The open list and its blocker live under the given parents, in their drawing order there, and the
// list goes back where it was made once closed; the arrow points up while it is open.
TEST_F(RecolorLayoutsTest, ACustomDropdownOpensItsListUnderTheGivenParents) {
  // The list's anchors and pivot hang it from the button's lower edge, 120 high. Panel and shade
  // are separate nodes, so the test can tell which of them received the list and which the
  // blocker.
  platform::Node& root = Load(R"(<Node anchor="stretch">
    <Node id="panel" anchor="stretch"/>
    <Node id="shade" anchor="stretch"/>
    <Graphic id="drop" size="200, 40">
      <CustomDropdown options="Gold; Gems; Souls" list="list" item="item" arrow="arrow" dropdownListRoot="panel"
                      blockerRoot="shade"/>
      <Node id="arrow" size="20, 20"/>
      <Graphic id="list" anchorMin="0, 0" anchorMax="1, 0" pivot="0.5, 1" sizeDelta="0, 120">
        <Column anchor="stretch" controlHeight="true">
          <Graphic id="item" preferredHeight="40"><Button/><Label anchor="stretch"/></Graphic>
        </Column>
      </Graphic>
    </Graphic></Node>)");
  auto& drop = *root.Find("drop")->GetComponent<CustomDropdown>();
  platform::Node* list = root.Find("drop/list");
  // Measured before the first opening, to show that neither the move to another parent nor the way
  // back shifts the list on screen.
  platform::Rect before = platform::RectTransform::Of(*list).WorldBounds();
  drop.Show();
  ASSERT_TRUE(drop.IsShown());
  EXPECT_EQ(list->Parent(), root.Find("panel"));
  EXPECT_EQ(platform::RectTransform::Of(*list).WorldBounds().y, before.y)
      << "it stays where it was on screen";
  EXPECT_FALSE(list->GetComponent<platform::Canvas>()->OverrideSorting());
  // The blocker is the only child here, as shade was made empty.
  ASSERT_EQ(root.Find("shade")->ChildCount(), 1U);
  EXPECT_FALSE(root.Find("shade")->Child(0).GetComponent<platform::Canvas>()->OverrideSorting());
  // A negative y scale turns the arrow over; hiding restores 1.
  EXPECT_EQ(root.Find("drop/arrow")->LocalScale().y, -1);

  drop.Hide();
  EXPECT_FALSE(drop.IsShown());
  EXPECT_EQ(list->Parent(), root.Find("drop"));
  EXPECT_EQ(platform::RectTransform::Of(*list).WorldBounds().y, before.y);
  EXPECT_EQ(root.Find("drop/arrow")->LocalScale().y, 1);
  drop.Show();
  EXPECT_EQ(list->Parent(), root.Find("panel")) << "it opens the same way again";
  drop.Hide();

  // Near the bottom of the screen it opens upwards, and still goes back as it was made.
  platform::RectTransform::Of(*root.Find("drop")).SetAnchoredPosition({0, -320});
  // The button has moved, so the layout runs again and the list's resting place is measured anew
  // before opening.
  host.RunFrames(1);
  before = platform::RectTransform::Of(*list).WorldBounds();
  drop.Show();
  // The list's lower edge lies at or above the button's upper edge.
  EXPECT_GE(platform::RectTransform::Of(*list).WorldBounds().y,
            platform::RectTransform::Of(*root.Find("drop")).WorldBounds().Top());
  drop.Hide();
  EXPECT_EQ(platform::RectTransform::Of(*list).WorldBounds().y, before.y);
}

TEST_F(RecolorLayoutsTest, ARectRatioInsetsItsRectangleToTheParentsHeightTimesTheRatio) {
  platform::Node& parent =
      Load(R"(<Node size="1000, 400"><Node id="inner" anchor="stretch"><RectRatio/></Node></Node>)");
  platform::Node& inner = *parent.Find("inner");
  auto& ratio = *inner.GetComponent<RectRatio>();
  ratio.Upd();
  // The default ratio gives 400 * 2 = 800, and the 200 left of the parent's 1000 are split between
  // the sides.
  EXPECT_EQ(platform::RectTransform::Of(inner).Size().x, 800) << "100 off each side";
  platform::RectTransform::Of(parent).SetSize({700, 400});
  ratio.Upd();
  // The ratio would still ask for 800, more than the 700 there are, so the rectangle keeps the
  // full width.
  EXPECT_EQ(platform::RectTransform::Of(inner).Size().x, 700) << "narrower than the ratio: no inset";
  // Offsets set by hand show whether Upd writes again: 700 less 5 on each side stays 690 because
  // the parent's size has not changed since the last call.
  platform::RectTransform::Of(inner).SetOffsets({5, 0}, {-5, 0});
  ratio.Upd();
  EXPECT_EQ(platform::RectTransform::Of(inner).Size().x, 690) << "the same parent size: nothing happens";
  // Applies without Upd and although the parent's size is the same: 400 * 1 = 400.
  ratio.SetRatio(1);
  EXPECT_EQ(platform::RectTransform::Of(inner).Size().x, 400) << "a new ratio applies at once";
}

// The scale curve's length stands for the play; a newer play ends the older with its end values, while
// playing back stops it without its completion.
TEST_F(RecolorLayoutsTest, ACurveAnimationPlaysForwardAndBackAndANewerPlayEndsTheOlder) {
  // The position curve runs to 0.5 but the play lasts only the scale curve's 0.3. The
  // positionScale sends the curve's value to y alone.
  platform::Node& node =
      Load(R"(<Node size="10, 10"><CurveAnimation scaleCurve="0:0; 0.3:1" positionCurve="0:0; 0.5:10"
      positionScale="0, 1, 0"/></Node>)");
  auto& curve = *node.GetComponent<CurveAnimation>();
  std::vector<std::string> done;
  curve.Play([&] { done.push_back("first"); });
  // One step of 0.1 is a third of the play, so the scale must lie strictly between its end keys.
  host.RunFrames(1, 0.1);
  EXPECT_GT(node.LocalScale().x, 0);
  EXPECT_LT(node.LocalScale().x, 1);
  // Starting the second play does not call the first one's completion on the spot; that comes with
  // the next frame.
  curve.Play([&] { done.push_back("second"); });
  host.RunFrames(1, 0.1);
  EXPECT_EQ(done, (std::vector<std::string>{"first"})) << "the older play ends at its next step";
  // Five steps of 0.1 are more than the rest of the 0.3, so the second play is surely over.
  host.RunFrames(5, 0.1);
  EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(node.LocalScale().x, 1);
  // At 0.3 the position curve has not reached its last key, yet the finished play sets that key's
  // value.
  EXPECT_EQ(node.LocalPosition().y, 10) << "the end key of the position curve";

  curve.Play([&] { done.push_back("third"); });
  host.RunFrames(1, 0.1);
  // The third completion must never be called, while the backward play reports its own and ends on
  // the curves' first keys.
  curve.PlayBack([&] { done.push_back("back"); });
  host.RunFrames(6, 0.1);
  EXPECT_EQ(done, (std::vector<std::string>{"first", "second", "back"})) << "stopped silently";
  EXPECT_EQ(node.LocalScale().x, 0);
  EXPECT_EQ(node.LocalPosition().y, 0);
}

TEST_F(RecolorLayoutsTest, EffectsTakeTheirRenderQueueAndSortingOrderWhileEnabled) {
  // Instantiated directly, as a sprite in the world needs no canvas around it.
  library.AddSource(
      "test/fx", R"(<Node><SpriteRenderer sortingOrder="3"/><RenderOrder renderQueue="3000" indexShift="5"/>
      <FXSorting available="true" sortingName="Effects" sortingIndex="40"/></Node>)");
  platform::Node& fx = library.Instantiate("test/fx", nullptr);
  host.RunFrames(1);
  auto& sprite = *fx.GetComponent<platform::SpriteRenderer>();
  // The queue is the base plus the shift, 3000 + 5.
  EXPECT_EQ(sprite.GetMaterial().RenderQueue(), 3005);
  EXPECT_EQ(sprite.SortingOrder(), 40);
  fx.GetComponent<FXSorting>()->SetEnabled(false);
  // The sprite's authored 3 has to be remembered when 40 is put in its place, and it returns
  // without a frame being run.
  EXPECT_EQ(sprite.SortingOrder(), 3) << "disabling gives the order back";
}

}  // namespace
}  // namespace orvik::ui::testing
