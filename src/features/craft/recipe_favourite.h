// The favourite mark of a known recipe: flipped at once, and put back when the server refuses it.
#pragma once

#include <cstdint>
#include <optional>

namespace orvik::core {
class RecipeController;
}

namespace orvik::features::craft {

// The new mark; none for a recipe the player does not know.
std::optional<bool> FlipFavourite(core::RecipeController& recipes, std::int32_t recipeId);
// Puts back the mark a refused request had changed, unless the recipe has been marked again since.
void RevertFavourite(core::RecipeController& recipes, std::int32_t recipeId, bool sentMark);

}  // namespace orvik::features::craft
