// How the boss siege's and the royal hunt's screens open, alike for both: the present they count by,
// their first laying out, and the page they open on once the period's ratings are there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "config/sieges/boss_siege_config.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "generic/time/date_time.h"
#include "ui/battler/rating_panel.h"

namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IDateTimeProvider;
struct SiegeFullData;
}  // namespace orvik::model

namespace orvik::features::sieges {

// The present as a siege screen counts it: the synchronised online time, the least time with no clock.
std::function<generic::DateTime()> SiegeNow(model::IDateTimeProvider* clock);

// Lays a siege screen out for its sieges and its rating panel, once, at its first opening.
template <class View>
void LayOutTheSiegeScreen(View& view, model::IDateTimeProvider* clock) {
  const auto now = SiegeNow(clock);
  view.Initialize(config::BossSiegeConfig::BossesLimit, now);
  if (auto* panel = view.RatingPanel()) panel->InitRating(now);
}

// Opens a siege screen on its list where that was asked, or on the siege `requested`; false where
// neither was, and the screen opens on its ratings.
bool ShowTheListOrTheSiege(bool showList, std::shared_ptr<const model::SiegeFullData> requested,
                           SiegeListMediator& list, SiegeAttackMediator& attack);

// Opens a siege screen by `show` once it has the period's ratings: at once where `loaded` of them have
// come, else once they load, and not at all where they fail to; `refused`, where given, runs when the
// server turned the read down, which the player was told.
void ShowOnceTheRatingsAreThere(std::int32_t loaded, SiegeRatingsMediator& ratings,
                                generic::IRoutineExecutor* routines, std::function<void()> show,
                                std::function<void()> refused = nullptr);

}  // namespace orvik::features::sieges
