/*
 * Feeds one recycling list from two sets of numbers. List indexes below the grid's row count go to
 * the grid layout, and the rest are plain rows, shifted by that count. Awake connects the list and
 * the grid to this source, Start fills the data and reloads, and the list then gets its count,
 * sizes and cells through the callbacks.
 */
#include "devtools/scroll_test/scroll_test.h"

#include <string>

#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::devtools {

void ScrollTestCellView::SetData(std::int32_t val) {
  if (_txt) _txt->SetText(std::to_string(val));
}

void ScrollTestCellView::Describe(platform::Fields<ScrollTestCellView>& f) {
  f.Required("txt", &ScrollTestCellView::_txt);
}

void GridScrollTestCellView::SetData(std::int32_t val) {
  if (_txt) _txt->SetText(std::to_string(val));
}

void GridScrollTestCellView::Describe(platform::Fields<GridScrollTestCellView>& f) {
  f.Required("txt", &GridScrollTestCellView::_txt);
}

void ScrollTest::Awake() {
  _scroll->SetAxis(platform::ListAxis::Vertical);
  // Plain rows all share the prototype's height, read once here; without a RectTransform it stays
  // 0.
  if (auto* rect = _prefab.Prototype().GetComponent<platform::RectTransform>())
    _ordinalSize = rect->SizeDelta().y;
  _scroll->SetSource(this);
  _scrollGrid->SetSource(this);
}

void ScrollTest::Start() {
  _data.clear();
  _data.push_back({1});
  _data.push_back({2});
  // Makes 13 plain rows in all. The grid data below adds up to 5 + 12 + 12 = 29 elements, which is
  // 8 rows at the layout's default of 4 columns, so the list then has 21 cells.
  for (int i = 0; i < 11; ++i) _data.push_back({3});
  _gridData.clear();
  for (std::int32_t v = 5; v <= 9; ++v) _gridData.push_back({v});
  for (int i = 0; i < 12; ++i) _gridData.push_back({10});
  for (int i = 0; i < 12; ++i) _gridData.push_back({11});
  // The reload comes after both sets are filled, because the list's cell count depends on both.
  _scroll->ReloadData(/*keepPosition=*/false);

  // The background goes behind the grid rows, at the top of the list's content, as wide as the list.
  platform::ScrollRect* scroll = _scroll->Scroll();
  platform::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
  // Without a content node the list keeps its data and only the background is left unplaced.
  if (content == nullptr) return;
  _scrollGridBg->SetParent(&content->OwnerNode(), /*keepWorld=*/false);
  platform::RectTransform& bg = platform::RectTransform::Of(*_scrollGridBg);
  // With both anchors on one point the size delta is the actual size, and the top left pivot makes
  // the background extend downwards from the content's top.
  bg.SetAnchors({0, 1}, {0, 1});
  bg.SetPivot({0, 1});
  float width = platform::RectTransform::Of(_scroll->OwnerNode()).SizeDelta().x;
  // RequiredHeight leaves the paddings out, so they are added to match the sum of the grid's row
  // sizes.
  bg.SetSizeDelta(
      {width, _scrollGrid->RequiredHeight() + _scrollGrid->PaddingTop() + _scrollGrid->PaddingBottom()});
  bg.SetAnchoredPosition({0, 0});
  _scrollGridBg->SetAsFirstSibling();
}

// Asked again by each list callback, so the split between grid and plain rows follows the grid's
// current count. Without a grid all rows are plain.
int ScrollTest::GridRows() { return _scrollGrid ? _scrollGrid->RowCount() : 0; }

int ScrollTest::NumberOfCells(platform::RecyclingList&) {
  return static_cast<int>(_data.size()) + GridRows();
}

float ScrollTest::CellSize(platform::RecyclingList&, int index) {
  int gridRows = GridRows();
  return index < gridRows ? _scrollGrid->RowSize(index) : _ordinalSize;
}

platform::RecyclingCell& ScrollTest::CellAt(platform::RecyclingList& list, int index) {
  int gridRows = GridRows();
  if (index < gridRows) {
    platform::RecyclingCell& row = list.TakeCell(_scrollGrid->RowTemplate());
    _scrollGrid->FillRow(row, index);
    return row;
  }
  platform::RecyclingCell& cell = list.TakeCell(_prefab);
  // With 8 grid rows, list index 8 shows _data[0] and index 20 shows _data[12]; an index past the
  // end throws from at().
  if (auto* view = dynamic_cast<ScrollTestCellView*>(&cell))
    view->SetData(_data.at(index - gridRows).SomeVal);
  return cell;
}

int ScrollTest::NumberOfGridElements(RecyclingGridLayout&) { return static_cast<int>(_gridData.size()); }

// All elements share one template, so any cell a row already holds can be reused for any element.
const platform::TemplateRef& ScrollTest::GridElementTemplate(RecyclingGridLayout&, int) {
  return _gridPrefab;
}

void ScrollTest::SetGridElementData(RecyclingGridLayout&, RecyclingGridCell& cell, int index) {
  if (auto* view = dynamic_cast<GridScrollTestCellView*>(&cell)) view->SetData(_gridData.at(index).SomeVal);
}

void ScrollTest::Describe(platform::Fields<ScrollTest>& f) {
  f.Required("prefab", &ScrollTest::_prefab)
      .Required("gridPrefab", &ScrollTest::_gridPrefab)
      .Required("scroll", &ScrollTest::_scroll)
      .Required("scrollGrid", &ScrollTest::_scrollGrid)
      .Required("scrollGridBg", &ScrollTest::_scrollGridBg);
}

}  // namespace orvik::devtools
