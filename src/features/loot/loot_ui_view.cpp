#include "features/loot/loot_ui_view.h"

#include <algorithm>
#include <cmath>

#include "features/loot/craft_loot_ui_item.h"
#include "features/loot/loot_filters.h"
#include "localization/localization.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/storage/preferences.h"
#include "platform/templates/fields.h"
#include "platform/widgets/dropdown.h"
#include "ui/screens/widgets/list_frame.h"

namespace orvik::features::loot {

namespace {

std::string Localized(std::string_view key) { return localization::Localization::Shared().GetOrKey(key); }

}  // namespace

platform::Preferences& LootUIView::Store() const {
  return _preferences ? *_preferences : platform::Preferences::Shared();
}

std::vector<config::LootType> LootUIView::Init() {
  int index = ReadFilterIndex(Store());
  if (auto* dropdown = _lootTypeDropdown.Get()) {
    std::vector<std::string> names;
    for (const auto& entry : LootFilterTable()) names.push_back(Localized(entry.NameKey));
    dropdown->SetOptions(std::move(names));
    dropdown->SetValue(index, false);
    dropdown->onValueChanged.Listeners.Please(true, this, &LootUIView::OnFilterChange);
  }
  return LootFilterTable()[static_cast<std::size_t>(index)].Types;
}

void LootUIView::OnFilterChange(int index) {
  WriteFilterIndex(Store(), index);
  FilterChanged.Dispatch(LootFilterTable()[static_cast<std::size_t>(ReadFilterIndex(Store()))].Types);
}

void LootUIView::UpdateLoot(std::vector<std::shared_ptr<const model::LootUIItemData>> loot,
                            bool saveScrollPosition) {
  const std::size_t before = _datas.size();
  _datas.clear();
  auto* list = _list.Get();
  if (auto* empty = _listEmptyRoot.Get()) empty->SetActive(loot.empty());
  _datas = std::move(loot);
  if (!list) return;
  list->SetSource(this);
  if (!_datas.empty() && _datas.size() == before) {
    list->RefreshActiveCells();
    return;
  }
  list->ReloadData(saveScrollPosition);
  FitList(*list, saveScrollPosition);
}

void LootUIView::FitList(platform::RecyclingList& list, bool saveScrollPosition) {
  auto* frame = platform::RectTransform::Find(list.OwnerNode());
  if (frame == nullptr) return;
  // The frame stands at its whole height, and after the items the grid's free places stand empty in
  // the lines left down to its foot (and to the end of the last line the items begin), so that the
  // inventory reads as the bag it is rather than a few items over an empty frame. An empty inventory
  // keeps its own picture and line there instead.
  ui::FrameAtWholeHeight(*frame, _fullOffsetMin);
  platform::LayoutRebuilder::ForceRebuildImmediate(*frame);
  _freeSlots = 0;
  list.ReloadData(saveScrollPosition);
  if (_datas.empty() || !_slotPrefab) return;
  const int columns = std::max(list.Columns(), 1);
  const int items = static_cast<int>(_datas.size());
  const int lines = (items + columns - 1) / columns;
  // The length of the lines beyond what each line takes: the list's padding at its two ends.
  const float pitch = kCellSize + list.Spacing();
  const float ends = list.ContentLength() - (static_cast<float>(lines) * pitch - list.Spacing());
  const int fit = static_cast<int>(std::floor((list.ViewLength() - ends + list.Spacing()) / pitch));
  _freeSlots = std::max(lines, fit) * columns - items;
  list.ReloadData(saveScrollPosition);
}

int LootUIView::NumberOfCells(platform::RecyclingList&) {
  return static_cast<int>(_datas.size()) + _freeSlots;
}

float LootUIView::CellSize(platform::RecyclingList&, int) { return kCellSize; }

platform::RecyclingCell& LootUIView::CellAt(platform::RecyclingList& list, int index) {
  if (index >= static_cast<int>(_datas.size()) && _slotPrefab) return list.TakeCell(_slotPrefab);
  auto& cell = static_cast<CraftLootUIItem&>(list.TakeCell(_itemPrefab));
  std::shared_ptr<const model::LootUIItemData> data;
  if (index >= 0 && index < static_cast<int>(_datas.size())) data = _datas[static_cast<std::size_t>(index)];
  generic::Ref<LootUIView> self(this);
  cell.SetData(std::move(data), [self](std::int32_t id, config::LootType type) {
    if (auto* view = self.Get()) view->LootItemClicked.Dispatch(id, type);
  });
  return cell;
}

void LootUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  if (!isActive)
    if (auto* dropdown = _lootTypeDropdown.Get()) dropdown->Hide();
}

void LootUIView::Describe(platform::Fields<LootUIView>& f) {
  f.Optional("_listEmptyRoot", &LootUIView::_listEmptyRoot)
      .Optional("_list", &LootUIView::_list)
      .Optional("_itemPrefab", &LootUIView::_itemPrefab)
      .Optional("_lootTypeDropdown", &LootUIView::_lootTypeDropdown)
      .Optional("_slotPrefab", &LootUIView::_slotPrefab)
      .Method("OnCloseClick", &LootUIView::OnCloseClick);
}

}  // namespace orvik::features::loot
