// The labyrinth's kinds of the siege sub-screens: its boss's attack panel, its 18-card decks, its
// restores of dust and horns, its rating (never asked of the server) and its rules.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "features/sieges/screens/siege_attack_mediator.h"
#include "features/sieges/screens/siege_decks_mediator.h"
#include "features/sieges/screens/siege_ratings_mediator.h"
#include "features/sieges/screens/siege_restoring_mediator.h"
#include "features/sieges/screens/siege_rules_mediator.h"

namespace orvik::config {
class ILabyrinthConfig;
}

namespace orvik::features::sieges {

class INetworkingLabyrinthRequests;
class LabyrinthUIMediator;

class LabyrinthAttackMediator final : public SiegeAttackMediator {
 public:
  DEPENDENCY(INetworkingLabyrinthRequests, LabyrinthRequests);
  DEPENDENCY(config::ILabyrinthConfig, LabyrinthConfig);

  LabyrinthAttackMediator(ISiegeUIMediator* baseMediator, LabyrinthUIMediator* labyrinth)
      : SiegeAttackMediator(baseMediator), _labyrinth(labyrinth) {}

  // Back to the labyrinth's map.
  void OnHideAttackClick() override;
  // The labyrinth's screen, which owns this panel.
  LabyrinthUIMediator* LabyrinthMediator() const { return _labyrinth; }

 protected:
  void PleaseEvents(bool subscribe) override;
  std::shared_ptr<net::HashTask<SiegePtr>> GetSiege(const std::string& siegeId) override;
  std::shared_ptr<framework::BaseCommand> SwitchToAttack(bool isPowerAttack) override;
  const model::BattlerDeckParties* GetParties() const override;
  std::int32_t GetCurrentIndex() const override;
  BossData GetBossData(std::int32_t configId) const override;
  void Replay(const std::string& attackId) override;
  // The labyrinth's bosses are the player's own: nothing is shared.
  void Share(const std::string&) override {}

 private:
  LabyrinthUIMediator* _labyrinth;
};

class LabyrinthDecksMediator final : public SiegeDecksMediator {
 public:
  DEPENDENCY(INetworkingLabyrinthRequests, LabyrinthRequests);

  using SiegeDecksMediator::SiegeDecksMediator;

  std::int32_t DeckSize() const override;

 protected:
  const model::BattlerDeckParties* GetParties() const override;
  std::int32_t GetCurrentIndex() const override;
  bool Update(const model::BattlerDeckParty& party, std::int32_t index) override;
  std::shared_ptr<net::RequestTask> SaveRequest(const model::SiegeDeckSerializationData& deck,
                                                bool justCreated) override;
  const model::BossSiegeParties* StoredDecks() const override;
  void RestoreDecks(const model::BossSiegeParties& decks) override;
  battler::BattlerPartySelector::Mode EliteMode() const override {
    return battler::BattlerPartySelector::Mode::Labyrinth;
  }
  // No guns in the labyrinth.
  battler::BattlerPartySelector::CardFilter GetCardsFilter() const override;
};

class LabyrinthRestoringMediator final : public SiegeRestoringMediator {
 public:
  // Dust gives one attack back, a horn all of them; neither is sold from here.
  static constexpr std::pair<std::int32_t, bool> LabyrinthRestores[] = {{59, false}, {58, false}};

  DEPENDENCY(INetworkingLabyrinthRequests, LabyrinthRequests);

  using SiegeRestoringMediator::SiegeRestoringMediator;

  void UseRestore(std::int32_t index, bool shopAvailable) override;
  // The server's record as it stands: the labyrinth predicts no refill of its own.
  model::SiegeRefillData RefillData() const override;
  std::int32_t AttacksLimit() const override { return 8; }
  std::int32_t SharingState() const override;
  std::span<const std::pair<std::int32_t, bool>> RestoreItems() const override { return LabyrinthRestores; }

 protected:
  void PleaseEvents(bool subscribe) override;
};

class LabyrinthRatingsMediator final : public SiegeRatingsMediator {
 public:
  DEPENDENCY(INetworkingLabyrinthRequests, LabyrinthRequests);
  DEPENDENCY(config::ILabyrinthConfig, LabyrinthConfig);

  using SiegeRatingsMediator::SiegeRatingsMediator;

  const model::RatingPeriod& CurrentPeriod() const override;
  const model::RatingPeriod& PreviousPeriod() const override;
  bool IsClanRating() const override { return false; }
  void SetIsClanRating(bool) override {}
  // The labyrinth of the current run; none before a run has come.
  std::shared_ptr<const config::BaseSiegeEntry> SelectedSiegeEntry() const override;

 protected:
  // The labyrinth's ratings are never asked for.
  std::shared_ptr<net::RequestTask> GetRating(std::int32_t, bool) override { return nullptr; }
  const std::vector<model::RatingItem>& GetRatings(std::int32_t period, bool clan,
                                                   std::int32_t& count) const override;
};

class LabyrinthRulesMediator final : public SiegeRulesMediator {
 public:
  DEPENDENCY(config::ILabyrinthConfig, LabyrinthConfig);

  using SiegeRulesMediator::SiegeRulesMediator;

 protected:
  const config::ISiegeRewardsGetter* RewardsGetter() const override;
  void SetupRules(const config::BaseSiegeEntry& siege, double time) override;
};

}  // namespace orvik::features::sieges
