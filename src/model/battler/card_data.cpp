/*
 * Builds battle cards and their snapshots from server JSON or from battle results such as spawns
 * and rises, and compares snapshots. A CardData holds a config plus ranks, count and hp; a
 * CardSnapshot wraps a base card and carries its own count, hp, status, stats and effects.
 * CardSnapshot::ParseList makes both cards of an element around one config and hands them to
 * Parse. Stats and effects are held by pointer, so plain copies of a snapshot share them and Copy
 * is needed before changing one on its own.
 */
#include "model/battler/card_data.h"

#include <fmt/core.h>
#include <cmath>

#include "battle_engine/ability_results.h"
#include "generic/enums/enums.h"
#include "generic/functional/null_safe.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using battle_engine::CardConfig;
using battle_engine::CardStatusMask;
using battle_engine::ICardConfig;
using battle_engine::StatMap;
using battle_engine::StatType;
using generic::Json;

namespace {

constexpr const char* kOwner = "CardSnapshot";

// The long key, or the short one when the long key is missing.
std::int32_t GetEither(const Json& dict, const char* longKey, const char* shortKey, std::int32_t value) {
  // The key's presence decides, not its value: with "stars" 0 and "str" 5 the result is 0. A null
  // short key means the field has no short form.
  if (shortKey != nullptr && !dict.Contains(longKey)) return dict::GetInt(dict, shortKey, value);
  return dict::GetInt(dict, longKey, value);
}

// A snapshot without a base returns its config by reference, so the fallback has to be an object
// that outlives the call.
const CardConfig& EmptyConfig() {
  static const CardConfig config;
  return config;
}

const StatMap& EmptyStats() {
  static const StatMap stats;
  return stats;
}

// Gives the new card a config of its own, so it does not depend on how long the source's config
// lives.
std::shared_ptr<CardConfig> CloneConfig(const ICardConfig& config) {
  return std::make_shared<CardConfig>(CardConfig::Clone(config));
}

CardStatusMask ReadStatus(const Json& dict) {
  const Json* value = dict.Find("status");
  if (value == nullptr) return CardStatusMask::None;
  if (const std::string* text = value->IfString()) {
    // Text that names no status is not rejected here; it goes on to the numeric read below, and
    // only when that fails too is the status None.
    if (auto named = generic::TryParseEnum<CardStatusMask>(*text, true)) return *named;
  }
  if (std::optional<std::int64_t> number = dict::ToLong(*value)) return static_cast<CardStatusMask>(*number);
  return CardStatusMask::None;
}

std::string StatsText(const StatMap& stats) {
  std::string text;
  for (const auto& [type, value] : stats) text += fmt::format("{}:{};", generic::EnumToString(type), value);
  return text;
}

// Power is the one base stat left out, so Check drops it from both sides before it walks the
// stats.
bool Tracked(StatType type) {
  return type == StatType::ATK || type == StatType::WIS || type == StatType::AGI || type == StatType::DEF ||
         type == StatType::HP;
}

}  // namespace

// The order matters: CardSnapshot::ParseStats pairs these types with its JSON keys by position.
const std::vector<StatType>& BaseStatTypes() {
  static const std::vector<StatType> types{StatType::ATK, StatType::WIS, StatType::AGI,
                                           StatType::DEF, StatType::HP,  StatType::POW};
  return types;
}

std::shared_ptr<CardData> CardData::FromDict(const Json& dict) {
  return FromDict(dict, std::make_shared<CardConfig>(CardConfig::FromDict(dict["config"])));
}

std::shared_ptr<CardData> CardData::FromDict(const Json& dict, std::shared_ptr<CardConfig> config) {
  auto card = std::make_shared<CardData>();
  // A null config is replaced by a default one, because the hp limit and BaseStats read through
  // this pointer.
  card->_config = config ? std::move(config) : std::make_shared<CardConfig>();
  card->StarsValue = GetEither(dict, "stars", "str", 0);
  card->GuildPointsValue = GetEither(dict, "guild_rank", "gps", 0);
  card->RarityValue = GetEither(dict, "rarity", "rar", 0);
  card->ValorValue = GetEither(dict, "valor_rank", "val", 0);
  card->CapValue = GetEither(dict, "cap", nullptr, 0);
  card->CountValue = GetEither(dict, "count", "cnt", 1);
  // An explicit hp is taken as it is, and 0 means the whole stack is dead: "count" 4 with
  // "current_hp" 0 ends with a count of 0. Without the key the stack is at full health, so a limit
  // of 200 and a count of 3 give 600. This has to follow the config and count reads it depends on.
  if (dict.Contains("current_hp")) {
    card->HpValue = dict::GetLong(dict, "current_hp");
    if (card->HpValue == 0) card->CountValue = 0;
  } else {
    card->HpValue = card->HpLimit() * card->CountValue;
  }
  return card;
}

std::shared_ptr<CardData> CardData::FromMaybeDict(const Json& dict) {
  return dict.IsObject() ? FromDict(dict) : nullptr;
}

// Overwrites the listed fields of an existing card and clones the config, so source and target do
// not share it.
void CardData::Copy(const ICardData& source, CardData& target) {
  target._config = CloneConfig(source.Config());
  target.StarsValue = source.Stars();
  target.GuildPointsValue = source.GuildPoints();
  target.RarityValue = source.Rarity();
  target.CountValue = source.Count();
  target.ValorValue = source.Valor();
  target.CapValue = source.Cap();
  target.HpValue = source.Hp();
}

// Hp and count come straight from the spawn data; nothing is worked out from the hp limit.
std::shared_ptr<CardData> CardData::FromSpawnResult(const battle_engine::SpawnData& spawn) {
  auto card = std::make_shared<CardData>();
  card->_config = CloneConfig(spawn.NewConfig);
  card->GuildPointsValue = spawn.GuildPoints;
  card->RarityValue = spawn.Rarity;
  card->StarsValue = spawn.Stars;
  card->ValorValue = spawn.ValorRank;
  card->CapValue = spawn.CapRank;
  card->HpValue = spawn.Hp;
  card->CountValue = spawn.Count;
  return card;
}

// The risen card keeps the ranks of the current one but takes the new config, and returns as a
// single unit at full health.
std::shared_ptr<CardData> CardData::FromRiseResult(const ICardConfig& config, const ICardData& current) {
  auto card = std::make_shared<CardData>();
  card->_config = CloneConfig(config);
  card->GuildPointsValue = current.GuildPoints();
  card->RarityValue = current.Rarity();
  card->StarsValue = current.Stars();
  card->ValorValue = current.Valor();
  card->CapValue = current.Cap();
  card->CountValue = 1;
  // Comes after the config and ranks are set, since the limit is asked of the new card and not of
  // the current one.
  card->HpValue = card->HpLimit();
  return card;
}

// Rarity, stars, valor and cap carry over from the source, while hp, guild points and count are
// the caller's and are stored unchecked.
std::shared_ptr<CardData> CardData::FromNewConfig(const ICardConfig& config, const ICardData& source,
                                                  std::int64_t hp, std::int32_t guildPoints,
                                                  std::int32_t count) {
  auto card = std::make_shared<CardData>();
  card->_config = CloneConfig(config);
  card->RarityValue = source.Rarity();
  card->StarsValue = source.Stars();
  card->ValorValue = source.Valor();
  card->CapValue = source.Cap();
  card->HpValue = hp;
  card->GuildPointsValue = guildPoints;
  card->CountValue = count;
  return card;
}

const StatMap& CardData::BaseStats() const {
  // Built on the first call and kept, so the config must be in place before anyone asks for the
  // stats; a later change of config would not show in them.
  if (!_baseStats) {
    _baseStats.emplace();
    for (StatType type : BaseStatTypes()) _baseStats->Set(StatType(type), std::int64_t((*_config)[type]));
  }
  return *_baseStats;
}

// Marks a card without an owner. It is returned by reference to a static string, so callers may
// keep the reference.
const std::string& CardSnapshot::EmptyOwnerId() {
  static const std::string id = "00000000-0000-0000-0000-000000000000";
  return id;
}

CardSnapshot::CardSnapshot(std::shared_ptr<const ICardData> base)
    : OwnerId(EmptyOwnerId()), _base(std::move(base)) {
  // Reads go through _base because the parameter has already been moved from. The stats are copied
  // by value, so changing the snapshot's stats leaves the card's own alone.
  if (_base) {
    GuildPointsValue = _base->GuildPoints();
    CountValue = _base->Count();
    StatusValue = _base->Status();
    HpValue = _base->Hp();
    *Stats = _base->BaseStats();
  }
}

std::int64_t CardSnapshot::HpLimit() const {
  // The snapshot's own HP stat comes first, then the base card's, then 0. It is a limit for one
  // unit and does not take the count into account.
  if (const std::int64_t* hp = Stats ? Stats->Find(StatType::HP) : nullptr) return *hp;
  if (!_base) return 0;
  const std::int64_t* hp = _base->BaseStats().Find(StatType::HP);
  return hp ? *hp : 0;
}

battle_engine::CardType CardSnapshot::Type() const {
  return _base ? _base->Type() : battle_engine::CardType::Undefined;
}

const ICardConfig& CardSnapshot::Config() const { return _base ? _base->Config() : EmptyConfig(); }

const StatMap& CardSnapshot::BaseStats() const { return _base ? _base->BaseStats() : EmptyStats(); }

CardStatusMask CardSnapshot::BaseStatus() const { return _base ? _base->Status() : CardStatusMask::None; }

StatMap CardSnapshot::ParseStats(const Json& snapshot) {
  StatMap stats;
  // An empty map tells Parse that there is nothing to apply. Any non-empty object yields all six
  // stats.
  if (!snapshot.IsObject() || snapshot.Size() == 0) return stats;
  // These must stay in the order of BaseStatTypes, since the loop pairs them by index; swapping
  // two keys would swap two stats without an error.
  static const char* const keys[] = {"atk", "wis", "agi", "def", "hp", "pow"};
  for (std::size_t i = 0; i < BaseStatTypes().size(); ++i)
    stats.Set(StatType(BaseStatTypes()[i]), dict::GetLong(snapshot, keys[i]));
  return stats;
}

CardSnapshot CardSnapshot::Parse(std::shared_ptr<const ICardData> base,
                                 std::shared_ptr<const ICardData> current, const Json& snapshot) {
  // Built from the current card first, so that count, hp and guild points are the current ones;
  // only then is the base card put in its place. Passing the base to the constructor would reset
  // the snapshot to its starting values.
  CardSnapshot result(std::move(current));
  result._base = std::move(base);
  // Replaces the status taken from the current card, even when the snapshot has none and it
  // becomes None.
  result.StatusValue = ReadStatus(snapshot);
  result.ProcChanse = dict::GetDouble(snapshot, "proc");
  std::optional<std::string> owner = dict::GetText(snapshot, "user_id");
  // A missing or blank owner becomes the empty owner id, so OwnerId is not left blank.
  result.OwnerId =
      owner && owner->find_first_not_of(" \t\r\n") != std::string::npos ? *owner : EmptyOwnerId();
  result.CardID = dict::GetInt(snapshot, "id");
  const Json* effects = dict::GetList(snapshot, "efcts");
  // A missing list becomes an empty one and not a null pointer, which Check treats as different.
  result.Effects = std::make_shared<const battle_engine::EffectList>(
      battle_engine::AbstractAbilityResult::EffectsFromList(effects ? &effects->AsArray() : nullptr)
          .value_or(battle_engine::EffectList{}));
  StatMap stats = ParseStats(snapshot);
  // With no stats read, those copied from the current card remain.
  if (!stats.empty()) *result.Stats = std::move(stats);
  return result;
}

std::vector<CardSnapshot> CardSnapshot::ParseList(const Json& list) {
  std::vector<CardSnapshot> snapshots;
  if (!list.IsArray() || list.Size() == 0) {
    generic::argument_check::Error(kOwner, "Empty snapshot list");
    return snapshots;
  }
  for (const Json& element : list.AsArray()) {
    if (element.IsNull()) {
      // A null element is an empty slot; keeping it preserves the positions of the cards after it.
      snapshots.emplace_back();
      continue;
    }
    const char* failure = nullptr;
    const Json* offending = &element;
    // The element itself is tested first because the later tests index into it. The first part
    // that fails is the one reported.
    if (!element.IsObject()) {
      failure = "Can not parse list element as dictionary: ";
    } else if (!element["conf"].IsObject()) {
      failure = "Can not get config data for snapshot: ", offending = &element["conf"];
    } else if (!element["base"].IsObject()) {
      failure = "Can not get base data for snapshot: ", offending = &element["base"];
    } else if (!element["curr"].IsObject()) {
      failure = "Can not get current data for snapshot: ", offending = &element["curr"];
    }
    if (failure != nullptr) {
      generic::argument_check::Error(
          kOwner,
          std::string(failure) + (offending->IsNull() ? std::string() : generic::WriteJson(*offending)));
      // One malformed element discards the whole list, including the cards already read, so a
      // caller gets either every slot or none.
      snapshots.clear();
      return snapshots;
    }
    // The base and current cards share this one config, which comes from "conf"; a "config" key
    // inside either of them is not read.
    auto config = std::make_shared<CardConfig>(CardConfig::FromDict(element["conf"]));
    std::shared_ptr<const ICardData> base = CardData::FromDict(element["base"], config);
    std::shared_ptr<const ICardData> current = CardData::FromDict(element["curr"], config);
    snapshots.push_back(Parse(std::move(base), std::move(current), element));
  }
  return snapshots;
}

CardSnapshot CardSnapshot::Copy(const CardSnapshot& source) {
  // This copies the pointers only; the lines below replace base, stats and effects with separate
  // objects.
  CardSnapshot copy = source;
  if (source._base) {
    auto base = std::make_shared<CardData>();
    CardData::Copy(*source._base, *base);
    copy._base = std::move(base);
  }
  // The copy gets a stats map even when the source has none, which FromReviveResult relies on when
  // it writes through the pointer.
  copy.Stats = std::make_shared<StatMap>(source.Stats ? *source.Stats : StatMap());
  if (source.Effects) copy.Effects = std::make_shared<const battle_engine::EffectList>(*source.Effects);
  return copy;
}

CardSnapshot CardSnapshot::FromReviveResult(const CardSnapshot& current, const ICardConfig& config) {
  // Works on a deep copy, so clearing the stats below does not touch the snapshot passed in.
  CardSnapshot revived = Copy(current);
  revived.Effects = std::make_shared<const battle_engine::EffectList>();
  revived.Stats->Clear();
  *revived.Stats = revived.BaseStats();
  // The six base stats come from the given config, while the base card, and with it the ranks,
  // stays that of the fallen unit.
  for (StatType type : BaseStatTypes()) revived.Stats->Set(StatType(type), std::int64_t(config[type]));
  revived.ProcChanse = 0;
  revived.StatusValue = revived.BaseStatus();
  // Must follow the stats, as HpLimit reads them: a config with 500 HP revives the card with 500.
  revived.HpValue = revived.HpLimit();
  revived.CountValue = 1;
  return revived;
}

bool CardSnapshot::Check(std::int32_t index, const CardSnapshot& a, const CardSnapshot& b,
                         std::string* report) {
  // Logs the difference, hands the same text to the caller if a report was asked for, and returns
  // false so that each test can return it directly. The report is left untouched when the check
  // passes.
  auto fail = [&](std::string owner, std::string message) {
    generic::argument_check::Error(owner, message);
    if (report != nullptr) *report = std::move(message);
    return false;
  };
  // Two empty slots match. After the next two tests both snapshots are known to hold a card.
  if (a.IsEmpty() && b.IsEmpty()) return true;
  if (a.IsEmpty()) return fail(kOwner, "First snapshot is empty");
  if (b.IsEmpty()) return fail(kOwner, "Second snapshot is empty");
  if (a.Id() != b.Id())
    return fail(kOwner, fmt::format("Different ids for snapshots: {} vs {}", a.Id(), b.Id()));
  // Tags later messages with card id and slot, so card 12 in slot 3 logs as "CardSnapshot:12:3".
  const std::string owner = fmt::format("{}:{}:{}", kOwner, a.Id(), index);
  auto differ = [&](const char* what, auto x, auto y) {
    return fail(owner, fmt::format("Different {} for snapshots: animated {} vs target{}", what, x, y));
  };
  if (a.Stars() != b.Stars()) return differ("stars", a.Stars(), b.Stars());
  if (a.GuildPoints() != b.GuildPoints()) return differ("guildpoints", a.GuildPoints(), b.GuildPoints());
  if (a.Rarity() != b.Rarity()) return differ("rarities", a.Rarity(), b.Rarity());
  if (a.Valor() != b.Valor()) return differ("valors", a.Valor(), b.Valor());
  if (a.Cap() != b.Cap()) return differ("caps", a.Cap(), b.Cap());
  if (a.Count() != b.Count()) return differ("counts", a.Count(), b.Count());
  if (a.HpLimit() != b.HpLimit()) return differ("hplimits", a.HpLimit(), b.HpLimit());
  if (a.Hp() != b.Hp()) return differ("hps", a.Hp(), b.Hp());
  if (a.Status() != b.Status())
    return differ("statuses", generic::EnumToString(a.Status()), generic::EnumToString(b.Status()));
  // Proc chances are doubles, so small rounding gaps are let through: 0.5 against 0.5005 passes,
  // 0.5 against 0.502 fails.
  if (double delta = std::abs(a.ProcChanse - b.ProcChanse); delta > 0.001) {
    return fail(owner,
                fmt::format("Different proc chanses for snapshots: animated {} vs target{} with delta: {}",
                            a.ProcChanse, b.ProcChanse, delta));
  }
  if (a.OwnerId != b.OwnerId)
    return fail(
        owner, fmt::format("Different user ids for snapshots: animated{} vs target{}", a.OwnerId, b.OwnerId));
  // Both lists must be present or both null; testing this first lets the code below use b's list
  // once a's is known to exist.
  if (static_cast<bool>(a.Effects) != static_cast<bool>(b.Effects))
    return fail(owner, fmt::format("Different nullable effects {} vs {}", a.Effects ? "list" : "null",
                                   b.Effects ? "list" : "null"));
  if (a.Effects) {
    if (a.Effects->size() != b.Effects->size())
      return fail(owner,
                  fmt::format("Wrong count of effects {} vs {}", a.Effects->size(), b.Effects->size()));
    // Effects are compared by position, so the same effects in another order count as a
    // difference.
    for (std::size_t i = 0; i < a.Effects->size(); ++i) {
      if ((*a.Effects)[i] != (*b.Effects)[i])
        return fail(owner, fmt::format("Different effects {} vs {}", generic::EnumToString((*a.Effects)[i]),
                                       generic::EnumToString((*b.Effects)[i])));
    }
  }
  // Only the tracked stats are compared, walking both maps in their order.
  StatMap animated, target;
  for (const auto& [type, value] : *a.Stats)
    if (Tracked(type)) animated.Set(StatType(type), std::int64_t(value));
  for (const auto& [type, value] : *b.Stats)
    if (Tracked(type)) target.Set(StatType(type), std::int64_t(value));
  const std::string message = "Different stats: " + StatsText(animated) + " vs target " + StatsText(target);
  auto other = target.begin();
  for (const auto& [type, value] : animated) {
    if (other == target.end() || other->first != type) return fail(owner, message);
    if (value > 1000000000 && (value - other->second == 1 || other->second - value == 1)) {
      generic::argument_check::Warning(owner, message);
      return true;
    }
    ++other;
  }
  return true;
}

}  // namespace orvik::model
