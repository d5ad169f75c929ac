// The royal hunt's kinds of the siege sub-screens: the lair boss's attack panel with its way back to
// the lair, the lair decks, the attacks the server counts, the clans' rating of the hunt, the list of
// the lair sieges joined and the hunt's rules and rewards.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "features/sieges/screens/siege_attack_mediator.h"
#include "features/sieges/screens/siege_decks_mediator.h"
#include "features/sieges/screens/siege_list_mediator.h"
#include "features/sieges/screens/siege_ratings_mediator.h"
#include "features/sieges/screens/siege_restoring_mediator.h"
#include "features/sieges/screens/siege_rules_mediator.h"

namespace orvik::config {
class ILairSiegeConfig;
}
namespace orvik::model {
struct IUIEvent;
}

namespace orvik::features::sieges {

class ILairSiegeUIMediator;
class INetworkingLairSiegeRequests;

class LairSiegeAttackMediator final : public SiegeAttackMediator {
 public:
  DEPENDENCY(INetworkingLairSiegeRequests, LairSiegeRequests);
  DEPENDENCY(config::ILairSiegeConfig, LairSiegeConfig);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);

  LairSiegeAttackMediator(ISiegeUIMediator* baseMediator, ILairSiegeUIMediator* mainMediator)
      : SiegeAttackMediator(baseMediator), _mainMediator(mainMediator) {}

  // Back to the lair list, or to the bosses of the lair the screen was opened from.
  void OnHideAttackClick() override;

 protected:
  void PleaseEvents(bool subscribe) override;
  std::shared_ptr<net::HashTask<SiegePtr>> GetSiege(const std::string& siegeId) override;
  std::shared_ptr<framework::BaseCommand> SwitchToAttack(bool isPowerAttack) override;
  const model::BattlerDeckParties* GetParties() const override;
  std::int32_t GetCurrentIndex() const override;
  BossData GetBossData(std::int32_t configId) const override;
  void Replay(const std::string& attackId) override;
  void Share(const std::string& siegeId) override;

 private:
  ILairSiegeUIMediator* _mainMediator;
};

class LairDecksMediator final : public SiegeDecksMediator {
 public:
  DEPENDENCY(INetworkingLairSiegeRequests, LairRequests);

  using SiegeDecksMediator::SiegeDecksMediator;

 protected:
  const model::BattlerDeckParties* GetParties() const override;
  std::int32_t GetCurrentIndex() const override;
  bool Update(const model::BattlerDeckParty& party, std::int32_t index) override;
  std::shared_ptr<net::RequestTask> SaveRequest(const model::SiegeDeckSerializationData& deck,
                                                bool justCreated) override;
  const model::BossSiegeParties* StoredDecks() const override;
  void RestoreDecks(const model::BossSiegeParties& decks) override;
  battler::BattlerPartySelector::Mode EliteMode() const override {
    return battler::BattlerPartySelector::Mode::Default;
  }
  // Guns only once a saved lair deck holds one.
  battler::BattlerPartySelector::CardFilter GetCardsFilter() const override;
};

// The lair's attacks as the server last counted them; no restores are offered.
class LairSiegeRestoringMediator final : public SiegeRestoringMediator {
 public:
  DEPENDENCY(INetworkingLairSiegeRequests, LairSiegeRequests);

  using SiegeRestoringMediator::SiegeRestoringMediator;

  void UpdateRestoreWidget() override {}
  model::SiegeRefillData RefillData() const override;
  std::int32_t AttacksLimit() const override { return 10; }

 protected:
  void PleaseClicks(bool) override {}
  void PleaseEvents(bool) override {}
};

// The hunt's clans, always.
class LairRatingsMediator final : public SiegeRatingsMediator {
 public:
  DEPENDENCY(INetworkingLairSiegeRequests, LairSiegeRequests);

  using SiegeRatingsMediator::SiegeRatingsMediator;

  const model::RatingPeriod& CurrentPeriod() const override;
  const model::RatingPeriod& PreviousPeriod() const override;
  bool IsClanRating() const override { return true; }
  void SetIsClanRating(bool) override {}

 protected:
  std::shared_ptr<net::RequestTask> GetRating(std::int32_t period, bool processErrors) override;
  const std::vector<model::RatingItem>& GetRatings(std::int32_t period, bool clan,
                                                   std::int32_t& count) const override;
};

class LairListMediator final : public SiegeListMediator {
 public:
  DEPENDENCY(INetworkingLairSiegeRequests, LairRequests);
  DEPENDENCY(config::ILairSiegeConfig, LairSiegeConfig);

  using SiegeListMediator::SiegeListMediator;

 protected:
  const model::SiegeBaseDatas& ActiveSieges() const override;
  std::shared_ptr<net::RequestTask> RequestSieges() override;
  // A lair's boss belongs to its clan, never to one player.
  bool CheckPersonal(const model::SiegeBaseData&) const override { return false; }
  void SetupHint(int bosses) override;
  BossData GetBossData(std::int32_t configId) const override;
};

class LairRulesMediator final : public SiegeRulesMediator {
 public:
  DEPENDENCY(config::ILairSiegeConfig, LairSiegeConfig);

  using SiegeRulesMediator::SiegeRulesMediator;

 protected:
  const config::ISiegeRewardsGetter* RewardsGetter() const override;
};

}  // namespace orvik::features::sieges
