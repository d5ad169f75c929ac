// Drives the craft screen: the pot and its match among the known recipes, the chances with a
// catalyst, the recipe, chain and catalyst lists with their back history, and the crafts the game
// server decides, whose results it shows.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "features/craft/craft_pot.h"
#include "features/craft/craft_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/routines/next_frame_refresh.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class ICraftConfig;
class ILootConfig;
}  // namespace orvik::config

namespace orvik::core {
class RecipeController;
}

namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IChatController;
class ILootDescriber;
class ILootHelper;
class ILootListUIFormer;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::craft {

class CraftActions;
// An incomplete type is enough here because the header uses it just as a reference parameter of
// ShowCraftResult. Code that reads its fields needs the full definition.
struct CraftOutcome;

// Has no operations of its own, so a holder of this interface can keep or destroy the mediator but
// must know the concrete class to drive it.
class ICraftUIMediator {
 public:
  // Virtual so that deleting a CraftUIMediator through this interface runs the full destructor and
  // releases its members.
  virtual ~ICraftUIMediator() = default;
};

class CraftUIMediator final : public ui::BaseMediator<CraftUIView>, public ICraftUIMediator {
 public:
  // None is the value _state starts with, so it also stands for a mediator that has shown no view
  // yet.
  ORVIK_MEMBER_ENUM(ViewState, std::int32_t, None = 0, Craft = 1, CraftPopup = 2, Recipes = 3, Catalysts = 4,
                    ChainRecipes = 5)

  static constexpr const char* FailedKey = "CRAFT_POPUP_TITLE_FAILED";
  static constexpr const char* FailedTextKey = "CRAFT_POPUP_TEXT_FAILED";
  static constexpr const char* SuccessKey = "CRAFT_POPUP_TITLE_SUCCESS";
  static constexpr const char* SuccesTextKey = "CRAFT_POPUP_TEXT_SUCCESS";
  static constexpr const char* WikiPageKey = "CRAFT_WIKIA_URL";

  DEPENDENCY(framework::INotifier<model::ILootEvent>, LootNotifier);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(config::ICraftConfig, CraftConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(core::RecipeController, Recipes);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootListUIFormer, LootListUIFormer);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(ICraftUIHelper, CraftUIHelper);
  DEPENDENCY(CraftActions, Actions);
  DEPENDENCY(model::IChatController, ChatController);

  // Each value must be read with the exact type it was stored as: a std::int32_t put into std::any
  // can't be cast out as std::int64_t, and a cast by value then throws std::bad_any_cast.
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  ViewState State() const { return _state; }
  // Returns a reference to the live member, so a caller sees later changes to the pot and must not
  // keep the reference longer than the mediator lives. Catalyst and LastWidgetData work the same
  // way.
  const CraftPot& Pot() const { return _pot; }
  const CatalystChoice& Catalyst() const { return _catalyst; }
  // Returns a shared pointer by value, so the item outlives a later change of selection. It is
  // null until a recipe has been selected.
  std::shared_ptr<const RecipeUIItemData> SelectedRecipe() const { return _selectedRecipe; }
  const CraftWidgetData& LastWidgetData() const { return _lastData; }

  // The view's handlers, callable by tests as the view would call them.
  void OnLootItemClick(std::int32_t id, config::LootType type);
  void OnCraftItemClick(std::int32_t id);
  void OnStartCraftButtonClick();
  void OnRandomButtonClick();
  void OnSelectRecipe(std::int32_t id, std::int32_t neededCount);
  void OnCatalystSelectClick(std::int32_t id, bool remove);
  // Passes zero steps; other callers inside the class can give a different number.
  void OnBackButtonClick() { OnBackButtonClickImpl(0); }
  void ShowRecipesView();
  void ShowCatalystsView(bool showRecipes);

  // The largest count up to `topBorder` that the plan can craft, at once or after preparing; the plan
  // for one when none can.
  std::shared_ptr<core::RecipeState> GetMaxPossibleRecipeChainCraftCount(std::int32_t recipeId,
                                                                         std::int64_t topBorder) const;

 private:
  void Please(bool subscribe);
  void UpdateRecipeData();
  std::shared_ptr<RecipeUIItemData> AddToRecipeData(const config::RecipeData& recipe);
  // A vector of pointers to mutable items doesn't convert to a vector of pointers to const ones,
  // so the result has to be built item by item.
  std::vector<std::shared_ptr<const RecipeUIItemData>> GetRecipeList(bool catalystsOnly);
  void RefreshCraftViewData(bool forceItems);
  void SetRecipeData(CraftWidgetData& data);
  void RefreshActiveView(bool reload);
  void RefreshCatalysts();
  void SetState(ViewState state);
  void ShowCraftView();
  void ShowCraftPopupView();
  void ShowChainRecipesView();
  void OnBackButtonClickImpl(int steps);
  void AddCraftItem(std::int32_t id, std::int64_t count);
  // Taking the pointer by value keeps the record alive for the whole call, even if its entry in
  // _recipeData is replaced meanwhile.
  void TryShowRecipeCounterView(std::shared_ptr<RecipeUIItemData> record, std::int32_t neededCount);
  void TryShowChainRecipeCounterView();
  // Counts are 64-bit here but neededCount is 32-bit, so a value such as 3,000,000,000 fits this
  // parameter and not that one. Check the range before narrowing.
  void FillPotFor(std::int64_t crafts);
  std::map<std::int32_t, std::int64_t> ReloadChainRecipes();
  bool FillRandomIds(std::int64_t lowerLimit, std::int64_t count);
  // Const, like AvailableCount, so that the const query GetMaxPossibleRecipeChainCraftCount is
  // able to call it.
  std::int64_t Owned(std::int32_t id) const;
  std::int64_t AvailableCount(std::int32_t id) const;
  void ShowCraftResult(const CraftOutcome& outcome);
  void AfterCraft();
  void StartRecipesRequest(bool inRecipes);

  void OnLootChanged();
  // Drops the change data, so a change to particular loot gets the same handling as a general one.
  void OnCertainLootChanged(model::LootChangeData) { OnLootChanged(); }
  // Passes false for forceItems, unlike a refresh that must force the items.
  void OnBottlesChanged() { RefreshCraftViewData(false); }
  void OnFavouriteRecipeBtnClicked(std::int32_t recipeId);
  void OnShareRecipe(std::int32_t recipeId);
  void OnRecipeIngredientClick(std::int32_t id);
  void OnRecipeGroupChanged(RecipeGroup group);
  void OnRecipeFilterChanged(config::RecipeFilter filter);
  void OnNameFilterChanged(std::string text);
  void OnFilterToggle(std::vector<config::LootType> types);
  void OnCatalystFilterChange(bool create);
  void OnFindMoreRecipes();
  void OnCloseButtonClick();
  void RefreshChanged();

  CraftPot _pot;
  CatalystChoice _catalyst;
  // A set holds each id once, so its size counts distinct ids, not units of loot.
  std::set<std::int32_t> _randomIds;
  std::vector<config::LootType> _filters;
  std::shared_ptr<RecipeUIItemData> _chainRecipe;
  // Points to const data, unlike _chainRecipe, so the selected item can't be edited through this
  // pointer.
  std::shared_ptr<const RecipeUIItemData> _selectedRecipe;
  std::int32_t _scrollToRecipeId = 0;
  RecipeGroup _recipeGroup = RecipeGroup::None;
  config::RecipeFilter _recipeFilter = config::RecipeFilter::None;
  bool _catalystFilterCreate = false;
  // Keyed by 32-bit id. The items are shared, so an edit made through one pointer shows up for
  // every holder. Look up with find, since operator[] would insert a null entry for an unknown id.
  std::map<std::int32_t, std::shared_ptr<RecipeUIItemData>> _recipeData;
  std::vector<ViewState> _prevStates;
  ViewState _state = ViewState::None;
  // Members are destroyed in reverse order, so this goes before the pot, the recipe data and the
  // states declared above it, but after _lastData.
  generic::NextFrameRefresh _refresh;
  CraftWidgetData _lastData;
};

}  // namespace orvik::features::craft
