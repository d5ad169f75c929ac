#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle_engine/ability_result.h"
#include "battle_engine/card_config.h"
#include "battle_engine/enums.h"
#include "generic/json/json.h"

namespace orvik::battle_engine {
struct SpawnData;
}  // namespace orvik::battle_engine

namespace orvik::model {

// The read-only state of one battle card.
class ICardData {
 public:
  virtual ~ICardData() = default;
  virtual std::int32_t Id() const = 0;
  // The hit points of one card of the stack.
  virtual std::int64_t HpLimit() const = 0;
  virtual battle_engine::CardStatusMask Status() const = 0;
  virtual battle_engine::CardType Type() const = 0;
  virtual const battle_engine::ICardConfig& Config() const = 0;
  virtual std::int32_t Stars() const = 0;
  virtual std::int32_t GuildPoints() const = 0;
  virtual std::int32_t Rarity() const = 0;
  virtual std::int32_t Count() const = 0;
  virtual std::int32_t Valor() const = 0;
  virtual std::int32_t Cap() const = 0;
  virtual const battle_engine::StatMap& BaseStats() const = 0;
  // The hit points of the whole stack.
  virtual std::int64_t Hp() const = 0;
};

// A card's fixed description over its configuration.
class CardData final : public ICardData {
 public:
  // Reads the configuration from "config", then the card keys.
  static std::shared_ptr<CardData> FromDict(const generic::Json& dict);
  // Uses the given configuration as it is, shared with whoever else holds it.
  static std::shared_ptr<CardData> FromDict(const generic::Json& dict,
                                            std::shared_ptr<battle_engine::CardConfig> config);
  // None for a value that is not an object.
  static std::shared_ptr<CardData> FromMaybeDict(const generic::Json& dict);
  static void Copy(const ICardData& source, CardData& target);
  static std::shared_ptr<CardData> FromSpawnResult(const battle_engine::SpawnData& spawn);
  static std::shared_ptr<CardData> FromRiseResult(const battle_engine::ICardConfig& config,
                                                  const ICardData& current);
  static std::shared_ptr<CardData> FromNewConfig(const battle_engine::ICardConfig& config,
                                                 const ICardData& card, std::int64_t hp,
                                                 std::int32_t guildPoints, std::int32_t count);

  std::int32_t Id() const override { return _config->ConfigId(); }
  std::int64_t HpLimit() const override { return (*_config)[battle_engine::StatType::HP]; }
  battle_engine::CardStatusMask Status() const override { return _config->StatusMask(); }
  battle_engine::CardType Type() const override { return _config->GetCardType(); }
  const battle_engine::ICardConfig& Config() const override { return *_config; }
  void SetConfig(std::shared_ptr<battle_engine::CardConfig> config) { _config = std::move(config); }
  std::int32_t Stars() const override { return StarsValue; }
  std::int32_t GuildPoints() const override { return GuildPointsValue; }
  std::int32_t Rarity() const override { return RarityValue; }
  std::int32_t Count() const override { return CountValue; }
  std::int32_t Valor() const override { return ValorValue; }
  std::int32_t Cap() const override { return CapValue; }
  // Built from the configuration on the first request and kept.
  const battle_engine::StatMap& BaseStats() const override;
  std::int64_t Hp() const override { return HpValue; }
  const std::vector<std::int32_t>& Talents() const { return _talents; }

  std::int32_t StarsValue = 0;
  std::int32_t GuildPointsValue = 0;
  std::int32_t RarityValue = 0;
  std::int32_t CountValue = 0;
  std::int32_t ValorValue = 0;
  std::int32_t CapValue = 0;
  std::int64_t HpValue = 0;

 private:
  std::shared_ptr<battle_engine::CardConfig> _config = std::make_shared<battle_engine::CardConfig>();
  std::vector<std::int32_t> _talents;
  mutable std::optional<battle_engine::StatMap> _baseStats;
};

// The stats a card's base stats are made of, in their fixed order.
const std::vector<battle_engine::StatType>& BaseStatTypes();

// One card's state at one moment of a replayed battle. Copies share the base data, the stats map and
// the effects list; `Copy` makes one that shares neither map nor list.
class CardSnapshot final : public ICardData {
 public:
  // The text of the all-zero GUID, the owner of every card without one.
  static const std::string& EmptyOwnerId();

  CardSnapshot() : CardSnapshot(nullptr) {}
  explicit CardSnapshot(std::shared_ptr<const ICardData> base);
  static CardSnapshot FromBaseData(std::shared_ptr<const ICardData> base) {
    return CardSnapshot(std::move(base));
  }
  static CardSnapshot Parse(std::shared_ptr<const ICardData> base, std::shared_ptr<const ICardData> current,
                            const generic::Json& snapshot);
  // An entry for every base stat, 0 where the key is missing; empty for an empty or null value.
  static battle_engine::StatMap ParseStats(const generic::Json& snapshot);
  // Null elements stand for empty snapshots; any malformed element empties the whole result.
  static std::vector<CardSnapshot> ParseList(const generic::Json& list);
  static CardSnapshot Copy(const CardSnapshot& source);
  static CardSnapshot FromReviveResult(const CardSnapshot& current, const battle_engine::ICardConfig& config);
  // Whether two snapshots of one card agree; the first difference goes to `report` when given.
  static bool Check(std::int32_t index, const CardSnapshot& animated, const CardSnapshot& target,
                    std::string* report = nullptr);

  std::int32_t Id() const override { return _base ? _base->Id() : 0; }
  std::int64_t HpLimit() const override;
  battle_engine::CardStatusMask Status() const override { return StatusValue; }
  battle_engine::CardType Type() const override;
  const battle_engine::ICardConfig& Config() const override;
  std::int32_t Stars() const override { return _base ? _base->Stars() : 0; }
  std::int32_t GuildPoints() const override { return GuildPointsValue; }
  std::int32_t Rarity() const override { return _base ? _base->Rarity() : 0; }
  std::int32_t Count() const override { return CountValue; }
  std::int32_t Valor() const override { return _base ? _base->Valor() : 0; }
  std::int32_t Cap() const override { return _base ? _base->Cap() : 0; }
  const battle_engine::StatMap& BaseStats() const override;
  std::int64_t Hp() const override { return HpValue; }

  const std::shared_ptr<const ICardData>& BaseData() const { return _base; }
  battle_engine::CardStatusMask BaseStatus() const;
  std::int64_t BaseHpLimit() const { return _base ? _base->HpLimit() : 0; }
  bool IsEmpty() const { return !_base || _base->Id() == 0; }

  std::shared_ptr<battle_engine::StatMap> Stats = std::make_shared<battle_engine::StatMap>();
  std::int32_t GuildPointsValue = 0;
  std::int32_t CountValue = 0;
  battle_engine::CardStatusMask StatusValue = battle_engine::CardStatusMask::None;
  // None stays none through copies.
  std::shared_ptr<const battle_engine::EffectList> Effects =
      std::make_shared<const battle_engine::EffectList>();
  std::int64_t HpValue = 0;
  double ProcChanse = 0;
  std::string OwnerId;
  std::int32_t CardID = 0;

 private:
  std::shared_ptr<const ICardData> _base;
};

}  // namespace orvik::model
