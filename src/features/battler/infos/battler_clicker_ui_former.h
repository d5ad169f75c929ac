// Builds the infos of battle cards from the battler configs and the player's heroes; the one place
// where a card's power is computed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/battler/battler_ui_former.h"

namespace orvik::config {
class IBattlerBonusesConfig;
class IBattlerConfig;
class IBattlerUIConfig;
class IGlobalConfig;
class IHeroesConfig;
class ITalentsConfig;
}  // namespace orvik::config
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IHeroesEliteHelper;
class IHeroFrameRegistry;
class IHeroesProfile;
class ILootDescriber;
class IRealmsController;
}  // namespace orvik::model

namespace orvik::features::battler {

// Declared but not defined here, since the former holds it only through a pointer; a change to the
// resolver then rebuilds only the sources that include its own header.
class BattlerAbilsTagResolver;

// Apart from OnInjected, the methods are const, so callers such as battler_extensions.cpp work
// through a const interface reference. The class can be neither copied nor moved: the unique_ptr
// member rules out a copy, and the declared destructor keeps the compiler from adding a move.
class BattlerClickerUIFormer final : public model::IBattlerClickerUIFormer,
                                     public framework::IDependent,
                                     public generic::Tracked {
 public:
  // The config and model types named in this list are only forward declared above, so a source
  // that calls through one of them must include that type's own header.
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(config::IBattlerBonusesConfig, BattlerBonusesConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::IBattlerUIConfig, BattlerUIConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(config::ITalentsConfig, TalentsConfig);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IHeroesEliteHelper, HeroesEliteHelper);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);

  BattlerClickerUIFormer();
  // Defined out of line because deleting the resolver needs its complete type; a default
  // destructor written in this header would not compile.
  ~BattlerClickerUIFormer() override;

  void OnInjected() override;

  // battler_extensions.cpp passes 1 for addMult through the card overloads of GetInfo when it
  // wants no extra multiplier.
  std::int64_t GetPower(std::int32_t battlerId, std::int32_t rarity, std::int32_t gild, std::int32_t stars,
                        std::int32_t valor, std::int64_t addMult) const override;
  std::int64_t GetHeroAgi(std::int32_t battlerId, std::int32_t rarity, std::int32_t gild, std::int32_t stars,
                          std::int32_t valor, std::int64_t addMult) const override;
  // Takes the base value and multipliers directly instead of a battler id. The stars multiplier is
  // a double while the result is an integer, so a fraction cannot survive the call.
  std::int64_t GetStatValue(std::int64_t baseValue, std::int32_t rarityMultiplier, double starsMultiplier,
                            std::int32_t gild, std::int32_t valor, std::int64_t addMult) const override;

  // The data may be null: battler_extensions.cpp passes null for a card without hero progress,
  // together with an eliteBonus of 1. The result is optional here because the card is named only
  // by its id.
  std::optional<model::BattlerHeroUIInfo> GetInfo(std::int32_t battlerId, const model::HeroData* data,
                                                  bool onlyBaseAbilities,
                                                  std::int32_t eliteBonus) const override;
  // The caller already holds the entry, so the result is a plain value with no empty state to
  // test.
  model::BattlerHeroUIInfo GetInfo(const config::BattlerHeroEntry& entry, const model::HeroData* data,
                                   bool onlyBaseAbilities, std::int32_t eliteBonus) const override;
  // Mind the argument order. This overload ends with the multiplier and then the flag, while the
  // hero data overloads end with the flag and then the bonus. Integers and bool convert to each
  // other silently, so swapped arguments still compile.
  std::optional<model::BattlerHeroUIInfo> GetInfo(const model::BattlerCardData& card,
                                                  const std::optional<std::string>& shareId,
                                                  std::int64_t addMult,
                                                  bool onlyBaseAbilities) const override;
  // The share id comes last here but second in the overload above.
  model::BattlerHeroUIInfo GetInfo(const config::BattlerHeroEntry& entry, const model::BattlerCardData& card,
                                   std::int64_t addMult, bool onlyBaseAbilities,
                                   const std::optional<std::string>& shareId) const override;

  bool IsCardEnabled(std::int32_t battlerId) const override;
  bool IsCardEnabled(const model::BattlerCardData* card) const override;
  // Takes a clicker id, not a battler id. Card entries and heroes have separate ids, joined
  // through the entry's loot id, as battler_extensions.cpp shows, so one cannot stand in for the
  // other.
  bool IsClickerHeroEnabled(std::int32_t clickerId) const override;

  std::string GetCardTitle(std::int32_t battlerId, std::int32_t valor) const override;
  std::string GetCardTitle(const model::BattlerHeroUIInfo* info) const override;

  // The span only borrows the party, and an element without a value is an empty slot.
  std::vector<std::pair<std::int32_t, std::int64_t>> GetPartyOrders(
      std::span<const std::optional<model::BattlerCardData>> party, std::int32_t addIndex) const override;
  model::BattlerCardsPanelData InitBattlerCardsData(const std::string& title,
                                                    const std::vector<std::int32_t>& selected) const override;

  // The info of one ability: its filled description with its race and class conditions, its
  // activation text, icon and chance in percent.
  model::BattlerHeroAbilityInfo GetAbilityInfo(std::int32_t abilityId) const override;
  std::vector<model::BattlerHeroAbilityInfo> GetRuneAbilities(std::int32_t runeLootId) const override;

 private:
  void AddAbilities(std::vector<model::BattlerHeroAbilityInfo>& infos, const std::vector<std::int32_t>& ids,
                    bool onlyBaseAbilities) const;
  std::vector<model::BattlerHeroBonusInfo> AddBonuses(const config::BattlerHeroEntry& entry) const;
  // An absent result and an empty list are different values, so a caller has to allow for both.
  std::optional<std::vector<std::string>> PassiveLines(const config::BattlerHeroEntry& entry,
                                                       bool onlyBaseAbilities) const;
  model::BattlerHeroRunesInfo GetRunesInfo(const std::vector<std::int32_t>& runes, std::int32_t valor,
                                           std::int32_t rarity) const;
  std::shared_ptr<const model::BattlerHeroTalentsInfo> GetTalentsInfo(
      const std::vector<std::int32_t>& talents) const;
  std::string BlessingCount(std::int32_t cap) const;

  // Sole owner of the resolver. Constness does not pass through the pointer, so the const methods
  // can still call non-const members of it.
  std::unique_ptr<BattlerAbilsTagResolver> _tagResolver;
};

}  // namespace orvik::features::battler
