// The league rating of the card battler's screen: the selected week and league loaded from the
// server, the rows built with separators, attack buttons and shields, the register prompt for a
// player who has not entered, and a refresh every 30 seconds or at once when asked.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/ratings/rating_records.h"

namespace orvik::config {
class IBattlerConfig;
class IRealmsConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class IProfileHelper;
class IProgressProfile;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class INetworkingProfileRequests;
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::battler {

class BattlerUIMediator;
class BattlerUIView;

class BattlerRatingMediator final : public framework::IDependent, public generic::Tracked {
 public:
  // The league shown to a player who has none.
  static constexpr std::int32_t FirstLeagueId = 10;
  static constexpr double RefreshSeconds = 30;

  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(net::INetworkingProfileRequests, ProfileRequests);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(ui::ISpinner, Spinner);

  BattlerUIMediator* MainMediator = nullptr;
  BattlerUIView* MainView = nullptr;
  std::map<std::int32_t, model::BattlerRatingData> RatingData;
  std::int32_t SelectedPeriod = 0;
  std::int32_t SelectedLeague = 0;
  std::int32_t CurrentPeriod = 0;
  // Set after a battle or a deck change: the next refresh comes at once, with the spinner and the
  // list back at the player's row.
  bool ForceUpdateRating = false;

  // Hands the rating panel its clock for shield timers.
  void Init();
  void Please(BattlerUIView* mainView, bool subscribe);
  // Loads the rating (the player's own screen only), then runs the follow-up, then keeps it fresh.
  void StartUpdateRatings(std::function<void()> followUp);
  void Hide();
  void StopRoutine();
  // Reloads the current week of the player's own league without touching the selection or the list.
  generic::Steps RequestOwnScore();
  void UpdateRatingList(bool resetPosition);
  void RequestRatingsUpdate(bool resetPosition, bool showSpinner);
  bool NeedRatingsRefresh() const;
  void OnLeagueClick(std::int32_t leagueId);
  void OnWeekButtonClick(bool nextWeek);
  void OnRatingClick(const std::string& playerId);

  // The player's row in this week's rating, in the lowest league that lists it.
  const model::BattlerRatingScore* OwnScore() const;
  bool IsPreviousWeek() const;
  bool IsRequesting() const;

 private:
  generic::Steps UpdateRoutine(std::function<void()> followUp);
  generic::Steps RequestRoutine(bool previous, std::int32_t period, std::int32_t league, bool resetPosition,
                                bool showSpinner);
  void RefreshOrRebuild();
  std::int32_t OwnLeagueId() const;
  std::string Text(std::string_view key) const;

  std::shared_ptr<generic::IRoutine> _ratingsRequestRoutine;
  std::shared_ptr<generic::IRoutine> _updateRatingsRoutine;
};

}  // namespace orvik::features::battler
