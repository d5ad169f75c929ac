/*
 * Fills the cells of the craft screen from prepared data and passes their presses on. Cells are
 * reused for other data, so a fill also hides or empties the parts the new data has no use for.
 * Presses go up through stored callbacks or events: an ingredient cell calls its handler with its
 * loot id, and a recipe row sends that id on through IngredientClicked. Parts bound as optional
 * may be absent and are tested before use.
 */
#include "features/craft/craft_cells.h"

#include <fmt/format.h>

#include "engine/extensions/color_extensions.h"
#include "generic/numbers/big_number.h"
#include "generic/numbers/double_text.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/popup_texts.h"

namespace orvik::features::craft {

using platform::DestroyChildren;
using platform::SetActive;
using platform::SetText;
using ui::popup_texts::Localized;

namespace {

// An empty text from the lookup counts as missing, so the English fallback is shown instead of a
// blank caption.
std::string LocalizedOr(const char* key, const char* fallback) {
  std::string text = Localized(key);
  return text.empty() ? fallback : text;
}

}  // namespace

// An item without a rarity entry still gets a frame colour, the default one.
generic::Color RarityFrame(const std::shared_ptr<const model::LootRarityEntry>& rarity) {
  return rarity ? rarity->GetColorise() : model::LootRarityEntry::DefaultColorise;
}

// Without data the cell stands for an undiscovered ingredient: icon and frame are hidden, the text
// is emptied and _undiscoveredRoot is shown. The handler is replaced in both cases, so none is
// left from the cell's earlier use.
void RecipeIngredientUIItem::SetData(const std::optional<RecipeIngredientUIItemData>& data,
                                     LootIdHandler clicked) {
  _buttonClicked = std::move(clicked);
  if (auto* icon = _icon.Get()) icon->OwnerNode().SetActive(data.has_value());
  if (auto* frame = _frame.Get()) frame->OwnerNode().SetActive(data.has_value());
  SetActive(_undiscoveredRoot, !data.has_value());
  if (!data) {
    // OnClick lets through only ids from 1 up, so 0 makes an undiscovered cell ignore presses.
    _id = 0;
    SetText(_text, "");
    SetActive(_disabled, false);
    return;
  }
  _id = data->Id;
  if (auto* icon = _icon.Get()) icon->SetSpriteName(data->Icon);
  if (auto* frame = _frame.Get()) frame->SetColor(RarityFrame(data->Rarity));
  SetActive(_disabled, !data->IsEnabled);
  SetText(_text, generic::BigNumber::Grouped(static_cast<double>(data->Count)));
}

// A cell with no button bound answers false.
bool RecipeIngredientUIItem::Interactable() const { return _button.Get() && _button->Interactable(); }

void RecipeIngredientUIItem::SetInteractable(bool on) {
  if (auto* button = _button.Get()) button->SetInteractable(on);
}

void RecipeIngredientUIItem::OnClick() {
  if (_id >= 1 && _buttonClicked) _buttonClicked(_id);
}

void RecipeIngredientUIItem::Describe(platform::Fields<RecipeIngredientUIItem>& f) {
  f.Optional("_icon", &RecipeIngredientUIItem::_icon)
      .Optional("_frame", &RecipeIngredientUIItem::_frame)
      .Optional("_disabled", &RecipeIngredientUIItem::_disabled)
      .Optional("_text", &RecipeIngredientUIItem::_text)
      .Optional("_undiscoveredRoot", &RecipeIngredientUIItem::_undiscoveredRoot)
      .Optional("_button", &RecipeIngredientUIItem::_button)
      .Method("OnClick", &RecipeIngredientUIItem::OnClick);
}

void RecipeUIItem::SetData(const RecipeUIItemData& data, bool isSelected, std::int32_t neededCount,
                           bool sharingEnabled, bool useCraftAfterPrepareFlag, bool setAllUnavailable) {
  _recipeId = data.Id;
  SetText(_title, data.Name);
  if (auto* icon = _icon.Get()) icon->SetSpriteName(data.Icon);
  if (auto* frame = _frame.Get()) frame->SetColor(RarityFrame(data.Rarity));
  SetActive(_removeButton, isSelected);
  // Select and remove are never shown together, and an undiscovered recipe that is not selected
  // shows neither.
  SetActive(_selectButton, !isSelected && data.IsDiscovered);
  if (auto* select = _selectButton.Get()) {
    // The caption follows this flag alone: it asks to prepare whenever that way is open, whatever
    // CanCraft answers. The press needs more: State must hold, setAllUnavailable must be off, and
    // either CanCraft or the prepare way must be open.
    bool prepare = useCraftAfterPrepareFlag && data.CanCraftAfterPrepare();
    select->SetInteractable(!setAllUnavailable && data.State && (data.CanCraft() || prepare));
    platform::SetCaption(
        select, prepare ? LocalizedOr(BtnPrepareKey, "Prepare") : LocalizedOr(BtnCraftKey, "Select"));
  }
  // The row makes its cells once, _ingredients of them, after clearing what stood under the root;
  // later fills reuse them. With 4 cells and a recipe of 2 ingredients, the cells at index 2 and 3
  // are hidden below. A row shows no more ingredients than it has cells.
  if (_items.empty() && _itemPrefab) {
    DestroyChildren(_ingredientsRoot.Get());
    for (std::int32_t i = 0; i < _ingredients; ++i)
      _items.emplace_back(
          _itemPrefab.Instantiate(_ingredientsRoot.Get()).GetComponent<RecipeIngredientUIItem>());
  }
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto* cell = _items[i].Get();
    if (!cell) continue;
    bool shown = i < data.Ingredients.size();
    cell->OwnerNode().SetActive(shown);
    // The handler holds a bare pointer to this row, so a cell must not be pressed after the row is
    // gone.
    if (shown)
      cell->SetData(data.Ingredients[i], [this](std::int32_t id) { IngredientClicked.Dispatch(id); });
  }
  // A count below 1 leaves the text empty. The format comes from the localisation at run time,
  // hence fmt::runtime, and must be a valid fmt pattern with {0} for the count; fmt throws on a
  // malformed one.
  SetText(_neededCountText,
          neededCount < 1
              ? std::string()
              : fmt::format(fmt::runtime(LocalizedOr(NeededCountKey, "Needed: {0}")), neededCount));
  if (auto* favourite = _favouriteIcon.Get())
    favourite->SetColor(data.Favourite ? generic::Color{1, 0.85F, 0.35F, 1}
                                       : generic::Color{0.45F, 0.42F, 0.5F, 1});
  // Two flags act here: the recipe's ShareEnabled decides whether the button is seen, and
  // sharingEnabled whether it can be pressed.
  SetActive(_shareButton, data.ShareEnabled);
  if (data.ShareEnabled)
    if (auto* share = _shareButton.Get()) share->SetInteractable(sharingEnabled);
  SetText(_resultCount, RecipeUIItemData::ResultCounter(1, data.Min, data.Max));
  auto [current, maximum] = data.CountRestricted;
  // A negative maximum stands for no limit and empties the text; a maximum of 0 is a limit like
  // any other and is written.
  if (maximum < 0) {
    SetText(_restrictedText, "");
  } else {
    platform::Color white{1, 1, 1, 1};
    platform::Color red{1, 0, 0, 1};
    SetText(_restrictedText,
            LocalizedOr("CRAFT_RECIPE_RESTRICTION", "Crafted:") + " " +
                engine::color_extensions::Colorize(std::to_string(current), current > maximum ? red : white) +
                engine::color_extensions::Colorize("/" + std::to_string(maximum), white));
  }
}

// Reaches only cells that already exist, so it has no effect before the first SetData has made
// them. Filling a cell again does not change this setting.
void RecipeUIItem::SetIngredientsInteractable(bool on) {
  for (auto& item : _items)
    if (auto* cell = item.Get()) cell->SetInteractable(on);
}

// The button goes dead before the event is sent, so a second press cannot share twice; the next
// SetData turns it on again if sharing is allowed then.
void RecipeUIItem::OnShareClick() {
  if (auto* share = _shareButton.Get()) share->SetInteractable(false);
  ShareClicked.Dispatch(_recipeId);
}

// The bound strings are separate from the member names: "height" and "ingredients" have no
// underscore though their members do, so renaming a member must leave its string alone.
void RecipeUIItem::Describe(platform::Fields<RecipeUIItem>& f) {
  f.Optional("_title", &RecipeUIItem::_title)
      .Optional("_icon", &RecipeUIItem::_icon)
      .Optional("_frame", &RecipeUIItem::_frame)
      .Optional("_resultCount", &RecipeUIItem::_resultCount)
      .Optional("_ingredientsRoot", &RecipeUIItem::_ingredientsRoot)
      .Optional("_neededCountText", &RecipeUIItem::_neededCountText)
      .Optional("_restrictedText", &RecipeUIItem::_restrictedText)
      .Optional("_favouriteIcon", &RecipeUIItem::_favouriteIcon)
      .Optional("height", &RecipeUIItem::_height)
      .Optional("ingredients", &RecipeUIItem::_ingredients)
      .Required("_itemPrefab", &RecipeUIItem::_itemPrefab)
      .Optional("_selectButton", &RecipeUIItem::_selectButton)
      .Optional("_removeButton", &RecipeUIItem::_removeButton)
      .Optional("_favoriteButton", &RecipeUIItem::_favoriteButton)
      .Optional("_shareButton", &RecipeUIItem::_shareButton)
      .Method("OnFavouriteClick", &RecipeUIItem::OnFavouriteClick)
      .Method("OnShareClick", &RecipeUIItem::OnShareClick)
      .Method("OnMainClick", &RecipeUIItem::OnMainClick);
}

// Clears the root once, before the first cell is made. Without the flag every SetData would
// destroy the cells that _items still refers to.
void RecipeInfoWidget::Init() {
  if (_inited) return;
  _inited = true;
  DestroyChildren(_ingredientRoot.Get());
}

void RecipeInfoWidget::SetData(const RecipeUIItemData& data, LootIdHandler viewIngredient) {
  Init();
  SetText(_title, data.Name);
  // The cells grow to the longest recipe shown so far and are never removed: after 2 ingredients a
  // recipe of 4 makes two more, and one of 3 then hides the last. The prefab and root are part of
  // the condition because without them the loop could make nothing.
  while (_items.size() < data.Ingredients.size() && _ingredientPrefab && _ingredientRoot.Get())
    _items.emplace_back(
        _ingredientPrefab.Instantiate(_ingredientRoot.Get()).GetComponent<RecipeIngredientUIItem>());
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto* cell = _items[i].Get();
    if (!cell) continue;
    cell->OwnerNode().SetActive(i < data.Ingredients.size());
    // Each cell gets its own copy of the handler.
    if (i < data.Ingredients.size()) cell->SetData(data.Ingredients[i], viewIngredient);
  }
}

void RecipeInfoWidget::Show() { OwnerNode().SetActive(true); }
void RecipeInfoWidget::Hide() { OwnerNode().SetActive(false); }

void RecipeInfoWidget::Describe(platform::Fields<RecipeInfoWidget>& f) {
  f.Optional("_title", &RecipeInfoWidget::_title)
      .Optional("_ingredientRoot", &RecipeInfoWidget::_ingredientRoot)
      .Required("_ingredientPrefab", &RecipeInfoWidget::_ingredientPrefab)
      .Method("OnOkClick", &RecipeInfoWidget::OnOkClick);
}

void CatalystUIItem::SetData(const CatalystUIItemData& data, std::function<void(bool)> selectClicked,
                             const generic::Quad& selectedCount, float chanceLimit) {
  SetText(_title, data.Name);
  if (auto* icon = _icon.Get()) icon->SetSpriteName(data.Icon);
  SetText(_count, data.Count.ToString());
  // The bonus is a float: its product with 100 is written to the hundredth, as the float's own few digits
  // mean it, where every digit of the double it widens to wrote 0.15 as "15.0000009536743%".
  SetText(_bonusValue,
          fmt::format("{}%", generic::FormatDouble(static_cast<double>(data.Bonus) * 100.0, "0.##")));
  SetText(_chosen, gui::count_extensions::LootCountString(selectedCount, config::LootType::Bottle) + " " +
                       LocalizedOr(PCS_KEY, "pcs"));
  // The total is count times bonus, cut at chanceLimit: 10 at 0.05 give 0.5, while 30 give 1.5,
  // which a limit of 0.9 cuts to 0.9. The product is worked out in double and cast back because
  // std::min needs both arguments of one type.
  float total = std::min(static_cast<float>(static_cast<double>(selectedCount) * data.Bonus), chanceLimit);
  SetText(_totalBonus, ui::UIHelper::CutPercent(total, 0.99F));
  bool chosen = selectedCount > generic::Quad(0);
  SetActive(_unselectedRoot, !chosen);
  SetActive(_selectedRoot, chosen);
  _selectClicked = std::move(selectClicked);
}

// Both buttons share one handler and differ only in its argument: true from the remove button,
// false from the select button.
void CatalystUIItem::OnRemoveClick() {
  if (_selectClicked) _selectClicked(true);
}

void CatalystUIItem::OnSelectClick() {
  if (_selectClicked) _selectClicked(false);
}

void CatalystUIItem::Describe(platform::Fields<CatalystUIItem>& f) {
  f.Optional("_title", &CatalystUIItem::_title)
      .Optional("_icon", &CatalystUIItem::_icon)
      .Optional("_count", &CatalystUIItem::_count)
      .Optional("_bonusValue", &CatalystUIItem::_bonusValue)
      .Optional("_chosen", &CatalystUIItem::_chosen)
      .Optional("_totalBonus", &CatalystUIItem::_totalBonus)
      .Optional("_unselectedRoot", &CatalystUIItem::_unselectedRoot)
      .Optional("_selectedRoot", &CatalystUIItem::_selectedRoot)
      .Optional("height", &CatalystUIItem::_height)
      .Method("OnRemoveClick", &CatalystUIItem::OnRemoveClick)
      .Method("OnSelectClick", &CatalystUIItem::OnSelectClick);
}

// Whether a catalyst is chosen is judged by its icon being there, not by its count, so the icon
// may be read without a further test once chosen is true.
void CatalystUIButton::SetupCatalyst(const CraftWidgetData& data) {
  bool chosen = data.CatalystIcon.has_value();
  SetActive(_unselectedRoot, !chosen);
  SetActive(_selectedRoot, chosen);
  if (auto* icon = _catalystIcon.Get()) {
    icon->OwnerNode().SetActive(chosen);
    if (chosen) icon->SetSpriteName(*data.CatalystIcon);
  }
  if (auto* count = _catalystCount.Get()) {
    count->OwnerNode().SetActive(chosen);
    count->SetText(
        chosen ? gui::count_extensions::LootCountString(data.CatalystCount, config::LootType::Bottle) : "");
  }
  // Only SetupRecipe shows this part, so a button used for a catalyst keeps it hidden.
  SetActive(_somethingRoot, false);
}

// Covers three cases: a known recipe shows its icon; SmthHappen without an icon shows
// _somethingRoot; with neither, _unselectedRoot is shown. Unlike in SetupCatalyst, _selectedRoot
// stays on in all three. An icon wins over SmthHappen when both are set.
void CatalystUIButton::SetupRecipe(const CraftWidgetData& data) {
  bool icon = data.RecipeIcon.has_value() || data.SmthHappen;
  SetActive(_unselectedRoot, !icon);
  SetActive(_selectedRoot, true);
  if (auto* image = _catalystIcon.Get()) {
    image->OwnerNode().SetActive(data.RecipeIcon.has_value());
    if (data.RecipeIcon) image->SetSpriteName(*data.RecipeIcon);
  }
  SetActive(_somethingRoot, data.SmthHappen && !data.RecipeIcon);
  if (auto* count = _catalystCount.Get()) {
    count->OwnerNode().SetActive(true);
    // CurrentRecipe is tested before it is used; with no recipe, or a count of 0, the text is
    // empty although its node stays on.
    count->SetText(
        data.CurrentRecipe && data.RecipeCount > 0 ? data.CurrentRecipe->ResultCount(data.RecipeCount) : "");
  }
}

void CatalystUIButton::Describe(platform::Fields<CatalystUIButton>& f) {
  f.Optional("_unselectedRoot", &CatalystUIButton::_unselectedRoot)
      .Optional("_selectedRoot", &CatalystUIButton::_selectedRoot)
      .Optional("_catalystIcon", &CatalystUIButton::_catalystIcon)
      .Optional("_catalystCount", &CatalystUIButton::_catalystCount)
      .Optional("_somethingRoot", &CatalystUIButton::_somethingRoot)
      .Method("OnClick", &CatalystUIButton::OnClick);
}

// A count of 0 is written as "0"; the item does not hide itself.
void CraftFailUIItem::SetCount(std::int32_t count) { SetText(_cnt, std::to_string(count)); }

void CraftFailUIItem::Describe(platform::Fields<CraftFailUIItem>& f) {
  f.Optional("_cnt", &CraftFailUIItem::_cnt);
}

}  // namespace orvik::features::craft
