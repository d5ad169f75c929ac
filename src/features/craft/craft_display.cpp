/*
 * Builds the display record of a known recipe from its config row and the loot records of its
 * result and ingredients, and formats the result range as text. Convert fills neither State nor
 * the favourite, sharing and restriction fields; the caller sets those afterwards, so CanCraft()
 * on a fresh record is false.
 */
#include "features/craft/craft_display.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "config/craft/craft_config.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "ui/popups/popup_texts.h"

namespace orvik::features::craft {

// With amount 4, a range of 2 to 3 gives "~(2-3)x4" and 2 to 2 gives "~2x4"; with amount 1 they
// give "~2-3" and "~2".
std::string RecipeUIItemData::ResultCounter(std::int64_t amount, std::int64_t min, std::int64_t max) {
  if (min == 0 && max == 0) return {};
  if (amount == 1) return min >= max ? fmt::format("~{}", min) : fmt::format("~{}-{}", min, max);
  return min < max ? fmt::format("~({}-{})x{}", min, max, amount) : fmt::format("~{}x{}", min, amount);
}

std::shared_ptr<RecipeUIItemData> CraftUIHelper::Convert(const config::RecipeData& data,
                                                         bool checkIngredients) {
  auto entry = CraftConfig->GetRecipeEntry(data.Id);
  if (!entry) return nullptr;
  auto record = std::make_shared<RecipeUIItemData>();
  record->Id = entry->RecipeId();
  record->Icon = entry->RecipeIconID();
  record->Name = ui::popup_texts::Localized(entry->RecipeNameID());
  if (record->Name.empty()) record->Name = entry->RecipeNameID();
  record->IsDiscovered = data.Known();
  if (data.Result.IsPack) {
    record->Min = record->Max = 0;
  } else {
    record->Min = data.Result.Count;
    record->Max = data.Result.Limit;
    if (auto result = LootDescriber->GetLootUIItemData(data.Result.ID, generic::Quad(1), true))
      record->Rarity = result->Rarity;
  }
  for (const auto& ingredient : data.Ingredients) {
    if (!ingredient) {
      // An empty place is kept instead of skipping, so the list stays as long as the recipe's and
      // positions still correspond.
      record->Ingredients.emplace_back();
      continue;
    }
    auto shown = LootDescriber->GetLootUIItemData(ingredient->ConfigId, ingredient->Count, true);
    if (!shown) {
      record->Ingredients.emplace_back();
      continue;
    }
    RecipeIngredientUIItemData item;
    item.Id = ingredient->ConfigId;
    double count = static_cast<double>(ingredient->Count);
    // The clamp comes before the cast because converting a double outside the int32 range is
    // undefined.
    item.Count = static_cast<std::int32_t>(
        std::clamp(count, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    item.Icon = shown->Icon;
    item.Rarity = shown->Rarity;
    item.IsEnabled = !checkIngredients ||
                     model::loot_helper::Enough(*LootHelper, shown->Type, ingredient->Count, shown->Id);
    record->Ingredients.emplace_back(std::move(item));
  }
  return record;
}

}  // namespace orvik::features::craft
