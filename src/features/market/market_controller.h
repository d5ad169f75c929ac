// The marketplace on the game's side: sends the auction house's requests, keeps the three lists the
// marketplace screen shows (the player's listings, the search result, the player's wishes), mirrors
// each trade in the player's loot, turns the server's refusals into popups, and announces every
// change through the marketplace events.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/events/global_events.h"
#include "model/records/server_records.h"
#include "net/requests/request_task.h"

namespace orvik::config {
class IMarketConfig;
}
namespace orvik::generic {
class IRoutineExecutor;
class IRoutine;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class ILootDescriber;
class ILootHelper;
class NetworkingException;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::market {

using LotList = std::vector<model::MarketLot>;
using WishList = std::vector<model::MarketWish>;

class MarketController final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IDateTimeProvider, DtProvider);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::ILootDescriber, LootDescr);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(config::IMarketConfig, MarketConfig);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IMarketplaceEvent>, MarketNotifier);
  DEPENDENCY(framework::INotifier<model::IValidationEvent>, ValidationNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  MarketController();
  ~MarketController() override;

  void OnInjected() override;
  void OnDispose() override;

  // Set when the player's listings were first asked for; cleared when the game stops.
  bool PlayerLotsRequestedOnce = false;
  // Set when the player's wishes were first asked for; never cleared.
  bool WishesRequestedOnce = false;

  const LotList& PlayerLots() const { return *_playerLots; }
  const LotList& SearchedLots() const { return *_searchedLots; }
  const WishList& PlayerWishes() const { return *_playerWishes; }

  // A page of listings by category and name words; `fromLot` continues after a listing already shown.
  void RequestLots(config::MarketplaceLootType lootTypeFilter, const std::string& nameFilter,
                   const std::optional<std::string>& fromLot, bool forceRequest);
  void RequestPlayerOffers();
  void RequestWishes();
  void RequestWishPrice(std::int32_t configId, std::int64_t quantity);
  // `price` is per item; the whole wish is paid at once.
  void CreateWish(std::int32_t configId, std::int64_t quantity, std::int64_t price);
  void RemoveWish(const std::string& id);
  // `price` is for the whole listing.
  void PutUpOffer(std::int32_t configId, std::int64_t quantity, std::int64_t price);
  void TakeOffOffer(const model::MarketLot& listing);
  void BuyLot(const model::MarketLot& listing);
  // Drops the player's own listings as they expire while the marketplace screen is open.
  void StartExpireCheck();
  void StopExpireCheck();

  // The item ids whose names hold every word of `nameFilter` in order, among those of the category
  // (every item for None); none when neither filter narrows the search.
  std::optional<std::vector<std::int32_t>> Candidates(config::MarketplaceLootType lootTypeFilter,
                                                      const std::string& nameFilter);
  // Whether `name` holds the words in order, each searched from where the one before it began.
  static bool MatchesWords(const std::string& name, const std::vector<std::string>& words);

  // Orders listings latest expiry first.
  struct LotComparer {
    int Compare(const model::MarketLot& a, const model::MarketLot& b) const;
    bool operator()(const model::MarketLot& a, const model::MarketLot& b) const { return Compare(a, b) < 0; }
  };

 private:
  using TaskPtr = std::shared_ptr<net::RequestTask>;

  void OnGameStopped(model::StopArgs args);
  void FillLot(model::MarketLot& lot) const;
  void FillWish(model::MarketWish& wish) const;
  void ShowMessage(const char* title, const char* text);
  // The closed marketplace's answer, which every request shares; true when it handled the failure.
  bool ProcessCommonError(const model::NetworkingException& error);
  // Attaches the handler that runs the common check, then `own` (true when it handled the status),
  // then the abort.
  void AttachErrors(const TaskPtr& task, std::function<bool(const model::NetworkingException&)> own);
  generic::Steps Run(TaskPtr task, std::function<void()> done);

  generic::Steps SearchRoutine(std::vector<std::int32_t> ids, std::optional<std::string> fromLot);
  generic::Steps ExpireRoutine();

  std::shared_ptr<LotList> _playerLots;
  std::shared_ptr<LotList> _searchedLots;
  std::shared_ptr<WishList> _playerWishes;
  std::shared_ptr<generic::IRoutine> _expireRoutine;
  std::shared_ptr<generic::IRoutine> _lotsRequestRoutine;
  std::optional<std::set<std::int32_t>> _prevSearchIds;
  LotComparer _lotComparer;
};

}  // namespace orvik::features::market
