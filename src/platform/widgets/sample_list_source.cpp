/*
 * Feeds the recycling list on the same node with numbered cells: Start registers this source and
 * loads the list, which then asks back for the count, the sizes and the cells.
 */
#include "platform/widgets/sample_list_source.h"

#include <algorithm>

#include "platform/canvas/label.h"
#include "platform/scene/node.h"

namespace orvik::platform {

void SampleListSource::Start() {
  if (auto* list = OwnerNode().GetComponent<RecyclingList>()) {
    list->SetSource(this);
    list->ReloadData();
  }
}

// A negative count from a template gives an empty list.
int SampleListSource::NumberOfCells(RecyclingList&) { return std::max(0, _count); }

float SampleListSource::CellSize(RecyclingList&, int) { return _cellSize; }

RecyclingCell& SampleListSource::CellAt(RecyclingList& list, int index) {
  RecyclingCell& cell = list.TakeCell(_cell);
  if (auto* label = cell.OwnerNode().GetComponentInChildren<Label>(Search::IncludeInactive)) {
    // Entry 0 reads "Row 1" with the default caption and just "1" with an empty one; a reused cell
    // gets its new number here.
    label->SetText(_caption.empty() ? std::to_string(index + 1) : _caption + " " + std::to_string(index + 1));
  }
  return cell;
}

void SampleListSource::Describe(Fields<SampleListSource>& f) {
  f.Required("cell", &SampleListSource::_cell)
      .Optional("count", &SampleListSource::_count)
      .Optional("cellSize", &SampleListSource::_cellSize)
      .Optional("caption", &SampleListSource::_caption);
}

}  // namespace orvik::platform
