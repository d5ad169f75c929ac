// The craft screen's parts: the pot widget, the amount picker, the recipe list and the catalyst list.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "features/craft/craft_cells.h"
#include "features/craft/craft_display.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::platform {
class Button;
class Dropdown;
class InputField;
class Label;
class Node;
class Slider;
class Toggle;
class CanvasImage;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::features::loot {
class CraftLootUIItem;
}

namespace orvik::ui {
class PictureUnderList;
}  // namespace orvik::ui

namespace orvik::features::craft {

ORVIK_ENUM(RecipeGroup, std::int32_t, None = 0, CanCraft = 1, Favourite = 2)

// The chance texts of a pot: "-" for none, capped just below a whole.
std::string ChanceText(float chance);

class CraftingWidget final : public platform::Component {
 public:
  generic::Enevt<std::int32_t> CraftItemClicked;
  generic::Enevt<> OnCraft;
  generic::Enevt<> OnRandom;
  generic::Enevt<> OnBackBtnClick;

  void SetActive(bool active);
  void RefreshCraftItems(const CraftWidgetData& data);
  CatalystUIButton* Catalyst() const { return _catalystButton.Get(); }
  bool CraftInteractable() const;
  std::string CraftCaption() const;
  std::string BaseChanceText() const;
  std::size_t FilledSlots() const;

  void OnCraftClick() { OnCraft.Dispatch(); }
  void OnRandomClick() { OnRandom.Dispatch(); }
  void OnBackClick() { OnBackBtnClick.Dispatch(); }
  static void Describe(platform::Fields<CraftingWidget>& f);

 private:
  generic::Ref<platform::Label> _baseChanceText;
  generic::Ref<platform::Node> _craftItemsRoot;
  generic::Ref<platform::Label> _catalystValue;
  platform::TemplateRef _itemPrefab;
  generic::Ref<platform::Button> _craftButton;
  generic::Ref<CatalystUIButton> _catalystButton;
  std::vector<generic::Ref<loot::CraftLootUIItem>> _craftItems;
};

// Picks an amount along a slider, or shows a hint when none can be chosen.
class CraftCounterView final : public platform::Component {
 public:
  void Show(std::int32_t limit, std::int64_t min, std::int64_t max,
            std::function<void(std::int64_t)> onComplete, const std::string& icon, const std::string& title,
            std::shared_ptr<const model::LootRarityEntry> rarity, std::int32_t startAtVal);
  void Hide();
  std::int64_t Value() const;
  bool HintShown() const;

  void OnSliderChanged(float value);
  void OnOkClick();
  void OnCancelClick();
  static void Describe(platform::Fields<CraftCounterView>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::CanvasImage> _frame;
  generic::Ref<platform::Node> _sliderRoot;
  generic::Ref<platform::Node> _hintRoot;
  generic::Ref<platform::Slider> _slider;
  generic::Ref<platform::Label> _multiplier;
  generic::Ref<platform::Button> _cancelButton;
  std::function<void(std::int64_t)> _onComplete;
  std::int64_t _min = 0, _max = 0;
};

// A list of recipes: the main list with its group, type and name filters, or the rows of a chain.
class CraftRecipeView final : public platform::Component, public platform::IRecyclingListSource {
 public:
  generic::Enevt<std::int32_t, std::int32_t> SelectClicked;
  generic::Enevt<std::int32_t> IngredientClicked;
  generic::Enevt<RecipeGroup> RecipeGroupChange;
  generic::Enevt<> FindRecipesClick;
  generic::Enevt<config::RecipeFilter> TypeFilterChanged;
  generic::Enevt<std::string> NameFilterChanged;
  generic::Enevt<std::int32_t> AddToFavourite;
  generic::Enevt<std::int32_t> ShareRecipe;

  bool IsChainView() const { return _isChainView; }
  bool SetAllRecipesUnavailable = false;
  const std::string& NameFilter() const { return _nameFilter; }

  void Awake() override;
  void Show();
  void Hide();
  void ResetRecipeFilter();
  void ReloadItems(std::vector<std::shared_ptr<const RecipeUIItemData>> datas,
                   std::optional<std::map<std::int32_t, std::int64_t>> neededItemCount,
                   std::int32_t selectedId, bool preservePosition);
  void RefreshItems(const std::vector<std::shared_ptr<const RecipeUIItemData>>& data,
                    std::int32_t selectedId);
  const std::vector<std::shared_ptr<const RecipeUIItemData>>& Rows() const { return _datas; }

  void OnNameFilterChanged(std::string text);
  void OnTypeFilter(int index);
  void OnGroupAll(bool on);
  void OnGroupCanCreate(bool on);
  void OnGroupFavourite(bool on);

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;
  static void Describe(platform::Fields<CraftRecipeView>& f);

 private:
  generic::Ref<platform::Node> _listEmptyRoot;
  generic::Ref<platform::RecyclingList> _scroller;
  platform::TemplateRef _itemPrefab;
  platform::TemplateRef _findMoreItemPrefab;
  generic::Ref<platform::Dropdown> _recipeFilter;
  bool _isChainView = false;
  float _rowHeight = 180;
  // The picture drawn under a short list, and the list's own height and share of the page as its
  // template gives them.
  generic::Ref<ui::PictureUnderList> _underList;
  std::optional<std::pair<float, float>> _listSizes;
  std::string _nameFilter;
  std::vector<std::shared_ptr<const RecipeUIItemData>> _datas;
  std::optional<std::map<std::int32_t, std::int64_t>> _neededItemCount;
  std::int32_t _selectedId = 0;
  std::set<std::int32_t> _shared;
};

// The catalysts held beside the pot, or the recipes that make catalysts.
class CraftCatalystView final : public platform::Component, public platform::IRecyclingListSource {
 public:
  generic::Enevt<std::int32_t, bool> SelectClicked;
  generic::Enevt<std::int32_t> RecipeSelectClicked;
  generic::Enevt<std::int32_t> RecipeIngredientClicked;
  generic::Enevt<bool> FilterToggleChanged;
  generic::Enevt<std::int32_t> AddToFavourite;
  generic::Enevt<std::int32_t> ShareRecipe;

  void Awake() override;
  void Show(bool showRecipes, bool createFilterSelected);
  void Hide();
  void ReloadCatalystItems(std::vector<CatalystUIItemData> datas, std::int32_t selectedId,
                           const generic::Quad& selectedCount, float chanceLimit);
  void ReloadRecipeItems(std::vector<std::shared_ptr<const RecipeUIItemData>> recipeDatas,
                         std::int32_t selectedId);
  void RefreshRecipeItems(const std::vector<std::shared_ptr<const RecipeUIItemData>>& recipeDatas,
                          std::int32_t selectedId);
  bool ShowsRecipes() const { return _showRecipes; }
  const std::vector<CatalystUIItemData>& Catalysts() const { return _datas; }

  void OnAvailable(bool on);
  void OnCreate(bool on);

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;
  static void Describe(platform::Fields<CraftCatalystView>& f);

 private:
  // The list ends its frame under a few rows, and the picture under it fills the height they leave; a
  // longer list keeps the page's height and scrolls, and so does an empty one, which says so in it.
  void FitList();

  generic::Ref<platform::Node> _listEmptyRoot;
  generic::Ref<platform::RecyclingList> _scroller;
  platform::TemplateRef _catalystItemPrefab;
  platform::TemplateRef _recipeItemPrefab;
  generic::Ref<platform::Toggle> _toggleAvailable;
  generic::Ref<platform::Toggle> _toggleCreate;
  generic::Ref<platform::Node> _togglesRoot;
  generic::Ref<ui::PictureUnderList> _underList;
  float _catalystHeight = 150;
  float _recipeHeight = 180;
  // The list's own height and share of the page, as its template gives them.
  std::optional<std::pair<float, float>> _listSizes;
  std::vector<CatalystUIItemData> _datas;
  std::vector<std::shared_ptr<const RecipeUIItemData>> _recipeDatas;
  bool _showRecipes = false;
  std::int32_t _selectedId = 0;
  generic::Quad _selectedCount;
  float _chanceLimit = 1;
  std::set<std::int32_t> _shared;
};

}  // namespace orvik::features::craft
