// The craft screen's small views: a recipe row, one ingredient, the recipe panel, a catalyst row,
// the status button of the pot (catalyst or matched recipe) and the failure cell of the results.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "features/craft/craft_display.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::platform {
class Button;
class CanvasImage;
class Graphic;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::features::craft {

using LootIdHandler = std::function<void(std::int32_t)>;

// The frame colour of a recipe or an ingredient: its rarity's, or the default one.
generic::Color RarityFrame(const std::shared_ptr<const model::LootRarityEntry>& rarity);

// Holds its loot id and press handler itself, so a list of these cells needs no side table from
// cell to ingredient. Before the first SetData the id is 0 and the handler is empty.
class RecipeIngredientUIItem final : public platform::Component {
 public:
  // None is an undiscovered ingredient, which ignores presses.
  void SetData(const std::optional<RecipeIngredientUIItemData>& data, LootIdHandler clicked);
  bool Interactable() const;
  void SetInteractable(bool on);
  std::int32_t Id() const { return _id; }
  void OnClick();
  // Being a static member it needs no cell to run, yet it can name the private fields below, which
  // a free function could not.
  static void Describe(platform::Fields<RecipeIngredientUIItem>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::CanvasImage> _frame;
  generic::Ref<platform::Node> _disabled;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Node> _undiscoveredRoot;
  generic::Ref<platform::Button> _button;
  // An empty std::function throws std::bad_function_call when called, and this one is empty until
  // it is assigned, so a press has to test it before the call.
  LootIdHandler _buttonClicked;
  std::int32_t _id = 0;
};

// The favourite and main presses send _recipeId as it stands at the moment of the press. Listeners
// thus receive a recipe id and need no pointer to the row, which matters because a row can be
// given another recipe by a later SetData.
class RecipeUIItem final : public platform::RecyclingCell {
 public:
  static constexpr const char* BtnCraftKey = "CRAFT_RECIPE_SELECT";
  static constexpr const char* BtnPrepareKey = "CRAFT_RECIPE_PREPARE";
  static constexpr const char* NeededCountKey = "CRAFT_RECIPE_NEEDED_COUNT";

  generic::Enevt<std::int32_t> FavouriteClicked;
  generic::Enevt<std::int32_t> ShareClicked;
  generic::Enevt<std::int32_t> MainClicked;
  generic::Enevt<std::int32_t> IngredientClicked;

  void SetData(const RecipeUIItemData& data, bool isSelected, std::int32_t neededCount, bool sharingEnabled,
               bool useCraftAfterPrepareFlag = true, bool setAllUnavailable = false);
  void SetIngredientsInteractable(bool on);
  // Answers from the stored field without measuring anything, so it is valid from construction,
  // before SetData has run; the starting value is 180.
  float Height() const { return _height; }
  std::int32_t RecipeId() const { return _recipeId; }
  // What the row shows, for the screens that read it back.

  void OnFavouriteClick() { FavouriteClicked.Dispatch(_recipeId); }
  void OnShareClick();
  void OnMainClick() { MainClicked.Dispatch(_recipeId); }
  static void Describe(platform::Fields<RecipeUIItem>& f);

 private:
  generic::Ref<platform::Label> _title;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::CanvasImage> _frame;
  generic::Ref<platform::Label> _resultCount;
  generic::Ref<platform::Node> _ingredientsRoot;
  generic::Ref<platform::Label> _neededCountText;
  generic::Ref<platform::Label> _restrictedText;
  generic::Ref<platform::Graphic> _favouriteIcon;
  float _height = 180;
  // The same number as kPotSlots in craft_pot.h, but written separately, so changing one does not
  // move the other.
  std::int32_t _ingredients = 6;
  platform::TemplateRef _itemPrefab;
  generic::Ref<platform::Button> _selectButton;
  generic::Ref<platform::Button> _removeButton;
  generic::Ref<platform::Button> _favoriteButton;
  generic::Ref<platform::Button> _shareButton;
  std::vector<generic::Ref<RecipeIngredientUIItem>> _items;
  std::int32_t _recipeId = 0;
};

// The OK press does nothing beyond Hide(), so closing the panel sends no event to its owner. The
// viewIngredient handler passed with the data is the one callback the panel is given.
class RecipeInfoWidget final : public platform::Component {
 public:
  void Init();
  void SetData(const RecipeUIItemData& data, LootIdHandler viewIngredient);
  void Show();
  void Hide();
  void OnOkClick() { Hide(); }
  static void Describe(platform::Fields<RecipeInfoWidget>& f);

 private:
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Node> _ingredientRoot;
  platform::TemplateRef _ingredientPrefab;
  std::vector<generic::Ref<RecipeIngredientUIItem>> _items;
  bool _inited = false;
};

// Both presses, select and remove, have a single callback to report through, _selectClicked, and
// its bool is what can tell them apart. The row stores no catalyst id, so whoever passes the
// callback must bind the id into it.
class CatalystUIItem final : public platform::RecyclingCell {
 public:
  static constexpr const char* PCS_KEY = "CRAFT_CATALYST_PCS";

  void SetData(const CatalystUIItemData& data, std::function<void(bool)> selectClicked,
               const generic::Quad& selectedCount, float chanceLimit);
  float Height() const { return _height; }
  void OnRemoveClick();
  void OnSelectClick();
  static void Describe(platform::Fields<CatalystUIItem>& f);

 private:
  generic::Ref<platform::Label> _title;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _count;
  generic::Ref<platform::Label> _bonusValue;
  generic::Ref<platform::Label> _chosen;
  generic::Ref<platform::Label> _totalBonus;
  generic::Ref<platform::Node> _unselectedRoot;
  generic::Ref<platform::Node> _selectedRoot;
  float _height = 150;
  // Empty until it is assigned, and an empty std::function throws when called. Whatever it
  // captures lives as long as the row keeps it, so captured pointers must outlast that.
  std::function<void(bool)> _selectClicked;
};

// The small button of a pot: the chosen catalyst, or the recipe the pot matches.
class CatalystUIButton final : public platform::Component {
 public:
  generic::Enevt<> Clicked;

  // Read the icon and the count separately: the mediator fills CatalystCount for a chosen
  // catalyst, but CatalystIcon stays empty when the catalyst has no loot record.
  void SetupCatalyst(const CraftWidgetData& data);
  // The mediator sets RecipeIcon, CurrentRecipe and RecipeCount together. Without a match they
  // keep their defaults, and SmthHappen may then be true to show that the pot partly fits a
  // recipe.
  void SetupRecipe(const CraftWidgetData& data);
  void OnClick() { Clicked.Dispatch(); }
  static void Describe(platform::Fields<CatalystUIButton>& f);

 private:
  generic::Ref<platform::Node> _unselectedRoot;
  generic::Ref<platform::Node> _selectedRoot;
  generic::Ref<gui::ImageBind> _catalystIcon;
  generic::Ref<platform::Label> _catalystCount;
  generic::Ref<platform::Node> _somethingRoot;
};

class CraftFailUIItem final : public platform::Component {
 public:
  void SetCount(std::int32_t count);
  static void Describe(platform::Fields<CraftFailUIItem>& f);

 private:
  generic::Ref<platform::Label> _cnt;
};

}  // namespace orvik::features::craft
