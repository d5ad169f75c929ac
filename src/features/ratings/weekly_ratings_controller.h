// Fetches the standings of a weekly rating period and keeps the player and clan lists of each period
// it was told, the player's own rows added where the server left them out.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/ratings/rating_records.h"
#include "model/ratings/rating_services.h"

namespace orvik::config {
class IWeeklyRatingsConfig;
}

namespace orvik::model {
class IClanProfile;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}

namespace orvik::features::ratings {

// The standings cache that the weekly ratings and the siege ratings share.
class BaseRatingsController : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IClanProfile, ClanProfile);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  const std::vector<model::RatingItem>& GetRatings(std::int32_t period, bool clan, std::int32_t& count) const;
  // Replaces the period's lists with the reply's rows, the player's own rows added when missing.
  bool Update(const model::RatingData& data);

 protected:
  virtual void OnGameStopped(model::StopArgs args);
  virtual void Please(bool subscribe);

 private:
  std::map<std::int32_t, std::vector<model::RatingItem>> _players;
  std::map<std::int32_t, std::vector<model::RatingItem>> _clans;
  std::map<std::int32_t, std::int32_t> _playerTotals;
  std::map<std::int32_t, std::int32_t> _clanTotals;
};

class WeeklyRatingsController final : public BaseRatingsController, public model::IWeeklyRatingsController {
 public:
  DEPENDENCY(config::IWeeklyRatingsConfig, RatingsConfig);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  const std::vector<model::RatingItem>& GetRatings(std::int32_t period, bool clan,
                                                   std::int32_t& count) const override {
    return BaseRatingsController::GetRatings(period, clan, count);
  }
  std::shared_ptr<net::RequestTask> RequestRatingUpdate(std::int32_t period, bool spinner) override;
  config::RatingStatType CurrentRatingType() const override;
};

}  // namespace orvik::features::ratings
