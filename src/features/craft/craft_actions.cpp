/*
 * Turns the craft screen's wishes into server requests that run as routines. A public method
 * starts its routine and returns; the routine sends a task, yields a frame at a time until it is
 * done, then updates loot or recipes and calls back. Crafts pass through _submission, which holds
 * further ones off from Begin until Finish; the favourite and recipe list requests have no such
 * gate.
 */
#include "features/craft/craft_actions.h"

#include "core/recipes/recipe_controller.h"
#include "features/craft/recipe_favourite.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"
#include "net/features/craft_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::craft {

void CraftActions::GoOnWhenRefused(net::RequestTask& task) {
  // The net:: prefix is needed: the bare name would find this member function instead of the free
  // one.
  if (RequestController && NetworkingNotifier)
    net::GoOnWhenRefused(task, *RequestController, *NetworkingNotifier);
}

bool CraftActions::Craft(const CraftPot& pot, const CatalystChoice& catalyst,
                         std::function<void(std::optional<CraftOutcome>)> done) {
  // The routine works from what Begin returned, because the pot and catalyst references belong to
  // the caller and may not last until the answer.
  std::optional<SentCraft> sent = _submission.Begin(pot, catalyst);
  if (!sent) return false;
  RoutineExecutor->StartRoutine(CraftRoutine(std::move(*sent), std::move(done)));
  return true;
}

generic::Steps CraftActions::CraftRoutine(SentCraft sent,
                                          std::function<void(std::optional<CraftOutcome>)> done) {
  const double start = generic::RoutineClock().UnscaledTime();
  if (Spinner) Spinner->Toggle(true, this, 1, false, 0.9F, true, false);
  auto task = net::craft_requests::Craft(sent.Pot, sent.Catalyst.Id, sent.Catalyst.Count);
  GoOnWhenRefused(*task);
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  std::optional<CraftOutcome> outcome;
  // Only a success is held back to fill SpinnerSeconds, counted from before the send: an answer
  // after 1.5 s waits 2 s more, one after 4 s is applied at once. A failure goes straight on with
  // an empty outcome.
  if (task->Success() && task->Result) {
    while (generic::RoutineClock().UnscaledTime() - start < SpinnerSeconds) co_yield generic::NextFrame();
    outcome.emplace();
    // What was sent is spent, even if the pot has changed on the screen meanwhile.
    outcome->Issued = ApplyCraft(sent, *task->Result, *LootHelper, *LootController);
    if (task->Result->Recipes) {
      for (const config::RecipeData& recipe : *task->Result->Recipes) {
        Recipes->UpdateRecipe(recipe);
        outcome->Recipes.push_back(recipe);
      }
    }
    outcome->Successes = task->Result->SuccessfullAttempts;
    outcome->Fails = task->Result->FailedAttempts;
  }
  // Runs on success and failure alike, or the craft would stay pending and block the next. It
  // comes before the callback, which may therefore start a new craft itself.
  _submission.Finish();
  if (Spinner) Spinner->Toggle(false, this);
  if (done) done(std::move(outcome));
}

std::optional<bool> CraftActions::ToggleFavourite(std::int32_t recipeId, std::function<void()> changed) {
  // The local mark is already flipped when the request leaves; the new value returned here picks
  // between the two requests and is what a failure reverts.
  std::optional<bool> mark = FlipFavourite(*Recipes, recipeId);
  if (!mark) return std::nullopt;
  RoutineExecutor->StartRoutine(FavouriteRoutine(recipeId, *mark, std::move(changed)));
  return mark;
}

generic::Steps CraftActions::FavouriteRoutine(std::int32_t recipeId, bool mark,
                                              std::function<void()> changed) {
  auto task =
      mark ? net::craft_requests::MarkFavorite(recipeId) : net::craft_requests::UnmarkFavorite(recipeId);
  GoOnWhenRefused(*task);
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (task->Success()) co_return;
  // The server kept the old mark; the screen shows it again.
  RevertFavourite(*Recipes, recipeId, mark);
  if (changed) changed();
}

void CraftActions::LoadRecipes(std::function<void(bool)> loader, std::function<void()> loaded) {
  RoutineExecutor->StartRoutine(RecipesRoutine(std::move(loader), std::move(loaded)));
}

generic::Steps CraftActions::RecipesRoutine(std::function<void(bool)> loader, std::function<void()> loaded) {
  if (loader) loader(true);
  auto task = net::craft_requests::RequestRecipes();
  GoOnWhenRefused(*task);
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The loader goes either way: a refusal is told, and the list must not stay covered behind it.
  if (loader) loader(false);
  // A failed load keeps the recipes already held.
  if (!task->Success() || !task->Result) co_return;
  Recipes->SetRecipes(*task->Result);
  if (loaded) loaded();
}

}  // namespace orvik::features::craft
