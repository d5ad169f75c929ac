/*
 * Reads a card config from a JSON dictionary, holds it as plain fields plus a stat map, and writes
 * it back. FromDict sends class and race through one shared set reader, which raises ArgumentError
 * on bad input. ToDict builds the dictionary and ToString prints it, while Write streams the same
 * keys under the same conditions, so a change to one writer must be made in the other. Hero, empty
 * masks, zero stats and an empty ability list are left out on writing, and reading fills the same
 * values in.
 */
#include "battle_engine/card_config.h"

#include <algorithm>
#include <cmath>

#include "battle_engine/parsers.h"
#include "battle_engine/stats.h"
#include "generic/json/json_writer.h"

namespace orvik::battle_engine {

namespace {

// Converts and checks the range only; the Set constructor then refuses numbers that name no member
// and drops duplicates. A bare text goes to listParser and may hold several names, while a text
// inside a list goes to parser and stands for one value.
template <typename Set, typename TValue, typename ListParser, typename Parser>
Set DeserializeSet(const Json* obj, ListParser listParser, Parser parser) {
  if (!obj || obj->IsNull()) throw ArgumentError(Set::Prefix() + "Null object to deserialize");
  if (auto* text = obj->IfString()) return Set(listParser(*text));
  auto simple = [&](const Json& value, TValue& out) {
    if (value.IsNull()) throw ArgumentError(Set::Prefix() + "Null object to deserialize");
    if (value.IsInteger()) {
      int64_t number = value.IfInt() ? *value.IfInt() : static_cast<int64_t>(*value.IfUInt());
      // The unsigned test is needed because the cast above can wrap: 18446744073709551615 becomes
      // -1, which lies inside the int32 range.
      if (number < INT32_MIN || number > INT32_MAX || (value.IfUInt() && *value.IfUInt() > INT64_MAX))
        throw ArgumentError(Set::Prefix() + "Unknown param " + ToText(value));
      out = static_cast<TValue>(static_cast<int32_t>(number));
      return true;
    }
    if (auto* text = value.IfString()) {
      out = parser(*text);
      return true;
    }
    return false;
  };
  TValue single{};
  if (simple(*obj, single)) return Set(single);
  if (auto* list = obj->IfArray()) {
    std::vector<TValue> values;
    values.reserve(list->size());
    for (const Json& element : *list) {
      TValue v{};
      if (!simple(element, v)) throw ArgumentError(Set::Prefix() + "Null element in enumeration");
      values.push_back(v);
    }
    // An empty list gets this far and is refused by the Set constructor.
    return Set(values);
  }
  std::string text = obj->IsObject() ? "{...}" : ToText(*obj);
  throw ArgumentError(Set::Prefix() + "Wrong type to deserialize " + text + " of " +
                      std::string(generic::JsonKindName(obj->Kind())));
}

}  // namespace

MKlass DeserializeKlass(const Json* obj) {
  return DeserializeSet<MKlass, battle_engine::Klass>(
      obj, [](std::string_view t) { return Klasses::ParseList(t); },
      [](std::string_view t) { return Klasses::Parse(t); });
}

MRace DeserializeRace(const Json* obj) {
  return DeserializeSet<MRace, battle_engine::Race>(
      obj, [](std::string_view t) { return Races::ParseList(t); },
      [](std::string_view t) { return Races::Parse(t); });
}

CardConfig::CardConfig(std::vector<int32_t> abilities) : _abilities(std::move(abilities)) {}

CardConfig::CardConfig(const ICardConfig& cardConfig)
    : _abilities(cardConfig.Abilities()),
      _configId(cardConfig.ConfigId()),
      _cardType(cardConfig.GetCardType()),
      _klass(cardConfig.Klass()),
      _race(cardConfig.Race()),
      _baseStatus(cardConfig.BaseStatus()),
      _specialStatus(cardConfig.SpecialStatus()) {
  // Zeros are not copied, which lookups and Equals cannot notice. The stored order becomes that of
  // Stats::All, whatever order the source had.
  for (StatType s : Stats::All())
    if (int64_t v = cardConfig[s]; v != 0) _stats.Set(s, v);
}

CardConfig CardConfig::FromDict(const Json& dict) {
  CardConfig config;
  config._configId = GetInt(dict, "config_id", 0);
  config._cardType =
      GetEnum(dict, "card_type", [](std::string_view t) { return CardTypes::Parse(t); }, CardType::Hero);
  // Class and race have no default; a null value makes the whole read throw.
  config._klass = DeserializeKlass(ValueAt(dict, "class"));
  config._race = DeserializeRace(ValueAt(dict, "race"));
  if (auto* abils = GetList(dict, "abils")) {
    config._abilities.reserve(abils->size());
    for (const Json& id : *abils) config._abilities.push_back(id.IsNull() ? 0 : ToInt32(id));
  }
  auto statusParser = [](std::string_view t) { return CardStatusMasks::Parse(t); };
  // The split keys win over "status", which is their union and cannot be taken apart. With bs_stat
  // 1, sp_stat 2048 and status 2049 the masks come back as 1 and 2048; from status 2049 alone
  // everything becomes special and base stays None.
  if (Has(dict, "sp_stat") || Has(dict, "bs_stat")) {
    config._specialStatus = GetEnum(dict, "sp_stat", statusParser, CardStatusMask::None);
    config._baseStatus = GetEnum(dict, "bs_stat", statusParser, CardStatusMask::None);
  } else {
    config._specialStatus = GetEnum(dict, "status", statusParser, CardStatusMask::None);
  }
  for (StatType s : Stats::All())
    if (int64_t v = GetLong(dict, StatTypes::Serialize(s), 0); v != 0) config._stats.Set(s, v);
  return config;
}

Json CardConfig::ToDict() const {
  Json out = Json::MakeObject();
  // Sized once: battle logs write a config for every card of every step.
  out.AsObject().Reserve(8 + _stats.size());
  out.Set("config_id", _configId);
  out.Set("class", _klass.Serialize());
  out.Set("race", _race.Serialize());
  if (_cardType != CardType::Hero) out.Set("card_type", ToUnderlying(_cardType));
  if (StatusMask() != CardStatusMask::None) out.Set("status", ToUnderlying(StatusMask()));
  if (_baseStatus != CardStatusMask::None) out.Set("bs_stat", ToUnderlying(_baseStatus));
  if (_specialStatus != CardStatusMask::None) out.Set("sp_stat", ToUnderlying(_specialStatus));
  // Set can store an explicit 0, so zeros are filtered out here as well.
  for (const auto& [stat, value] : _stats)
    if (value != 0) out.Set(std::string(StatTypes::Serialize(stat)), value);
  if (!_abilities.empty()) {
    Json::Array abils;
    abils.reserve(_abilities.size());
    for (int32_t id : _abilities) abils.emplace_back(id);
    out.Set("abils", Json(std::move(abils)));
  }
  return out;
}

void CardConfig::Write(generic::JsonWriter& out) const {
  out.BeginObject()
      .Member("config_id", _configId)
      .Member("class", _klass.Serialize())
      .Member("race", _race.Serialize());
  if (_cardType != CardType::Hero) out.Member("card_type", ToUnderlying(_cardType));
  if (StatusMask() != CardStatusMask::None) out.Member("status", ToUnderlying(StatusMask()));
  if (_baseStatus != CardStatusMask::None) out.Member("bs_stat", ToUnderlying(_baseStatus));
  if (_specialStatus != CardStatusMask::None) out.Member("sp_stat", ToUnderlying(_specialStatus));
  for (const auto& [stat, value] : _stats)
    if (value != 0) out.Member(StatTypes::Serialize(stat), value);
  if (!_abilities.empty()) {
    out.Key("abils").BeginArray();
    for (int32_t id : _abilities) out.Value(id);
    out.EndArray();
  }
  out.EndObject();
}

std::string CardConfig::ToString() const {
  std::string out;
  // The dictionary needs a name to outlive the loop, which walks references into it.
  const Json dict = ToDict();
  for (const auto& [key, value] : dict.AsObject()) {
    out += key;
    out += " :: ";
    if (auto* list = value.IfArray()) {
      for (size_t i = 0; i < list->size(); ++i) out += (i ? ", " : "") + ToText((*list)[i]);
    } else if (!value.IsNull()) {
      out += ToText(value);
    }
    out += '\n';
  }
  return out;
}

int64_t CardConfig::operator[](StatType statType) const {
  const int64_t* v = _stats.Find(statType);
  return v ? *v : 0;
}

// Each contained stat gets the full value, not a share: Set(Base, 5) stores 5 under ATK, WIS, AGI,
// DEF, HP and POW. Base itself gets no entry, so looking it up still gives 0.
void CardConfig::Set(StatType statType, int64_t value) {
  for (StatType s : Stats::Enumerate(statType)) _stats.Set(s, value);
}

bool CardConfig::Equals(const ICardConfig& other) const {
  if (_configId != other.ConfigId() || _cardType != other.GetCardType() ||
      _baseStatus != other.BaseStatus() || _specialStatus != other.SpecialStatus())
    return false;
  if (!(_klass == other.Klass()) || !(_race == other.Race())) return false;
  // Ability order counts, whereas the class and race sets above match in any order.
  if (_abilities != other.Abilities()) return false;
  // Going through lookups makes a stored 0 equal to a missing stat and ignores storage order.
  for (StatType s : Stats::All())
    if ((*this)[s] != other[s]) return false;
  return true;
}

// The base status is kept, so StatusMask still includes its bits beside the new special ones.
CardConfig& CardConfig::Replace(MKlass klass, MRace race, CardStatusMask specialStatus) {
  _klass = std::move(klass);
  _race = std::move(race);
  _specialStatus = specialStatus;
  return *this;
}

bool CardTypeRules::Stackable(CardType type) {
  switch (type) {
    case CardType::Hero:
    case CardType::Gun:
    case CardType::Tower:
    case CardType::Tree:
      return false;
    case CardType::Unit:
      return true;
    default:
      throw NotImplementedError("CardTypeRule: Stackable: " + NameOrNumber(type));
  }
}

// The literal is Strong + Strong3 + Strong5 + Strong10 (262144 + 8388608 + 16777216 + 33554432),
// and one of these bits is enough. Changing those enum values means changing it here too.
bool CardStatusMaskRules::HasStrong(CardStatusMask mask) { return (ToUnderlying(mask) & 58982400) != 0; }

// For example, baseStat 50, basePower 25000 and bonus 0.5 give p = 2.5, r = 2 and 1.5 * (2 * 50 *
// 100) = 15000.
double BaseBuffsConfig::CalculateMaxStatValue(double baseStat, double basePower, double bonus) {
  double p = basePower / 10000;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  double r = std::nearbyint(p);
  // Without this floor a basePower of 3000 would round to 0 and make the limit 0.
  double m = r < 1 ? 1 : r;
  double result = (bonus + 1) * ((m * baseStat) * 100);
  return std::min(result, 1e16);
}

}  // namespace orvik::battle_engine
