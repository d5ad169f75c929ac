#include <gtest/gtest.h>

#include <string>

#include "devtools/devtools_components.h"
#include "devtools/scroll_test/scroll_test.h"
#include "platform/canvas/label.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/widgets/recycling_list.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::devtools {
namespace {

using platform::Label;
using platform::Node;
using platform::RectTransform;
using platform::RecyclingCell;
using platform::RecyclingList;

// The scroll test's scene: a 300 by 400 list of 40-unit plain rows under grid rows of four 70-unit
// cells, 5 apart, with 10 units of padding above and below the grid.
class ScrollTestScene : public platform::testing::WidgetTest {
 protected:
  void SetUp() override {
    InstallDevtoolsComponents();
    library.AddSource("row", R"(<Node size="300, 40"><ScrollTestCellView txt="text"/>
      <Label id="text" anchor="stretch"/></Node>)");
    library.AddSource("gridCell", R"(<Node size="70, 70"><GridScrollTestCellView txt="text"/>
      <Label id="text" anchor="stretch"/></Node>)");
    library.AddSource("gridRow", R"(<Node><RecyclingCell/></Node>)");
    scene = &Load(R"(<Node anchor="stretch">
      <Graphic id="view" size="300, 400" color="#00000000"><RectMask/><ScrollRect/><RecyclingList/>
        <RecyclingGridLayout rowTemplate="gridRow" columns="4" cellSize="70, 70" spacing="5, 5"
                             padTop="10" padBottom="10"/>
        <Node id="content"/></Graphic>
      <Graphic id="bg" color="#223344"/>
      <ScrollTest prefab="row" gridPrefab="gridCell" scroll="view" scrollGrid="view" scrollGridBg="bg"/>
    </Node>)");
    host.RunFrames(1);
    list = &Get<RecyclingList>(*scene, "view");
  }

  // The texts the cells of a grid row show, in column order, skipping the hidden ones.
  static std::string RowTexts(RecyclingCell& row) {
    std::string out;
    for (std::size_t i = 0; i < row.OwnerNode().ChildCount(); ++i) {
      Node& child = row.OwnerNode().Child(i);
      if (!child.ActiveSelf()) continue;
      if (!out.empty()) out += ",";
      out += std::string(child.GetComponentInChildren<Label>(platform::Search::IncludeInactive)->Text());
    }
    return out;
  }
  std::string TextOf(int index) {
    RecyclingCell* cell = list->ActiveCell(index);
    EXPECT_NE(cell, nullptr) << index;
    if (cell == nullptr) return "";
    return std::string(cell->OwnerNode().GetComponentInChildren<Label>()->Text());
  }

  Node* scene = nullptr;
  RecyclingList* list = nullptr;
};

TEST_F(ScrollTestScene, EightGridRowsOfFourThenThirteenPlainRows) {
  auto& test = Get<ScrollTest>(*scene);
  EXPECT_EQ(test.GridData().size(), 29U);
  EXPECT_FLOAT_EQ(test.OrdinalSize(), 40);
  ASSERT_EQ(list->NumberOfCells(), 21);
  // Grid rows: 75 units each, the first and the last 10 more for the paddings, the last without spacing.
  EXPECT_FLOAT_EQ(list->PositionOfIndex(1), 85);
  EXPECT_FLOAT_EQ(list->PositionOfIndex(8), 10 + 8 * 70 + 7 * 5 + 10);
  for (int i = 8; i < 20; ++i)
    EXPECT_FLOAT_EQ(list->PositionOfIndex(i + 1) - list->PositionOfIndex(i), 40) << i;

  ASSERT_NE(list->ActiveCell(0), nullptr);
  EXPECT_EQ(RowTexts(*list->ActiveCell(0)), "5,6,7,8");
  EXPECT_EQ(RowTexts(*list->ActiveCell(1)), "9,10,10,10");

  list->JumpToIndex(7);
  host.RunFrames(1);
  ASSERT_NE(list->ActiveCell(7), nullptr);
  EXPECT_EQ(RowTexts(*list->ActiveCell(7)), "11");  // 29 elements: the last row holds one
  EXPECT_EQ(TextOf(8), "1");
  EXPECT_EQ(TextOf(9), "2");
  EXPECT_EQ(TextOf(10), "3");
  list->JumpToIndex(20);
  host.RunFrames(1);
  EXPECT_EQ(TextOf(20), "3");
}

TEST_F(ScrollTestScene, GridRowsReusedAfterScrollingShowTheirOwnElements) {
  // Down to the plain rows and back: the row objects are reused for other rows, and their cells
  // with them, so a reused short row must neither keep stale cells shown nor grow new ones.
  for (int i = 0; i <= 20; ++i) {
    list->JumpToIndex(i);
    host.RunFrames(1);
  }
  for (int i = 20; i >= 0; --i) {
    list->JumpToIndex(i);
    host.RunFrames(1);
  }
  EXPECT_EQ(RowTexts(*list->ActiveCell(0)), "5,6,7,8");
  EXPECT_EQ(RowTexts(*list->ActiveCell(2)), "10,10,10,10");
  list->JumpToIndex(6);
  host.RunFrames(1);
  EXPECT_EQ(RowTexts(*list->ActiveCell(6)), "11,11,11,11");
  EXPECT_EQ(RowTexts(*list->ActiveCell(7)), "11");
  list->ForEachActiveCell([](RecyclingCell& row) { EXPECT_LE(row.OwnerNode().ChildCount(), 4U); });
}

TEST_F(ScrollTestScene, BackgroundStandsBehindTheGridRowsAtTheTopOfTheContent) {
  EXPECT_EQ(scene->Find("bg"), nullptr);  // moved from beside the list into its content
  Node* content = list->Scroll()->Content() != nullptr ? &list->Scroll()->Content()->OwnerNode() : nullptr;
  ASSERT_NE(content, nullptr);
  Node* bg = content->Find("bg");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->Parent(), content);
  EXPECT_EQ(bg->SiblingIndex(), 0U);
  RectTransform& rect = R(*bg);
  EXPECT_EQ(rect.AnchorMin(), glm::vec2(0, 1));
  EXPECT_EQ(rect.AnchorMax(), glm::vec2(0, 1));
  EXPECT_EQ(rect.Pivot(), glm::vec2(0, 1));
  EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0, 0));
  EXPECT_EQ(rect.SizeDelta(), glm::vec2(300, 8 * 70 + 7 * 5 + 10 + 10));
}

TEST_F(ScrollTestScene, DrawsTheGridOverItsBackgroundAndThePlainRowsBelow) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  platform::Renderer renderer;
  host.RunFrames(2);
  auto image = host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#000000").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(), "scroll_test");
  // The list stands at the screen's centre: 490..790 across, 160..560 down. Its first 85 units are
  // the padded first grid row, over the background; nothing is drawn beside the list.
  const platform::Image& picture = image.Value();
  platform::Rgba8 black{0, 0, 0, 255};
  EXPECT_GT(platform::testing::CountInk(picture, {500, 165, 280, 80}, black), 280 * 80 / 2);
  EXPECT_EQ(platform::testing::CountInk(picture, {100, 165, 280, 80}, black), 0);
}

}  // namespace
}  // namespace orvik::devtools
