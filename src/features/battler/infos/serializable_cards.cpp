/*
 * Gives made-up cards the same two forms real ones have: a battle configuration with card data
 * built from it, and direct answers to the card data interface. Make builds new objects on each
 * call, while Config and BaseStats build once on first use and keep the result. HpLimit, Status,
 * Id and BaseStats all read that kept configuration, so BaseConfig has to be filled before the
 * first of them is called; a later change to it reaches Make but not them.
 */
#include "features/battler/infos/serializable_cards.h"

#include <limits>

#include "battle_engine/stats.h"
#include "generic/json/json.h"
#include "platform/templates/fields.h"

namespace orvik::features::battler {

using battle_engine::StatType;

// The frame and the entry are not described, so they are set only from code.
void CardInfoSerializable::Describe(platform::Fields<CardInfoSerializable>& f) {
  f.Optional("_icon", &CardInfoSerializable::_icon).Optional("_avatar", &CardInfoSerializable::_avatar);
}

// The names keep the leading underscore of the members and are plain strings, so renaming a member
// does not rename its template field.
void CardConfigSerializable::Describe(platform::Fields<CardConfigSerializable>& f) {
  f.Optional("_Hp", &CardConfigSerializable::_Hp)
      .Optional("_Agility", &CardConfigSerializable::_Agility)
      .Optional("_Wisdom", &CardConfigSerializable::_Wisdom)
      .Optional("_Defence", &CardConfigSerializable::_Defence)
      .Optional("_Attack", &CardConfigSerializable::_Attack)
      .Optional("_Race", &CardConfigSerializable::_Race)
      .Optional("_CardType", &CardConfigSerializable::_CardType)
      .Optional("_Power", &CardConfigSerializable::_Power)
      .Optional("_Klass", &CardConfigSerializable::_Klass);
}

std::shared_ptr<battle_engine::CardConfig> CardConfigSerializable::Make() const {
  auto config = std::make_shared<battle_engine::CardConfig>();
  config->Set(StatType::HP, _Hp);
  config->Set(StatType::AGI, _Agility);
  config->Set(StatType::ATK, _Attack);
  config->Set(StatType::DEF, _Defence);
  config->Set(StatType::WIS, _Wisdom);
  config->Set(StatType::POW, _Power);
  config->SetCardType(_CardType);
  // A provisional id. CardDataSerializable::Make overwrites it, while Config keeps it, so Id
  // answers 1.
  config->SetConfigId(1);
  // A class or race left at 0 names none; the configuration keeps its own, as a set may not be empty.
  const battle_engine::MKlass klass =
      static_cast<std::int32_t>(_Klass) != 0 ? battle_engine::MKlass(_Klass) : config->Klass();
  const battle_engine::MRace race =
      static_cast<std::int32_t>(_Race) != 0 ? battle_engine::MRace(_Race) : config->Race();
  config->Replace(klass, race, battle_engine::CardStatusMask::None);
  return config;
}

// Reads the fields directly without building a configuration, so it follows later changes to them.
std::int64_t CardConfigSerializable::GetStatByType(StatType type) const {
  switch (type) {
    case StatType::ATK:
      return _Attack;
    case StatType::WIS:
      return _Wisdom;
    case StatType::AGI:
      return _Agility;
    case StatType::DEF:
      return _Defence;
    case StatType::HP:
      return _Hp;
    case StatType::POW:
      return _Power;
    default:
      return 0;
  }
}

// This hit point field is the card's current value, returned by Hp; the limit comes from the field
// of the same name inside BaseConfig.
void CardDataSerializable::Describe(platform::Fields<CardDataSerializable>& f) {
  f.Optional("BaseConfig", &CardDataSerializable::BaseConfig)
      .Optional("_Type", &CardDataSerializable::_Type)
      .Optional("_Stars", &CardDataSerializable::_Stars)
      .Optional("_GuildPoints", &CardDataSerializable::_GuildPoints)
      .Optional("_Rarity", &CardDataSerializable::_Rarity)
      .Optional("_Count", &CardDataSerializable::_Count)
      .Optional("_Valor", &CardDataSerializable::_Valor)
      .Optional("_Hp", &CardDataSerializable::_Hp);
}

// Goes through the dictionary form that CardData reads, so the keys must match it: guild points
// travel as guild_rank and valor as valor_rank. The record's own count and current hit points are
// not passed on.
std::shared_ptr<model::CardData> CardDataSerializable::Make(std::int32_t configId) const {
  generic::Json dict = generic::Json::MakeObject();
  dict.Set("stars", _Stars);
  dict.Set("guild_rank", _GuildPoints);
  dict.Set("rarity", _Rarity);
  dict.Set("valor_rank", _Valor);
  // Stackability is judged by this record's type, not by the card type inside BaseConfig.
  if (battle_engine::CardTypeRules::Stackable(_Type)) dict.Set("count", 150);
  auto config = BaseConfig.Make();
  // Must follow BaseConfig.Make, which sets id 1. A configId of 7 stays 7, while 0 or -3 becomes
  // 2147483647.
  config->SetConfigId(configId < 1 ? std::numeric_limits<std::int32_t>::max() : configId);
  return model::CardData::FromDict(dict, std::move(config));
}

const battle_engine::ICardConfig& CardDataSerializable::Config() const {
  // Fills a mutable member from a const method. The configuration is never replaced afterwards, so
  // the returned reference lasts as long as the object.
  if (!_config) _config = BaseConfig.Make();
  return *_config;
}

std::int64_t CardDataSerializable::HpLimit() const { return Config()[StatType::HP]; }
battle_engine::CardStatusMask CardDataSerializable::Status() const { return Config().StatusMask(); }

const battle_engine::StatMap& CardDataSerializable::BaseStats() const {
  if (!_baseStats) {
    // Filled as a local and stored only when complete, so the cached map is never half built.
    battle_engine::StatMap stats;
    for (StatType type : battle_engine::Stats::Base()) stats[type] = Config()[type];
    _baseStats = std::move(stats);
  }
  return *_baseStats;
}

}  // namespace orvik::features::battler
