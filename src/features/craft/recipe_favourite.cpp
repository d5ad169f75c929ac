/*
 * Edits a copy of the known recipe and hands it to UpdateRecipe; the mark FlipFavourite returns is
 * the sentMark RevertFavourite needs.
 */
#include "features/craft/recipe_favourite.h"

#include "core/recipes/recipe_controller.h"

namespace orvik::features::craft {

std::optional<bool> FlipFavourite(core::RecipeController& recipes, std::int32_t recipeId) {
  const config::RecipeData* known = recipes.GetRecipe(recipeId);
  if (known == nullptr) return std::nullopt;
  config::RecipeData changed = *known;
  changed.Favorite = !changed.Favorite;
  recipes.UpdateRecipe(changed);
  return changed.Favorite;
}

void RevertFavourite(core::RecipeController& recipes, std::int32_t recipeId, bool sentMark) {
  const config::RecipeData* known = recipes.GetRecipe(recipeId);
  // If true was sent and the recipe is now unmarked, a later flip has replaced it and is kept.
  if (known == nullptr || known->Favorite != sentMark) return;
  config::RecipeData changed = *known;
  changed.Favorite = !sentMark;
  recipes.UpdateRecipe(changed);
}

}  // namespace orvik::features::craft
