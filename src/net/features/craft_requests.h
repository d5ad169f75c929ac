#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/craft/craft_entries.h"
#include "net/requests/request_task.h"

// Requests of the craft pot: the player's recipes, crafting, and favourite recipes; each returns its task
// unsent.
namespace orvik::net::craft_requests {

// GET "/profile/recipes": the recipes the player knows.
std::shared_ptr<HashTask<std::vector<config::RecipeData>>> RequestRecipes();
// POST "/profile/recipes/craft" with each ingredient's id and count, and the catalyst when one is used.
std::shared_ptr<HashTask<config::CraftData>> Craft(const std::vector<config::CraftLootItem>& loot,
                                                   std::int32_t catalystId, std::int32_t catalystCount);
// POST "/profile/recipes/{id}/mark" and "/unmark".
std::shared_ptr<RequestTask> MarkFavorite(std::int32_t recipeId);
std::shared_ptr<RequestTask> UnmarkFavorite(std::int32_t recipeId);

}  // namespace orvik::net::craft_requests
