/*
 * Fills the popups for opened chests, collected loot and the hint of one item. The two list popups
 * keep their cells between showings: the first fill clears the children the layout came with,
 * later ones add only the cells that are lacking and hide the surplus. Collected loot is first cut
 * into rows and then laid over the cells by index, with empty places where a row runs short.
 * Presses travel from a cell through its view to the handler given in the arguments, and the
 * closing buttons act only while their popup is fully opened.
 */
#include "features/loot/loot_popups.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "features/loot/craft_loot_ui_item.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/popups/loot_hint_component.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/widgets/list_frame.h"

namespace orvik::features::loot {

using platform::DestroyChildren;
using platform::SetActive;
using platform::SetText;

namespace {

// An item without a rarity gets the default colour, so the frame of a reused cell never keeps the
// colour of its last item.
generic::Color FrameColour(const model::LootUIItemData& data) {
  return data.Rarity ? data.Rarity->GetColorise() : model::LootRarityEntry::DefaultColorise;
}

}  // namespace

// Cuts the loot into rows of at most `capacity` items and pads with empty rows up to `linesMin`.
// Seven items at capacity 3 give rows of 3, 3 and 1, and a minimum of 4 adds one empty row. Empty
// loot with a minimum of 0 gives no rows.
std::vector<LootRow> SplitLoot(const std::vector<std::shared_ptr<const model::LootUIItemData>>& loot,
                               std::int32_t capacity, std::int32_t linesMin) {
  std::vector<LootRow> rows;
  // A capacity below 1 counts as 1; with a step of 0 the loop below would never advance.
  std::size_t size = static_cast<std::size_t>(std::max(1, capacity));
  for (std::size_t i = 0; i < loot.size(); i += size)
    rows.emplace_back(loot.begin() + static_cast<std::ptrdiff_t>(i),
                      loot.begin() + static_cast<std::ptrdiff_t>(std::min(loot.size(), i + size)));
  while (static_cast<std::int32_t>(rows.size()) < linesMin) rows.emplace_back();
  return rows;
}

// A second press while the popup is already closing finds another state and does nothing.
void ChestOpenedUIPopup::OnOkClick() {
  if (CurrentState() == State::Opened) Close();
}

std::size_t ChestOpenedUIPopup::Shown() const { return _shown; }

void ChestOpenedUIPopup::OnShow(std::shared_ptr<ChestOpenedUIPopupArgs> args) {
  ShowContent(true);
  if (!args) return;
  platform::Node* parent = _itemsParent.Get();
  if (!parent) return;
  // Done only while no cells have been made; clearing the parent later would destroy the cells
  // that _elements refers to.
  if (_elements.empty()) DestroyChildren(parent);
  // A cell without the expected component is stored as an empty reference, which lets the loop end
  // and is skipped when filling.
  while (_elements.size() < args->Contents.size() && _cellPrefab)
    _elements.emplace_back(_cellPrefab.Instantiate(parent).GetComponent<CraftLootUIItem>());
  for (std::size_t i = 0; i < _elements.size(); ++i) {
    auto* cell = _elements[i].Get();
    if (!cell) continue;
    if (i < args->Contents.size())
      cell->SetData(args->Contents[i], args->ViewItem, true);
    else
      cell->OwnerNode().SetActive(false);
  }
  // The smaller of the two counts: after a longer list there are more cells than items, and
  // without a prefab there may be fewer cells than items.
  _shown = std::min(_elements.size(), args->Contents.size());
  if (auto* layout = _contentLayout.Get()) {
    // One chest's few items stand in a box as wide as they are, where one coin stood at the left of a
    // box across the whole dialog.
    platform::Node* const grids[] = {parent};
    _width.Fit(grids, *layout, *parent);
    ui::FitBoxToContent(*layout, platform::RectTransform::Of(*parent), _heightLimit);
  }
}

void ChestOpenedUIPopup::Describe(platform::Fields<ChestOpenedUIPopup>& f) {
  f.Optional("heightLimit", &ChestOpenedUIPopup::_heightLimit)
      .Required("_itemsParent", &ChestOpenedUIPopup::_itemsParent)
      .Required("_cellPrefab", &ChestOpenedUIPopup::_cellPrefab)
      .Optional("_contentLayout", &ChestOpenedUIPopup::_contentLayout)
      .Method("OnOkClick", &ChestOpenedUIPopup::OnOkClick);
}

// Only sets the flag; the label itself changes at the next SetData, so call this first.
void CollectedLootUIItemButton::ShowName(bool shown) { _nameShown = shown; }

// Fills the cell, or makes it an empty place when data is null. An empty place hides its root and
// takes id 0, which CollectedLootUIView::OnItemClicked ignores, so its handler can be set like
// that of a filled cell. Icon, text and frame colour are left as they were until the next item
// overwrites them.
void CollectedLootUIItemButton::SetData(std::shared_ptr<const model::LootUIItemData> data,
                                        std::function<void(std::int32_t)> clicked) {
  _itemClicked = std::move(clicked);
  SetActive(_root, data != nullptr);
  // An empty place names nothing, so it holds no label either.
  if (auto* name = _name.Get()) name->OwnerNode().SetActive(_nameShown && data != nullptr);
  SetText(_name, data ? data->Title : std::string());
  if (!data) {
    _id = 0;
    return;
  }
  _id = data->Id;
  if (auto* icon = _icon.Get()) icon->SetSpriteName(data->Icon);
  SetText(_text, data->Text);
  if (auto* frame = _frame.Get()) frame->SetColor(FrameColour(*data));
}

void CollectedLootUIItemButton::OnClick() {
  if (_itemClicked) _itemClicked(_id);
}

void CollectedLootUIItemButton::Describe(platform::Fields<CollectedLootUIItemButton>& f) {
  f.Optional("_root", &CollectedLootUIItemButton::_root)
      .Optional("_icon", &CollectedLootUIItemButton::_icon)
      .Optional("_text", &CollectedLootUIItemButton::_text)
      .Optional("_name", &CollectedLootUIItemButton::_name)
      .Optional("_frame", &CollectedLootUIItemButton::_frame)
      .Method("OnClick", &CollectedLootUIItemButton::OnClick);
}

void CollectedLootUIView::OnCloseClick() {
  if (CurrentState() == State::Opened) Close();
}

void CollectedLootUIView::OnItemClicked(std::int32_t id) {
  // Empty places carry no id and stay quiet.
  if (id < 1) return;
  if (_onItemClicked) _onItemClicked(id);
}

// Missing arguments are replaced by a default set, so everything below can read the rules without
// testing for null.
void CollectedLootUIView::OnShow(std::shared_ptr<CollectedLootUIPopupArgs> args) {
  ShowContent(true);
  _items.clear();
  auto rules = args && args->Args ? args->Args : std::make_shared<model::CollectedLootPopupArgs>();
  _onItemClicked = rules->OnItemClicked;
  SetActive(_info, rules->ShowInfo);
  SetActive(_backButton, rules->ShowBack);
  // Back and OK exclude each other: the one flag shows either the first or the second.
  SetActive(_okButton, !rules->ShowBack);
  if (auto* layout = _listLayout.Get(); layout && !_heights.empty()) {
    // The line count picks an entry of the height table and is clamped to it. With three heights,
    // a count of 5 picks the last, index 2, and a negative count picks the first.
    std::size_t index = static_cast<std::size_t>(
        std::clamp<std::int32_t>(rules->LinesCount, 0, static_cast<std::int32_t>(_heights.size()) - 1));
    // Minimum and preferred height are set alike, so the layout has no smaller height to shrink
    // the list to.
    layout->minHeight = _heights[index];
    layout->preferredHeight = _heights[index];
    layout->SetDirty();
  }
  Setup(rules->Loot, rules->LinesFillCount);
  // Over a screen in a side panel's place (the expanded hero's refunds) it stands in that place.
  if (platform::Node* content = Content(), *dialog = _dialog.Get(); content != nullptr && dialog != nullptr)
    _stand.Stand(*content, *dialog, _backdrop.Get());
}

// Splits the loot into rows, works out how many places to show and gives each place its item or
// null. It may be called with cells left from an earlier showing; those are refilled.
void CollectedLootUIView::Setup(const std::vector<std::shared_ptr<const model::LootUIItemData>>& loot,
                                std::int32_t linesMin) {
  _items = SplitLoot(loot, _capacity, linesMin);
  platform::Node* grid = _grid.Get();
  if (!grid || !_cellPrefab) return;
  if (_cells.empty()) DestroyChildren(grid);
  // The loot takes as many places as it has items, the box centring them; only the rows added to
  // reach the fewest rows are whole rows of empty places, and then every row is whole.
  const auto capacity = static_cast<std::size_t>(std::max(1, _capacity));
  const std::size_t lootRows = (loot.size() + capacity - 1) / capacity;
  // At capacity 4, six items fill 2 rows. With a minimum of 2 lines no row was added, so 6 places
  // are shown; with a minimum of 3 there are more rows than the loot needs, so all 3 * 4 = 12
  // places are shown, the last 6 empty.
  const std::size_t places = _items.size() > lootRows ? _items.size() * capacity : loot.size();
  while (_cells.size() < places)
    _cells.emplace_back(_cellPrefab.Instantiate(grid).GetComponent<CollectedLootUIItemButton>());
  // Goes through the view, which reads its handler at the time of the press, so cells need no
  // update when the handler is dropped on closing.
  std::function<void(std::int32_t)> clicked = [this](std::int32_t id) { OnItemClicked(id); };
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    auto* cell = _cells[i].Get();
    if (!cell) continue;
    cell->OwnerNode().SetActive(i < places);
    if (i >= places) continue;
    // In range for every place shown, since there are at least as many rows as the loot needs. At
    // capacity 4, place 7 is row 1, column 3; if that row holds only 2 items, the cell gets null
    // and shows as an empty place.
    const LootRow& row = _items[i / capacity];
    std::size_t column = i % capacity;
    cell->SetData(column < row.size() ? row[column] : nullptr, clicked);
  }
}

// Lets go of the loot and of the caller's handler, so nothing they hold is kept alive by a closed
// popup. The cells stay for the next showing.
void CollectedLootUIView::OnClose() {
  ShowContent(false);
  _items.clear();
  _onItemClicked = nullptr;
}

void CollectedLootUIView::Describe(platform::Fields<CollectedLootUIView>& f) {
  f.Optional("_info", &CollectedLootUIView::_info)
      .Required("_grid", &CollectedLootUIView::_grid)
      .Optional("_listLayout", &CollectedLootUIView::_listLayout)
      .Optional("_backButton", &CollectedLootUIView::_backButton)
      .Optional("_okButton", &CollectedLootUIView::_okButton)
      .Optional("_dialog", &CollectedLootUIView::_dialog)
      .Optional("_backdrop", &CollectedLootUIView::_backdrop)
      .Required("_cellPrefab", &CollectedLootUIView::_cellPrefab)
      .Optional("capacity", &CollectedLootUIView::_capacity)
      .Optional("heights", &CollectedLootUIView::_heights)
      .Method("OnCloseClick", &CollectedLootUIView::OnCloseClick);
}

// Closes the popup along with the hint inside it; OnShow ties this to the hint's own close event.
void LootHintPopup::OnHintClosed() {
  if (CurrentState() == State::Opened) Close();
}

void LootHintPopup::OnShow(std::shared_ptr<LootHintUIPopupArgs> args) {
  ShowContent(true);
  auto* hint = _hint.Get();
  if (!hint) return;
  hint->OnClose.Subscribe(this, &LootHintPopup::OnHintClosed);
  // The hint is filled before its panels are placed below. Without arguments it is passed null.
  hint->Show(args ? args->Args : nullptr);
  platform::Node* content = Content();
  if (content == nullptr) return;
  // The hint's dialogs, one shown at a time over the hint's one veil, as its template names them.
  platform::Node& root = hint->OwnerNode();
  const std::array<platform::Node*, 3> panels{root.Find("_lootPanel"), root.Find("_unitPanel"),
                                              root.Find("_runePanel")};
  // A panel the template lacks is skipped. Each panel has its own entry in _stands, and the shared
  // veil is passed with the first one only, so it is not placed several times over.
  for (std::size_t i = 0; i < panels.size(); ++i)
    if (panels[i] != nullptr)
      _stands[i].Stand(*content, *panels[i], i == 0 ? root.Find("_backdrop") : nullptr);
}

void LootHintPopup::Describe(platform::Fields<LootHintPopup>& f) {
  f.Required("_hint", &LootHintPopup::_hint).Method("OnHintClosed", &LootHintPopup::OnHintClosed);
}

}  // namespace orvik::features::loot
