#pragma once
// Card records whose values a template sets, for the developer's battle scene that puts made-up cards
// on the field: a card's looks, its configuration and its data.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle_engine/card_config.h"
#include "battle_engine/enums.h"
#include "features/battler/card/card_info.h"
#include "model/battler/card_data.h"

namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::features::battler {

class CardInfoSerializable final : public ICardInfo {
 public:
  std::string _icon;
  std::string _avatar;
  std::optional<model::HeroFrameData> _frame;
  std::shared_ptr<const config::BattlerHeroEntry> EntryValue;

  const std::string& Icon() const override { return _icon; }
  const std::string& Avatar() const override { return _avatar; }
  const std::optional<model::HeroFrameData>& Frame() const override { return _frame; }
  const std::shared_ptr<const config::BattlerHeroEntry>& Entry() const override { return EntryValue; }
  static void Describe(platform::Fields<CardInfoSerializable>& f);
};

struct CardConfigSerializable {
  std::int64_t _Hp = 100;
  std::int32_t _Agility = 100;
  std::int32_t _Wisdom = 100;
  std::int32_t _Defence = 100;
  std::int32_t _Attack = 100;
  battle_engine::Race _Race = static_cast<battle_engine::Race>(0);
  battle_engine::CardType _CardType = battle_engine::CardType::Hero;
  std::int32_t _Power = 100;
  battle_engine::Klass _Klass = static_cast<battle_engine::Klass>(0);

  // A battle configuration of id 1 with these stats, kind, class and race and no status.
  std::shared_ptr<battle_engine::CardConfig> Make() const;
  // The field of a base stat; 0 for any other.
  std::int64_t GetStatByType(battle_engine::StatType type) const;
  static void Describe(platform::Fields<CardConfigSerializable>& f);
};

class CardDataSerializable final : public model::ICardData {
 public:
  CardConfigSerializable BaseConfig;
  battle_engine::CardType _Type = battle_engine::CardType::Hero;
  std::int32_t _Stars = 0;
  std::int32_t _GuildPoints = 0;
  std::int32_t _Rarity = 0;
  std::int32_t _Count = 0;
  std::int32_t _Valor = 0;
  std::int64_t _Hp = 0;

  // Card data of the configuration under `configId`, the largest id for one below 1; a stacking
  // kind always counts 150 cards.
  std::shared_ptr<model::CardData> Make(std::int32_t configId) const;

  std::int32_t Id() const override { return Config().ConfigId(); }
  std::int64_t HpLimit() const override;
  battle_engine::CardStatusMask Status() const override;
  battle_engine::CardType Type() const override { return _Type; }
  const battle_engine::ICardConfig& Config() const override;
  std::int32_t Stars() const override { return _Stars; }
  std::int32_t GuildPoints() const override { return _GuildPoints; }
  std::int32_t Rarity() const override { return _Rarity; }
  std::int32_t Count() const override { return _Count; }
  std::int32_t Valor() const override { return _Valor; }
  std::int32_t Cap() const override { return 0; }
  const battle_engine::StatMap& BaseStats() const override;
  std::int64_t Hp() const override { return _Hp; }
  static void Describe(platform::Fields<CardDataSerializable>& f);

 private:
  mutable std::shared_ptr<battle_engine::CardConfig> _config;
  mutable std::optional<battle_engine::StatMap> _baseStats;
};

}  // namespace orvik::features::battler
