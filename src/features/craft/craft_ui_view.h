// The craft screen: the craft page with its pot and the inventory grid, the recipe, chain and catalyst
// lists, the amount picker, the pot shown as a popup, and the result popups.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/craft/craft_views.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
// Declared without their headers because this class holds them only through references; the source
// file includes the full types.
class Label;
class Node;
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::ui {
class BoilerSpinner;
}

namespace orvik::features::loot {
class CraftLootUIItem;
}

namespace orvik::ui {
class PictureUnderList;
}  // namespace orvik::ui

namespace orvik::features::craft {

// Popup for the outcome of one craft: either the item made or a failure, with a recipe beside it
// when one came along. It holds no records, only the button's handler, so each showing has to
// supply everything.
class CraftSingleResultPopupView final : public platform::Component {
 public:
  // The handlers are taken by value and moved in. ingredientClicked is handed to the recipe
  // widget, and only when there is a recipe to show.
  void Show(const std::vector<std::shared_ptr<const model::LootUIItemData>>& loot,
            const std::vector<std::shared_ptr<const RecipeUIItemData>>& recipes,
            const std::string& popupTitle, const std::string& popupText, std::function<void()> buttonClicked,
            LootIdHandler ingredientClicked);
  void Hide();
  // Tells a success from a failure in the last result shown, and stays as it was after Hide.
  bool CraftedShown() const;
  void OnOkClick();
  static void Describe(platform::Fields<CraftSingleResultPopupView>& f);

 private:
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _text;
  generic::Ref<gui::ImageBind> _lootIcon;
  generic::Ref<platform::CanvasImage> _lootFrame;
  generic::Ref<platform::Label> _lootTitle;
  generic::Ref<platform::Label> _lootCount;
  generic::Ref<platform::Node> _failedRoot;
  generic::Ref<platform::Node> _craftedRoot;
  generic::Ref<platform::Node> _recipeRoot;
  generic::Ref<RecipeInfoWidget> _recipeWidget;
  // May be empty; set anew by each Show and kept after Hide.
  std::function<void()> _buttonClicked;
};

// Popup for a batch of crafts: the items made, the number of successes and failures, and the
// recipes learnt. SetData fills it and SetActive shows it; these are separate steps, so that the
// content can be ready first.
class CraftMultipleResultPopup final : public platform::Component {
 public:
  // Carries the id of a loot cell that was clicked; the screen passes it on through its own event
  // of the same name.
  generic::Enevt<std::int32_t> ViewLoot;
  // Carries the whole record rather than an id, so the receiver can open the recipe without a
  // search.
  generic::Enevt<std::shared_ptr<const RecipeUIItemData>> ViewRecipe;

  // Safe to repeat, as only the first call acts.
  void Init();
  // successes and fails are shown as given and not checked against the lists, so the caller keeps
  // them in agreement.
  void SetData(const std::vector<std::shared_ptr<const model::LootUIItemData>>& lootItems,
               const std::vector<std::shared_ptr<const RecipeUIItemData>>& recipeItems,
               std::int32_t successes, std::int32_t fails);
  void SetActive(bool active);
  void Hide() { SetActive(false); }
  // Closes the popup directly, unlike the single result popup, which leaves that to its handler.
  void OnOkClick() { Hide(); }
  static void Describe(platform::Fields<CraftMultipleResultPopup>& f);

 private:
  // Used for the loot cells and the recipe cells alike.
  platform::TemplateRef _lootPrefab;
  platform::TemplateRef _failPrefab;
  generic::Ref<platform::Node> _lootRoot;
  // The names of what came out, beside their cells.
  generic::Ref<platform::Label> _lootNames;
  generic::Ref<platform::Label> _successCount;
  generic::Ref<platform::Label> _failCount;
  generic::Ref<platform::Label> _newCount;
  // The names of the recipes learnt, beside their cells, which show only pictures.
  generic::Ref<platform::Label> _newNames;
  generic::Ref<platform::Node> _newReceiptGroup;
  generic::Ref<platform::Node> _newReceiptRoot;
  // A pool that only grows: its size is the largest batch shown so far, not the current one. An
  // entry may be null.
  std::vector<generic::Ref<loot::CraftLootUIItem>> _lootItems;
  std::vector<generic::Ref<loot::CraftLootUIItem>> _recipeItems;
  // The one cell for failures. It sits under _lootRoot with the loot cells but is not part of
  // their pool.
  generic::Ref<platform::Node> _failItem;
  // The records behind the recipe cells now shown, without nulls. It shares ownership, so a click
  // can still find its record after the caller has let go of the list.
  std::vector<std::shared_ptr<const RecipeUIItemData>> _recipes;
  bool _inited = false;
};

// The screen as its listeners see it: clicks come out as events, and data and changes of state go
// in through methods. It decides nothing about crafting itself. It is also the data source of the
// inventory grid, so it answers that list's questions about count, size and cells.
class CraftUIView final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  generic::Enevt<> CloseButtonClicked;
  // Sent by the back button and by the pot popup's own back button.
  generic::Enevt<> BackButtonClicked;
  generic::Enevt<> RandomButtonClicked;
  generic::Enevt<> ShowRecipesClick;
  // True when the click came from the page's catalyst button, false when it came from the pot
  // popup's.
  generic::Enevt<bool> CatalystButtonClicked;
  generic::Enevt<> CraftButtonClicked;
  generic::Enevt<std::int32_t> CraftItemClicked;
  // The type goes along with the id of the clicked inventory item, as the cell reports both.
  generic::Enevt<std::int32_t, config::LootType> LootItemClicked;
  // The types to show; an empty list stands for all of them.
  generic::Enevt<std::vector<config::LootType>> FilterToggled;
  // Recipe id and amount. The amount is 1 when the pick was made in the catalyst view.
  generic::Enevt<std::int32_t, std::int32_t> SelectRecipe;
  generic::Enevt<std::int32_t> RecipeIngredientClicked;
  // Catalyst id, and whether the click is to remove it.
  generic::Enevt<std::int32_t, bool> CatalystSelectClicked;
  generic::Enevt<bool> CatalystFilterChanged;
  generic::Enevt<std::int32_t> ViewLoot;
  generic::Enevt<std::int32_t> AddRecipeToFavourite;
  generic::Enevt<std::int32_t> ShareRecipe;

  static const std::vector<config::LootType>& LootFilter();
  static const std::vector<config::LootType>& ShardsFilter();

  // This and the getters that follow return null when the template does not bind the part, so
  // callers must test the result.
  CraftRecipeView* RecipeView() const { return _recipeView.Get(); }
  CraftRecipeView* ChainRecipeView() const { return _chainRecipeView.Get(); }
  CraftCatalystView* CatalistView() const { return _catalystView.Get(); }
  CraftCounterView* Counter() const { return _counterView.Get(); }
  CraftingWidget* CraftPage() const { return _listCraftingWidget.Get(); }
  CraftingWidget* CraftPopup() const { return _craftPopup.Get(); }
  CraftSingleResultPopupView* SingleResult() const { return _singleResultPopup.Get(); }
  CraftMultipleResultPopup* MultipleResult() const { return _multipleResultPopup.Get(); }
  // A reference to the live list: the next SetLootItems replaces its contents, so it is not to be
  // kept across that call.
  const std::vector<std::shared_ptr<const model::LootUIItemData>>& Datas() const { return _datas; }

  // Needed before any part's clicks reach the events above; later calls do nothing.
  void Init();
  void ResetScroll();
  void ToCraftView();
  void ToCraftPopupView();
  void ToRecipeView();
  void ToCatalystView(bool showRecipes, bool createFilterSelected);
  void ToChainRecipeView();
  void SwitchRecipesLoader(bool show);
  void SwitchCatalystLoader(bool show);
  void ToggleBoiler(bool show);
  // Takes over the whole list, shows or hides the notice for an empty one, and fits the grid's
  // height to what is left.
  void SetLootItems(std::vector<std::shared_ptr<const model::LootUIItemData>> items);
  void RefreshCraftItems(const CraftWidgetData& data);
  void RefreshCraftPopupItems(const CraftWidgetData& data);
  void ReloadRecipes(std::vector<std::shared_ptr<const RecipeUIItemData>> datas, std::int32_t selectedId,
                     bool preservePosition);
  // chain picks the list to refresh, but has no effect while the catalyst view is active.
  void RefreshRecipes(const std::vector<std::shared_ptr<const RecipeUIItemData>>& data, bool chain,
                      std::int32_t selectedId);
  // neededItemCount maps an item id to the amount needed. No recipe is preselected, as 0 is passed
  // for the selected id.
  void ReloadChainRecipes(std::vector<std::shared_ptr<const RecipeUIItemData>> recipesData,
                          std::map<std::int32_t, std::int64_t> neededItemCount, bool preservePosition,
                          bool setAllRecipesUnavailable);
  void RefreshCatalysts(std::vector<CatalystUIItemData> datas, std::int32_t selectedId,
                        const generic::Quad& selectedCount, float chanceLimit);
  void ShowCounter(std::int32_t limit, std::int64_t min, std::int64_t max,
                   std::function<void(std::int64_t)> onComplete, const std::string& icon,
                   const std::string& title, std::shared_ptr<const model::LootRarityEntry> rarity,
                   std::int32_t startAt);
  void ShowSingleResultPopup(const std::vector<std::shared_ptr<const model::LootUIItemData>>& loot,
                             const std::vector<std::shared_ptr<const RecipeUIItemData>>& recipes,
                             const std::string& popupTitle, const std::string& popupText,
                             std::function<void()> buttonClicked, LootIdHandler ingredientClicked);
  void HideSingleResultPopup();
  void ShowMultiplePopup(const std::vector<std::shared_ptr<const model::LootUIItemData>>& lootItems,
                         const std::vector<std::shared_ptr<const RecipeUIItemData>>& recipeItems,
                         std::int32_t successes, std::int32_t fails);
  void ShowRecipePopup(const std::shared_ptr<const RecipeUIItemData>& record);

  void OnClose() { CloseButtonClicked.Dispatch(); }
  void OnBack() { BackButtonClicked.Dispatch(); }
  void OnShowRecipes() { ShowRecipesClick.Dispatch(); }
  void OnToggleAll(bool on);
  void OnToggleLoot(bool on);
  void OnToggleShards(bool on);

  // Called by the grid on its own schedule, so these three must agree with _datas at any time
  // between reloads.
  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;
  static void Describe(platform::Fields<CraftUIView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  static void ShowPart(platform::Component* part, bool shown);
  // Needs the page's layout to be current, so it rebuilds it itself, up to twice per call.
  void FitGrid();

  generic::Ref<platform::Node> _craftRoot;
  generic::Ref<CraftingWidget> _listCraftingWidget;
  generic::Ref<platform::Node> _listEmptyRoot;
  generic::Ref<platform::RecyclingList> _scrollerGridHandler;
  generic::Ref<ui::PictureUnderList> _underList;
  // The grid's preferred and flexible heights as the template gives them, at the page's whole height.
  std::optional<std::pair<float, float>> _gridSizes;
  // Its cell must be a CraftLootUIItem, which CellAt relies on.
  platform::TemplateRef _itemPrefab;
  generic::Ref<CatalystUIButton> _recipeButton;
  generic::Ref<platform::Node> _backButton;
  generic::Ref<CraftRecipeView> _recipeView;
  // The same type as _recipeView, but wired for ingredient clicks as well and filled with needed
  // amounts.
  generic::Ref<CraftRecipeView> _chainRecipeView;
  generic::Ref<CraftCatalystView> _catalystView;
  generic::Ref<CraftCounterView> _counterView;
  // The same widget type as the page's, shown as a popup; it is refreshed separately.
  generic::Ref<CraftingWidget> _craftPopup;
  generic::Ref<CraftSingleResultPopupView> _singleResultPopup;
  generic::Ref<CraftMultipleResultPopup> _multipleResultPopup;
  generic::Ref<RecipeInfoWidget> _recipePopup;
  generic::Ref<platform::Node> _loader;
  generic::Ref<platform::Node> _catalystLoader;
  generic::Ref<ui::BoilerSpinner> _boiler;
  // Row height used unless the template's cellSize field sets another.
  float _cellSize = 124;
  // What the grid shows, in order: a cell's index is an index into this list.
  std::vector<std::shared_ptr<const model::LootUIItemData>> _datas;
  bool _inited = false;
};

}  // namespace orvik::features::craft
