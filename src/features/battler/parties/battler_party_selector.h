// The rule book the deck editors share: which cards a player may offer and how many, how a card's
// slider is limited in each kind of battle, how a card goes into or out of a party, and how a stored
// deck is brought up to the player's current heroes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/numbers/quad.h"
#include "model/battler/battler_card_data.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/battler/battler_party_card_data.h"
#include "model/battler/decks.h"
#include "model/heroes/heroes_elite.h"

namespace orvik::config {
class IBattlerConfig;
class IHeroesConfig;
class ILootConfig;
struct BattlerHeroEntry;
}  // namespace orvik::config
namespace orvik::model {
struct CardQueueData;
class IBattlerClickerUIFormer;
class IClickerStats;
class IHeroFrameRegistry;
class IHeroesEliteHelper;
class IHeroesProfile;
class ILootHelper;
class IRealmsController;
}  // namespace orvik::model

namespace orvik::features::battler {

// The answer for one card's slider in a deck editor.
struct BattlerSliderLimit {
  std::int64_t count = 0;
  std::int64_t minLimit = 0;
  std::int64_t maxLimit = 0;
  bool interactable = false;
  std::int64_t firstStep = 1;
  friend bool operator==(const BattlerSliderLimit&, const BattlerSliderLimit&) = default;
};

class BattlerPartySelector final : public framework::IDependent, public generic::Tracked {
 public:
  // Which elite bonus the card infos get.
  enum class Mode : std::int32_t { Default = 0, Siege = 1, Labyrinth = 2 };
  using CardFilter = std::function<bool(const config::BattlerHeroEntry&)>;
  using CardCounter = std::function<generic::Quad(const config::BattlerHeroEntry&)>;
  // Counts by battler card id; a missing dictionary counts as empty.
  using Counts = std::map<std::int32_t, std::int64_t>;
  using Party = std::vector<std::optional<model::BattlerCardData>>;

  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IHeroesEliteHelper, HeroesEliteHelper);
  DEPENDENCY(model::IBattlerClickerUIFormer, BattlerClickerUIFormer);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);

  // The most units of one kind a party holds: the battler config's limit and the player's bonus.
  std::int32_t UnitsLimit() const;

  // The cards the player may offer, in the order of the battler config.
  std::vector<model::BattlerPartyCardData> SelectCards(const CardFilter& filter, const CardCounter& counter,
                                                       bool useShared, Mode mode) const;

  // The cards of a stored party as the party's slots show them, in slot order: none for an empty
  // slot, an unknown card or, among the player's own cards, a borrowed card that is no longer there.
  std::vector<std::optional<model::BattlerPartyCardData>> SelectCards(
      const std::vector<std::optional<model::BattlerCardData>>& datas, bool isOwn, Mode mode,
      bool saveHeroCount) const;
  std::optional<model::BattlerPartyCardData> GetPartyCardData(
      const std::optional<model::BattlerCardData>& data, bool isOwn, Mode mode, bool saveHeroCount,
      bool parseAbilities, bool allowShared) const;

  CardFilter LeagueCardFilter(const Counts* usedCards, bool isAttackParty, bool isOwnParty) const;
  CardCounter LeagueCardCounter(const Counts* selectedUnits, const Counts* usedUnits,
                                const Counts* startCounts) const;
  CardFilter SiegeCardFilter(bool useGuns) const;
  CardFilter ClanMineCardFilter() const;

  BattlerSliderLimit CalculateCardSiegeLimits(const model::BattlerHeroUIInfo& info, const Party& editParty,
                                              const Party& startParty, std::int32_t cardsCount) const;
  BattlerSliderLimit CalculateCardEntityLimits(const model::BattlerHeroUIInfo& info,
                                               const Party& editParty) const;
  BattlerSliderLimit CalculateCardLeaguesLimits(const model::BattlerHeroUIInfo& info, const Party& editParty,
                                                const Counts* usedUnits, const Counts* startCounts) const;

  // Empties every slot of the card, then cuts or pads the party to `limit` slots.
  static void RemoveCardFromParty(std::int32_t id, Party& editParty, std::int32_t limit);
  // Puts the card into the party of `limit` slots: over its own enabled slot unless duplicates are
  // allowed, else into the first empty or disabled slot; a full party of enabled cards is left alone.
  void AddCardToParty(const model::BattlerCardData& data, Party& editParty, std::int32_t limit,
                      bool allowDublicates) const;

  // A copy of the deck whose hero cards show the player's current heroes, each structure card once.
  model::BattlerDeck FixDeck(const model::BattlerDeck& deck) const;
  model::BattlerDeckParty FixParty(const model::BattlerDeckParty& party) const;

  // The elite bonus and marks of a card in a mode.
  std::pair<std::int32_t, model::EliteData> Take(std::int32_t battlerId, Mode mode) const;
  // The cards waiting in a realm battle's queue, in order; entries without an id are left out.
  std::vector<model::BattlerPartyCardData> SelectQueue(const std::vector<model::CardQueueData>& queue) const;
  // used + the units held - edit, within 0 and the units limit.
  std::int64_t CalculateMaxLimit(const config::BattlerHeroEntry& entry, std::int64_t used,
                                 std::int64_t edit) const;
  std::int64_t CalculateGunsCount(const config::BattlerHeroEntry& entry, const Party& editParty,
                                  const Party& startParty) const;
  static bool HasCard(std::int32_t id, const Party& editParty);
  bool HasSpace(const Party& editParty, std::int32_t cardsCount) const;

 private:
  bool ClickerHeroEnabled(const config::BattlerHeroEntry& entry) const;
  std::int64_t UnitsHeld(const config::BattlerHeroEntry& entry) const;
};

}  // namespace orvik::features::battler
