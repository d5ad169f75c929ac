/*
 * Loads node trees from markup, lets the layout groups arrange them and compares the resulting
 * rectangles and text sizes. Expected positions are worked out by hand from paddings, gaps and
 * preferred sizes. World y grows upwards on a screen 720 high and a rectangle is named by its
 * lower left corner, so a child lying d below the top with height h has y = 720 - d - h. Later
 * changes need a frame or a forced rebuild before they are read. The second half covers least text
 * sizes, which lift small type as the layout is made, and the order of rebuilds.
 */
#include <gtest/gtest.h>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/text_floor.h"

namespace orvik::platform::testing {
namespace {

using LayoutTest = CanvasTest;

// The node's rectangle in world units, so that children of nested groups can be compared with
// screen positions directly.
Rect Bounds(Node& node) { return RectTransform::Of(node).WorldBounds(); }

TEST_F(LayoutTest, ColumnStacksChildrenFromTheTopWithGapAndPadding) {
  Node& made = Load(R"(<Column anchor="top-left" size="300, 400" gap="10" pad="20">
    <Graphic id="a" preferredHeight="50"/>
    <Graphic id="b" preferredHeight="30"/>
    <Graphic id="c" preferredHeight="40" active="false"/>
    <Graphic id="d" preferredHeight="20" ignoreLayout="true" size="5, 5"/>
  </Column>)");
  Rect a = Bounds(*made.Find("a")), b = Bounds(*made.Find("b"));
  // The width is the column's 300 less the padding of 20 on both sides.
  EXPECT_EQ(a, (Rect{20, 720 - 20 - 50, 260, 50}));
  // Starts 80 below the top: 20 of padding, 50 for a and the gap of 10.
  EXPECT_EQ(b, (Rect{20, 720 - 80 - 30, 260, 30}));
  // An inactive child takes no room; one that ignores the layout keeps its own rectangle.
  EXPECT_EQ(RectTransform::Of(*made.Find("d")).Size(), glm::vec2(5, 5));
  made.Find("c")->SetActive(true);
  host.RunFrames(1);
  // Once active, c follows b at 20 + 50 + 10 + 30 + 10 = 120 below the top.
  EXPECT_EQ(Bounds(*made.Find("c")).y, 720 - 120 - 40);
}

TEST_F(LayoutTest, RowSharesFreeRoomByFlexibilityAndShrinksTowardsMinimums) {
  Node& made = Load(R"(<Row anchor="top-left" size="400, 50" gap="0">
    <Graphic id="a" minWidth="50" preferredWidth="100"/>
    <Graphic id="b" minWidth="50" preferredWidth="100" flexibleWidth="1"/>
    <Graphic id="c" minWidth="50" preferredWidth="100" flexibleWidth="3"/>
  </Row>)");
  auto width = [&](const char* id) { return RectTransform::Of(*made.Find(id)).Size().x; };
  EXPECT_FLOAT_EQ(width("a"), 100);
  // The preferences add up to 300 of the row's 400. The free 100 is shared 1 to 3 between b and c,
  // which gives 25 and 75; a has no flexibility and stays at 100.
  EXPECT_FLOAT_EQ(width("b"), 125);
  EXPECT_FLOAT_EQ(width("c"), 175);
  EXPECT_FLOAT_EQ(RectTransform::Of(*made.Find("a")).Size().y, 50);  // rows stretch their children's height
  // Now 75 short of the preferences. Flexibility no longer matters, and all three give up the same
  // share of the room between minimum and preference.
  RectTransform::Of(made).SetSizeDelta({225, 50});
  host.RunFrames(1);
  // Halfway between the minimums (150) and the preferences (300).
  EXPECT_FLOAT_EQ(width("a"), 75);
  EXPECT_FLOAT_EQ(width("c"), 75);
  EXPECT_FLOAT_EQ(Bounds(*made.Find("c")).x, 150);
}

TEST_F(LayoutTest, AlignmentPlacesChildrenThatDoNotFill) {
  Node& made = Load(R"(<Row anchor="top-left" size="300, 100" align="BottomRight" expandHeight="false">
    <Graphic id="a" preferredWidth="100" preferredHeight="40"/>
  </Row>)");
  // The right edges meet at 300, so x is 300 - 100 = 200; the row's bottom is at 720 - 100 = 620.
  // With expandHeight off the child keeps its height of 40.
  EXPECT_EQ(Bounds(*made.Find("a")), (Rect{200, 620, 100, 40}));
}

TEST_F(LayoutTest, GridFillsRowsAndFitterGrowsToTheContent) {
  Node& made = Load(R"(<Grid anchor="top-left" width="330" cellSize="100, 50" spacing="10, 5" pad="5">
    <SizeFitter vertical="Preferred"/>
    <Graphic/><Graphic/><Graphic/><Graphic id="fourth"/><Graphic/>
  </Grid>)");
  // The padding leaves 320, which three cells of 100 and two gaps of 10 fill exactly. This is the
  // limit: one unit less would leave room for two.
  EXPECT_EQ(made.GetComponent<GridLayout>()->ColumnsFor(330), 3);
  // The first child of the second row: one row step of 50 + 5 below the padding.
  EXPECT_EQ(Bounds(*made.Find("fourth")), (Rect{5, 720 - 5 - 55 - 50, 100, 50}));
  // Five children in three columns make two rows, so the fitter sets the height to two cells, one
  // gap and two paddings, 115 in all.
  EXPECT_FLOAT_EQ(RectTransform::Of(made).Size().y, 5 + 50 + 5 + 50 + 5);
}

TEST_F(LayoutTest, AGridThatFitsWidthKeepsEachChildAsWideAsItPrefersUpToItsCell) {
  Node& made = Load(
      R"(<Grid anchor="top-left" width="210" cellSize="100, 50" spacing="10, 5" columns="2" fitWidth="true">
    <Graphic id="narrow" preferredWidth="60"/><Graphic id="wide" preferredWidth="140"/><Graphic id="plain"/>
  </Grid>)");
  EXPECT_EQ(Bounds(*made.Find("narrow")), (Rect{0, 720 - 50, 60, 50}));
  // Its x shows that columns keep their full step of 110 even though the child before it is just
  // 60 wide.
  EXPECT_EQ(Bounds(*made.Find("wide")), (Rect{110, 720 - 50, 100, 50})) << "never wider than its cell";
  EXPECT_EQ(Bounds(*made.Find("plain")), (Rect{0, 720 - 105, 100, 50})) << "no preference: the cell's width";
}

// Narrower than its cells' row, a grid that shrinks its cells shares its width among its columns, each
// cell whole inside it; a wider one keeps its cells' size.
TEST_F(LayoutTest, AGridThatShrinksCellsSharesAWidthTooNarrowForThemAndKeepsThemInAWideOne) {
  // Writes one grid of three children. The child ids begin with the grid's id, so both grids can
  // stand in the same tree and be searched apart.
  const auto grid = [](int width, const std::string& id) {
    return R"(<Grid id=")" + id + R"(" anchor="top-left" width=")" + std::to_string(width) +
           R"(" cellSize="100, 50" spacing="10, 5" pad="4" columns="2" shrinkCells="true">
      <Graphic id=")" +
           id + R"(1"/><Graphic id=")" + id + R"(2"/><Graphic id=")" + id + R"(3"/></Grid>)";
  };
  Node& made = Load("<Node anchor=\"stretch\">" + grid(178, "narrow") + grid(300, "wide") + "</Node>");
  Node& narrow = *made.Find("narrow");
  // 178 less the padding of 8 and the gap of 10 leaves 160, or 80 for each of the two columns. The
  // height stays 50.
  EXPECT_EQ(Bounds(*narrow.Find("narrow1")), (Rect{4, 720 - 4 - 50, 80, 50}));
  // 4 + 80 + 10 = 94, and 94 + 80 = 174, which is the width less the right pad.
  EXPECT_EQ(Bounds(*narrow.Find("narrow2")), (Rect{94, 720 - 4 - 50, 80, 50})) << "ends at the pad";
  EXPECT_EQ(Bounds(*narrow.Find("narrow3")), (Rect{4, 720 - 4 - 105, 80, 50}));
  // Inside the padding there is room for 292 while the cells need 210, so they keep 100 and the
  // second starts at 4 + 100 + 10.
  EXPECT_EQ(Bounds(*made.Find("wide")->Find("wide2")), (Rect{114, 720 - 4 - 50, 100, 50}))
      << "never wider than its cell";
}

// Aligned to the middle, a narrower child stands in the middle of its cell.
TEST_F(LayoutTest, AGridThatFitsWidthStandsANarrowerChildInItsCellAsItsAlignmentSays) {
  Node& centred =
      Load(R"(<Grid anchor="top-left" width="100" cellSize="100, 50" columns="1" align="Top" fitWidth="true">
    <Graphic id="middle" preferredWidth="60"/>
  </Grid>)");
  // The 40 left over in the cell are split evenly, so the child starts at 20.
  EXPECT_EQ(Bounds(*centred.Find("middle")), (Rect{20, 720 - 50, 60, 50}));
}

TEST_F(LayoutTest, NestedGroupsAskTheirChildrenAndImmediateRebuildNeedsNoFrame) {
  Node& made = Load(R"(<Column anchor="top-left" width="200" gap="0">
    <SizeFitter vertical="Preferred"/>
    <Row id="row" gap="5" pad="0, 10">
      <Graphic preferredWidth="20" preferredHeight="30"/>
      <Graphic preferredWidth="20" preferredHeight="60"/>
    </Row>
    <Graphic id="after" preferredHeight="10"/>
  </Column>)");
  // The row's tallest child, 60, plus a padding of 10 above and below.
  EXPECT_FLOAT_EQ(RectTransform::Of(*made.Find("row")).Size().y, 80);
  EXPECT_FLOAT_EQ(RectTransform::Of(made).Size().y, 90);
  Node& extra = made.Find("row")->AddChild("extra");
  // The field is set directly and nothing is marked; the forced rebuild on the next line picks it
  // up.
  extra.AddComponent<LayoutElement>().preferredHeight = 100;
  LayoutRebuilder::ForceRebuildImmediate(RectTransform::Of(made));
  // The row grows to 100 + 20 = 120, and the column adds the 10 of the last child. The change has
  // passed through both levels in one call, without a frame.
  EXPECT_FLOAT_EQ(RectTransform::Of(made).Size().y, 130);
  EXPECT_FLOAT_EQ(Bounds(*made.Find("after")).Top(), 720 - 120);
}

TEST_F(LayoutTest, AGroupThatStandsApartFromItsParentsLayoutStillArrangesItsOwnChildren) {
  Node& made = Load(R"(<Column anchor="top-left" size="300, 400" gap="0">
    <Graphic preferredHeight="50"/>
    <Row id="apart" ignoreLayout="true" anchor="bottom-left" size="200, 40" gap="10">
      <Graphic id="first" preferredWidth="50"/>
      <Graphic id="second" preferredWidth="50"/>
    </Row>
  </Column>)");
  // The row keeps the place it was given, and its children stand in it side by side.
  EXPECT_EQ(Bounds(*made.Find("apart")), (Rect{0, 320, 200, 40}));
  EXPECT_EQ(Bounds(*made.Find("apart")->Find("first")), (Rect{0, 320, 50, 40}));
  EXPECT_EQ(Bounds(*made.Find("apart")->Find("second")), (Rect{60, 320, 50, 40}));
  // A child added later is arranged with them at the next frame.
  Node& third = made.Find("apart")->AddChild("third");
  // Setting the field is enough here, as adding the child already makes the row lay itself out
  // again.
  third.AddComponent<LayoutElement>().preferredWidth = 30;
  host.RunFrames(1);
  // After two children of 50 and two gaps of 10.
  EXPECT_EQ(Bounds(third), (Rect{120, 320, 30, 40}));
}

TEST_F(LayoutTest, LabelsAskForTheirTextsSizeAndWrapAtTheWidthTheyAreGiven) {
  Node& made = Load(R"(<Column anchor="top-left" width="120">
    <SizeFitter vertical="Preferred"/>
    <Label id="text" fontSize="20" text="A line of text long enough to wrap twice over in a column"/>
  </Column>)");
  auto* label = made.Find("text")->GetComponent<Label>();
  // A width of 0 means no wrapping, so this is the size of the text on one line.
  glm::vec2 one = label->Measure(0);
  float height = RectTransform::Of(*made.Find("text")).Size().y;
  EXPECT_GT(one.x, 120);
  // More than two and a half lines, so the text stands on at least three.
  EXPECT_GT(height, one.y * 2.5F);
  label->SetText("Short");
  host.RunFrames(1);
  EXPECT_NEAR(RectTransform::Of(*made.Find("text")).Size().y, one.y, 1);
}

// The plate is an image and not a layout group, so nothing above the label passes a size down to
// it; the fitter has to work on its own.
TEST_F(LayoutTest, ALabelWithAFitterTakesTheWidthOfItsTextEvenInsideAPlainNode) {
  Node& made = Load(R"(<Column anchor="top-left" width="300">
    <Image id="plate" preferredHeight="40">
      <Label id="name" anchor="left" height="30" fontSize="20" text="Sir Gold">
        <SizeFitter horizontal="Preferred"/>
      </Label>
    </Image>
  </Column>)");
  auto* label = made.Find("plate/name")->GetComponent<Label>();
  // Kept by value for comparison with the width after the longer text is set.
  float width = R(*made.Find("plate/name")).Size().x;
  EXPECT_NEAR(width, label->Measure(0).x, 0.01);
  label->SetText("Sir Gold the Unyielding");
  host.RunFrames(1);
  EXPECT_GT(R(*made.Find("plate/name")).Size().x, width * 2);
}

TEST_F(LayoutTest, ACanvassLeastTextSizeLiftsSmallTypeAndTheLayoutMeasuresItSo) {
  Node& made = Load(R"(<Column anchor="top-left" width="600">
    <Label id="caption" fontSize="17" text="Tap damage"><SizeFitter horizontal="Preferred"/></Label>
    <Label id="body" fontSize="24" text="Tap damage"><SizeFitter horizontal="Preferred"/></Label>
    <Label id="marks" fontSize="14" text="&lt;b&gt;**&lt;/b&gt;"/>
  </Column>)");
  auto* caption = made.Find("caption")->GetComponent<Label>();
  auto* body = made.Find("body")->GetComponent<Label>();
  const float small = R(*made.Find("caption")).Size().x;
  const float large = R(*made.Find("body")).Size().x;
  // The size of the first glyph tells how large the type is really drawn, whereas FontSize on the
  // label is what was asked for. The text must have at least one glyph.
  auto drawnAt = [](Label& label) { return label.Layout().Glyphs().front().size; };
  EXPECT_FLOAT_EQ(drawnAt(*caption), 17);

  // As a new scale does, a new least size takes effect at the canvas's next layout.
  canvas->SetLeastTextSize(19);
  // Setting the least size does not by itself redo the layout, so it is asked for here and takes
  // place in the next frame.
  LayoutRebuilder::MarkForRebuild(RectTransform::Of(made));
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(drawnAt(*caption), 19);
  EXPECT_FLOAT_EQ(drawnAt(*body), 24) << "type set larger stands as set";
  // From 17 to 19 is a growth of about 12 percent; the test asks for more than 5.
  EXPECT_GT(R(*made.Find("caption")).Size().x, small * 1.05F) << "its box grows with the type it is drawn at";
  EXPECT_NEAR(R(*made.Find("body")).Size().x, large, 8);
  EXPECT_FLOAT_EQ(caption->FontSize(), 17) << "the label's own size is kept";
  // The text reads as two asterisks in bold tags once the markup is resolved.
  EXPECT_FLOAT_EQ(drawnAt(*made.Find("marks")->GetComponent<Label>()), 14)
      << "marks with no letter or digit are drawn at the size their place was made for";

  // Zero turns the least size off, and the caption falls back to the 17 it still holds.
  canvas->SetLeastTextSize(0);
  LayoutRebuilder::MarkForRebuild(RectTransform::Of(made));
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(drawnAt(*caption), 17);
}

TEST_F(LayoutTest, AFloorOverAPartLiftsItsTypeAloneAndTheLargerOfItAndTheCanvassHolds) {
  Node& made = Load(R"(<Node anchor="top-left" size="600, 400">
    <Label id="beside" anchor="top-left" size="600, 60" fontSize="17" text="Tap damage"/>
    <Node id="part" anchor="top-left" pos="0, -100" size="600, 300">
      <Label id="caption" anchor="top-left" size="600, 60" fontSize="17" text="Tap damage"/>
      <Label id="line" anchor="top-left" pos="0, -100" size="600, 60" fontSize="17"
             text="The lava forge drops are better than I thought"/>
      <Label id="large" anchor="top-left" pos="0, -200" size="600, 60" fontSize="24" text="Tap damage"/>
    </Node>
  </Node>)");
  // The first number is the least size for short text, the second for running text. It applies to
  // the labels under this node, so "beside", its sibling, is left alone.
  made.Find("part")->AddComponent<TextFloor>().Set(19, 20.5F);
  LayoutRebuilder::MarkForRebuild(RectTransform::Of(made));
  host.RunFrames(1);
  auto drawnAt = [&](const char* path) {
    return made.Find(path)->GetComponent<Label>()->Layout().Glyphs().front().size;
  };
  EXPECT_FLOAT_EQ(drawnAt("beside"), 17) << "a label beside the part stands at its own size";
  EXPECT_FLOAT_EQ(drawnAt("part/caption"), 19);
  EXPECT_FLOAT_EQ(drawnAt("part/line"), 20.5F) << "running text at the floor's running size";
  EXPECT_FLOAT_EQ(drawnAt("part/large"), 24);

  // The canvas's least size, larger, holds over the part's.
  canvas->SetLeastTextSize(21);
  LayoutRebuilder::MarkForRebuild(RectTransform::Of(made));
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(drawnAt("beside"), 21);
  EXPECT_FLOAT_EQ(drawnAt("part/caption"), 21);
  canvas->SetLeastTextSize(0);
}

TEST_F(LayoutTest, ALiftedTextInABoxTooSmallForItIsSetAsLargeAsTheBoxHolds) {
  Node& made = Load(R"(<Node anchor="top-left" size="600, 200">
    <Label id="tight" anchor="top-left" size="300, 24" fontSize="17" wrap="false" text="Dormant Souls"/>
    <Label id="full" anchor="top-left" pos="0, -100" size="300, 24" fontSize="17" wrap="false"
           text="Dormant Souls of the whole realm and its borders"/>
    <Label id="narrow" anchor="top-left" pos="0, -150" size="100, 40" fontSize="17" wrap="false" shrink="true"
           minSize="8" text="Achievements"/>
  </Node>)");
  auto* narrow = made.Find("narrow")->GetComponent<Label>();
  // Read before the least size is set: the label has already been shrunk to fit its box, and
  // lifting must not leave it smaller than this.
  const float unlifted = narrow->Layout().FontSize();
  auto* tight = made.Find("tight")->GetComponent<Label>();
  auto* full = made.Find("full")->GetComponent<Label>();
  const float needed = tight->Layout().Size().y;
  // Scales the height measured at 17 up to 19. It has to pass 24.5, so a line at least about 21.9
  // high, for the box of 24 to force a size in between.
  ASSERT_GT(needed * 19 / 17, 24.5F) << "the fixture's box holds the caption but not the lifted one";
  // This text is too wide even at 17, the other precondition: there is no larger size at which it
  // could fit.
  ASSERT_TRUE(full->Overflows());

  canvas->SetLeastTextSize(19);
  LayoutRebuilder::MarkForRebuild(RectTransform::Of(made));
  host.RunFrames(1);
  const float set = tight->Layout().Glyphs().front().size;
  EXPECT_FALSE(tight->Overflows()) << "lifting a text never cuts it";
  // Strictly between 17 and 19: lifted as far as the box allows, neither left alone nor lifted in
  // full.
  EXPECT_GT(set, 17);
  EXPECT_LT(set, 19);
  EXPECT_FLOAT_EQ(full->Layout().Glyphs().front().size, 17) << "a text its box never held keeps its own size";
  EXPECT_GE(narrow->Layout().FontSize(), unlifted - 0.01F) << "nor is a text shrunk smaller for its lift";
}

TEST_F(LayoutTest, RunningTextIsLiftedToItsOwnLeastSize) {
  Node& made = Load(R"(<Node anchor="top-left" size="600, 400">
    <Label id="caption" anchor="top-left" size="300, 60" fontSize="17" text="Tap damage"/>
    <Label id="sentence" anchor="top-left" pos="0, -60" size="600, 60" fontSize="17"
           text="Each blow against a siege boss earns points"/>
    <Label id="wrapped" anchor="top-left" pos="0, -120" size="90, 120" fontSize="17" text="Rewards weekly"/>
  </Node>)");
  canvas->SetLeastTextSize(19);
  // Text counts as running when it is long or stands on several lines; it then gets this size in
  // place of the least size above.
  canvas->SetLeastRunningTextSize(20.5F);
  LayoutRebuilder::MarkForRebuild(RectTransform::Of(made));
  host.RunFrames(1);
  auto drawnAt = [&](const char* id) {
    return made.Find(id)->GetComponent<Label>()->Layout().Glyphs().front().size;
  };
  EXPECT_FLOAT_EQ(drawnAt("caption"), 19);
  EXPECT_FLOAT_EQ(drawnAt("sentence"), 20.5F) << "six words or more";
  // The text has two words, too few to count as running by length, so the test must first be sure
  // that the box of 90 breaks it.
  ASSERT_GT(made.Find("wrapped")->GetComponent<Label>()->Layout().Lines().size(), 1U);
  EXPECT_FLOAT_EQ(drawnAt("wrapped"), 20.5F) << "a text set on lines";
}

TEST_F(LayoutTest, ThePlaceMeasuredForAWrappedTextHoldsItAtTheRunningSize) {
  // The label may shrink, so a place measured too low would show up as a smaller size. Getting
  // 20.5 in full means that measuring and drawing agreed on the running size.
  Node& made = Load(R"(<Column anchor="top-left" width="90" controlWidth="true" controlHeight="true">
    <SizeFitter vertical="Preferred"/>
    <Label id="wrapped" fontSize="17" shrink="true" text="Rewards weekly"/>
  </Column>)");
  canvas->SetLeastTextSize(19);
  canvas->SetLeastRunningTextSize(20.5F);
  LayoutRebuilder::MarkForRebuild(RectTransform::Of(made));
  host.RunFrames(1);
  auto* wrapped = made.Find("wrapped")->GetComponent<Label>();
  ASSERT_GT(wrapped->Layout().Lines().size(), 1U);
  EXPECT_FLOAT_EQ(wrapped->Layout().Glyphs().front().size, 20.5F)
      << "its place is as tall as its lines at the running size, not at the caption's";
}

TEST_F(LayoutTest, ALabelDrawnLargerIsLiftedToTheSameSizeOnTheScreen) {
  Node& made = Load(R"(<Node anchor="top-left" size="600, 200">
    <Node id="larger" anchor="top-left" size="300, 60" scale="1.25">
      <Label id="largerName" anchor="stretch" fontSize="13" text="Goblin"/>
    </Node>
    <Node id="smaller" anchor="top-left" pos="0, -100" size="300, 60" scale="0.8">
      <Label id="smallerName" anchor="stretch" fontSize="13" text="Goblin"/>
    </Node>
  </Node>)");
  canvas->SetLeastTextSize(19);
  LayoutRebuilder::MarkForRebuild(RectTransform::Of(made));
  host.RunFrames(1);
  auto drawnAt = [&](const char* id) {
    return made.Find(id)->GetComponent<Label>()->Layout().Glyphs().front().size;
  };
  // Drawn at 15.2 inside a node scaled by 1.25, the type comes out at 19 on the screen.
  EXPECT_NEAR(drawnAt("larger/largerName"), 19 / 1.25F, 0.01F);
  // Dividing by 0.8 would give 23.75. The scale is taken into account just when it enlarges.
  EXPECT_FLOAT_EQ(drawnAt("smaller/smallerName"), 19) << "a node drawn smaller may be on its way into place";
}

// Keeps its width at twice its height, asking for a new layout whenever the layout changes its height.
class TwiceAsWide final : public Component {
 public:
  // Needs a LayoutElement on the same node. It may be called in the middle of a layout pass, so
  // the new width it asks for is meant for the pass after.
  void OnRectChanged() override {
    auto* element = OwnerNode().GetComponent<LayoutElement>();
    float wanted = RectTransform::Of(OwnerNode()).Size().y * 2;
    // Ends the exchange: once the width matches the height, a further change of the rectangle asks
    // for nothing.
    if (element->preferredWidth == wanted) return;
    element->preferredWidth = wanted;
    element->SetDirty();
  }
};

TEST_F(LayoutTest, WhatARebuildMakesOthersAskForWaitsForTheNextFrame) {
  Node& made = Load(R"(<Row anchor="top-left" size="300, 30">
    <Graphic id="box" preferredWidth="10"/>
  </Row>)");
  Node& box = *made.Find("box");
  box.AddComponent<TwiceAsWide>();
  // The new height of 50 reaches the box during the rebuild, and the box answers by asking for a
  // width of 100.
  R(made).SetSizeDelta({300, 50});
  host.RunFrames(1);
  EXPECT_EQ(R(box).Size(), glm::vec2(10, 50));  // widths are set before heights
  host.RunFrames(1);
  // The request made during the first rebuild is served in the second frame: twice 50.
  EXPECT_EQ(R(box).Size(), glm::vec2(100, 50));
}

// Leaves its node out of the layout when told to.
class Ignorer final : public Component, public ILayoutIgnorer {
 public:
  // Asks to be left out from the start, so adding the component is enough.
  bool ignore = true;
  bool IgnoreLayout() const override { return ignore; }
};

TEST_F(LayoutTest, AChildIsLeftOutOnlyWhenEveryIgnorerAsks) {
  Node& made = Load(R"(<Column anchor="top-left" width="100">
    <Graphic id="a"/>
    <Graphic id="b" preferredHeight="10"/>
  </Column>)");
  Node& a = *made.Find("a");
  a.AddComponent<Ignorer>();
  // A size the column would not give, so keeping it proves that the column passed the child over.
  R(a).SetSizeDelta({7, 7});
  host.RunFrames(1);
  EXPECT_EQ(R(a).Size(), glm::vec2(7, 7));
  auto& element = a.AddComponent<LayoutElement>();  // does not ask to be left out
  element.preferredHeight = 10;
  // Writing the field does not tell the layout about it; this does.
  element.SetDirty();
  host.RunFrames(1);
  // One component that does not ask outweighs the one that does: the child is laid out again, at
  // the column's full width and its preferred height.
  EXPECT_EQ(R(a).Size(), glm::vec2(100, 10));
  // b starts right under the 10 now taken by a: 720 - 10.
  EXPECT_FLOAT_EQ(Bounds(*made.Find("b")).Top(), 710);
}

}  // namespace
}  // namespace orvik::platform::testing
