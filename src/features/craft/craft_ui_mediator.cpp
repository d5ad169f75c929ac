/*
 * Drives the craft screen: it turns view, loot and currency events into changes of the pot, the
 * catalyst, the selected recipe and the view state, then redraws what the current state shows.
 * RefreshActiveView picks the redraw by _state, and _prevStates is the stack that the back step
 * pops. _recipeData caches recipe rows by id and must be rebuilt with UpdateRecipeData before a
 * redraw that should show new recipe states. Owned loot can change at any time, so the pot is
 * trimmed to it first and the catalyst checked against the rest. Callbacks of server requests hold
 * a generic::Ref to the mediator and test it before use.
 */
#include "features/craft/craft_ui_mediator.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "config/craft/craft_config.h"
#include "config/loot/loot_config.h"
#include "core/recipes/recipe_controller.h"
#include "engine/sound/sound_notifier.h"
#include "features/craft/craft_actions.h"
#include "generic/random/random.h"
#include "generic/routines/routine_executor.h"
#include "gui/widgets/display_formats.h"
#include "model/chat/chat_controller.h"
#include "model/events/currency_events.h"
#include "model/events/loot_events.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "platform/system/url_opener.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::craft {

using config::LootType;
using ui::popup_texts::Localized;

namespace {

std::int32_t ClampInt(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Written as !(d > 0) so that NaN also gives 0, along with negatives. The upper test comes before
// the cast because the int64 maximum is about 9.22e18 and converting a larger double is undefined.
std::int64_t Whole(const generic::Quad& value) {
  double d = static_cast<double>(value);
  if (!(d > 0)) return 0;
  if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(d);
}

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, and a plain char may be
  // negative, hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void CraftUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  View->Init();
  // Needs the view from InitializeView, since Please connects the view's events only when a view
  // exists.
  Please(true);
  View->ResetScroll();
  _selectedRecipe.reset();
  _chainRecipe.reset();
  _scrollToRecipeId = 0;
  _pot.Clear();
  _catalyst = {};
  _prevStates.clear();
  UpdateRecipeData();
  ShowCraftView();
  if (NeedUpdateTexts()) {
    if (auto* list = View->RecipeView()) list->ResetRecipeFilter();
    SetNeedUpdateTexts(false);
  }
}

void CraftUIMediator::Remove() {
  // Must come before RemoveView: Please reaches the view's events through View, and without a view
  // it returns before disconnecting them.
  Please(false);
  if (auto* view = View.Get()) view->ToggleBoiler(false);
  _recipeData.clear();
  RemoveView();
}

// Connects and disconnects through one list, so a new event added here is handled both ways. The
// loot and currency notifiers come before the view test, so they are released even when the view
// is gone.
void CraftUIMediator::Please(bool subscribe) {
  if (LootNotifier) {
    LootNotifier->Please<model::LootEvents::PendingLootChanged>(subscribe, this,
                                                                &CraftUIMediator::OnLootChanged);
    LootNotifier->Please<model::LootEvents::CertainLootChanged>(subscribe, this,
                                                                &CraftUIMediator::OnCertainLootChanged);
  }
  if (CurrencyNotifier)
    CurrencyNotifier->Please<model::CurrencyEvents::MagicBottlesChanged>(subscribe, this,
                                                                         &CraftUIMediator::OnBottlesChanged);
  CraftUIView* view = View.Get();
  if (!view) return;
  view->AddRecipeToFavourite.Please(subscribe, this, &CraftUIMediator::OnFavouriteRecipeBtnClicked);
  view->ShareRecipe.Please(subscribe, this, &CraftUIMediator::OnShareRecipe);
  view->CloseButtonClicked.Please(subscribe, this, &CraftUIMediator::OnCloseButtonClick);
  view->BackButtonClicked.Please(subscribe, this, &CraftUIMediator::OnBackButtonClick);
  view->CraftButtonClicked.Please(subscribe, this, &CraftUIMediator::OnStartCraftButtonClick);
  view->RandomButtonClicked.Please(subscribe, this, &CraftUIMediator::OnRandomButtonClick);
  view->ShowRecipesClick.Please(subscribe, this, &CraftUIMediator::ShowRecipesView);
  view->CatalystButtonClicked.Please(subscribe, this, &CraftUIMediator::ShowCatalystsView);
  view->CraftItemClicked.Please(subscribe, this, &CraftUIMediator::OnCraftItemClick);
  view->LootItemClicked.Please(subscribe, this, &CraftUIMediator::OnLootItemClick);
  view->FilterToggled.Please(subscribe, this, &CraftUIMediator::OnFilterToggle);
  view->SelectRecipe.Please(subscribe, this, &CraftUIMediator::OnSelectRecipe);
  view->RecipeIngredientClicked.Please(subscribe, this, &CraftUIMediator::OnRecipeIngredientClick);
  view->CatalystSelectClicked.Please(subscribe, this, &CraftUIMediator::OnCatalystSelectClick);
  view->CatalystFilterChanged.Please(subscribe, this, &CraftUIMediator::OnCatalystFilterChange);
  view->ViewLoot.Please(subscribe, this, &CraftUIMediator::OnRecipeIngredientClick);
  if (auto* list = view->RecipeView()) {
    list->FindRecipesClick.Please(subscribe, this, &CraftUIMediator::OnFindMoreRecipes);
    list->RecipeGroupChange.Please(subscribe, this, &CraftUIMediator::OnRecipeGroupChanged);
    list->IngredientClicked.Please(subscribe, this, &CraftUIMediator::OnRecipeIngredientClick);
    list->TypeFilterChanged.Please(subscribe, this, &CraftUIMediator::OnRecipeFilterChanged);
    list->NameFilterChanged.Please(subscribe, this, &CraftUIMediator::OnNameFilterChanged);
  }
}

std::int64_t CraftUIMediator::Owned(std::int32_t id) const {
  return Whole(model::loot_helper::Count(*LootHelper, id));
}

// Leaves out what is in the pot but still counts the chosen catalyst, because choosing a catalyst
// again replaces the old choice. May be negative while the pot holds more than is owned.
std::int64_t CraftUIMediator::AvailableCount(std::int32_t id) const { return Owned(id) - _pot.AmountOf(id); }

std::shared_ptr<RecipeUIItemData> CraftUIMediator::AddToRecipeData(const config::RecipeData& recipe) {
  auto record = CraftUIHelper->Convert(recipe, true);
  if (!record) return nullptr;
  // The state is asked for one craft, so CanCraft() on a cached row says whether a single craft is
  // possible, not how many.
  record->State = Recipes->GetCraftStateLinear(record->Id, 1);
  record->Favourite = recipe.Favorite;
  record->CountRestricted = recipe.Amount;
  record->CanShare = recipe.CanShare;
  _recipeData[recipe.Id] = record;
  return record;
}

void CraftUIMediator::UpdateRecipeData() {
  _recipeData.clear();
  for (const config::RecipeData& recipe : Recipes->GetRecipes()) AddToRecipeData(recipe);
  // The rebuild made new records, so the selection is moved to the one with the same id; keeping
  // the old pointer would show outdated states. A recipe that has disappeared ends the selection.
  if (_selectedRecipe) {
    auto it = _recipeData.find(_selectedRecipe->Id);
    _selectedRecipe = it == _recipeData.end() ? nullptr : it->second;
  }
  // The chain recipe keeps its record and gets a new state. The search is bounded by the count it
  // had, or 1 if that was lower, so a chain planned for 5 crafts may drop to 3 after loot is spent
  // but does not grow past 5.
  if (_chainRecipe) {
    std::int64_t bound = _chainRecipe->State ? _chainRecipe->State->NeededCount : 1;
    _chainRecipe->State =
        GetMaxPossibleRecipeChainCraftCount(_chainRecipe->Id, std::max<std::int64_t>(1, bound));
  }
}

std::vector<std::shared_ptr<const RecipeUIItemData>> CraftUIMediator::GetRecipeList(bool catalystsOnly) {
  std::vector<std::string> keys;
  if (auto* list = View ? View->RecipeView() : nullptr;
      !catalystsOnly && list && !list->NameFilter().empty()) {
    std::string filter = Lower(list->NameFilter());
    std::size_t start = 0;
    // Cuts the lower-cased filter at each blank: "Red Fox" gives the keys "red" and "fox".
    while (true) {
      std::size_t blank = filter.find(' ', start);
      keys.push_back(filter.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
      if (blank == std::string::npos) break;
      start = blank + 1;
    }
  }
  auto catalysts = CraftConfig->GetAllCatalystEntries();
  auto names = [](const std::string& key) { return Localized(key); };
  std::vector<std::shared_ptr<const RecipeUIItemData>> result;
  for (const config::RecipeData& recipe : Recipes->GetRecipes()) {
    if (catalystsOnly) {
      // Keeps recipes whose single result is a catalyst. A pack is turned away before its
      // Result.ID is compared with the catalyst ids.
      if (recipe.Result.IsPack || std::none_of(catalysts.begin(), catalysts.end(),
                                               [&](const auto& c) { return c && c->ID == recipe.Result.ID; }))
        continue;
    } else {
      if (_recipeGroup == RecipeGroup::Favourite && !recipe.Favorite) continue;
      if (!CraftConfig->Filter(recipe.Id, _recipeFilter, keys, names)) continue;
    }
    auto found = _recipeData.find(recipe.Id);
    std::shared_ptr<RecipeUIItemData> record =
        found != _recipeData.end() ? found->second : AddToRecipeData(recipe);
    if (!record) continue;
    // Has to wait for the record, since craftability is kept there, whereas the favourite mark was
    // read from the recipe itself above.
    if (!catalystsOnly && _recipeGroup == RecipeGroup::CanCraft && !record->CanCraft()) continue;
    // Written into the cached record on each listing, so the share button follows the player's
    // clan membership as it is now.
    record->ShareEnabled = UserProfile && model::HasClan(*UserProfile) && record->CanShare;
    result.push_back(record);
  }
  return result;
}

void CraftUIMediator::RefreshCraftViewData(bool forceItems) {
  CraftUIView* view = View.Get();
  if (!view) return;
  // The loot list is rebuilt in the Craft state or on demand; the popup's ordinary refreshes skip
  // this work.
  if (_state == ViewState::Craft || forceItems) {
    if (_filters.empty()) _filters = LootListUIFormer->DefaultCraftFilters();
    std::vector<std::shared_ptr<const model::LootUIItemData>> items;
    for (const auto& record : LootListUIFormer->GetLootUIData(_filters)) {
      if (!record) continue;
      generic::Quad count = record->Count;
      bool changed = false;
      // The list shows what is still free. With 10 owned, 4 in the pot and 3 as catalyst the row
      // shows 3; once nothing is left, the row is dropped.
      if (_pot.Contains(record->Id)) {
        count = count - generic::Quad(_pot.AmountOf(record->Id));
        changed = true;
      }
      if (_catalyst.Chosen() && _catalyst.Id == record->Id) {
        count = count - generic::Quad(_catalyst.Count);
        changed = true;
      }
      if (!(generic::Quad(0) < count)) continue;
      if (!changed) {
        items.push_back(record);
        continue;
      }
      // The record is shared with whoever else holds it, so the lowered count and its text go into
      // a clone.
      auto copy = record->Clone();
      copy->Count = count;
      copy->Text = gui::count_extensions::LootCountString(count, record->Type);
      items.push_back(copy);
    }
    view->SetLootItems(std::move(items));
  }
  // If the pot had to shrink, it no longer holds what the selection was filled for, so the
  // selection goes too.
  if (_pot.TrimToOwned([this](std::int32_t id) { return Owned(id); })) _selectedRecipe.reset();
  CraftWidgetData data;
  for (const auto& entry : _pot.Entries())
    if (auto record = LootDescriber->GetLootUIItemData(entry.ConfigId, entry.Count, true))
      data.Items.push_back(record);
  SetRecipeData(data);
  // Comes after the pot was trimmed, because the catalyst may use only what the pot leaves over.
  CheckCatalyst(_catalyst, _pot, [this](std::int32_t id) { return Owned(id); });
  if (_catalyst.Chosen()) {
    if (auto record = LootDescriber->GetLootUIItemData(_catalyst.Id, generic::Quad(_catalyst.Count), true))
      data.CatalystIcon = record->Icon;
    data.CatalystCount = generic::Quad(_catalyst.Count);
  }
  std::optional<std::pair<float, float>> chances;
  // BaseChance starts at -1 and SetRecipeData raises it when a recipe is found, so here it serves
  // as the mark of a match. Without one, ComputeChances gets no chances and returns -1 for base
  // and total.
  if (data.BaseChance >= 0 && data.CurrentRecipe) chances = CraftConfig->GetChances(data.CurrentRecipe->Id);
  PotChances shown = ComputeChances(chances, _catalyst);
  data.BaseChance = shown.Base;
  data.CatalystChance = shown.Catalyst;
  data.TotalChance = shown.Total;
  _lastData = data;
  if (_state == ViewState::CraftPopup)
    view->RefreshCraftPopupItems(data);
  else
    view->RefreshCraftItems(data);
}

void CraftUIMediator::SetRecipeData(CraftWidgetData& data) {
  std::optional<std::int32_t> recipeId;
  std::int32_t multiple = 0;
  // In the Craft state the player fills the pot freely, so the recipe is found by matching. In the
  // other states the pot was filled from the selected recipe, and that recipe is kept without
  // matching.
  if (_state == ViewState::Craft) {
    PotMatch match = MatchPot(_pot, Recipes->GetRecipes());
    if (!match.RecipeId) {
      _selectedRecipe.reset();
      data.SmthHappen = match.SomethingHappens;
      return;
    }
    recipeId = match.RecipeId;
    multiple = match.Multiple;
  } else {
    if (!_selectedRecipe || _selectedRecipe->Ingredients.empty() || !_selectedRecipe->Ingredients.front())
      return;
    const auto& first = *_selectedRecipe->Ingredients.front();
    if (!_pot.Contains(first.Id) || first.Count <= 0) return;
    recipeId = _selectedRecipe->Id;
    // One ingredient is enough here, because FillFor put in the same multiple of all of them: 12
    // in the pot at 4 per craft are 3 crafts.
    multiple = ClampInt(_pot.AmountOf(first.Id) / first.Count);
  }
  const config::RecipeData* recipe = Recipes->GetRecipe(*recipeId);
  auto record = recipe ? CraftUIHelper->Convert(*recipe, false) : nullptr;
  if (!record) return;
  // This record comes straight from Convert and has no State, so CanCraft() on the selection is
  // false until UpdateRecipeData points it back to the cached row.
  _selectedRecipe = record;
  _scrollToRecipeId = record->Id;
  data.RecipeIcon = record->Icon;
  data.CurrentRecipe = record;
  data.BaseChance = CraftConfig->GetChances(record->Id).first;
  data.RecipeCount = multiple;
}

void CraftUIMediator::OnLootItemClick(std::int32_t id, LootType) {
  std::int32_t limit = _pot.Room(id, Owned(id), _catalyst);
  if (limit == 1) {
    AddCraftItem(id, 1);
    return;
  }
  auto record = LootDescriber->GetLootUIItemData(id, generic::Quad(limit), true);
  if (!record || !View) return;
  View->ShowCounter(
      limit, 0, 0, [this, id](std::int64_t chosen) { AddCraftItem(id, chosen); }, record->Icon, record->Title,
      record->Rarity, ClampInt(_pot.AmountOf(id)));
}

void CraftUIMediator::AddCraftItem(std::int32_t id, std::int64_t count) {
  if (count < 1) return;
  if (!_pot.Add(id, count)) return;
  // A changed pot may fit another recipe or none. In the Craft state the refresh below finds the
  // match again.
  _selectedRecipe.reset();
  RefreshCraftViewData(false);
}

void CraftUIMediator::OnCraftItemClick(std::int32_t id) {
  _pot.Remove(id, _pot.AmountOf(id));
  _selectedRecipe.reset();
  RefreshCraftViewData(false);
}

// Adds up to `count` ids to _randomIds and returns false when there was nothing to draw from. The
// same candidate can be drawn twice and is stored once: draws of 7, 7 and 9 leave two ids, so the
// caller must also compare the size.
bool CraftUIMediator::FillRandomIds(std::int64_t lowerLimit, std::int64_t count) {
  if (count < 1) return true;
  std::vector<std::int32_t> candidates;
  for (const auto& entry : LootConfig->GetLootForRandomCraft()) {
    if (!entry || _randomIds.contains(entry->ID()) || _pot.Contains(entry->ID())) continue;
    std::int64_t owned = Owned(entry->ID());
    if (owned > 0 && owned >= lowerLimit) candidates.push_back(entry->ID());
  }
  for (std::int64_t i = 0; i < count; ++i) {
    if (candidates.empty()) return false;
    _randomIds.insert(candidates[static_cast<std::size_t>(
        generic::random_utils::Next(static_cast<std::int32_t>(candidates.size())))]);
  }
  return true;
}

void CraftUIMediator::OnRandomButtonClick() {
  // Takes out the kinds of the previous random press, so pressing again draws new ones while the
  // kinds the player chose stay. _randomIds must still hold the old ids at this point.
  _pot.RemoveIf([this](std::int32_t id) { return _randomIds.contains(id); });
  _randomIds.clear();
  auto free = static_cast<std::int64_t>(kPotSlots) - static_cast<std::int64_t>(_pot.Entries().size());
  if (free < 1) return;
  std::int64_t minimum = 5;
  // The first draw wants kinds of which at least 5 are owned. If that does not fill the free slots
  // with distinct ids, all picks are dropped and drawn anew from anything owned, and that second
  // result is used even when it is smaller.
  if (!FillRandomIds(5, free) || static_cast<std::int64_t>(_randomIds.size()) < free) {
    _randomIds.clear();
    FillRandomIds(1, free);
    minimum = 1;
  }
  for (std::int32_t id : _randomIds) {
    // About one pick in five may go up to 30 pieces, the others up to 15; the owned amount lowers
    // either cap.
    std::int32_t cap = generic::random_utils::Next() % 5 == 0 ? 30 : 15;
    std::int64_t top = std::min<std::int64_t>(Owned(id), cap);
    if (top < minimum) continue;
    _pot.Add(id, generic::random_utils::Range(static_cast<std::int32_t>(minimum),
                                              static_cast<std::int32_t>(top) + 1));
  }
  _selectedRecipe.reset();
  RefreshCraftViewData(false);
}

// The caller must set _selectedRecipe first, as without it the pot is just emptied. From the
// recipe or catalyst lists the filled pot opens in the main craft view; from elsewhere, such as a
// recipe chain, it opens in the popup, which keeps the chain to return to.
void CraftUIMediator::FillPotFor(std::int64_t crafts) {
  _pot.Clear();
  if (!_selectedRecipe) return;
  if (const config::RecipeData* recipe = Recipes->GetRecipe(_selectedRecipe->Id))
    _pot.FillFor(*recipe, crafts);
  if (_state == ViewState::Recipes || _state == ViewState::Catalysts)
    ShowCraftView();
  else
    ShowCraftPopupView();
}

void CraftUIMediator::OnSelectRecipe(std::int32_t id, std::int32_t neededCount) {
  auto found = _recipeData.find(id);
  if (found == _recipeData.end()) return;
  // Done before the counter's limit is worked out, so TryShowRecipeCounterView can treat all owned
  // loot except the catalyst as available.
  _pot.Clear();
  // Pressing the selected recipe again deselects it. In a chain this does not apply, since the
  // same step may have to be crafted repeatedly.
  if (_state != ViewState::ChainRecipes && _selectedRecipe && _selectedRecipe->Id == id) {
    _selectedRecipe.reset();
    _scrollToRecipeId = 0;
    RefreshActiveView(false);
    return;
  }
  if (found->second->CanCraft()) {
    TryShowRecipeCounterView(found->second, neededCount);
  } else if (found->second->CanCraftAfterPrepare()) {
    _chainRecipe = found->second;
    TryShowChainRecipeCounterView();
  }
}

void CraftUIMediator::TryShowRecipeCounterView(std::shared_ptr<RecipeUIItemData> record,
                                               std::int32_t neededCount) {
  const config::RecipeData* recipe = Recipes->GetRecipe(record->Id);
  if (!recipe) return;
  std::int64_t limit = kCraftLimit;
  for (const auto& ingredient : recipe->Ingredients) {
    if (!ingredient) continue;
    std::int64_t need = Whole(ingredient->Count);
    if (need <= 0) continue;
    std::int64_t available = Owned(ingredient->ConfigId);
    if (_catalyst.Chosen() && _catalyst.Id == ingredient->ConfigId) available -= _catalyst.Count;
    // The scarcest ingredient decides: 50 owned at 8 per craft allow 6, and 9 owned at 3 allow 3,
    // so the limit is 3. It starts at kCraftLimit and never exceeds it.
    limit = std::max<std::int64_t>(0, std::min(limit, available / need));
  }
  // Holds the record by value, so it stays alive while the counter is open even if _recipeData is
  // rebuilt meanwhile.
  auto select = [this, record](std::int64_t crafts) {
    _selectedRecipe = record;
    _scrollToRecipeId = record->Id;
    FillPotFor(crafts);
  };
  // With no real choice the counter is skipped and the pot filled for one craft; the refresh that
  // follows trims it to what is owned.
  if (limit <= 1) {
    select(1);
    return;
  }
  std::shared_ptr<const model::LootRarityEntry> rarity;
  if (!recipe->Result.IsPack)
    if (auto result = LootDescriber->GetLootUIItemData(recipe->Result.ID, generic::Quad(0), true))
      rarity = result->Rarity;
  View->ShowCounter(
      ClampInt(limit), record->Min, record->Max,
      [select](std::int64_t n) {
        if (n > 0) select(n);
      },
      record->Icon, record->Name, rarity, std::min(neededCount, kCraftLimit));
}

// Binary search for the largest count up to topBorder that can be crafted, directly or after
// preparing. It relies on every smaller count being possible when a larger one is. With a border
// of 10 it tries 6, then 8; if 8 fails and 7 works, 7 is returned. When nothing qualifies, the
// state for one craft comes back, so callers must still check it.
std::shared_ptr<core::RecipeState> CraftUIMediator::GetMaxPossibleRecipeChainCraftCount(
    std::int32_t recipeId, std::int64_t topBorder) const {
  auto qualifies = [](const std::shared_ptr<core::RecipeState>& s) {
    return s && (s->CanCraft() || s->CanCraftAfterPrepare());
  };
  std::int64_t low = 1, high = topBorder + 1;
  std::shared_ptr<core::RecipeState> best = Recipes->GetCraftStateLinear(recipeId, 1);
  while (true) {
    std::int64_t mid = (low + high) / 2;
    auto state = Recipes->GetCraftStateLinear(recipeId, mid);
    if (qualifies(state)) {
      if (mid + 1 >= high) return state;
      low = mid;
      best = state;
    } else {
      if (low >= mid - 1) return best;
      high = mid;
    }
  }
}

void CraftUIMediator::TryShowChainRecipeCounterView() {
  if (!View || !_chainRecipe) return;
  auto plan = GetMaxPossibleRecipeChainCraftCount(_chainRecipe->Id, 300);
  std::int64_t limit = plan ? plan->NeededCount : 0;
  if (limit < 2) {
    ShowChainRecipesView();
    return;
  }
  // The search goes up to 300, but the counter offers at most kCraftLimit: a plan for 240 is shown
  // as 100.
  std::int32_t shown = ClampInt(std::min<std::int64_t>(limit, kCraftLimit));
  View->ShowCounter(
      shown, _chainRecipe->Min, _chainRecipe->Max,
      [this](std::int64_t n) {
        // Tested again because returning to the Craft or Recipes state clears _chainRecipe, which
        // can happen before the counter answers.
        if (n == 0 || !_chainRecipe) return;
        if (!_chainRecipe->State || _chainRecipe->State->NeededCount != n)
          _chainRecipe->State = Recipes->GetCraftStateLinear(_chainRecipe->Id, n);
        ShowChainRecipesView();
      },
      _chainRecipe->Icon, _chainRecipe->Name, _chainRecipe->Rarity, shown);
}

std::map<std::int32_t, std::int64_t> CraftUIMediator::ReloadChainRecipes() {
  std::map<std::int32_t, std::int64_t> totals;
  std::vector<std::int32_t> order;
  if (!_chainRecipe || !_chainRecipe->State || !View) return totals;
  // Depth first, children in order; a node counts once all of its children have.
  auto walk = [&](auto&& self, const core::RecipeState& node) -> void {
    if (node.ChildRecipes)
      for (const auto& child : *node.ChildRecipes)
        if (child) self(self, *child);
    // Must precede the addition, because operator[] creates the entry and the id would then never
    // reach the order list.
    if (!totals.contains(node.RecipeId)) order.push_back(node.RecipeId);
    totals[node.RecipeId] += node.NeededCount;
  };
  walk(walk, *_chainRecipe->State);
  std::vector<std::shared_ptr<const RecipeUIItemData>> rows;
  for (std::int32_t id : order)
    if (auto it = _recipeData.find(id); it != _recipeData.end()) rows.push_back(it->second);
  // A final recipe wanted once carries no count. Its row is already in the list and stays there.
  if (auto own = totals.find(_chainRecipe->Id); own != totals.end() && own->second == 1) totals.erase(own);
  bool reachable = _chainRecipe->CanCraft() || _chainRecipe->CanCraftAfterPrepare();
  View->ReloadChainRecipes(std::move(rows), totals, true, !reachable);
  return totals;
}

void CraftUIMediator::RefreshCatalysts() {
  CraftUIView* view = View.Get();
  if (!view) return;
  // In this mode the screen lists recipes that produce catalysts instead of the catalysts owned.
  if (_catalystFilterCreate) {
    if (auto* catalysts = view->CatalistView())
      catalysts->ReloadRecipeItems(GetRecipeList(true), _selectedRecipe ? _selectedRecipe->Id : 0);
    return;
  }
  std::vector<CatalystUIItemData> rows;
  for (const auto& entry : CraftConfig->GetAllCatalystEntries()) {
    if (!entry) continue;
    std::int64_t available = AvailableCount(entry->ID);
    if (available <= 0) continue;
    auto record = LootDescriber->GetLootUIItemData(entry->ID, generic::Quad(available), true);
    if (!record) continue;
    rows.push_back({entry->ID, record->Title, record->Icon, generic::Quad(available), entry->BonusValue});
  }
  // The most a catalyst can add: a recipe with base 0.3 and maximum 0.8 leaves 0.5. Without a
  // selected recipe the limit is 1.
  float chanceLimit = 1;
  if (_selectedRecipe) {
    auto [base, max] = CraftConfig->GetChances(_selectedRecipe->Id);
    chanceLimit = max - base;
  }
  view->RefreshCatalysts(std::move(rows), _catalyst.Chosen() ? _catalyst.Id : 0,
                         generic::Quad(_catalyst.Count), chanceLimit);
}

void CraftUIMediator::OnCatalystSelectClick(std::int32_t id, bool remove) {
  if (remove) {
    _catalyst = {};
    OnBackButtonClickImpl(0);
    return;
  }
  std::int32_t limit = ClampInt(std::min<std::int64_t>(AvailableCount(id), kCraftLimit));
  auto record = LootDescriber->GetLootUIItemData(id, generic::Quad(limit), true);
  if (!record || !View) return;
  View->ShowCounter(
      limit, 0, 0,
      [this, id](std::int64_t n) {
        if (n < 1) return;
        auto entry = CraftConfig->GetCatalystEntry(id);
        // The bonus is copied into the choice, so later chance calculations need no config lookup;
        // a missing entry counts as no bonus.
        _catalyst = {id, ClampInt(n), entry ? entry->BonusValue : 0};
        OnBackButtonClickImpl(0);
        // Follows the back step, because the redraw target depends on the state returned to. The
        // forced item list matters in the popup state, where the back step's own refresh leaves
        // the loot list alone.
        RefreshCraftViewData(true);
      },
      record->Icon, record->Title, record->Rarity, _catalyst.Count >= 2 ? _catalyst.Count : 1);
}

void CraftUIMediator::OnCatalystFilterChange(bool create) {
  _catalystFilterCreate = create;
  RefreshCatalysts();
  if (create && !Recipes->RecipesReceivedOnce) StartRecipesRequest(false);
}

void CraftUIMediator::StartRecipesRequest(bool inRecipes) {
  if (!View) return;
  generic::Ref<CraftUIMediator> self(this);
  Actions->LoadRecipes(
      [self, inRecipes](bool shown) {
        CraftUIMediator* mediator = self.Get();
        CraftUIView* view = mediator ? mediator->View.Get() : nullptr;
        if (!view) return;
        if (inRecipes)
          view->SwitchRecipesLoader(shown);
        else
          view->SwitchCatalystLoader(shown);
      },
      [self] {
        CraftUIMediator* mediator = self.Get();
        CraftUIView* view = mediator ? mediator->View.Get() : nullptr;
        if (!view) return;
        // Both loaders are stopped, whichever list asked, since the player may have switched lists
        // while waiting. The cache is rebuilt before the redraw, which reads its rows from it.
        view->SwitchRecipesLoader(false);
        view->SwitchCatalystLoader(false);
        mediator->UpdateRecipeData();
        mediator->RefreshActiveView(true);
      });
}

void CraftUIMediator::OnStartCraftButtonClick() {
  // A pending craft blocks the press, so one pot is not sent twice.
  if (!View || _pot.Empty() || Actions->CraftPending()) return;
  engine::PlaySoundArgs sound;
  sound.GroupKey = "clicker_craft_pot";
  sound.Rule = engine::SoundPlayRule::Unconditional;
  sound.Setting = engine::SoundSetting::Clicker;
  sound.SType = engine::SoundType::Ambient;
  engine::SoundNotifier::Play(std::move(sound), false);
  View->ToggleBoiler(true);
  // The answer may come after the screen's mediator has gone with its game context.
  generic::Ref<CraftUIMediator> self(this);
  bool sent = Actions->Craft(_pot, _catalyst, [self](std::optional<CraftOutcome> outcome) {
    CraftUIMediator* mediator = self.Get();
    if (!mediator) return;
    if (auto* view = mediator->View.Get()) view->ToggleBoiler(false);
    // The result is shown before AfterCraft, which may drop the selection that ShowCraftResult
    // still tests. An empty outcome shows no result, yet the pot and states are brought up to date
    // all the same.
    if (outcome) mediator->ShowCraftResult(*outcome);
    mediator->AfterCraft();
  });
  if (!sent) View->ToggleBoiler(false);
}

void CraftUIMediator::ShowCraftResult(const CraftOutcome& outcome) {
  std::vector<std::shared_ptr<const model::LootUIItemData>> loot;
  if (outcome.Issued)
    for (auto& record : LootDescriber->GetLootUIItemData(&*outcome.Issued)) loot.push_back(std::move(record));
  else if (!_selectedRecipe)
    _catalyst = {};
  std::vector<std::shared_ptr<const RecipeUIItemData>> recipes;
  for (const config::RecipeData& recipe : outcome.Recipes)
    if (auto record = CraftUIHelper->Convert(recipe, false)) recipes.push_back(record);
  CraftUIView* view = View.Get();
  if (!view) return;
  // Several attempts or several kinds of loot need the list popup: one success that yields two
  // items goes there, while one plain failure uses the single popup.
  if (outcome.Successes + outcome.Fails > 1 || loot.size() > 1) {
    view->ShowMultiplePopup(loot, recipes, outcome.Successes, outcome.Fails);
    return;
  }
  bool success = outcome.Successes > 0;
  view->ShowSingleResultPopup(
      loot, recipes, Localized(success ? SuccessKey : FailedKey),
      Localized(success ? SuccesTextKey : FailedTextKey),
      [this] {
        if (auto* v = View.Get()) v->HideSingleResultPopup();
      },
      [this](std::int32_t id) { OnRecipeIngredientClick(id); });
}

void CraftUIMediator::AfterCraft() {
  if (!View) return;
  if (_pot.TrimToOwned([this](std::int32_t id) { return Owned(id); })) _selectedRecipe.reset();
  CheckCatalyst(_catalyst, _pot, [this](std::int32_t id) { return Owned(id); });
  UpdateRecipeData();
  if (_chainRecipe) {
    // The last craft was the chain's final recipe, so the chain is done: one extra step skips the
    // chain list as well as the popup.
    if (_scrollToRecipeId == _chainRecipe->Id) {
      _selectedRecipe.reset();
      OnBackButtonClickImpl(1);
      return;
    }
    auto totals = ReloadChainRecipes();
    auto crafted = totals.find(_scrollToRecipeId);
    // The crafted step is missing from the new totals, so enough of it has been made, or the
    // selection was lost; either way the player returns to the previous view.
    if (crafted == totals.end() || !_selectedRecipe) {
      OnBackButtonClickImpl(0);
      return;
    }
    // More of this step is needed, so the pot is refilled for the rest: with 3 still wanted it
    // receives ingredients for 3 crafts.
    if (crafted->second < kCraftLimit) {
      if (const config::RecipeData* recipe = Recipes->GetRecipe(_selectedRecipe->Id)) {
        _pot.Clear();
        _pot.FillFor(*recipe, crafted->second);
      }
    }
  }
  // In the Craft state the history is empty and the back step returns at once, so a free craft
  // stays where it is.
  if (!_selectedRecipe) OnBackButtonClickImpl(0);
  RefreshActiveView(true);
}

void CraftUIMediator::OnFavouriteRecipeBtnClicked(std::int32_t recipeId) {
  generic::Ref<CraftUIMediator> self(this);
  auto mark = Actions->ToggleFavourite(recipeId, [self, recipeId] {
    CraftUIMediator* mediator = self.Get();
    if (!mediator) return;
    // The server refused: the screen shows the mark it put back.
    if (auto it = mediator->_recipeData.find(recipeId); it != mediator->_recipeData.end())
      if (const config::RecipeData* recipe = mediator->Recipes->GetRecipe(recipeId))
        it->second->Favourite = recipe->Favorite;
    // A full reload is needed when the favourites are listed, as a changed mark adds or removes a
    // row there; elsewhere the rows are refreshed in place.
    mediator->RefreshActiveView(mediator->_state == ViewState::Recipes &&
                                mediator->_recipeGroup == RecipeGroup::Favourite);
  });
  if (!mark) return;
  // The new mark is shown at once, before the server's answer; the callback above puts the
  // recipe's own mark back if it was refused.
  if (auto it = _recipeData.find(recipeId); it != _recipeData.end()) it->second->Favourite = *mark;
  RefreshActiveView(_state == ViewState::Recipes && _recipeGroup == RecipeGroup::Favourite);
}

void CraftUIMediator::OnShareRecipe(std::int32_t recipeId) {
  if (ChatController && UserProfile && model::HasClan(*UserProfile)) ChatController->SendRecipe(recipeId);
}

void CraftUIMediator::OnRecipeIngredientClick(std::int32_t id) {
  LootDescriber->ShowLootHintPopup(id, true, false);
}

void CraftUIMediator::OnRecipeGroupChanged(RecipeGroup group) {
  if (_state != ViewState::Recipes) return;
  _recipeGroup = group;
  RefreshActiveView(true);
}

void CraftUIMediator::OnRecipeFilterChanged(config::RecipeFilter filter) {
  if (_state != ViewState::Recipes) return;
  _recipeFilter = filter;
  RefreshActiveView(true);
}

// The text passed in is unused because GetRecipeList reads the filter from the view itself.
void CraftUIMediator::OnNameFilterChanged(std::string) {
  if (_state == ViewState::Recipes) RefreshActiveView(true);
}

void CraftUIMediator::OnFilterToggle(std::vector<LootType> types) {
  _filters = types.empty() ? LootListUIFormer->DefaultCraftFilters() : std::move(types);
  RefreshCraftViewData(false);
}

void CraftUIMediator::OnLootChanged() {
  _refresh.Request(*RoutineExecutor, *this, [this] { RefreshChanged(); });
}

void CraftUIMediator::RefreshChanged() {
  if (!View) return;
  if (_state == ViewState::Recipes || _state == ViewState::Catalysts) UpdateRecipeData();
  RefreshActiveView(true);
}

void CraftUIMediator::OnFindMoreRecipes() {
  std::string url = Localized(WikiPageKey);
  // Only a web address is opened, whatever the texts hold.
  if (platform::IsOpenableUrl(url)) (void)platform::OpenUrl(url);
}

void CraftUIMediator::OnCloseButtonClick() {
  if (ScreenManager) ScreenManager->OpenPanelByView(model::ViewType::HeroesView, "", true, true);
}

void CraftUIMediator::SetState(ViewState state) {
  // Staying in the same state must not push it, or the back step would lead to the view already
  // open.
  if (state == _state) return;
  _prevStates.push_back(_state);
  _state = state;
}

void CraftUIMediator::ShowCraftView() {
  // The craft view is the root of the screen. The state is assigned directly, since SetState would
  // push the old one onto the emptied history.
  _prevStates.clear();
  _state = ViewState::Craft;
  if (View) View->ToCraftView();
  RefreshActiveView(true);
}

void CraftUIMediator::ShowCraftPopupView() {
  SetState(ViewState::CraftPopup);
  if (View) View->ToCraftPopupView();
  RefreshActiveView(true);
}

void CraftUIMediator::ShowRecipesView() {
  SetState(ViewState::Recipes);
  if (View) View->ToRecipeView();
  // GetRecipeList reads rows from the cache, so the cache is rebuilt first. On a first visit the
  // rows at hand are shown while the request runs.
  UpdateRecipeData();
  RefreshActiveView(true);
  if (Recipes->RecipesReceivedOnce) {
    if (View) View->SwitchRecipesLoader(false);
  } else {
    StartRecipesRequest(true);
  }
}

void CraftUIMediator::ShowCatalystsView(bool showRecipes) {
  SetState(ViewState::Catalysts);
  if (View) View->ToCatalystView(showRecipes, _catalystFilterCreate);
  if (!showRecipes) _catalystFilterCreate = false;
  RefreshActiveView(true);
  UpdateRecipeData();
  if (_catalystFilterCreate && !Recipes->RecipesReceivedOnce)
    StartRecipesRequest(false);
  else if (View)
    View->SwitchCatalystLoader(false);
}

void CraftUIMediator::ShowChainRecipesView() {
  SetState(ViewState::ChainRecipes);
  if (View) View->ToChainRecipeView();
  RefreshActiveView(true);
}

void CraftUIMediator::RefreshActiveView(bool reload) {
  CraftUIView* view = View.Get();
  if (!view) return;
  switch (_state) {
    case ViewState::Craft:
      // Reaching the Craft or Recipes state ends a chain. The popup and the catalyst list keep it,
      // because both can be opened in the middle of one.
      _chainRecipe.reset();
      RefreshCraftViewData(false);
      break;
    case ViewState::CraftPopup:
      RefreshCraftViewData(false);
      break;
    case ViewState::Recipes: {
      _chainRecipe.reset();
      auto list = GetRecipeList(false);
      std::int32_t selected = _selectedRecipe ? _selectedRecipe->Id : 0;
      if (reload)
        view->ReloadRecipes(std::move(list), selected, true);
      else
        view->RefreshRecipes(list, false, selected);
      break;
    }
    case ViewState::Catalysts:
      RefreshCatalysts();
      break;
    case ViewState::ChainRecipes:
      ReloadChainRecipes();
      break;
    default:
      break;
  }
}

// Goes back one view and then `steps` more, stopping at the oldest. From a popup with Craft,
// Recipes and ChainRecipes in the history, 0 leads to ChainRecipes and 1 to Recipes.
void CraftUIMediator::OnBackButtonClickImpl(int steps) {
  if (_prevStates.empty()) return;
  ViewState target = _prevStates.back();
  _prevStates.pop_back();
  for (int i = 0; i < steps && !_prevStates.empty(); ++i) {
    target = _prevStates.back();
    _prevStates.pop_back();
  }
  // Leaving the popup discards its pot and catalyst. The test looks at the state being left, so
  // returning from the catalyst list to the popup keeps both.
  if (_state == ViewState::CraftPopup) {
    _selectedRecipe.reset();
    _pot.Clear();
    _catalyst = {};
  }
  CraftUIView* view = View.Get();
  switch (target) {
    case ViewState::Craft:
      _prevStates.clear();
      if (view) view->ToCraftView();
      break;
    case ViewState::CraftPopup:
      if (view) view->ToCraftPopupView();
      break;
    case ViewState::Recipes:
      if (view) view->ToRecipeView();
      break;
    case ViewState::Catalysts:
      if (view) view->ToCatalystView(true, _catalystFilterCreate);
      break;
    case ViewState::ChainRecipes:
      if (view) view->ToChainRecipeView();
      break;
    default:
      return;
  }
  // Assigned directly, as SetState would push the view just left. It must precede the refresh,
  // which chooses what to draw by _state.
  _state = target;
  RefreshActiveView(true);
}

}  // namespace orvik::features::craft
