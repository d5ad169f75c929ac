/*
 * Drives the parts of the craft screen: the pot, the amount picker, and the lists of recipes and
 * catalysts. A caller hands rows and chances to the refresh, reload and show methods, which keep
 * them and write them into template widgets, while clicks and filter changes travel back out as
 * dispatched events or, in the picker, through one completion callback. The two lists are sources
 * for a recycling list: it asks them for count, size and cell, so their row data, selection and
 * mode have to be stored before the list is told to reload. After a reload both go through the
 * same frame fitting, which measures the laid out list and shrinks its frame when the rows are
 * few.
 */
#include "features/craft/craft_views.h"

#include <algorithm>

#include "features/loot/craft_loot_ui_item.h"
#include "gui/sprites/image_bind.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/toggle.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::features::craft {

using platform::DestroyChildren;
using platform::SetActive;
using platform::SetText;

namespace {

// Ends a list's frame under its rows, at least `fewest` (one row), so that a short list does not stand
// over an empty frame and the picture under it fills the height left; a longer list keeps the page's
// height and scrolls, and so does a list that says it is `empty`, the line that says so standing in the
// whole frame under a picture of its own. The list is laid out at the page's height first, so that one
// that had fewer rows grows again; `sizes` keeps the frame's own height and share of the page as its
// template gives them.
void FitListFrame(platform::RecyclingList& list, platform::Node& page,
                  std::optional<std::pair<float, float>>& sizes, float fewest, bool empty,
                  ui::PictureUnderList* under) {
  auto* box = list.OwnerNode().GetComponent<platform::LayoutElement>();
  auto* frame = platform::RectTransform::Find(list.OwnerNode());
  auto* column = platform::RectTransform::Find(page);
  // Without these three parts nothing can be measured, so the frame and the picture are left as
  // they were.
  if (box == nullptr || frame == nullptr || column == nullptr) return;
  // Taken on the first call only. Later calls may find the shrunken height and a zero share that
  // an earlier call wrote below, and saving those would stop the frame from ever growing back.
  if (!sizes) sizes = std::pair(box->preferredHeight, box->flexibleHeight);
  box->preferredHeight = sizes->first;
  box->flexibleHeight = sizes->second;
  box->SetDirty();
  platform::LayoutRebuilder::ForceRebuildImmediate(*column);
  // Reloaded after the layout pass, so that the view and content lengths read below belong to the
  // full height frame. The true keeps the scroll position.
  list.ReloadData(true);
  const float full = frame->Size().y;
  if (under != nullptr) under->SetWanted(full > 0 && !empty);
  // A page without a height yet gives nothing to fit; the picture has been marked unwanted above
  // and the frame keeps its template sizes until the next call.
  if (!(full > 0)) return;
  // The frame height less the view length is the space around the rows, which has to be kept. With
  // a frame of 900, a view of 860, rows of 360 and a fewest of 180, wanted is 900 - 860 + 360 =
  // 400, so the frame shrinks to 400. With rows of 1200 it would be 1240, more than the frame has,
  // so it stays at 900 and scrolls.
  const float wanted = full - list.ViewLength() + std::max(list.ContentLength(), fewest);
  // The half unit of slack keeps rounding in the layout from causing a second pass for a list that
  // already fills its frame.
  if (!empty && wanted < full - 0.5F) {
    box->preferredHeight = wanted;
    // With a share left, the layout could stretch the frame again past the height just set.
    box->flexibleHeight = 0;
    box->SetDirty();
    platform::LayoutRebuilder::ForceRebuildImmediate(*column);
    list.ReloadData(true);
  }
  // Placed last, once the frame has its final height, whichever branch was taken.
  if (under != nullptr) under->Place();
}

std::string TextOf(const generic::Ref<platform::Label>& label) {
  return label.Get() ? std::string(label->Text()) : std::string();
}

struct FilterName {
  config::RecipeFilter filter;
  const char* key;
  const char* fallback;
};

// The order of the rows is the order of the dropdown: ResetRecipeFilter adds the options from top
// to bottom and OnTypeFilter uses the chosen index to look up the filter here, so index 2 is Loot.
// None has to stay first, as the reset selects index 0.
constexpr FilterName kRecipeTypeToNameKey[] = {
    {config::RecipeFilter::None, "RECIPE_FILTER_ALL_KEY", "All"},
    {config::RecipeFilter::Bottles, "RECIPE_FILTER_BOTTLES_KEY", "Bottles"},
    {config::RecipeFilter::Loot, "RECIPE_FILTER_LOOT_KEY", "Loot"},
    {config::RecipeFilter::PvP, "RECIPE_FILTER_PVP_KEY", "PvP"},
    {config::RecipeFilter::Heroes, "RECIPE_FILTER_HEROES_KEY", "Heroes"},
    {config::RecipeFilter::Equip, "RECIPE_FILTER_EQUIP_KEY", "Equipment"},
    {config::RecipeFilter::MythicEquip, "RECIPE_FILTER_MYTHICEQUIP_KEY", "Mythic equipment"},
    {config::RecipeFilter::Runes, "RECIPE_FILTER_RUNES_KEY", "Runes"},
    {config::RecipeFilter::Units, "RECIPE_FILTER_UNITS_KEY", "Units"},
};

std::string Trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t\r\n");
  // Blank or empty text ends here; going on would pass npos to substr, which throws. For "  ab "
  // first is 2 and last is 3, so two characters are taken.
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Characters, not bytes.
std::size_t Length(const std::string& text) {
  // Counts the bytes that start a UTF-8 character, skipping continuation bytes, whose top two bits
  // are 10. "é" is C3 A9: C3 is counted and A9 is not, which gives 1.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::string ChanceText(float chance) { return chance < 0 ? "-" : ui::UIHelper::CutPercent(chance, 0.99F); }

void CraftingWidget::SetActive(bool active) { OwnerNode().SetActive(active); }

// Brings the whole pot in line with the data, and may be called again at will: the cells are made
// on the first call that finds both root and prefab, and are reused after that.
void CraftingWidget::RefreshCraftItems(const CraftWidgetData& data) {
  if (auto* craft = _craftButton.Get()) craft->SetInteractable(!data.Items.empty());
  platform::Node* root = _craftItemsRoot.Get();
  // The children the template came with are cleared once, before the six slots are made. Doing so
  // on a later call would destroy the cells that _craftItems refers to.
  if (_craftItems.empty() && root && _itemPrefab) {
    DestroyChildren(root);
    for (int i = 0; i < 6; ++i)
      _craftItems.emplace_back(_itemPrefab.Instantiate(root).GetComponent<loot::CraftLootUIItem>());
  }
  for (std::size_t i = 0; i < _craftItems.size(); ++i) {
    auto* cell = _craftItems[i].Get();
    if (!cell) continue;
    // Slots past the end of the items get null, so with two items the last four are emptied rather
    // than left with old loot. Items beyond the sixth are not shown.
    cell->SetData(
        i < data.Items.size() ? data.Items[i] : nullptr,
        [this](std::int32_t id, config::LootType) { CraftItemClicked.Dispatch(id); }, true);
  }
  if (auto* catalyst = _catalystButton.Get()) catalyst->SetupCatalyst(data);
  SetText(_baseChanceText, ChanceText(data.BaseChance));
  SetText(_catalystValue,
          data.CatalystChance <= 0 ? "-" : ui::UIHelper::CutPercent(data.CatalystChance, 0.99F));
  platform::SetCaption(_craftButton, data.TotalChance < 0 ? "???" : ChanceText(data.TotalChance));
}

bool CraftingWidget::CraftInteractable() const { return _craftButton.Get() && _craftButton->Interactable(); }

std::string CraftingWidget::CraftCaption() const {
  if (!_craftButton.Get()) return {};
  auto* label = _craftButton->OwnerNode().GetComponentInChildren<platform::Label>();
  return label ? std::string(label->Text()) : std::string();
}

std::string CraftingWidget::BaseChanceText() const { return TextOf(_baseChanceText); }

// Counts the slots whose cell reports an id of zero or more; a negative id stands for an empty
// slot.
std::size_t CraftingWidget::FilledSlots() const {
  std::size_t filled = 0;
  for (const auto& cell : _craftItems)
    if (cell.Get() && cell->ItemId() >= 0) ++filled;
  return filled;
}

// Ties template names to members. Optional parts may be absent, which is why the code tests them
// before use; the quoted names have to match those the templates use, whatever the member is
// called.
void CraftingWidget::Describe(platform::Fields<CraftingWidget>& f) {
  f.Optional("_baseChanceText", &CraftingWidget::_baseChanceText)
      .Optional("_craftItemsRoot", &CraftingWidget::_craftItemsRoot)
      .Optional("_catalystValue", &CraftingWidget::_catalystValue)
      .Required("_itemPrefab", &CraftingWidget::_itemPrefab)
      .Optional("_craftButton", &CraftingWidget::_craftButton)
      .Optional("_catalystButton", &CraftingWidget::_catalystButton)
      .Method("OnCraftClick", &CraftingWidget::OnCraftClick)
      .Method("OnRandomClick", &CraftingWidget::OnRandomClick)
      .Method("OnBackClick", &CraftingWidget::OnBackClick);
}

void CraftCounterView::Show(std::int32_t limit, std::int64_t min, std::int64_t max,
                            std::function<void(std::int64_t)> onComplete, const std::string& icon,
                            const std::string& title, std::shared_ptr<const model::LootRarityEntry> rarity,
                            std::int32_t startAtVal) {
  // A callback still held from an earlier call is replaced without being called.
  _onComplete = std::move(onComplete);
  if (auto* image = _icon.Get()) image->SetSpriteName(icon);
  SetText(_title, title);
  if (auto* frame = _frame.Get()) frame->SetColor(RarityFrame(rarity));
  OwnerNode().SetActive(true);
  // Kept for OnSliderChanged, which needs the same bounds to write the result text anew for every
  // amount.
  _min = min;
  _max = max;
  platform::Slider* slider = _slider.Get();
  // With nothing to choose, the hint takes the slider's place and the cancel button goes too,
  // leaving OK as the way out; OnOkClick then reports 0.
  if (limit < 1) {
    SetActive(_sliderRoot, false);
    if (auto* cancel = _cancelButton.Get()) cancel->OwnerNode().SetActive(false);
    SetActive(_hintRoot, true);
    if (slider) {
      slider->SetRange(0, 0);
      slider->SetValue(0, false);
    }
    SetText(_multiplier, "");
    return;
  }
  SetActive(_hintRoot, false);
  SetActive(_sliderRoot, true);
  if (auto* cancel = _cancelButton.Get()) cancel->OwnerNode().SetActive(true);
  // A start above the limit is brought down to it: 10 with a limit of 4 starts at 4.
  std::int32_t start = std::min(startAtVal, limit);
  if (slider) {
    slider->SetWholeNumbers(true);
    slider->SetRange(1, static_cast<float>(limit));
    slider->SetValue(static_cast<float>(start), false);
  }
  SetText(_multiplier, RecipeUIItemData::ResultCounter(start, min, max).empty()
                           ? "x" + std::to_string(start)
                           : RecipeUIItemData::ResultCounter(start, min, max));
}

void CraftCounterView::Hide() { OwnerNode().SetActive(false); }

std::int64_t CraftCounterView::Value() const {
  // Adding a half before the cast rounds to the nearest whole: 3.7 becomes 4.2 and then 4. Without
  // a slider the value is 0.
  return _slider.Get() ? static_cast<std::int64_t>(_slider->Value() + 0.5F) : 0;
}

bool CraftCounterView::HintShown() const { return _hintRoot.Get() && _hintRoot->ActiveSelf(); }

void CraftCounterView::OnSliderChanged(float value) {
  // While the hint is up the slider root is off, and an event from the slider must not write an
  // amount over the blank text.
  if (!_sliderRoot.Get() || !_sliderRoot->ActiveSelf()) return;
  auto amount = static_cast<std::int64_t>(value + 0.5F);
  std::string text = RecipeUIItemData::ResultCounter(amount, _min, _max);
  // Plain amounts of loot have no result range to show: the count itself is the text then.
  SetText(_multiplier, text.empty() ? "x" + std::to_string(amount) : text);
}

void CraftCounterView::OnOkClick() {
  // Moved into a local first, so that the callback may call Show again: the new callback then goes
  // into the member without destroying the one still running. The amount is also read before the
  // view is hidden.
  auto complete = std::move(_onComplete);
  std::int64_t value = HintShown() ? 0 : Value();
  Hide();
  if (complete) complete(value);
}

void CraftCounterView::OnCancelClick() {
  auto complete = std::move(_onComplete);
  Hide();
  // Cancelling still calls back, with 0, so the caller hears of both ways out. The slider's range
  // starts at 1, which leaves 0 to mean that nothing was chosen.
  if (complete) complete(0);
}

void CraftCounterView::Describe(platform::Fields<CraftCounterView>& f) {
  f.Optional("_icon", &CraftCounterView::_icon)
      .Optional("_title", &CraftCounterView::_title)
      .Optional("_frame", &CraftCounterView::_frame)
      .Optional("_sliderRoot", &CraftCounterView::_sliderRoot)
      .Optional("_hintRoot", &CraftCounterView::_hintRoot)
      .Optional("_slider", &CraftCounterView::_slider)
      .Optional("_multiplier", &CraftCounterView::_multiplier)
      .Optional("_cancelButton", &CraftCounterView::_cancelButton)
      .Method("OnSliderChanged", &CraftCounterView::OnSliderChanged)
      .Method("OnOkClick", &CraftCounterView::OnOkClick)
      .Method("OnCancelClick", &CraftCounterView::OnCancelClick);
}

void CraftRecipeView::Awake() {
  ResetRecipeFilter();
  // Rows handed over before the list first showed are laid out now.
  if (auto* list = _scroller.Get()) {
    list->SetSource(this);
    list->ReloadData(false);
  }
}

void CraftRecipeView::Show() { OwnerNode().SetActive(true); }

void CraftRecipeView::Hide() {
  OwnerNode().SetActive(false);
  // The set lasts for one showing only, so after the next reload CellAt no longer treats these
  // recipes as shared.
  _shared.clear();
}

void CraftRecipeView::ResetRecipeFilter() {
  platform::Dropdown* dropdown = _recipeFilter.Get();
  if (!dropdown) return;
  std::vector<std::string> options;
  for (const FilterName& row : kRecipeTypeToNameKey) {
    std::string text = ui::popup_texts::Localized(row.key);
    // A key without a localized text falls back to the English name, so no option is blank.
    options.push_back(text.empty() ? row.fallback : text);
  }
  dropdown->SetOptions(std::move(options));
  dropdown->SetValue(0, false);
}

void CraftRecipeView::OnTypeFilter(int index) {
  // Guards the table lookup; an index outside it, such as -1 for no choice, is dropped without an
  // event.
  if (index < 0 || index >= static_cast<int>(std::size(kRecipeTypeToNameKey))) return;
  TypeFilterChanged.Dispatch(kRecipeTypeToNameKey[index].filter);
}

void CraftRecipeView::OnGroupAll(bool on) {
  // Only the toggle that turns on speaks. If the one turning off did too, a change of group would
  // send two events.
  if (on) RecipeGroupChange.Dispatch(RecipeGroup::None);
}
void CraftRecipeView::OnGroupCanCreate(bool on) {
  if (on) RecipeGroupChange.Dispatch(RecipeGroup::CanCraft);
}
void CraftRecipeView::OnGroupFavourite(bool on) {
  if (on) RecipeGroupChange.Dispatch(RecipeGroup::Favourite);
}

void CraftRecipeView::OnNameFilterChanged(std::string text) {
  std::string trimmed = Trimmed(text);
  // A filter takes effect from three characters on; shortening it below three clears it once.
  if (Length(trimmed) < 3) {
    // Typing "swo" dispatches "swo"; cutting it to "sw" finds the old filter three long and
    // dispatches an empty one; cutting it to "s" then finds the filter already empty and stops
    // here.
    if (Length(_nameFilter) < 3) return;
    trimmed.clear();
  }
  _nameFilter = trimmed;
  NameFilterChanged.Dispatch(_nameFilter);
}

// Replaces all rows and fits the frame to them. Passing no needed counts drops those of the
// previous load, and the selection is stored before the list reloads because CellAt reads it.
void CraftRecipeView::ReloadItems(std::vector<std::shared_ptr<const RecipeUIItemData>> datas,
                                  std::optional<std::map<std::int32_t, std::int64_t>> neededItemCount,
                                  std::int32_t selectedId, bool preservePosition) {
  _neededItemCount = std::move(neededItemCount);
  // Taken before the marker row is added below, as that row would make an empty list look filled.
  bool empty = datas.empty();
  _datas = std::move(datas);
  if (_findMoreItemPrefab) {
    auto marker = std::make_shared<RecipeUIItemData>();
    // CellAt knows the closing row by this id and gives it the other prefab. The row counts in
    // NumberOfCells and is also part of what Rows returns.
    marker->Id = -1;
    _datas.push_back(marker);
  }
  SetActive(_listEmptyRoot, empty);
  _selectedId = selectedId;
  if (auto* list = _scroller.Get()) {
    list->ReloadData(preservePosition);
    // With no recipe the frame keeps its whole height, the line that says so standing in it.
    FitListFrame(*list, OwnerNode(), _listSizes, _rowHeight, empty, _underList.Get());
  }
}

void CraftRecipeView::RefreshItems(const std::vector<std::shared_ptr<const RecipeUIItemData>>& data,
                                   std::int32_t selectedId) {
  _selectedId = selectedId;
  // Rows are swapped in place by index and their number does not change, so the list needs no new
  // layout. With five recipes and the marker loaded, five new entries leave the marker alone;
  // three would leave the last two recipes as they were.
  for (std::size_t i = 0; i < data.size() && i < _datas.size(); ++i) _datas[i] = data[i];
  if (auto* list = _scroller.Get()) list->RefreshActiveCells();
}

int CraftRecipeView::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_datas.size()); }
float CraftRecipeView::CellSize(platform::RecyclingList&, int) { return _rowHeight; }

platform::RecyclingCell& CraftRecipeView::CellAt(platform::RecyclingList& list, int index) {
  const auto& data = _datas[static_cast<std::size_t>(index)];
  if (data->Id == -1 && _findMoreItemPrefab) {
    bool isNew = false;
    auto& cell = list.TakeCell(_findMoreItemPrefab, &isNew);
    // Cells are recycled, so handlers are added only when one is first made. Subscribing on every
    // pass would make one click dispatch several times after scrolling.
    if (isNew)
      if (auto* button = cell.OwnerNode().GetComponentInChildren<platform::Button>())
        button->onClick.Listeners.Subscribe(
            generic::Handler<>::Closure(this, [this] { FindRecipesClick.Dispatch(); }));
    return cell;
  }
  bool isNew = false;
  auto& cell = static_cast<RecipeUIItem&>(list.TakeCell(_itemPrefab, &isNew));
  if (isNew) {
    cell.FavouriteClicked.Subscribe(generic::Handler<std::int32_t>::Closure(
        this, [this](std::int32_t id) { AddToFavourite.Dispatch(id); }));
    cell.ShareClicked.Subscribe(generic::Handler<std::int32_t>::Closure(this, [this](std::int32_t id) {
      // Noted before the dispatch, so that a listener which refreshes the list at once already
      // finds the recipe marked as shared.
      _shared.insert(id);
      ShareRecipe.Dispatch(id);
    }));
    cell.MainClicked.Subscribe(generic::Handler<std::int32_t>::Closure(this, [this](std::int32_t id) {
      // Looked up at the click, not when the cell was bound, as this handler outlives many rows
      // and reloads. A recipe with 5 needed is selected with 5; one that is not in the map is
      // selected with 1, though its row below is given 0.
      std::int64_t count = 1;
      if (_neededItemCount)
        if (auto it = _neededItemCount->find(id); it != _neededItemCount->end()) count = it->second;
      SelectClicked.Dispatch(id, static_cast<std::int32_t>(count));
    }));
    cell.IngredientClicked.Subscribe(generic::Handler<std::int32_t>::Closure(
        this, [this](std::int32_t id) { IngredientClicked.Dispatch(id); }));
  }
  std::int32_t needed = 0;
  if (_neededItemCount)
    if (auto it = _neededItemCount->find(data->Id); it != _neededItemCount->end())
      needed = static_cast<std::int32_t>(it->second);
  // Everything that can differ between rows is passed again here, since a recycled cell still
  // holds what its former row gave it.
  cell.SetData(*data, data->Id == _selectedId, needed, !_shared.contains(data->Id), !_isChainView,
               SetAllRecipesUnavailable);
  return cell;
}

// The row height and the chain flag come from the template as well, under names without the
// underscore; the defaults in the class hold where the template leaves them out.
void CraftRecipeView::Describe(platform::Fields<CraftRecipeView>& f) {
  f.Optional("_listEmptyRoot", &CraftRecipeView::_listEmptyRoot)
      .Required("_scroller", &CraftRecipeView::_scroller)
      .Required("_itemPrefab", &CraftRecipeView::_itemPrefab)
      .Optional("_findMoreItemPrefab", &CraftRecipeView::_findMoreItemPrefab)
      .Optional("_recipeFilter", &CraftRecipeView::_recipeFilter)
      .Optional("isChainView", &CraftRecipeView::_isChainView)
      .Optional("_underList", &CraftRecipeView::_underList)
      .Optional("rowHeight", &CraftRecipeView::_rowHeight)
      .Method("OnNameFilterChanged", &CraftRecipeView::OnNameFilterChanged)
      .Method("OnTypeFilter", &CraftRecipeView::OnTypeFilter)
      .Method("OnGroupAll", &CraftRecipeView::OnGroupAll)
      .Method("OnGroupCanCreate", &CraftRecipeView::OnGroupCanCreate)
      .Method("OnGroupFavourite", &CraftRecipeView::OnGroupFavourite);
}

void CraftCatalystView::Awake() {
  if (auto* list = _scroller.Get()) {
    list->SetSource(this);
    list->ReloadData(false);
  }
}

void CraftCatalystView::OnAvailable(bool on) {
  // False asks for the catalysts held and true, in OnCreate, for the recipes that make them. The
  // list itself changes only when the matching reload method is called.
  if (on) FilterToggleChanged.Dispatch(false);
}
void CraftCatalystView::OnCreate(bool on) {
  if (on) FilterToggleChanged.Dispatch(true);
}

void CraftCatalystView::Show(bool showRecipes, bool createFilterSelected) {
  SetActive(_togglesRoot, showRecipes);
  // The two toggles are kept opposite, and only one in the wrong state is touched. With the create
  // filter selected, create has to be on and available off, so an available toggle equal to the
  // flag is the one to flip.
  if (auto* create = _toggleCreate.Get(); create && create->IsOn() != createFilterSelected)
    create->SetIsOn(createFilterSelected, false);
  if (auto* available = _toggleAvailable.Get(); available && available->IsOn() == createFilterSelected)
    available->SetIsOn(!createFilterSelected, false);
  OwnerNode().SetActive(true);
}

void CraftCatalystView::Hide() {
  OwnerNode().SetActive(false);
  _shared.clear();
}

void CraftCatalystView::ReloadCatalystItems(std::vector<CatalystUIItemData> datas, std::int32_t selectedId,
                                            const generic::Quad& selectedCount, float chanceLimit) {
  _datas = std::move(datas);
  // The mode decides which rows, height and prefab the list is given, so it has to be set before
  // ReloadData asks for them.
  _showRecipes = false;
  _selectedId = selectedId;
  _selectedCount = selectedCount;
  _chanceLimit = chanceLimit;
  // Set before FitList, which reads this node's state to tell whether the frame must keep its full
  // height.
  SetActive(_listEmptyRoot, _datas.empty());
  if (auto* list = _scroller.Get()) list->ReloadData(true);
  FitList();
}

void CraftCatalystView::ReloadRecipeItems(std::vector<std::shared_ptr<const RecipeUIItemData>> recipeDatas,
                                          std::int32_t selectedId) {
  _recipeDatas = std::move(recipeDatas);
  _showRecipes = true;
  _selectedId = selectedId;
  // The line speaks of catalysts, so it is put away for recipes. FitList then takes the list as
  // not empty, and even with no rows the frame ends at the height of one recipe.
  SetActive(_listEmptyRoot, false);
  if (auto* list = _scroller.Get()) list->ReloadData(true);
  FitList();
}

void CraftCatalystView::FitList() {
  auto* list = _scroller.Get();
  if (list == nullptr) return;
  // The frame keeps its whole height where the line that says no catalyst is held stands in it.
  const bool said = _listEmptyRoot && _listEmptyRoot->ActiveSelf();
  // Both modes share one pair of saved sizes, as they use the same frame; only the height of a
  // single row differs.
  FitListFrame(*list, OwnerNode(), _listSizes, _showRecipes ? _recipeHeight : _catalystHeight, said,
               _underList.Get());
}

void CraftCatalystView::RefreshRecipeItems(
    const std::vector<std::shared_ptr<const RecipeUIItemData>>& recipeDatas, std::int32_t selectedId) {
  // Changes rows and selection without touching the mode, so this does not switch the list over to
  // recipes. Entries past the shorter of the two lists are ignored.
  _selectedId = selectedId;
  for (std::size_t i = 0; i < recipeDatas.size() && i < _recipeDatas.size(); ++i)
    _recipeDatas[i] = recipeDatas[i];
  if (auto* list = _scroller.Get()) list->RefreshActiveCells();
}

int CraftCatalystView::NumberOfCells(platform::RecyclingList&) {
  return static_cast<int>(_showRecipes ? _recipeDatas.size() : _datas.size());
}

float CraftCatalystView::CellSize(platform::RecyclingList&, int) {
  return _showRecipes ? _recipeHeight : _catalystHeight;
}

platform::RecyclingCell& CraftCatalystView::CellAt(platform::RecyclingList& list, int index) {
  auto i = static_cast<std::size_t>(index);
  if (_showRecipes) {
    bool isNew = false;
    auto& cell = static_cast<RecipeUIItem&>(list.TakeCell(_recipeItemPrefab, &isNew));
    if (isNew) {
      cell.MainClicked.Subscribe(generic::Handler<std::int32_t>::Closure(
          this, [this](std::int32_t id) { RecipeSelectClicked.Dispatch(id); }));
      cell.FavouriteClicked.Subscribe(generic::Handler<std::int32_t>::Closure(
          this, [this](std::int32_t id) { AddToFavourite.Dispatch(id); }));
      cell.IngredientClicked.Subscribe(generic::Handler<std::int32_t>::Closure(
          this, [this](std::int32_t id) { RecipeIngredientClicked.Dispatch(id); }));
      cell.ShareClicked.Subscribe(generic::Handler<std::int32_t>::Closure(this, [this](std::int32_t id) {
        _shared.insert(id);
        ShareRecipe.Dispatch(id);
      }));
    }
    const auto& data = *_recipeDatas[i];
    // Unlike the main recipe list, these rows carry no needed count.
    cell.SetData(data, data.Id == _selectedId, 0, !_shared.contains(data.Id), true, false);
    return cell;
  }
  // No check for a new cell is needed here: the click callback is handed over with the data on
  // every pass instead of being subscribed once.
  auto& cell = static_cast<CatalystUIItem&>(list.TakeCell(_catalystItemPrefab));
  const CatalystUIItemData& data = _datas[i];
  // Copied so that the callback holds the id itself, not a reference into _datas, whose rows the
  // next reload replaces.
  std::int32_t id = data.Id;
  cell.SetData(
      data, [this, id](bool remove) { SelectClicked.Dispatch(id, remove); },
      id == _selectedId ? _selectedCount : generic::Quad(0), _chanceLimit);
  return cell;
}

void CraftCatalystView::Describe(platform::Fields<CraftCatalystView>& f) {
  f.Optional("_listEmptyRoot", &CraftCatalystView::_listEmptyRoot)
      .Required("_scroller", &CraftCatalystView::_scroller)
      .Required("_catalystItemPrefab", &CraftCatalystView::_catalystItemPrefab)
      .Required("_recipeItemPrefab", &CraftCatalystView::_recipeItemPrefab)
      .Optional("_toggleAvailable", &CraftCatalystView::_toggleAvailable)
      .Optional("_toggleCreate", &CraftCatalystView::_toggleCreate)
      .Optional("_togglesRoot", &CraftCatalystView::_togglesRoot)
      .Optional("_underList", &CraftCatalystView::_underList)
      .Optional("catalystHeight", &CraftCatalystView::_catalystHeight)
      .Optional("recipeHeight", &CraftCatalystView::_recipeHeight)
      .Method("OnAvailable", &CraftCatalystView::OnAvailable)
      .Method("OnCreate", &CraftCatalystView::OnCreate);
}

}  // namespace orvik::features::craft
