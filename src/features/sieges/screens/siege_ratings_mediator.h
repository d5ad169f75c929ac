// The weekly table of a siege screen: players or clans ranked by their siege score, of the current or
// the previous week, refreshed every 30 s while shown. It also owns the week and tab choice that the
// rules and the interval read, and builds the rating rows that the attack panel shows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/ratings/rating_records.h"
#include "net/requests/request_task.h"
#include "ui/battler/battler_rating_ui_item.h"

namespace orvik::config {
struct BaseSiegeEntry;
struct BossSiegeEntry;
class IBossSiegeConfig;
class IRealmsConfig;
}  // namespace orvik::config
namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IAvatar;
class IDateTimeProvider;
class IProfileHelper;
class IRatingsHelper;
class IRealmsController;
class IUserProfile;
struct StopArgs;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IScreenManager;
}
namespace orvik::features::ratings {
class RatingsUpdater;
}

namespace orvik::features::sieges {

class INetworkingSiegeRequests;
class ISiegeUIMediator;
class ISiegeUIView;

class SiegeRatingsMediator : public framework::IDependent, public generic::Tracked {
 public:
  using Avatars = std::map<std::string, std::shared_ptr<const model::IAvatar>>;
  using ScoreText = std::function<std::string(std::int64_t)>;

  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(INetworkingSiegeRequests, Requests);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(config::IBossSiegeConfig, BossSiegeConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(model::IRatingsHelper, RatingsHelper);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(localization::ILocalization, Localization);

  explicit SiegeRatingsMediator(ISiegeUIMediator* baseMediator);
  ~SiegeRatingsMediator() override;

  void OnInjected() override;
  void OnDispose() override;

  virtual const model::RatingPeriod& CurrentPeriod() const;
  virtual const model::RatingPeriod& PreviousPeriod() const;
  virtual bool IsClanRating() const { return _isClanRating; }
  virtual void SetIsClanRating(bool value) { _isClanRating = value; }
  const model::RatingPeriod& SelectedPeriod() const {
    return _isPreviousWeek ? PreviousPeriod() : CurrentPeriod();
  }
  // The siege of the selected week; none when no siege runs in it.
  virtual std::shared_ptr<const config::BaseSiegeEntry> SelectedSiegeEntry() const;
  std::shared_ptr<const config::BossSiegeEntry> GetSiegeEntry(std::int32_t configId) const;
  generic::DateTime CurrentPeriodEnd() const { return CurrentPeriod().end; }

  bool IsPreviousWeek() const { return _isPreviousWeek; }
  bool IsCurrentWeek() const { return !_isPreviousWeek; }
  bool IsPlayerRating() const { return !IsClanRating(); }
  bool IsShown() const { return _isShown; }

  void Please(ISiegeUIView* view, bool subscribe);
  // Shows the table; a tab given chooses players or clans first.
  void Show(std::optional<bool> clanRating = std::nullopt);
  void Hide();
  void OnWeekClick(bool next);
  void OnPlayersTabClick();
  void OnClansTabClick();
  void UpdateRatingsList(bool resetPosition);
  // The rewards by place of the table shown, under its rows where the screen has room for them.
  void UpdatePlaceRewards();
  // Fetches the current week once, with the spinner, and tells whether that worked and, where not,
  // whether the server turned it down (told to the player) rather than the connection failing.
  generic::Steps PreloadRatingsRoutine(std::function<void(bool loaded, bool refused)> result);

  // One row as the rating panels draw it; player and clan names are shown as written.
  ui::BattlerRatingUIItemData GetRatingData(const model::RatingItem& score, bool showLocation,
                                            const Avatars* avatars, const ScoreText& scoreToString);
  Avatars GetAvatars(const std::vector<model::RatingItem>& rows) const;

  // The updater's step: the selected week fetched, and redrawn when that worked.
  generic::Steps RequestUpdate(bool wasForce, bool spinner);

  virtual void OnPlayerScoreClicked(const std::string& playerId);
  virtual void OnClanScoreClicked(const std::string& clanId);

 protected:
  virtual std::shared_ptr<net::RequestTask> GetRating(std::int32_t period, bool processErrors);
  virtual const std::vector<model::RatingItem>& GetRatings(std::int32_t period, bool clan,
                                                           std::int32_t& count) const;

  ISiegeUIMediator* BaseMediator = nullptr;
  ISiegeUIView* View = nullptr;

 private:
  void OnGameStopped(model::StopArgs args);
  std::string Text(std::string_view key) const;

  std::unique_ptr<ratings::RatingsUpdater> _updater;
  bool _isPreviousWeek = false;
  bool _isClanRating = false;
  bool _isShown = false;
};

}  // namespace orvik::features::sieges
