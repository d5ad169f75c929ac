// The league arena's requests: the attack history, ratings, one stored battle, the decks and their
// shield, the opponent's lock, the attack or training fight, its reward and sharing a battle. Each
// returns its task unsent; the parsers bring the decks profile up to date.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/loot/loot_data.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/time/date_time.h"
#include "model/battler/battle_logs.h"
#include "model/battler/decks.h"
#include "model/events/event_groups.h"
#include "model/ratings/rating_records.h"
#include "net/requests/request_task.h"

namespace orvik::config {
class IBattlerConfig;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class IDecksProfile;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::battler {

// A party of [card id, count] pairs, a missing card none.
using DeckPairs = std::vector<std::vector<std::optional<std::pair<std::int64_t, std::int64_t>>>>;

class INetworkingBattlerRequests {
 public:
  virtual ~INetworkingBattlerRequests() = default;
  // GET "users/{id}/battler/attacks" with "count" -count and, when given, "ref_attack_id".
  virtual std::shared_ptr<net::HashTask<std::shared_ptr<model::BattlerLogHistory>>> RequestHistory(
      const std::string& userId, std::int32_t count, const std::string& referenceId) = 0;
  // GET "/battler/scores" with "period" and "league_id" when above 0.
  virtual std::shared_ptr<net::HashTask<model::BattlerRatingData>> RequestRating(std::int32_t period,
                                                                                 std::int32_t league) = 0;
  // GET "/battler/battles/{id}"; a 404 tells the player the battle is gone, any other failure aborts.
  virtual std::shared_ptr<net::HashTask<std::shared_ptr<model::BattlerBattleData>>> RequestBattle(
      const std::string& userId, const std::string& id) = 0;
  // POST "/battler/deck" the first time, PUT once the server holds the decks; the parties given. A
  // refusal is told and the game goes on with the decks the server holds, as from the lock, the
  // registration, the shield and the reward below.
  virtual std::shared_ptr<net::RequestTask> SaveDeck(const std::optional<DeckPairs>& defense,
                                                     const std::optional<DeckPairs>& attack,
                                                     std::int32_t parties, std::int32_t cards) = 0;
  virtual std::shared_ptr<net::RequestTask> CreateScores() = 0;
  // The shield's end and the next time one may be raised.
  virtual std::shared_ptr<net::HashTask<std::pair<generic::DateTime, generic::DateTime>>>
  SetShieldRequest() = 0;
  // The opponent's locked parties; an empty list when the opponent is shielded (never in training).
  virtual std::shared_ptr<net::HashTask<model::BattlerDeckParties>> LockDeck(const std::string& opponentId,
                                                                             bool training) = 0;
  // The match against the opponent; 403 and 409 are left to the caller, another refusal is told and
  // anything else aborts.
  virtual std::shared_ptr<net::HashTask<std::shared_ptr<model::BattlerBattleData>>> Attack(
      const std::string& opponentId, bool training) = 0;
  virtual std::shared_ptr<net::HashTask<std::vector<config::LootData>>> ConsumeReward(
      const std::string& battleId) = 0;
  // Every failure is ignored.
  virtual std::shared_ptr<net::RequestTask> ShareBtl(const std::string& battleId) = 0;
};

class NetworkingBattlerRequests final : public INetworkingBattlerRequests,
                                        public framework::IDependent,
                                        public generic::Tracked {
 public:
  static constexpr const char* BattleUnavailableKey = "BATTLER_BATTLE_UNAVAILABLE";

  DEPENDENCY(framework::INotifier<model::IStatEvent>, StatsNotifier);
  DEPENDENCY(model::IDecksProfile, DecksProfile);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::IDateTimeProvider, DtProvider);
  DEPENDENCY(model::IUserProfile, UserProfile);

  std::shared_ptr<net::HashTask<std::shared_ptr<model::BattlerLogHistory>>> RequestHistory(
      const std::string& userId, std::int32_t count, const std::string& referenceId) override;
  std::shared_ptr<net::HashTask<model::BattlerRatingData>> RequestRating(std::int32_t period,
                                                                         std::int32_t league) override;
  std::shared_ptr<net::HashTask<std::shared_ptr<model::BattlerBattleData>>> RequestBattle(
      const std::string& userId, const std::string& id) override;
  std::shared_ptr<net::RequestTask> SaveDeck(const std::optional<DeckPairs>& defense,
                                             const std::optional<DeckPairs>& attack, std::int32_t parties,
                                             std::int32_t cards) override;
  std::shared_ptr<net::RequestTask> CreateScores() override;
  std::shared_ptr<net::HashTask<std::pair<generic::DateTime, generic::DateTime>>> SetShieldRequest() override;
  std::shared_ptr<net::HashTask<model::BattlerDeckParties>> LockDeck(const std::string& opponentId,
                                                                     bool training) override;
  std::shared_ptr<net::HashTask<std::shared_ptr<model::BattlerBattleData>>> Attack(
      const std::string& opponentId, bool training) override;
  std::shared_ptr<net::HashTask<std::vector<config::LootData>>> ConsumeReward(
      const std::string& battleId) override;
  std::shared_ptr<net::RequestTask> ShareBtl(const std::string& battleId) override;

  void ShowBattleNotFoundPopup();

 private:
  void OnBattleFailed(const model::NetworkingException& exception);
  void OnAttackFailed(const model::NetworkingException& exception);
  // A refusal of the league's writes is told and stops nothing (a test may build them without both).
  void GoOnWhenRefused(net::RequestTask& task);
};

}  // namespace orvik::features::battler
