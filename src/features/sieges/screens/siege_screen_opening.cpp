/*
 * Decides what a siege screen opens on and when it may open. ShowOnceTheRatingsAreThere either
 * runs the caller's callback at once or hands a routine to the executor, which runs it after a
 * preload. ShowTheListOrTheSiege then picks the page, and its result tells the caller whether a
 * page was shown.
 */
#include "features/sieges/screens/siege_screen_opening.h"

#include <string>
#include <utility>

#include "features/sieges/screens/siege_attack_mediator.h"
#include "features/sieges/screens/siege_list_mediator.h"
#include "features/sieges/screens/siege_ratings_mediator.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/steps.h"
#include "model/battler/siege_data.h"
#include "model/time/date_time_provider.h"

namespace orvik::features::sieges {

namespace {

// The callbacks are held by value because they run after the caller has returned; `ratings` is
// only a reference and must outlive the routine. A load that fails without a refusal calls neither
// callback.
generic::Steps PreloadThenShow(SiegeRatingsMediator& ratings, std::function<void()> show,
                               std::function<void()> refused) {
  bool loaded = false;
  bool turnedDown = false;
  co_yield ratings.PreloadRatingsRoutine([&loaded, &turnedDown](bool success, bool refusal) {
    loaded = success;
    turnedDown = refusal;
  });
  if (loaded)
    show();
  else if (turnedDown && refused)
    refused();
}

}  // namespace

std::function<generic::DateTime()> SiegeNow(model::IDateTimeProvider* clock) {
  return [clock] { return clock ? clock->OnlineSyncTime() : generic::DateTime::MinValue(); };
}

bool ShowTheListOrTheSiege(bool showList, std::shared_ptr<const model::SiegeFullData> requested,
                           SiegeListMediator& list, SiegeAttackMediator& attack) {
  if (showList) {
    list.Show();
    return true;
  }
  if (!requested) return false;
  // The id is copied first, since the move into Setup leaves `requested` empty.
  const std::string id = requested->Id;
  attack.Setup(std::move(requested));
  attack.Show(id);
  return true;
}

void ShowOnceTheRatingsAreThere(std::int32_t loaded, SiegeRatingsMediator& ratings,
                                generic::IRoutineExecutor* routines, std::function<void()> show,
                                std::function<void()> refused) {
  if (loaded < 1)
    routines->StartRoutine(PreloadThenShow(ratings, std::move(show), std::move(refused)));
  else
    show();
}

}  // namespace orvik::features::sieges
