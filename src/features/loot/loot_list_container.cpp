/*
 * Fills a scrolling list with one row per possible drop, then sizes the box around it. SetData is
 * the main path: it adds rows until there are enough, fills and shows the ones it needs, hides the
 * rest, and only then measures, because both height and width are worked out from the rows on
 * show. Rows are kept between calls, so a shorter list after a longer one costs no new rows. A
 * press on a row comes back through OnRowClick, which passes it to the current handler and to the
 * event's subscribers.
 */
#include "features/loot/loot_list_container.h"

#include <algorithm>

#include "features/loot/pack_popups.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::features::loot {

// Clears out whatever children the rows' parent came with. It runs once, from Awake or from the
// first SetData, whichever comes first; a second run would destroy the rows that _loot still
// refers to. The loop ends because DestroyNow removes the child at once and lowers ChildCount.
void LootListContainer::Init() {
  if (_inited) return;
  _inited = true;
  if (platform::Node* parent = _rowsParent.Get())
    while (parent->ChildCount() > 0) parent->Child(parent->ChildCount() - 1).DestroyNow();
}

void LootListContainer::OnRowClick(std::int32_t id, config::LootType type) {
  if (_onLootClicked) _onLootClicked(id, type);
  OnLootClick.Dispatch(id, type);
}

void LootListContainer::SetData(const std::vector<model::PackInfoUIItemData>& contents, float heightLimit,
                                ViewItemHandler onLootClicked) {
  Init();
  _onLootClicked = std::move(onLootClicked);
  _heightLimit = heightLimit;
  platform::Node* parent = _rowsParent.Get();
  // Grows the row store to the largest list seen so far. An entry is added even when the prefab
  // has no PackInfoUIItem, so the loop still ends, and later loops skip such empty entries.
  while (_loot.size() < contents.size() && parent && _rowPrefab) {
    auto* row = _rowPrefab.Instantiate(parent).GetComponent<PackInfoUIItem>();
    if (row) {
      row->SetViewInfoButton(true);
      row->SetUsingNumDelimiter(_useNumDelimiter);
      // The row calls back into the container instead of holding the caller's handler, so a reused
      // row reports to the handler of the latest SetData.
      row->ViewItemClick = [this](std::int32_t id, config::LootType type) { OnRowClick(id, type); };
    }
    _loot.emplace_back(row);
  }
  for (std::size_t i = 0; i < _loot.size(); ++i) {
    auto* row = _loot[i].Get();
    if (!row) continue;
    row->OwnerNode().SetActive(i < contents.size());
    if (i < contents.size()) row->SetData(contents[i]);
  }
  if (platform::Node* measured = _measured.Get()) {
    auto& rect = platform::RectTransform::Of(*measured);
    // Rows were just switched on or off, so the layout is rebuilt now; sizes read below would
    // otherwise be those of the previous contents.
    platform::LayoutRebuilder::ForceRebuildImmediate(rect);
    if (auto* layout = _contentLayout.Get()) {
      // The box holds the rows inside the viewport's margins, so those count towards its height too.
      float margins = 0;
      if (platform::Node* viewport = measured->Parent())
        margins = std::max(0.0F, platform::RectTransform::Of(layout->OwnerNode()).Size().y -
                                     platform::RectTransform::Of(*viewport).Size().y);
      // With rows 210 high, margins of 20 and a limit of 200 the box gets 200 and the rest is
      // scrolled to; with a limit of 400 it gets 230.
      layout->preferredHeight = std::min(RowsHeight(*measured) + margins, _heightLimit);
      if (_fitWidth) FitWidth(*measured, *layout);
      layout->SetDirty();
    }
  }
  if (auto* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(1);
  // The scale is set back to 1 when the number of rows shown is not one, since the same container
  // may have shown a lone drop before.
  if (_loneScale != 1) {
    const float scale = Shown() == 1 ? _loneScale : 1;
    OwnerNode().SetLocalScale({scale, scale, 1});
  }
}

void LootListContainer::FitWidth(platform::Node& measured, platform::LayoutElement& layout) {
  const auto* grid = measured.GetComponent<platform::GridLayout>();
  if (grid == nullptr) return;
  auto& box = platform::RectTransform::Of(layout.OwnerNode());
  // The width limit is taken once, before preferredWidth is first overwritten below. Read again
  // later, it would be the narrowed width, and the box could never widen for a longer list.
  if (_widthLimit < 0) _widthLimit = layout.preferredWidth >= 0 ? layout.preferredWidth : box.Size().x;
  const int columns = grid->Columns() > 0 ? grid->Columns()
                                          : grid->ColumnsFor(platform::RectTransform::Of(measured).Size().x);
  const int used = std::min(columns, static_cast<int>(Shown()));
  if (used <= 0) {
    layout.preferredWidth = _widthLimit;
    return;
  }
  // The viewport's margins and the grid's padding stand round the row as they do round a full one.
  float margins = 0;
  if (platform::Node* viewport = measured.Parent())
    margins = std::max(0.0F, box.Size().x - platform::RectTransform::Of(*viewport).Size().x);
  // Each cell brings one spacing and the last one is taken off. Two cells of 100 with spacing 10
  // make 2 * 110 - 10 = 210; padding of 20 and margins of 30 then give a box of 260, unless the
  // limit is less.
  const float row = static_cast<float>(used) * (grid->CellSize().x + grid->Spacing().x) - grid->Spacing().x;
  layout.preferredWidth = std::min(row + grid->Padding().Horizontal() + margins, _widthLimit);
}

// A grid of a set number of columns is as tall as its rows of cells, which holds before a layout pass
// has sized it too: a cell laid out while hidden would otherwise be measured at the size its grid was
// made with.
float LootListContainer::RowsHeight(platform::Node& measured) const {
  const auto* grid = measured.GetComponent<platform::GridLayout>();
  if (grid == nullptr || grid->Columns() <= 0) return platform::RectTransform::Of(measured).Size().y;
  const auto shown = static_cast<int>(Shown());
  // Rounds up to whole rows: five items in four columns give (5 + 3) / 4 = 2 rows. No items give
  // 0, which is handled apart so that the spacing term does not go negative.
  const int rows = (shown + grid->Columns() - 1) / grid->Columns();
  if (rows == 0) return grid->Padding().Vertical();
  return static_cast<float>(rows) * grid->CellSize().y + static_cast<float>(rows - 1) * grid->Spacing().y +
         grid->Padding().Vertical();
}

// Counts rows by their own active flag, not by whether a parent is hidden, so the result holds
// while the whole list is out of sight.
std::size_t LootListContainer::Shown() const {
  std::size_t shown = 0;
  for (const auto& row : _loot)
    if (row.Get() && row->OwnerNode().ActiveSelf()) ++shown;
  return shown;
}

// Without _measured or _contentLayout, SetData still fills the rows but leaves the box's size
// alone.
void LootListContainer::Describe(platform::Fields<LootListContainer>& f) {
  f.Optional("_scroll", &LootListContainer::_scroll)
      .Optional("_measured", &LootListContainer::_measured)
      .Optional("_contentLayout", &LootListContainer::_contentLayout)
      .Required("_rowsParent", &LootListContainer::_rowsParent)
      .Required("_rowPrefab", &LootListContainer::_rowPrefab)
      .Optional("useNumDelimiter", &LootListContainer::_useNumDelimiter)
      .Optional("fitWidth", &LootListContainer::_fitWidth)
      .Optional("loneScale", &LootListContainer::_loneScale);
}

}  // namespace orvik::features::loot
