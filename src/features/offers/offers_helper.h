// The clicker offers' rule book: which offers are made now, what each looks like to the player, the
// bonus that runs, whether an offer may be made and how many adverts are left today. Changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/offers/offers_helper.h"

namespace orvik::config {
class IOffersConfig;
class IScreeningGroupsConfig;
}  // namespace orvik::config

namespace orvik::model {
class IAbilitiesController;
class IBankHelper;
class IClickerStats;
class ILootHelper;
class IDateTimeProvider;
class IProgressProfile;
class IUserProfile;
class OffersProfile;
struct StatisticsProfile;
}  // namespace orvik::model

namespace orvik::net {
class IClickerSessionController;
}

namespace orvik::features::offers {

class OffersHelper final : public model::IOffersHelper,
                           public framework::IDependent,
                           public generic::Tracked {
 public:
  DEPENDENCY(model::OffersProfile, OffersProfile);
  DEPENDENCY(config::IOffersConfig, OffersConfig);
  DEPENDENCY(config::IScreeningGroupsConfig, ScreeningGroupsConfig);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::StatisticsProfile, StatisticsProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(net::IClickerSessionController, ClickerSessionController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IAbilitiesController, AbilitiesController);
  DEPENDENCY(model::ILootHelper, LootHelper);

  std::vector<model::OfferInfo> GetActive() const override;
  std::shared_ptr<const model::OfferInfo> GetInfo(std::int32_t offerId) const override;
  std::int32_t GetNextBonusOffer(std::int32_t currentId, config::OfferType type) const override;
  std::pair<std::int32_t, double> GetCurrentBonus(config::OfferType type) const override;
  float GetOfferProb(config::OfferType type) const override;
  std::int32_t FindBankOffer(bool forceTimeWarp) const override;
  bool CheckConditions(std::int32_t offerId) const override;
  std::int32_t GetAvailableAdsCount() const override;

  // Whether watching an advert may multiply this offline gold: only where adverts exist, and only
  // when it is more than half of the gold earned in this session.
  bool CanOfflineGoldBeMultiplied(const generic::Quad& gold) const;
  // Whether the offer belongs to the kind's group: any bonus for a bonus kind, any bank offer for a
  // bank kind, else the kind itself. False for an unknown offer.
  bool Same(std::int32_t offerId, config::OfferType type) const;

  // Whether adverts can be watched on this platform; tests put in their own answer.
  std::function<bool()> AdsSupported;
};

}  // namespace orvik::features::offers
