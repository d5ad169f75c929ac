/*
 * Drives a recycling list inside a scroll rect and checks which entries hold cells, where those
 * cells stand and how often the source is asked. Make loads a template, hands the list its source
 * and reloads it. The list then asks the source for the count, the sizes and the cells in view,
 * and the source in turn takes each cell back from the list through TakeCell. The source's
 * counters show from outside whether cells were reused, refreshed or left alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/label.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::platform::testing {
namespace {

// Entries of two kinds: every tenth is a 100-unit header, the others 50-unit rows.
class Source final : public IRecyclingListSource {
 public:
  TemplateRef row, header;
  int count = 1000;
  // Rises only when TakeCell reports a new cell, while asked rises on each CellAt call; the gap
  // between the two is the reuse.
  int made = 0;
  int asked = 0;
  bool IsHeader(int i) const { return i % 10 == 0; }
  int NumberOfCells(RecyclingList&) override { return count; }
  float CellSize(RecyclingList&, int i) override { return IsHeader(i) ? 100.0F : 50.0F; }
  RecyclingCell& CellAt(RecyclingList& list, int i) override {
    ++asked;
    bool isNew = false;
    RecyclingCell& cell = list.TakeCell(IsHeader(i) ? header : row, &isNew);
    made += isNew ? 1 : 0;
    // A reused cell still carries the text of its former entry, so the text is set on each call
    // and not just for new cells. The search covers inactive nodes as well, so the label is found
    // whatever its state.
    cell.OwnerNode().GetComponentInChildren<Label>(Search::IncludeInactive)->SetText(std::to_string(i));
    return cell;
  }
};

class RecyclingListTest : public WidgetTest {
 protected:
  void SetUp() override {
    library.AddSource("row", R"(<Node><RecyclingCell/><Label id="text" anchor="stretch"/></Node>)");
    library.AddSource("header",
                      R"(<Node><RecyclingCell/><Label id="text" anchor="stretch" fontSize="30"/></Node>)");
    source.row = TemplateRef(library, "row");
    source.header = TemplateRef(library, "header");
  }
  // A 300 by 300 list at the screen's centre.
  RecyclingList& Make(const std::string& fields) {
    // The fields are spliced into the RecyclingList tag, so they must be written as XML
    // attributes.
    Node& root = Load(R"(<Node anchor="stretch">
      <Graphic id="view" size="300, 300" color="#00000000"><RectMask/><ScrollRect/><RecyclingList )" +
                      fields + R"(/><Node id="content"/></Graphic></Node>)");
    list = &Get<RecyclingList>(root, "view");
    list->SetSource(&source);
    // The source has to be set first, since the reload is what asks it for entries.
    list->ReloadData();
    return *list;
  }
  // Callers compare this with Range and read front and back as the first and last entry in view,
  // so it relies on cells being visited in index order.
  std::vector<int> Shown() const {
    std::vector<int> out;
    list->ForEachActiveCell([&](RecyclingCell& c) { out.push_back(c.DataIndex()); });
    return out;
  }
  // Both ends are included: Range(0, 4) gives five numbers. It is empty when from is greater than
  // to.
  std::vector<int> Range(int from, int to) const {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }

  Source source;
  RecyclingList* list = nullptr;
};

TEST_F(RecyclingListTest, OnlyTheEntriesInViewHaveCellsAndScrollingReusesThem) {
  Make("spacing=\"0\"");
  // 100 + 9 × 50 per ten entries: 550 units; the view's 300 show entries 0 to 4.
  EXPECT_FLOAT_EQ(list->ContentLength(), 55000);
  EXPECT_EQ(Shown(), Range(0, 4));
  EXPECT_FLOAT_EQ(list->PositionOfIndex(10), 550);
  int made = source.made;
  // A step of 37 is shorter than the smallest entry, so no entry is jumped over. The 200 steps
  // cover 7400 units, more than 13 runs of ten entries, which brings headers in and out of view
  // many times.
  for (int step = 0; step < 200; ++step) list->SetScrollPosition(list->ScrollPosition() + 37);
  EXPECT_LE(source.made, made + 4);  // a few more while the mix of kinds in view changes
  // A 300-unit view over 50-unit rows touches at most seven: five whole ones and a part of one at
  // each end.
  EXPECT_LE(list->ActiveCellCount(), 7);
  // Every cell in view stands where its entry begins.
  float contentTop = R(list->OwnerNode().Child(0)).WorldBounds().Top();
  list->ForEachActiveCell([&](RecyclingCell& c) {
    // World y grows upwards, so the distance down from the content's top is the content's top
    // minus the cell's top.
    float top = contentTop - R(c.OwnerNode()).WorldBounds().Top();
    EXPECT_FLOAT_EQ(top, list->PositionOfIndex(c.DataIndex())) << c.DataIndex();
    EXPECT_FLOAT_EQ(R(c.OwnerNode()).Size().y, source.IsHeader(c.DataIndex()) ? 100 : 50);
  });
}

TEST_F(RecyclingListTest, JumpsReloadsAndRefreshesKeepOrResetThePosition) {
  Make("");
  list->JumpToIndex(25);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), list->PositionOfIndex(25));
  EXPECT_EQ(Shown().front(), 25);
  list->JumpToIndex(25, 0.5F, 0.5F);  // the entry's middle at the view's middle
  // Entry 25 begins at 2 × 550 + 100 + 4 × 50 = 1400. Half the view back and half a row on gives
  // 1400 - 150 + 25 = 1275.
  EXPECT_FLOAT_EQ(list->ScrollPosition(), list->PositionOfIndex(25) - 150 + 25);
  list->JumpToIndex(100000);  // past the end: the last screenful
  EXPECT_FLOAT_EQ(list->ScrollPosition(), list->ScrollSize());
  EXPECT_EQ(Shown().back(), 999);

  list->JumpToIndex(500);
  float at = list->ScrollPosition();
  list->ReloadData(true);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), at);
  // Twelve entries are two headers and ten rows, 700 units, so the furthest position is 400, well
  // short of the 27500 where entry 500 began.
  source.count = 12;  // shorter than where it stood: clamped to the new end
  list->ReloadData(true);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), list->ScrollSize());
  list->ReloadData();
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);

  // Read after the reload, so that the cells it asked for are not counted below.
  int asked = source.asked;
  list->RefreshCell(2);
  EXPECT_EQ(source.asked, asked + 1);
  list->RefreshCell(11);  // out of view: nothing to do
  EXPECT_EQ(source.asked, asked + 1);
  list->RefreshActiveCells();
  // The 1 is the earlier refresh of entry 2; the rest is one request for each cell in view.
  EXPECT_EQ(source.asked, asked + 1 + static_cast<int>(Shown().size()));

  source.count = 0;
  list->ReloadData();
  EXPECT_TRUE(Shown().empty());
  list->JumpToIndex(3);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
}

TEST_F(RecyclingListTest, DraggingTheScrollRectMovesTheList) {
  Make("");
  host.PointerDown({640, 300});
  // The pointer travels 300 units upwards, a frame for each move. The bound of 250 leaves some
  // slack, and by then entries 0 to 3 have gone out of view.
  for (int i = 1; i <= 5; ++i) {
    host.PointerMove({640, 300 + 60.0F * static_cast<float>(i)});
    host.RunFrames(1);
  }
  host.PointerUp({640, 600});
  host.RunFrames(1);
  EXPECT_GT(list->ScrollPosition(), 250);
  EXPECT_NE(Shown().front(), 0);
}

TEST_F(RecyclingListTest, ReversedHorizontalAndGridFormsPlaceCellsFromTheirOwnEnd) {
  struct Case {
    std::string fields;
    RectEdge edge;
  };
  for (const Case& c :
       {Case{"reversed=\"true\"", RectEdge::Bottom}, Case{"axis=\"Horizontal\"", RectEdge::Left},
        Case{"axis=\"Horizontal\" reversed=\"true\"", RectEdge::Right}}) {
    // Each pass builds a new list and points the list member at it, so the nodes below must be
    // fetched anew.
    Make(c.fields);
    Node& first = list->ActiveCell(0)->OwnerNode();
    Node& second = list->ActiveCell(1)->OwnerNode();
    Rect a = R(first).WorldBounds(), b = R(second).WorldBounds();
    Rect view = R(list->OwnerNode()).WorldBounds();
    switch (c.edge) {
      case RectEdge::Bottom:
        EXPECT_FLOAT_EQ(a.y, view.y);
        EXPECT_FLOAT_EQ(b.y, a.Top());
        break;
      case RectEdge::Left:
        EXPECT_FLOAT_EQ(a.x, view.x);
        EXPECT_FLOAT_EQ(b.x, a.Right());
        break;
      default:
        EXPECT_FLOAT_EQ(a.Right(), view.Right());
        EXPECT_FLOAT_EQ(b.Right(), a.x);
        break;
    }
    // Entry 10 begins at exactly 550, where entry 9 ends; an entry that only touches the view's
    // edge must not count as shown.
    list->SetScrollPosition(550);
    EXPECT_EQ(Shown().front(), 10) << c.fields;
    // The list's parent is the template's root, so the whole template goes. The list member is not
    // usable again until the next Make.
    list->OwnerNode().Parent()->DestroyNow();
  }

  // Three cells a line; sizes are asked by line.
  Make("columns=\"3\" crossSpacing=\"15\"");
  EXPECT_FLOAT_EQ(list->ContentLength(), 34 * 100 + 300 * 50);  // 334 lines, every tenth a header
  Rect a = R(list->ActiveCell(0)->OwnerNode()).WorldBounds();
  Rect c = R(list->ActiveCell(2)->OwnerNode()).WorldBounds();
  Rect d = R(list->ActiveCell(3)->OwnerNode()).WorldBounds();
  // Two gaps of 15 leave 270 of the 300 units for three cells.
  EXPECT_FLOAT_EQ(a.width, 90);
  EXPECT_FLOAT_EQ(c.Right(), R(list->OwnerNode()).WorldBounds().Right());
  // Cell 3 opens the second line, so its top meets the bottom edge of cell 0.
  EXPECT_FLOAT_EQ(d.Top(), a.y);
  list->OwnerNode().Parent()->DestroyNow();

  // A last line short of cells starts at the line's start, or stands in its middle when asked; the
  // full lines above stand as before.
  source.count = 5;
  for (const bool centre : {false, true}) {
    Make(std::string("columns=\"2\" crossSpacing=\"20\"") + (centre ? " centreLastLine=\"true\"" : ""));
    const Rect view = R(list->OwnerNode()).WorldBounds();
    const Rect first = R(list->ActiveCell(0)->OwnerNode()).WorldBounds();
    // Five entries in two columns make three lines of 100, 50 and 50 units. All fit the view, so
    // cell 4 is active. Each cell is (300 - 20) / 2 = 140 wide.
    const Rect last = R(list->ActiveCell(4)->OwnerNode()).WorldBounds();
    EXPECT_FLOAT_EQ(first.x, view.x) << centre;
    EXPECT_FLOAT_EQ(last.width, first.width) << centre;
    if (centre)
      EXPECT_FLOAT_EQ(last.Center().x, view.Center().x) << "the odd last cell stands in the middle";
    else
      EXPECT_FLOAT_EQ(last.x, view.x) << "the odd last cell starts its line";
    list->OwnerNode().Parent()->DestroyNow();
  }
}

// A source that lives on a node, as views do.
class NodeSource final : public Component, public IRecyclingListSource {
 public:
  // Not owned, and used without a null check, so it must be set before the list first asks for
  // anything. The counters live there and can still be read once this component is destroyed.
  Source* inner = nullptr;
  int NumberOfCells(RecyclingList& list) override { return inner->NumberOfCells(list); }
  float CellSize(RecyclingList& list, int i) override { return inner->CellSize(list, i); }
  RecyclingCell& CellAt(RecyclingList& list, int i) override { return inner->CellAt(list, i); }
};

TEST_F(RecyclingListTest, ADestroyedSourceCountsAsNoSource) {
  Make("");
  // The holder stands outside the list's own template, so destroying it leaves the list alive.
  Node& holder = canvas->OwnerNode().AddChild("holder");
  auto& node = holder.AddComponent<NodeSource>();
  node.inner = &source;
  list->SetSource(&node);
  list->ReloadData();
  EXPECT_EQ(list->Source(), &node);
  holder.DestroyNow();
  EXPECT_EQ(list->Source(), nullptr);
  int asked = source.asked;
  list->SetScrollPosition(900);  // scrolling and reloading ask nothing of the dead source
  list->ReloadData();
  EXPECT_EQ(source.asked, asked);
  EXPECT_EQ(list->NumberOfCells(), 0);
}

TEST_F(RecyclingListTest, ACellTemplateWithoutACellComponentFailsByName) {
  library.AddSource("plain", "<Node/>");
  Make("");
  EXPECT_THROW(
      {
        try {
          list->TakeCell(TemplateRef(library, "plain"));
        } catch (const std::logic_error& e) {
          EXPECT_NE(std::string(e.what()).find("\"plain\""), std::string::npos);
          // Thrown on after the message is checked, because EXPECT_THROW has to see the exception
          // itself.
          throw;
        }
      },
      std::logic_error);
}

}  // namespace
}  // namespace orvik::platform::testing
