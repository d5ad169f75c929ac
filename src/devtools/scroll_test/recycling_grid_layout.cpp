/*
 * Turns a flat list of elements into rows that a recycling list can show. The row queries and
 * FillRow go through Layout first, which takes the element count from the source and derives the
 * number of rows. FillRow then matches the cells already in a row object to the row's elements,
 * makes the missing ones and hides the spare ones.
 */
#include "devtools/scroll_test/recycling_grid_layout.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::devtools {

void RecyclingGridLayout::SetSource(IRecyclingGridSource* source) {
  _source = source;
  // The life id is kept beside the pointer so that Source can tell a destroyed source without
  // touching it.
  _sourceLife = generic::LifeOf(source);
  // Counts are never below 0, so -1 matches none of them and forces the next Layout to work the
  // rows out.
  _laidOutCount = -1;
}

IRecyclingGridSource* RecyclingGridLayout::Source() const {
  return _sourceLife.IsAlive() ? _source : nullptr;
}

void RecyclingGridLayout::Layout() {
  IRecyclingGridSource* source = Source();
  int count = source != nullptr ? std::max(0, source->NumberOfGridElements(*this)) : 0;
  if (count == _laidOutCount) return;
  _laidOutCount = count;
  // Rounds up, so a part-filled row counts: 29 elements in 4 columns give 32 / 4 = 8 rows.
  _rows = (count + Columns() - 1) / Columns();
}

int RecyclingGridLayout::RowCount() {
  Layout();
  return _rows;
}

float RecyclingGridLayout::RowSize(int row) {
  Layout();
  if (row < 0 || row >= _rows) return 0;
  float size = _cellSize.y;
  // With three rows, a cell height of 100, spacing 10 and paddings 5 and 7, the rows are 115, 110
  // and 107 tall. A single row takes both paddings and no spacing.
  if (row < _rows - 1) size += _spacing.y;
  if (row == 0) size += _padTop;
  if (row == _rows - 1) size += _padBottom;
  return size;
}

float RecyclingGridLayout::RequiredHeight() {
  Layout();
  // Without this, an empty grid would count -1 gaps and report a negative height.
  if (_rows == 0) return 0;
  return static_cast<float>(_rows) * _cellSize.y + static_cast<float>(_rows - 1) * _spacing.y;
}

void RecyclingGridLayout::FillRow(platform::RecyclingCell& rowCell, int row) {
  Layout();
  IRecyclingGridSource* source = Source();
  platform::Node& rowNode = rowCell.OwnerNode();
  std::vector<RecyclingGridCell*> held;
  for (std::size_t i = 0; i < rowNode.ChildCount(); ++i) {
    if (auto* cell = rowNode.Child(i).GetComponent<RecyclingGridCell>()) held.push_back(cell);
  }
  int first = row * Columns();
  // A row outside the grid, or a missing source, gives an empty range: nothing is filled and the
  // held cells are all hidden. For 29 elements in 4 columns, row 7 covers only index 28.
  int end = source != nullptr && row >= 0 && row < _rows ? std::min(first + Columns(), _laidOutCount) : first;
  std::vector<bool> used(held.size(), false);
  for (int index = first; index < end; ++index) {
    const platform::TemplateRef& elementTemplate = source->GridElementTemplate(*this, index);
    RecyclingGridCell* cell = nullptr;
    for (std::size_t i = 0; i < held.size() && cell == nullptr; ++i) {
      // A cell is reused only for an element whose template has the same name, and at most once
      // per pass.
      if (!used[i] && held[i]->_key == elementTemplate.Name()) {
        used[i] = true;
        cell = held[i];
      }
    }
    if (cell == nullptr) {
      platform::Node& made = elementTemplate.Instantiate(&rowNode);
      cell = made.GetComponent<RecyclingGridCell>();
      if (cell == nullptr) {
        // The new node is already a child of the row, so it is removed before the throw.
        made.DestroyNow();
        throw std::logic_error("RecyclingGridLayout: the element template \"" + elementTemplate.Name() +
                               "\" has no RecyclingGridCell at its root");
      }
      cell->_key = elementTemplate.Name();
    }
    cell->_index = index;
    int column = index - first;
    platform::RectTransform& rect = platform::RectTransform::Of(cell->OwnerNode());
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta(_cellSize);
    // Only row 0 includes the top padding in its size, so only its cells move down by it. With a
    // left padding of 10, width 100 and spacing 5, column 2 starts at 10 + 2 * 105 = 220.
    rect.SetAnchoredPosition(
        {_padLeft + static_cast<float>(column) * (_cellSize.x + _spacing.x), row == 0 ? -_padTop : 0.0F});
    // A reused cell may have been hidden by an earlier pass.
    cell->OwnerNode().SetActive(true);
    source->SetGridElementData(*this, *cell, index);
  }
  // A short last row hides the cells it does not need; they wait for a full row to show them again.
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (!used[i]) {
      held[i]->_index = -1;
      held[i]->OwnerNode().SetActive(false);
    }
  }
}

void RecyclingGridLayout::Describe(platform::Fields<RecyclingGridLayout>& f) {
  f.Required("rowTemplate", &RecyclingGridLayout::_rowTemplate)
      .Optional("columns", &RecyclingGridLayout::_columns)
      .Optional("cellSize", &RecyclingGridLayout::_cellSize)
      .Optional("spacing", &RecyclingGridLayout::_spacing)
      .Optional("padTop", &RecyclingGridLayout::_padTop)
      .Optional("padBottom", &RecyclingGridLayout::_padBottom)
      .Optional("padLeft", &RecyclingGridLayout::_padLeft);
}

}  // namespace orvik::devtools
