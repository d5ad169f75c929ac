// What the craft screen asks of the game server: a craft of the pot, the favourite mark of a recipe
// and the list of known recipes; each applies the answer locally and recovers from a failure.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "config/craft/craft_entries.h"
#include "features/craft/craft_submission.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"

namespace orvik::core {
class RecipeController;
}

namespace orvik::generic {
class IRoutineExecutor;
}

namespace orvik::model {
class ILootController;
class ILootHelper;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
class RequestTask;
}  // namespace orvik::net

namespace orvik::ui {
class ISpinner;
}

namespace orvik::features::craft {

// The server's answer to a craft, as applied: what came out and the recipes it taught.
struct CraftOutcome {
  std::optional<model::IssuedLootCollection> Issued;
  std::vector<config::RecipeData> Recipes;
  std::int32_t Successes = 0;
  std::int32_t Fails = 0;
};

class CraftActions final : public framework::IDependent, public generic::Tracked {
 public:
  // The shortest time between sending a craft and showing its result.
  static constexpr double SpinnerSeconds = 3.5;

  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(core::RecipeController, Recipes);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  bool CraftPending() const { return _submission.Pending(); }

  // Sends a craft of the pot and catalyst as they are now, and calls `done` with the outcome (none
  // when the request failed) once the spinner has shown long enough. A press while a craft waits for
  // its answer, or with an empty pot, sends nothing and answers false.
  bool Craft(const CraftPot& pot, const CatalystChoice& catalyst,
             std::function<void(std::optional<CraftOutcome>)> done);

  // Flips the mark at once and tells the server; a refused request puts the mark back and calls
  // `changed` again. None for a recipe the player does not know.
  std::optional<bool> ToggleFavourite(std::int32_t recipeId, std::function<void()> changed);

  // Asks for the known recipes; `loader` is told true when the request leaves and false when it ends,
  // whether it worked or not, and `loaded` only when it worked.
  void LoadRecipes(std::function<void(bool)> loader, std::function<void()> loaded);

 private:
  // A refused request is told and stops nothing: each caller keeps nothing of it (a test may build the
  // actions without the notifier).
  void GoOnWhenRefused(net::RequestTask& task);
  generic::Steps CraftRoutine(SentCraft sent, std::function<void(std::optional<CraftOutcome>)> done);
  generic::Steps FavouriteRoutine(std::int32_t recipeId, bool mark, std::function<void()> changed);
  generic::Steps RecipesRoutine(std::function<void(bool)> loader, std::function<void()> loaded);

  CraftSubmission _submission;
};

}  // namespace orvik::features::craft
