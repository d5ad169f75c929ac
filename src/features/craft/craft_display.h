// The display records of the craft screen (a known recipe, one of its ingredients, the pot widget and
// a catalyst row) and the helper that turns a known recipe into its record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/craft/craft_entries.h"
#include "core/recipes/recipe_controller.h"
#include "framework/container/dependent.h"
#include "generic/numbers/quad.h"
#include "model/loot/loot_ui_data.h"

namespace orvik::config {
class ICraftConfig;
}

namespace orvik::model {
class ILootDescriber;
class ILootHelper;
}  // namespace orvik::model

namespace orvik::features::craft {

struct RecipeIngredientUIItemData {
  std::int32_t Id = 0;
  // The player holds enough of it.
  bool IsEnabled = true;
  std::int32_t Count = 0;
  std::string Icon;
  std::shared_ptr<const model::LootRarityEntry> Rarity;
};

struct RecipeUIItemData {
  // -1 marks the find-more row of a recipe list.
  std::int32_t Id = 0;
  bool IsDiscovered = false;
  std::shared_ptr<const core::RecipeState> State;
  std::string Name;
  std::string Icon;
  std::shared_ptr<const model::LootRarityEntry> Rarity;
  // None where an ingredient is undiscovered or cannot be shown.
  std::vector<std::optional<RecipeIngredientUIItemData>> Ingredients;
  bool Favourite = false;
  bool ShareEnabled = false;
  // The result range of one craft; 0, 0 for a pack.
  std::int64_t Min = 0;
  std::int64_t Max = 0;
  // (current, maximum); a maximum below 0 is no restriction.
  std::pair<std::int32_t, std::int32_t> CountRestricted{0, -1};
  bool CanShare = true;

  bool CanCraft() const { return State && State->CanCraft(); }
  bool CanCraftAfterPrepare() const { return State && State->CanCraftAfterPrepare(); }
  std::string ResultCount(std::int64_t amount) const { return ResultCounter(amount, Min, Max); }
  // "~min-max" for one craft, "~(min-max)xN" for several; empty for a pack.
  static std::string ResultCounter(std::int64_t amount, std::int64_t min, std::int64_t max);
};

// What the pot widget shows; a fresh one for every refresh.
struct CraftWidgetData {
  std::optional<std::string> RecipeIcon;
  std::int32_t RecipeCount = 0;
  std::optional<std::string> CatalystIcon;
  generic::Quad CatalystCount;
  float BaseChance = -1;
  float CatalystChance = 0;
  float TotalChance = -1;
  // The pot partly matches some recipe.
  bool SmthHappen = false;
  std::vector<std::shared_ptr<const model::LootUIItemData>> Items;
  std::shared_ptr<const RecipeUIItemData> CurrentRecipe;
};

struct CatalystUIItemData {
  std::int32_t Id = 0;
  std::string Name;
  std::string Icon;
  generic::Quad Count;
  float Bonus = 0;
};

class ICraftUIHelper {
 public:
  virtual ~ICraftUIHelper() = default;
  // None when the recipe has no config row. With `checkIngredients` an ingredient is enabled only
  // while the player holds enough of it.
  virtual std::shared_ptr<RecipeUIItemData> Convert(const config::RecipeData& data,
                                                    bool checkIngredients) = 0;
};

class CraftUIHelper final : public ICraftUIHelper, public framework::IDependent {
 public:
  DEPENDENCY(config::ICraftConfig, CraftConfig);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);

  std::shared_ptr<RecipeUIItemData> Convert(const config::RecipeData& data, bool checkIngredients) override;
};

}  // namespace orvik::features::craft
