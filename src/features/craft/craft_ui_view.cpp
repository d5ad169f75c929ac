/*
 * Switches the craft screen between its pot page, the pot popup and three lists, fills them with
 * records, and turns clicks inside them into events of one view. Init wires the parts once; the To
 * methods then choose which part shows, while the Set, Reload and Refresh methods hand data down.
 * The inventory grid pulls its cells from _datas through the list source methods, so that vector
 * has to be replaced before the grid reloads. Two result popups present the outcome of a craft,
 * and the multiple one reuses its cells between showings. Parts bound as optional may be absent,
 * and work on them is then skipped.
 */
#include "features/craft/craft_ui_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "features/loot/craft_loot_ui_item.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/screens/widgets/boiler_spinner.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::features::craft {

using config::LootType;
using platform::DestroyChildren;
using platform::SetActive;
using platform::SetText;

namespace {

// Names joined by commas, the empty ones left out.
std::string Listed(const std::vector<std::string>& names) {
  std::string listed;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    // The separator goes in only once something has been written, so an empty name leaves no stray
    // comma wherever it stands: "Ash", "", "Elm" gives "Ash, Elm", and a list of empty names gives
    // an empty string.
    if (!listed.empty()) listed += ", ";
    listed += name;
  }
  return listed;
}

// A grid of result cells takes only the columns its cells fill, up to three, so that the names beside
// it stand close to them.
void FitColumns(platform::Node* root, std::size_t cells) {
  if (root == nullptr) return;
  // The lower bound keeps one column even for an empty grid: 0 cells give 1 column, 2 give 2, and
  // 7 give 3. A node without a GridLayout is left as it is.
  if (auto* grid = root->GetComponent<platform::GridLayout>())
    grid->SetColumns(std::clamp(static_cast<int>(cells), 1, 3));
}

// Subscribes a callable to an event on behalf of an owner. The payload types are spelled out at
// each call and must match the event's, with an empty list for an event that carries nothing; the
// types of the source and the callable are deduced.
template <class... Args, class Source, class F>
void Forward(generic::Tracked* owner, Source& source, F forward) {
  source.Subscribe(generic::Handler<Args...>::Closure(owner, forward));
}

}  // namespace

// Only the first entry of each list is used. An empty loot list or a null first entry counts as a
// failed craft, and the same test on the recipes decides whether the recipe part shows. The
// popup's own node is switched on last, once its content is in place.
void CraftSingleResultPopupView::Show(const std::vector<std::shared_ptr<const model::LootUIItemData>>& loot,
                                      const std::vector<std::shared_ptr<const RecipeUIItemData>>& recipes,
                                      const std::string& popupTitle, const std::string& popupText,
                                      std::function<void()> buttonClicked, LootIdHandler ingredientClicked) {
  SetText(_title, popupTitle);
  SetText(_text, popupText);
  bool crafted = !loot.empty() && loot.front();
  // On a failure these parts are not cleared and still hold what the last success wrote, so the
  // switches below decide what is seen.
  if (crafted) {
    const model::LootUIItemData& item = *loot.front();
    if (auto* icon = _lootIcon.Get()) icon->SetSpriteName(item.Icon);
    SetText(_lootTitle, item.Title);
    SetText(_lootCount, gui::count_extensions::LootCountString(item.Count, item.Type));
    if (auto* frame = _lootFrame.Get()) frame->SetColor(RarityFrame(item.Rarity));
  }
  // The failed and crafted roots are set to opposite states on each showing, so neither keeps its
  // state from an earlier result.
  SetActive(_failedRoot, !crafted);
  SetActive(_craftedRoot, crafted);
  // The name has a switch of its own besides _craftedRoot, so it goes off on a failure wherever
  // the template places it.
  if (auto* title = _lootTitle.Get()) title->OwnerNode().SetActive(crafted);
  bool recipe = !recipes.empty() && recipes.front();
  SetActive(_recipeRoot, recipe);
  if (recipe)
    if (auto* widget = _recipeWidget.Get()) widget->SetData(*recipes.front(), std::move(ingredientClicked));
  // Replaced on each showing, even by an empty function, so the button cannot run the handler of
  // an earlier result.
  _buttonClicked = std::move(buttonClicked);
  OwnerNode().SetActive(true);
}

void CraftSingleResultPopupView::Hide() { OwnerNode().SetActive(false); }
// Reads the flag that Show set on the crafted root, not whether the popup itself is open. Hide
// switches only the popup's own node, so this goes on describing the last result shown. Without a
// crafted root the answer is false.
bool CraftSingleResultPopupView::CraftedShown() const {
  return _craftedRoot.Get() && _craftedRoot->ActiveSelf();
}

// The popup does not close itself here; closing it is up to the handler given to Show. An empty
// handler makes the button do nothing.
void CraftSingleResultPopupView::OnOkClick() {
  if (_buttonClicked) _buttonClicked();
}

// All parts are optional here, which is why Show tests the ones it dereferences.
void CraftSingleResultPopupView::Describe(platform::Fields<CraftSingleResultPopupView>& f) {
  f.Optional("_title", &CraftSingleResultPopupView::_title)
      .Optional("_text", &CraftSingleResultPopupView::_text)
      .Optional("_lootIcon", &CraftSingleResultPopupView::_lootIcon)
      .Optional("_lootFrame", &CraftSingleResultPopupView::_lootFrame)
      .Optional("_lootTitle", &CraftSingleResultPopupView::_lootTitle)
      .Optional("_lootCount", &CraftSingleResultPopupView::_lootCount)
      .Optional("_failedRoot", &CraftSingleResultPopupView::_failedRoot)
      .Optional("_craftedRoot", &CraftSingleResultPopupView::_craftedRoot)
      .Optional("_recipeRoot", &CraftSingleResultPopupView::_recipeRoot)
      .Optional("_recipeWidget", &CraftSingleResultPopupView::_recipeWidget)
      .Method("OnOkClick", &CraftSingleResultPopupView::OnOkClick);
}

// Empties both roots and creates the single fail cell. The guard matters because SetData calls
// this each time: a second pass would destroy the cells that _lootItems and _recipeItems still
// refer to.
void CraftMultipleResultPopup::Init() {
  if (_inited) return;
  _inited = true;
  DestroyChildren(_lootRoot.Get());
  DestroyChildren(_newReceiptRoot.Get());
  // This comes after the clearing above, or the new fail cell would be destroyed along with the
  // root's old children.
  if (_failPrefab && _lootRoot.Get()) _failItem = &_failPrefab.Instantiate(_lootRoot.Get());
}

// Refills the popup from scratch for one batch of crafts. Cells are pooled: missing ones are
// created, surplus ones are hidden, and none are destroyed. After a batch of 5 items, a batch of 2
// fills the first two cells and switches the other three off.
void CraftMultipleResultPopup::SetData(
    const std::vector<std::shared_ptr<const model::LootUIItemData>>& lootItems,
    const std::vector<std::shared_ptr<const RecipeUIItemData>>& recipeItems, std::int32_t successes,
    std::int32_t fails) {
  // Covers a popup that is filled before the screen has initialised it; later calls return at
  // once.
  Init();
  _recipes.clear();
  // An int32 converts to double without loss, so the grouped text shows the exact count.
  SetText(_successCount, generic::BigNumber::Grouped(static_cast<double>(successes)));
  SetText(_failCount, generic::BigNumber::Grouped(static_cast<double>(fails)));
  auto view = [this](std::int32_t id, LootType) { ViewLoot.Dispatch(id); };
  // The prefab and root tests belong to the loop condition because without either the vector could
  // not grow and the loop would not end. An entry is added even when the new node lacks the
  // component, which is why the cells are tested for null below.
  while (_lootItems.size() < lootItems.size() && _lootPrefab && _lootRoot.Get())
    _lootItems.emplace_back(_lootPrefab.Instantiate(_lootRoot.Get()).GetComponent<loot::CraftLootUIItem>());
  for (std::size_t i = 0; i < _lootItems.size(); ++i) {
    auto* cell = _lootItems[i].Get();
    if (!cell) continue;
    if (i < lootItems.size())
      cell->SetData(lootItems[i], view, true);
    else
      cell->OwnerNode().SetActive(false);
  }
  // Qualified because the class has its own SetActive, which would hide the free function in an
  // unqualified call.
  platform::SetActive(_newReceiptGroup, !recipeItems.empty());
  SetText(_newCount, std::to_string(recipeItems.size()));
  // The cell reports only an id, so the full record is looked up in _recipes at the moment of the
  // click. An id that is no longer there dispatches nothing, and of two records with the same id
  // the first wins.
  auto viewRecipe = [this](std::int32_t id, LootType) {
    for (const auto& recipe : _recipes)
      if (recipe && recipe->Id == id) {
        ViewRecipe.Dispatch(recipe);
        return;
      }
  };
  // Recipe cells come from the loot prefab too, but live in their own pool under their own root.
  while (_recipeItems.size() < recipeItems.size() && _lootPrefab && _newReceiptRoot.Get())
    _recipeItems.emplace_back(
        _lootPrefab.Instantiate(_newReceiptRoot.Get()).GetComponent<loot::CraftLootUIItem>());
  for (std::size_t i = 0; i < _recipeItems.size(); ++i) {
    auto* cell = _recipeItems[i].Get();
    if (!cell) continue;
    // One test covers both a surplus cell from a larger batch and a null record; in either case
    // the cell is hidden and adds nothing to _recipes.
    if (i >= recipeItems.size() || !recipeItems[i]) {
      cell->OwnerNode().SetActive(false);
      continue;
    }
    // A recipe shows as its icon on the frame of its result's rarity.
    auto shown = std::make_shared<model::LootUIItemData>();
    // The recipe's own id goes into the loot record, so that the click handler above can find the
    // recipe by it.
    shown->Id = recipeItems[i]->Id;
    shown->Icon = recipeItems[i]->Icon;
    shown->Rarity = recipeItems[i]->Rarity;
    cell->SetData(shown, viewRecipe, true);
    // Only records that received a cell are kept, so the names and the column count below agree
    // with the pictures shown.
    _recipes.push_back(recipeItems[i]);
  }
  std::vector<std::string> names;
  // No null test is needed here, since the loop above lets only non-null records into _recipes.
  for (const auto& recipe : _recipes) names.push_back(recipe->Name);
  SetText(_newNames, Listed(names));
  FitColumns(_newReceiptRoot.Get(), _recipes.size());
  if (auto* fail = _failItem.Get()) {
    // The fail cell is a single one carrying a count: 4 failures show one cell set to 4, and none
    // hide it.
    fail->SetActive(fails >= 1);
    if (fails >= 1) {
      if (auto* cell = fail->GetComponent<CraftFailUIItem>()) cell->SetCount(fails);
      // Loot cells created in this call were appended after the fail cell, so it is moved back to
      // the end. With the fail cell and 4 loot cells under the root there are 5 children, and it
      // takes index 4. Hidden pooled cells count as children too.
      fail->SetSiblingIndex(static_cast<int>(fail->Parent() ? fail->Parent()->ChildCount() - 1 : 0));
    }
  }
  // What came out is named beside its cells, as the recipes learnt are.
  std::vector<std::string> crafted;
  for (const auto& item : lootItems)
    if (item) crafted.push_back(item->Title);
  SetText(_lootNames, Listed(crafted));
  // The fail cell takes a place in the same grid: one item with any failures needs 2 columns, the
  // same item without failures needs 1.
  FitColumns(_lootRoot.Get(), lootItems.size() + (fails >= 1 ? 1 : 0));
}

void CraftMultipleResultPopup::SetActive(bool active) { OwnerNode().SetActive(active); }

void CraftMultipleResultPopup::Describe(platform::Fields<CraftMultipleResultPopup>& f) {
  f.Required("_lootPrefab", &CraftMultipleResultPopup::_lootPrefab)
      .Required("_failPrefab", &CraftMultipleResultPopup::_failPrefab)
      .Optional("_lootRoot", &CraftMultipleResultPopup::_lootRoot)
      .Optional("_successCount", &CraftMultipleResultPopup::_successCount)
      .Optional("_failCount", &CraftMultipleResultPopup::_failCount)
      .Optional("_newCount", &CraftMultipleResultPopup::_newCount)
      .Optional("_newNames", &CraftMultipleResultPopup::_newNames)
      .Optional("_lootNames", &CraftMultipleResultPopup::_lootNames)
      .Optional("_newReceiptGroup", &CraftMultipleResultPopup::_newReceiptGroup)
      .Optional("_newReceiptRoot", &CraftMultipleResultPopup::_newReceiptRoot)
      .Method("OnOkClick", &CraftMultipleResultPopup::OnOkClick);
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. OnToggleLoot sends this list out as the filter.
const std::vector<LootType>& CraftUIView::LootFilter() {
  static const std::vector<LootType> filter{LootType::VoidShard,  LootType::Tomato, LootType::Trash,
                                            LootType::Expendable, LootType::Unit,   LootType::InappTicket,
                                            LootType::Doubloon};
  return filter;
}

// Shards have a list of their own; LootFilter does not include HeroShard, so the two toggles
// select separate types.
const std::vector<LootType>& CraftUIView::ShardsFilter() {
  static const std::vector<LootType> filter{LootType::HeroShard};
  return filter;
}

// Accepts null, so callers can pass Get() of an unbound part straight through.
void CraftUIView::ShowPart(platform::Component* part, bool shown) {
  if (part) part->OwnerNode().SetActive(shown);
}

// Connects the parts to this view's events, so that a listener needs to know only the view. It
// must run just once: a second pass would subscribe again, and each click would then be dispatched
// twice.
void CraftUIView::Init() {
  if (_inited) return;
  _inited = true;
  // From here on the grid asks this view for its count, sizes and cells, so this precedes the
  // first reload.
  if (auto* grid = _scrollerGridHandler.Get()) grid->SetSource(this);
  ShowPart(_craftPopup.Get(), false);
  if (auto* multiple = _multipleResultPopup.Get()) {
    multiple->Init();
    Forward<std::int32_t>(this, multiple->ViewLoot, [this](std::int32_t id) { ViewLoot.Dispatch(id); });
    // A recipe picked in the result popup is handled inside the view by opening the recipe popup,
    // whereas a loot pick is passed on to the listener.
    Forward<std::shared_ptr<const RecipeUIItemData>>(
        this, multiple->ViewRecipe,
        [this](std::shared_ptr<const RecipeUIItemData> record) { ShowRecipePopup(record); });
  }
  if (auto* popup = _recipePopup.Get()) popup->Init();
  if (auto* page = _listCraftingWidget.Get()) {
    Forward<std::int32_t>(this, page->CraftItemClicked,
                          [this](std::int32_t id) { CraftItemClicked.Dispatch(id); });
    Forward<>(this, page->OnCraft, [this] { CraftButtonClicked.Dispatch(); });
    Forward<>(this, page->OnRandom, [this] { RandomButtonClicked.Dispatch(); });
    // The page and the pot popup each have a catalyst button feeding the same event; the flag
    // tells them apart, true for the page and false for the popup.
    if (auto* catalyst = page->Catalyst())
      Forward<>(this, catalyst->Clicked, [this] { CatalystButtonClicked.Dispatch(true); });
  }
  if (auto* popup = _craftPopup.Get()) {
    Forward<>(this, popup->OnCraft, [this] { CraftButtonClicked.Dispatch(); });
    Forward<>(this, popup->OnBackBtnClick, [this] { BackButtonClicked.Dispatch(); });
    if (auto* catalyst = popup->Catalyst())
      Forward<>(this, catalyst->Clicked, [this] { CatalystButtonClicked.Dispatch(false); });
  }
  // This button and OnShowRecipes lead to the same event, so a listener handles both ways of
  // opening the recipes at once.
  if (auto* recipe = _recipeButton.Get())
    Forward<>(this, recipe->Clicked, [this] { ShowRecipesClick.Dispatch(); });
  // The plain and chain lists are the same type and share these three events, so a listener cannot
  // tell from the event which list was clicked.
  for (CraftRecipeView* list : {_recipeView.Get(), _chainRecipeView.Get()}) {
    if (!list) continue;
    Forward<std::int32_t, std::int32_t>(
        this, list->SelectClicked,
        [this](std::int32_t id, std::int32_t count) { SelectRecipe.Dispatch(id, count); });
    Forward<std::int32_t>(this, list->AddToFavourite,
                          [this](std::int32_t id) { AddRecipeToFavourite.Dispatch(id); });
    Forward<std::int32_t>(this, list->ShareRecipe, [this](std::int32_t id) { ShareRecipe.Dispatch(id); });
  }
  // Ingredient clicks are wired for the chain list alone, outside the shared loop.
  if (auto* chain = _chainRecipeView.Get())
    Forward<std::int32_t>(this, chain->IngredientClicked,
                          [this](std::int32_t id) { RecipeIngredientClicked.Dispatch(id); });
  if (auto* catalysts = _catalystView.Get()) {
    Forward<std::int32_t, bool>(this, catalysts->SelectClicked, [this](std::int32_t id, bool remove) {
      CatalystSelectClicked.Dispatch(id, remove);
    });
    // A recipe picked in the catalyst view comes without an amount, so a count of 1 is supplied to
    // fit the event that the recipe lists use.
    Forward<std::int32_t>(this, catalysts->RecipeSelectClicked,
                          [this](std::int32_t id) { SelectRecipe.Dispatch(id, 1); });
    Forward<std::int32_t>(this, catalysts->RecipeIngredientClicked,
                          [this](std::int32_t id) { RecipeIngredientClicked.Dispatch(id); });
    Forward<bool>(this, catalysts->FilterToggleChanged,
                  [this](bool create) { CatalystFilterChanged.Dispatch(create); });
    Forward<std::int32_t>(this, catalysts->AddToFavourite,
                          [this](std::int32_t id) { AddRecipeToFavourite.Dispatch(id); });
    Forward<std::int32_t>(this, catalysts->ShareRecipe,
                          [this](std::int32_t id) { ShareRecipe.Dispatch(id); });
  }
}

// The reload comes first, so the jump to index 0 applies to the current items.
void CraftUIView::ResetScroll() {
  if (auto* grid = _scrollerGridHandler.Get()) {
    grid->ReloadData(false);
    grid->JumpToIndex(0);
  }
}

// The way back to the pot page from any other state: the lists, the amount picker, the pot popup
// and the result and recipe popups are all hidden, and the back button goes off. The other To
// methods turn that button on.
void CraftUIView::ToCraftView() {
  ShowPart(_chainRecipeView.Get(), false);
  SetActive(_backButton, false);
  if (auto* list = _recipeView.Get()) list->Hide();
  if (auto* list = _chainRecipeView.Get()) list->Hide();
  if (auto* catalysts = _catalystView.Get()) catalysts->Hide();
  if (auto* counter = _counterView.Get()) counter->Hide();
  HideSingleResultPopup();
  if (auto* multiple = _multipleResultPopup.Get()) multiple->Hide();
  if (auto* recipe = _recipePopup.Get()) recipe->Hide();
  SetActive(_craftRoot, true);
  ShowPart(_craftPopup.Get(), false);
}

// Swaps the page for the pot popup and nothing else; the recipe, chain and catalyst lists keep the
// state they were in, unlike in the other To methods.
void CraftUIView::ToCraftPopupView() {
  SetActive(_backButton, true);
  SetActive(_craftRoot, false);
  ShowPart(_craftPopup.Get(), true);
}

// Shows the plain list and closes its rivals, but leaves the amount picker and the result popups
// alone, as only ToCraftView closes those.
void CraftUIView::ToRecipeView() {
  if (auto* list = _chainRecipeView.Get()) list->Hide();
  SetActive(_backButton, true);
  SetActive(_craftRoot, false);
  if (auto* catalysts = _catalystView.Get()) catalysts->Hide();
  if (auto* list = _recipeView.Get()) list->Show();
  ShowPart(_craftPopup.Get(), false);
}

// Both flags are handed on to the catalyst view, which chooses its own content from them; the rest
// of the method only clears the other parts away.
void CraftUIView::ToCatalystView(bool showRecipes, bool createFilterSelected) {
  ShowPart(_craftPopup.Get(), false);
  if (auto* list = _chainRecipeView.Get()) list->Hide();
  SetActive(_backButton, true);
  SetActive(_craftRoot, false);
  if (auto* list = _recipeView.Get()) list->Hide();
  if (auto* catalysts = _catalystView.Get()) catalysts->Show(showRecipes, createFilterSelected);
}

void CraftUIView::ToChainRecipeView() {
  SetActive(_backButton, true);
  SetActive(_craftRoot, false);
  if (auto* list = _recipeView.Get()) list->Hide();
  if (auto* catalysts = _catalystView.Get()) catalysts->Hide();
  ShowPart(_craftPopup.Get(), false);
  if (auto* list = _chainRecipeView.Get()) list->Show();
}

void CraftUIView::SwitchRecipesLoader(bool show) { SetActive(_loader, show); }
void CraftUIView::SwitchCatalystLoader(bool show) { SetActive(_catalystLoader, show); }

void CraftUIView::ToggleBoiler(bool show) {
  if (auto* boiler = _boiler.Get()) boiler->Toggle(show);
}

// The items are stored before the reload because the grid reads them back through NumberOfCells
// and CellAt. FitGrid comes last, as it measures the length of the new content.
void CraftUIView::SetLootItems(std::vector<std::shared_ptr<const model::LootUIItemData>> items) {
  _datas = std::move(items);
  SetActive(_listEmptyRoot, _datas.empty());
  if (auto* grid = _scrollerGridHandler.Get()) grid->ReloadData(true);
  FitGrid();
}

void CraftUIView::FitGrid() {
  // The grid takes the page's height left under the pot; a few items end its frame under them instead,
  // and the pot's cauldron is drawn in the height they leave. When nothing can go into the pot the grid
  // keeps its whole height, the line that says so standing in it under a picture of its own. The grid
  // is laid out at its whole height first, so that one that had fewer lines grows again.
  auto* grid = _scrollerGridHandler.Get();
  auto* box = grid != nullptr ? grid->OwnerNode().GetComponent<platform::LayoutElement>() : nullptr;
  auto* frame = grid != nullptr ? platform::RectTransform::Find(grid->OwnerNode()) : nullptr;
  auto* page = _craftRoot ? platform::RectTransform::Find(*_craftRoot.Get()) : nullptr;
  // Without all three of these there is nothing to measure or resize, so the heights stay as they
  // are.
  if (box == nullptr || frame == nullptr || page == nullptr) return;
  // Saved on the first pass only, since the lines below overwrite both heights; reading them again
  // later would take a shrunken grid for the original.
  if (!_gridSizes) _gridSizes = std::pair(box->preferredHeight, box->flexibleHeight);
  box->preferredHeight = _gridSizes->first;
  box->flexibleHeight = _gridSizes->second;
  box->SetDirty();
  // The layout is rebuilt at once because the frame's size is read a few lines below, in the same
  // call.
  platform::LayoutRebuilder::ForceRebuildImmediate(*page);
  grid->ReloadData(true);
  const float full = frame->Size().y;
  // Set before the early return, so the picture is also switched off when the list is empty or has
  // no height.
  if (auto* under = _underList.Get()) under->SetWanted(full > 0 && !_datas.empty());
  if (!(full > 0) || _datas.empty()) return;
  // The part of the frame that the list's viewport does not cover, which the new height has to
  // include.
  const float border = full - grid->ViewLength();
  // At least one row's height is kept. With a full height of 600 and a view of 580, the border is
  // 20; a content length of 248 wants 268, so the grid shrinks, while one of 700 wants 720 and
  // leaves it full.
  const float wanted = border + std::max(grid->ContentLength(), _cellSize);
  // A gain of half a unit or less is not worth a second layout, and longer content simply scrolls
  // at full height.
  if (wanted >= full - 0.5F) return;
  box->preferredHeight = wanted;
  // With no flexible height the layout cannot stretch the grid back over the space just given up.
  box->flexibleHeight = 0;
  box->SetDirty();
  platform::LayoutRebuilder::ForceRebuildImmediate(*page);
  // Reloaded once more because the viewport's size has changed since the last reload.
  grid->ReloadData(true);
}

// The page and the recipe button take the same data here, while the pot popup is refreshed by a
// separate call, so a change meant for both needs both calls.
void CraftUIView::RefreshCraftItems(const CraftWidgetData& data) {
  if (auto* page = _listCraftingWidget.Get()) page->RefreshCraftItems(data);
  if (auto* recipe = _recipeButton.Get()) recipe->SetupRecipe(data);
}

void CraftUIView::RefreshCraftPopupItems(const CraftWidgetData& data) {
  if (auto* popup = _craftPopup.Get()) popup->RefreshCraftItems(data);
}

// The plain list has no needed amounts, which nullopt states; the chain list passes a map instead,
// and even an empty map counts as given.
void CraftUIView::ReloadRecipes(std::vector<std::shared_ptr<const RecipeUIItemData>> datas,
                                std::int32_t selectedId, bool preservePosition) {
  if (auto* list = _recipeView.Get())
    list->ReloadItems(std::move(datas), std::nullopt, selectedId, preservePosition);
}

void CraftUIView::RefreshRecipes(const std::vector<std::shared_ptr<const RecipeUIItemData>>& data, bool chain,
                                 std::int32_t selectedId) {
  // An active catalyst view takes the refresh whatever the chain flag says, because it shows
  // recipes of its own. Only otherwise does the flag choose between the two lists.
  if (auto* catalysts = _catalystView.Get(); catalysts && catalysts->OwnerNode().ActiveSelf()) {
    catalysts->RefreshRecipeItems(data, selectedId);
    return;
  }
  if (auto* list = chain ? _chainRecipeView.Get() : _recipeView.Get()) list->RefreshItems(data, selectedId);
}

void CraftUIView::ReloadChainRecipes(std::vector<std::shared_ptr<const RecipeUIItemData>> recipesData,
                                     std::map<std::int32_t, std::int64_t> neededItemCount,
                                     bool preservePosition, bool setAllRecipesUnavailable) {
  if (auto* list = _chainRecipeView.Get()) {
    // The flag is set before the reload, so that the items are built under the new setting.
    list->SetAllRecipesUnavailable = setAllRecipesUnavailable;
    list->ReloadItems(std::move(recipesData), std::move(neededItemCount), 0, preservePosition);
  }
}

void CraftUIView::RefreshCatalysts(std::vector<CatalystUIItemData> datas, std::int32_t selectedId,
                                   const generic::Quad& selectedCount, float chanceLimit) {
  if (auto* catalysts = _catalystView.Get())
    catalysts->ReloadCatalystItems(std::move(datas), selectedId, selectedCount, chanceLimit);
}

void CraftUIView::ShowCounter(std::int32_t limit, std::int64_t min, std::int64_t max,
                              std::function<void(std::int64_t)> onComplete, const std::string& icon,
                              const std::string& title, std::shared_ptr<const model::LootRarityEntry> rarity,
                              std::int32_t startAt) {
  if (auto* counter = _counterView.Get())
    counter->Show(limit, min, max, std::move(onComplete), icon, title, std::move(rarity), startAt);
}

// With no popup bound nothing is shown and buttonClicked is dropped without being called, so a
// caller must not count on it to continue.
void CraftUIView::ShowSingleResultPopup(const std::vector<std::shared_ptr<const model::LootUIItemData>>& loot,
                                        const std::vector<std::shared_ptr<const RecipeUIItemData>>& recipes,
                                        const std::string& popupTitle, const std::string& popupText,
                                        std::function<void()> buttonClicked,
                                        LootIdHandler ingredientClicked) {
  if (auto* popup = _singleResultPopup.Get())
    popup->Show(loot, recipes, popupTitle, popupText, std::move(buttonClicked), std::move(ingredientClicked));
}

void CraftUIView::HideSingleResultPopup() {
  if (auto* popup = _singleResultPopup.Get()) popup->Hide();
}

void CraftUIView::ShowMultiplePopup(
    const std::vector<std::shared_ptr<const model::LootUIItemData>>& lootItems,
    const std::vector<std::shared_ptr<const RecipeUIItemData>>& recipeItems, std::int32_t successes,
    std::int32_t fails) {
  if (auto* multiple = _multipleResultPopup.Get()) {
    // Filled while still hidden on a first showing, so the previous batch does not appear for a
    // moment.
    multiple->SetData(lootItems, recipeItems, successes, fails);
    multiple->SetActive(true);
  }
}

// Serves the result popup's recipe cells as well as outside callers. A null record leaves the
// popup as it was, and ingredient clicks inside it go out as ViewLoot.
void CraftUIView::ShowRecipePopup(const std::shared_ptr<const RecipeUIItemData>& record) {
  auto* popup = _recipePopup.Get();
  if (!popup || !record) return;
  popup->SetData(*record, [this](std::int32_t id) { ViewLoot.Dispatch(id); });
  popup->Show();
}

// An empty list goes out as the filter for everything. As in the two handlers below, the call for
// a toggle going off is ignored, so moving from one toggle to another sends one event, not two.
void CraftUIView::OnToggleAll(bool on) {
  if (on) FilterToggled.Dispatch({});
}
void CraftUIView::OnToggleLoot(bool on) {
  if (on) FilterToggled.Dispatch(LootFilter());
}
void CraftUIView::OnToggleShards(bool on) {
  if (on) FilterToggled.Dispatch(ShardsFilter());
}

int CraftUIView::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_datas.size()); }
// The same size for each row; FitGrid also uses it as the least height to keep.
float CraftUIView::CellSize(platform::RecyclingList&, int) { return _cellSize; }

platform::RecyclingCell& CraftUIView::CellAt(platform::RecyclingList& list, int index) {
  // The cast is not checked at run time, so _itemPrefab has to carry a CraftLootUIItem as its
  // cell.
  auto& cell = static_cast<loot::CraftLootUIItem&>(list.TakeCell(_itemPrefab));
  auto i = static_cast<std::size_t>(index);
  // Cells are reused, so the item and the handler are set on each call. An index past the end
  // passes null rather than reading outside _datas, and a negative one becomes a huge unsigned
  // value and ends the same way.
  cell.SetData(
      i < _datas.size() ? _datas[i] : nullptr,
      [this](std::int32_t id, LootType type) { LootItemClicked.Dispatch(id, type); }, false);
  return cell;
}

// Closing hides the page and the lists, so nothing of the last visit shows at the next opening
// until a To method picks a part. Opening adds nothing here beyond the base class's work.
void CraftUIView::OnToggle(bool isActive) {
  if (!isActive) {
    SetActive(_craftRoot, false);
    if (auto* multiple = _multipleResultPopup.Get()) multiple->Hide();
    if (auto* catalysts = _catalystView.Get()) catalysts->Hide();
    if (auto* list = _chainRecipeView.Get()) list->Hide();
    if (auto* recipe = _recipePopup.Get()) recipe->Hide();
    if (auto* list = _recipeView.Get()) list->Hide();
  }
  InteractableView::OnToggle(isActive);
}

// _itemPrefab is the one required part, since CellAt has to return a cell and has no way to do
// without it.
void CraftUIView::Describe(platform::Fields<CraftUIView>& f) {
  f.Optional("_craftRoot", &CraftUIView::_craftRoot)
      .Optional("_listCraftingWidget", &CraftUIView::_listCraftingWidget)
      .Optional("_listEmptyRoot", &CraftUIView::_listEmptyRoot)
      .Optional("_scrollerGridHandler", &CraftUIView::_scrollerGridHandler)
      .Optional("_underList", &CraftUIView::_underList)
      .Required("_itemPrefab", &CraftUIView::_itemPrefab)
      .Optional("_recipeButton", &CraftUIView::_recipeButton)
      .Optional("_backButton", &CraftUIView::_backButton)
      .Optional("_recipeView", &CraftUIView::_recipeView)
      .Optional("_chainRecipeView", &CraftUIView::_chainRecipeView)
      .Optional("_catalystView", &CraftUIView::_catalystView)
      .Optional("_counterView", &CraftUIView::_counterView)
      .Optional("_craftPopup", &CraftUIView::_craftPopup)
      .Optional("_singleResultPopup", &CraftUIView::_singleResultPopup)
      .Optional("_multipleResultPopup", &CraftUIView::_multipleResultPopup)
      .Optional("_recipePopup", &CraftUIView::_recipePopup)
      .Optional("_loader", &CraftUIView::_loader)
      .Optional("_catalystLoader", &CraftUIView::_catalystLoader)
      .Optional("_boiler", &CraftUIView::_boiler)
      .Optional("cellSize", &CraftUIView::_cellSize)
      .Method("OnClose", &CraftUIView::OnClose)
      .Method("OnBack", &CraftUIView::OnBack)
      .Method("OnShowRecipes", &CraftUIView::OnShowRecipes)
      .Method("OnToggleAll", &CraftUIView::OnToggleAll)
      .Method("OnToggleLoot", &CraftUIView::OnToggleLoot)
      .Method("OnToggleShards", &CraftUIView::OnToggleShards);
}

}  // namespace orvik::features::craft
