/*
 * Keeps the current player's recipes in two maps, one by recipe id and one from a loot to the
 * recipes that make it, and plans crafts from them. Add fills both maps, and a change of player
 * empties both. The planner walks depth first over an explicit stack, reads what the player holds
 * through LootHelper and changes no inventory.
 */
#include "core/recipes/recipe_controller.h"

#include <algorithm>
#include <limits>

#include "config/craft/craft_config.h"
#include "generic/numbers/quad_math.h"
#include "model/events/craft_events.h"
#include "model/events/networking_events.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"

namespace orvik::core {

using config::RecipeData;

void RecipeController::OnInjected() { Please(true); }

void RecipeController::OnDispose() { Please(false); }

void RecipeController::Please(bool subscribe) {
  if (NetNotifier)
    NetNotifier->Please<model::NetworkingEvents::Authenticated>(subscribe, this,
                                                                &RecipeController::OnAuthenticated);
}

void RecipeController::OnAuthenticated() {
  std::string id = UserProfile ? UserProfile->Id() : std::string();
  // A repeated login of the same player keeps the recipes; _playerId starts out unset, so the
  // first login passes this test.
  if (_playerId == id) return;
  _playerId = std::move(id);
  _lootRecipes.clear();
  _recipes.clear();
  RecipesReceivedOnce = false;
}

void RecipeController::Add(const RecipeData& recipe) {
  _recipes[recipe.Id] = recipe;
  // A pack stays reachable by recipe id but is not listed as a producer, so the planner never
  // picks it to fill a lack.
  if (recipe.Result.IsPack) return;
  std::vector<std::int32_t>& producers = _lootRecipes[recipe.Result.ID];
  if (std::ranges::find(producers, recipe.Id) == producers.end()) producers.push_back(recipe.Id);
}

void RecipeController::SetRecipes(const std::vector<RecipeData>& data) {
  // Set before the notification below, so that its listeners already find the flag true.
  RecipesReceivedOnce = true;
  _recipes.clear();
  _lootRecipes.clear();
  for (const RecipeData& recipe : data) {
    if (CraftConfig->HasRecipeEntry(recipe.Id)) Add(recipe);
  }
  if (CraftNotifier) CraftNotifier->Notify<model::CraftEvents::RecipesLoaded>();
}

void RecipeController::UpdateRecipe(const RecipeData& recipe) {
  if (CraftConfig->HasRecipeEntry(recipe.Id)) Add(recipe);
}

std::vector<RecipeData> RecipeController::GetRecipes() const {
  std::vector<RecipeData> all;
  all.reserve(_recipes.size());
  for (const auto& [id, recipe] : _recipes) all.push_back(recipe);
  return all;
}

// The pointer leads into the map and lasts until SetRecipes or a change of player clears it.
const RecipeData* RecipeController::GetRecipe(std::int32_t id) const {
  auto found = _recipes.find(id);
  return found == _recipes.end() ? nullptr : &found->second;
}

const std::vector<std::int32_t>* RecipeController::RecipesOf(std::int32_t lootId) const {
  auto found = _lootRecipes.find(lootId);
  return found == _lootRecipes.end() ? nullptr : &found->second;
}

const RecipeData* RecipeController::Usable(std::int32_t recipeId) const {
  if (!CraftConfig->HasRecipeEntry(recipeId)) return nullptr;
  const RecipeData* recipe = GetRecipe(recipeId);
  return recipe && recipe->Known() ? recipe : nullptr;
}

namespace {

// Adds or multiplies, and on overflow stops at the limit the true result lies beyond: a product of
// unlike signs ends at the minimum, anything else at the maximum.
std::int64_t Saturated(std::int64_t a, std::int64_t b, bool multiply) {
  std::int64_t result = 0;
  const bool overflow =
      multiply ? __builtin_mul_overflow(a, b, &result) : __builtin_add_overflow(a, b, &result);
  if (!overflow) return result;
  return (a < 0) != (b < 0) && multiply ? std::numeric_limits<std::int64_t>::min()
                                        : std::numeric_limits<std::int64_t>::max();
}

std::int64_t Whole(const generic::Quad& count) { return generic::ClampToLong(count); }

}  // namespace

// Returns the root of the plan, which owns the nodes below it through ChildRecipes. ParentRecipe
// is a plain pointer, so a child must not be used after the root is released.
std::shared_ptr<RecipeState> RecipeController::GetCraftStateLinear(std::int32_t recipeId,
                                                                   std::int64_t neededCount) const {
  auto root = std::make_shared<RecipeState>();
  root->RecipeId = recipeId;
  root->NeededCount = neededCount;
  // Amounts already allotted to the plan, by ingredient; ingredient totals are 64-bit so that large
  // counts cannot wrap into a false "enough".
  std::map<std::int32_t, std::int64_t> reserved;
  std::vector<std::shared_ptr<RecipeState>> stack{root};

  while (!stack.empty()) {
    std::shared_ptr<RecipeState> state = stack.back();
    const RecipeData* recipe = Usable(state->RecipeId);
    bool pushed = false;
    if (recipe) {
      // A node comes back to the top of the stack after each of its children; its ingredients are
      // reckoned only the first time, or they would be reserved twice.
      if (!state->LackIngredients) {
        state->LackIngredients.emplace();
        for (const auto& slot : recipe->Ingredients) {
          const std::int32_t loot = slot->ConfigId;
          const std::int64_t count = Whole(slot->Count);
          auto found = reserved.find(loot);
          const std::int64_t r = found == reserved.end() ? 0 : found->second;
          // With 10 held, 6 already reserved and 2 crafts of 4 each, the need is 14, the lack 4,
          // and the reservation rises to all 10.
          const std::int64_t need = Saturated(r, Saturated(state->NeededCount, count, true), false);
          const std::int64_t have = Whole(model::loot_helper::Count(*LootHelper, loot));
          const std::int64_t lack = need - have;
          std::optional<std::int64_t> allot;
          if (lack > 0) {
            std::optional<std::vector<std::int32_t>> candidates;
            if (const auto* producers = RecipesOf(loot); producers && !producers->empty())
              candidates = *producers;
            state->LackIngredients->push_back({loot, lack, std::move(candidates)});
            if (have > 0) allot = have;
          } else {
            allot = need;
          }
          if (allot && *allot != 0) reserved[loot] = *allot;
        }
      }
      auto& lacking = *state->LackIngredients;
      const bool preparable =
          std::ranges::all_of(lacking, [](const LackIngredient& l) { return l.Candidates.has_value(); });
      // Lacks are worked off from the back, and so are the candidates of each, so the producer
      // added last is tried first.
      while (preparable && !lacking.empty()) {
        LackIngredient& last = lacking.back();
        if (last.Candidates->empty()) break;
        const std::int32_t candidate = last.Candidates->back();
        bool dropped = false;
        // A recipe already being prepared further up is dropped; otherwise two recipes that need
        // each other would push nodes without end.
        for (const RecipeState* node = state.get(); node->ParentRecipe; node = node->ParentRecipe) {
          if (node->RecipeId == candidate) dropped = true;
        }
        const RecipeData* producer = GetRecipe(candidate);
        // A result of no amount cannot make up a lack: it is dropped instead of dividing by zero.
        if (!dropped)
          dropped = !CraftConfig->HasRecipeEntry(candidate) || !producer || producer->Result.IsPack ||
                    producer->Result.Count < 1;
        if (!dropped) {
          auto child = std::make_shared<RecipeState>();
          child->RecipeId = candidate;
          // Rounds up: a lack of 7 with 3 made per craft takes 3 crafts.
          child->NeededCount = last.Lack / producer->Result.Count + (last.Lack % producer->Result.Count != 0);
          child->ParentRecipe = state.get();
          stack.push_back(std::move(child));
          pushed = true;
          break;
        }
        last.Candidates->pop_back();
        if (last.Candidates->empty()) break;
      }
      // The node stays on the stack below its child and goes on when the child is done.
      if (pushed) continue;
      state->Visited = true;
    }

    stack.pop_back();
    RecipeState* parent = state->ParentRecipe;
    if (!parent) continue;
    auto& parentLacking = *parent->LackIngredients;
    // An unusable recipe, for instance one not yet known, is never visited and has no ingredient
    // list, so Visited must be tested first.
    const bool failed = !state->Visited || !state->LackIngredients->empty();
    if (failed) {
      LackIngredient& entry = parentLacking.back();
      if (entry.Candidates && !entry.Candidates->empty()) entry.Candidates->pop_back();
      if (entry.Candidates && entry.Candidates->empty()) entry.Candidates.reset();
      if (state->Visited) {
        for (const auto& slot : recipe->Ingredients) {
          // Gives back what the failed node had reserved: a need of 8 with a lack of 4 still
          // listed returns 4.
          std::int64_t amount = Saturated(Whole(slot->Count), state->NeededCount, true);
          auto lack = std::ranges::find(*state->LackIngredients, slot->ConfigId, &LackIngredient::LootId);
          if (lack != state->LackIngredients->end()) amount -= lack->Lack;
          auto held = reserved.find(slot->ConfigId);
          if (amount > 0 && held != reserved.end()) held->second -= amount;
        }
      }
    } else {
      // The child was made for the last lack, so that is the entry it settles.
      parentLacking.pop_back();
      if (!parent->ChildRecipes) parent->ChildRecipes.emplace();
      parent->ChildRecipes->push_back(state);
    }
  }
  return root;
}

}  // namespace orvik::core
