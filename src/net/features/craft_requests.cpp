/*
 * Builds the tasks for the recipe list, for crafting and for favourite marks. The first two parse
 * one key of the reply, "recipes" or "crafting_result", into a typed result; the mark tasks differ
 * only in their path and are given no parser.
 */
#include "net/features/craft_requests.h"

#include <string>

#include "generic/numbers/quad_math.h"

namespace orvik::net::craft_requests {

using config::CraftData;
using config::RecipeData;
using generic::Json;

std::shared_ptr<HashTask<std::vector<RecipeData>>> RequestRecipes() {
  return std::make_shared<HashTask<std::vector<RecipeData>>>(
      HttpMethod::GET, "/profile/recipes", Json(), std::vector<CustomHeader>{},
      [](RequestTask&, const Json& reply) { return std::optional(RecipeData::ParseList(reply["recipes"])); });
}

std::shared_ptr<HashTask<CraftData>> Craft(const std::vector<config::CraftLootItem>& loot,
                                           std::int32_t catalystId, std::int32_t catalystCount) {
  Json items = Json::MakeArray();
  // Ids and counts alternate in one flat array: 3 of item 5 and 2 of item 7 become [5, 3, 7, 2].
  // The order of loot is kept, and ClampToLong limits a count that does not fit 64 bits.
  for (const config::CraftLootItem& item : loot) {
    items.Push(static_cast<std::int64_t>(item.ConfigId));
    items.Push(generic::ClampToLong(item.Count));
  }
  Json params;
  params.Set("items", std::move(items));
  // The key is left out unless there is both an id other than 0 and a positive count.
  if (catalystId != 0 && catalystCount > 0)
    params.Set("catalyst", Json(Json::Array{catalystId, catalystCount}));
  auto task = std::make_shared<HashTask<CraftData>>(
      HttpMethod::POST, "/profile/recipes/craft", std::move(params), std::vector<CustomHeader>{},
      [](RequestTask&, const Json& reply) { return CraftData::Parse(reply["crafting_result"]); });
  task->Sync = RequestSync::Mails;
  return task;
}

namespace {

std::shared_ptr<RequestTask> Mark(std::int32_t recipeId, std::string_view pattern) {
  return std::make_shared<RequestTask>(HttpMethod::POST, RequestPath(pattern, {std::to_string(recipeId)}));
}

}  // namespace

std::shared_ptr<RequestTask> MarkFavorite(std::int32_t recipeId) {
  return Mark(recipeId, "/profile/recipes/{}/mark");
}

std::shared_ptr<RequestTask> UnmarkFavorite(std::int32_t recipeId) {
  return Mark(recipeId, "/profile/recipes/{}/unmark");
}

}  // namespace orvik::net::craft_requests
