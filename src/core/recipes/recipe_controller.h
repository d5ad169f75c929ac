// The craft recipes the player has discovered, and the craft plan: whether a recipe can be crafted so
// many times from what the player holds, and which other known recipes could first make what is missing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/craft/craft_entries.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class ICraftConfig;
}

namespace orvik::model {
class ILootHelper;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::core {

// An ingredient a plan still lacks, and the known recipes that produce it (none when there are none).
struct LackIngredient {
  std::int32_t LootId = 0;
  std::int64_t Lack = 0;
  std::optional<std::vector<std::int32_t>> Candidates;
};

// One node of a craft plan: a recipe to be crafted so many times, and the preparation crafts below it.
struct RecipeState {
  std::int32_t RecipeId = 0;
  std::int64_t NeededCount = 0;
  // None until the node is visited; afterwards the ingredients still missing.
  std::optional<std::vector<LackIngredient>> LackIngredients;
  RecipeState* ParentRecipe = nullptr;
  std::optional<std::vector<std::shared_ptr<RecipeState>>> ChildRecipes;
  bool Visited = false;

  bool CanCraft() const { return LackIngredients && LackIngredients->empty() && !ChildRecipes; }
  bool CanCraftAfterPrepare() const { return LackIngredients && LackIngredients->empty() && ChildRecipes; }
};

class RecipeController final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(config::ICraftConfig, CraftConfig);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetNotifier);
  DEPENDENCY(framework::INotifier<model::ICraftEvent>, CraftNotifier);

  void OnInjected() override;
  void OnDispose() override;

  // True after the first list of the current player.
  bool RecipesReceivedOnce = false;

  // Replaces every recipe; those the craft tables lack are left out.
  void SetRecipes(const std::vector<config::RecipeData>& data);
  void UpdateRecipe(const config::RecipeData& recipe);
  // In ascending id order.
  std::vector<config::RecipeData> GetRecipes() const;
  const config::RecipeData* GetRecipe(std::int32_t id) const;
  // The ids of the recipes that produce a loot, in the order they were added.
  const std::vector<std::int32_t>* RecipesOf(std::int32_t lootId) const;

  std::shared_ptr<RecipeState> GetCraftStateLinear(std::int32_t recipeId, std::int64_t neededCount) const;

 private:
  void Please(bool subscribe);
  void OnAuthenticated();
  void Add(const config::RecipeData& recipe);
  const config::RecipeData* Usable(std::int32_t recipeId) const;

  std::map<std::int32_t, config::RecipeData> _recipes;
  std::map<std::int32_t, std::vector<std::int32_t>> _lootRecipes;
  std::optional<std::string> _playerId;
};

}  // namespace orvik::core
