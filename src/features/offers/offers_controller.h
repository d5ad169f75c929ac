// Runs the clicker offers: it makes a bonus or bank offer now and then after a kill and a warp on a new
// level, proposes the offer of the gold earned while away after a login, counts down offers and
// bonuses, carries out a purchase here and on the server, and sets and ends the bonuses' modifiers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"
#include "model/offers/offers_controller.h"
#include "model/session/session_records.h"

namespace orvik::config {
class ILootConfig;
class IOffersConfig;
struct OfferEntry;
enum class OfferType : std::int32_t;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IBankHelper;
class IClickerStats;
class IDateTimeProvider;
class IGameplayController;
class IObstacle;
class IProgressProfile;
class IRealmsController;
class ILootController;
class ILootHelper;
class IOffersHelper;
class ITimeWarpHelper;
class ITutorialController;
class NetworkingParams;
class OffersProfile;
}  // namespace orvik::model

namespace orvik::net {
class IClickerSessionController;
class ICommonSessionController;
class IOnlineController;
class IRequestController;
}  // namespace orvik::net

namespace orvik::features::offers {

class OffersController final : public model::IOffersController,
                               public framework::IDependent,
                               public generic::Tracked {
 public:
  // What the player is shown only after the game has settled on screen.
  static constexpr float OfflineGoldOfferDelay = 0.5F;
  // An offer that would raise a running bonus lapses this long before that bonus ends.
  static constexpr double BonusOfferMargin = 10;
  static constexpr const char* DpsBonusModifier = "offer_bonus_dps";
  static constexpr const char* GoldBonusModifier = "offer_bonus_gold";

  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IOffersEvent>, OffersNotifier);
  DEPENDENCY(config::IOffersConfig, OffersConfig);
  DEPENDENCY(model::IOffersHelper, OffersHelper);
  DEPENDENCY(net::IClickerSessionController, ClickerSessionController);
  DEPENDENCY(model::ITutorialController, TutorialController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::OffersProfile, OffersProfile);
  DEPENDENCY(model::ITimeWarpHelper, TimeWarpHelper);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(net::ICommonSessionController, CommonSessionController);
  DEPENDENCY(model::NetworkingParams, NetworkingParams);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(net::IOnlineController, OnlineController);

  static constexpr const char* ConsumePath = "clicker/offers/{}/consume";

  ~OffersController() override;
  void OnInjected() override;
  void OnDispose() override;

  void Initialize() override;
  void PurchaseOffer(std::int32_t offerId, bool ads) override;
  void PurchaseLot(std::int32_t, bool) override {}

 private:
  void Please(bool subscribe);
  void OnObstacleDestroyed(model::IObstacle* obstacle);
  void OnNewLevelReached(std::int32_t level);
  void OnUpdateClickerBonuses(std::map<std::int32_t, generic::DateTime> bonuses);
  void OnAuthenticated();
  void TryMakeBonusOffer(bool skipCheck, config::OfferType preferred);
  void TryMakeBankOffer(bool skipCheck, config::OfferType preferred);
  // The chance p of an offer, spread over the kills still to come before `count` since the last advert.
  bool Draw(float p, std::int32_t count) const;
  void MakeOffer(std::int32_t offerId, double seconds);
  // What a purchase's tap changed before the server answered: the bottles it spent (none for an
  // advert), the offer's end, the bonus of its kind that it replaced and the time away's gold it took.
  struct Taken {
    std::int32_t offerId = 0;
    std::int32_t price = 0;
    std::optional<generic::DateTime> limit;
    std::optional<std::pair<std::int32_t, generic::DateTime>> replaced;
    model::GoldData offlineGold;
  };
  void SendConsume(const config::OfferEntry& entry, Taken taken);
  // A purchase the server turned down bought nothing: its bottles, its offer, the bonus it replaced and
  // the time away's gold come back as they stood.
  void TakeBack(const Taken& taken);
  // A warp's offer taken at the tap and not bought comes back with its own end, unless it ended since.
  void PutOfferBack(std::int32_t offerId, const generic::DateTime& limit);
  void ApplyBonus(const config::OfferEntry& entry, bool setUp);
  void ExpireBonus(std::int32_t offerId);
  // Takes the modifier of a bonus kind away once no running bonus of that kind is left.
  void EndBonusWithoutEntry(config::OfferType type);
  generic::Steps Timer();
  bool HoldsOfflineGold() const;
  generic::Steps ProposeOfflineGold(std::int32_t offerId);
  // Issues the time away's gold `multiplier` - 1 more times, the game's copy of what the server paid.
  void IssueOfflineGold(const generic::Quad& held, std::int32_t multiplier);

  std::shared_ptr<generic::IRoutine> _offlineGoldRoutine;
  std::shared_ptr<generic::IRoutine> _timerRoutine;
};

}  // namespace orvik::features::offers
