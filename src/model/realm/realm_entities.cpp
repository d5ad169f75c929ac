/*
 * Reads the realm's clan mines, dark castles and lairs, and the parties fighting over them, from
 * server JSON. `RealmEntityData::Parse` settles the id and kind first, then builds the sides and
 * the addition of that kind, and last the `MissionId`, which depends on the addition.
 * `RealmEntityDataList` keeps the results as shared read-only entities under that id. Failures are
 * reported through `Fail`; the lists of entities and parties skip an item that fails, while the
 * lists of sides and dependencies fail as a whole.
 */
#include "model/realm/realm_entities.h"

#include <fmt/core.h>

#include "generic/debug/errors.h"
#include "generic/functional/null_safe.h"
#include "model/json/dict_reads.h"
#include "model/records/server_records.h"

namespace orvik::model {

using config::RealmEntityType;
using generic::DateTime;
using generic::Json;

namespace {

// The id of the placeholder clan that fills the attackers' side of castles and lairs, for whom no
// clan is read.
constexpr const char* kEmptyGuid = "00000000-0000-0000-0000-000000000000";

// Reports a failure the way every reader here does, and hands it to the caller that asked for it.
template <class T>
std::optional<T> Fail(std::string* error, std::string_view owner, std::string message) {
  // The report must come before the message is moved into `error`. When parsers nest, the outer
  // call writes `error` last, so the caller gets the outermost message and the inner ones are only
  // reported.
  generic::argument_check::Error(owner, message);
  if (error != nullptr) *error = std::move(message);
  return std::nullopt;
}

// A time in universal time, or none when it is missing or unreadable.
std::optional<DateTime> TimeOrNone(const Json& data, std::string_view key) {
  const Json* value = data.Find(key);
  if (value == nullptr || !value->IsString()) return std::nullopt;
  return DateTime::TryParse(value->AsString());
}

std::string ElementText(const Json& element) {
  // A JSON null gives empty text, so the message that uses it ends after "from ".
  return element.IsNull() ? std::string() : generic::WriteJson(element);
}

}  // namespace

RealmEntityType ParseRealmEntityType(std::string_view text) {
  std::string lower;
  // Letter case is ignored for ASCII, so "ClanMine::Mine" and "clanmine::mine" both name a mine.
  // Text that matches none gives Undefined, which makes `RealmEntityData::Parse` refuse the
  // entity.
  for (char c : text) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  if (lower == "clanmine::mine") return RealmEntityType::ClanMine;
  if (lower == "realm::darkcastle") return RealmEntityType::DarkCastle;
  if (lower == "royalhunt::lair") return RealmEntityType::Lair;
  return RealmEntityType::Undefined;
}

std::optional<RealmSide> RealmSide::Parse(const Json& data, std::string* error) {
  if (!data.IsObject()) return Fail<RealmSide>(error, "ClanMineSide", "Parsing data is null");
  const Json* clan = dict::GetObject(data, "clan");
  if (clan == nullptr) return Fail<RealmSide>(error, "ClanMineSide", "Parsing clan error");
  // Only a missing clan object fails the side; a clan that does not read is handed on as none, and
  // the side still stands.
  return Create(ClanBaseData::Parse(*clan), dict::GetLong(data, "actual_ownership_duration"),
                dict::GetLong(data, "power"), dict::GetLong(data, "num_allies"));
}

std::optional<std::vector<RealmSide>> RealmSide::ParseList(const Json& list, std::string* error) {
  if (!list.IsArray()) return Fail<std::vector<RealmSide>>(error, "ClanMineSide", "Parsing sides error");
  std::vector<RealmSide> sides;
  for (const Json& item : list.AsArray()) {
    std::optional<RealmSide> side = Parse(item, error);
    // One bad side voids the whole list, since a mine with a side missing could not be told from a
    // smaller one.
    if (!side) return Fail<std::vector<RealmSide>>(error, "ClanMineSide", "Parsing sides error");
    sides.push_back(std::move(*side));
  }
  return sides;
}

ClanMineEntityData ClanMineEntityData::Parse(const Json& data) {
  ClanMineEntityData mine;
  mine.FinishTime = TimeOrNone(data, "expires_at");
  // The extreme dates count as no time: MaxValue for the finish, MinValue for the creation and the
  // capture. Comparing an empty optional with a date is false, so a missing time simply stays
  // empty.
  if (mine.FinishTime == DateTime::MaxValue()) mine.FinishTime.reset();
  mine.CreateTime = TimeOrNone(data, "created_at");
  if (mine.CreateTime == DateTime::MinValue()) mine.CreateTime.reset();
  mine.CapturedTime = TimeOrNone(data, "captured_at");
  if (mine.CapturedTime == DateTime::MinValue()) mine.CapturedTime.reset();
  return mine;
}

std::optional<std::vector<CastleDependency>> CastleDependency::ParseList(const Json& list,
                                                                         std::string* error) {
  // This exit reports nothing and leaves `error` alone; the castle's parser writes the message for
  // it. An empty list is a success and gives a castle without dependencies.
  if (!list.IsArray()) return std::nullopt;
  std::vector<CastleDependency> dependencies;
  for (const Json& item : list.AsArray()) {
    if (!item.IsObject())
      return Fail<std::vector<CastleDependency>>(error, "CastleDependency",
                                                 "Can not parse dependency from " + ElementText(item));
    dependencies.push_back({ReadGuid(item, "id"), dict::GetBool(item, "captured")});
  }
  return dependencies;
}

std::optional<DarkCastleEntityData> DarkCastleEntityData::Parse(const Json& data, std::string* error) {
  auto dependencies = CastleDependency::ParseList(data["guarded_by"], error);
  if (!dependencies)
    return Fail<DarkCastleEntityData>(error, "DarkCastleEntityData", "Null dependencies for DarkCastle");
  const Json* owner = dict::GetObject(data, "owner");
  if (owner == nullptr)
    return Fail<DarkCastleEntityData>(error, "DarkCastleEntityData", "Null owner for DarkCastle");
  // The members belong to the owner's object, not to the castle's, so both levels must be there;
  // an empty member list is accepted.
  const Json* members = dict::GetList(*owner, "members");
  if (members == nullptr)
    return Fail<DarkCastleEntityData>(error, "DarkCastleEntityData", "Null members for DarkCastle");
  return DarkCastleEntityData{ClanMember::ParseList(*members), dict::GetBool(data, "captured"),
                              std::move(*dependencies)};
}

LairEntityData LairEntityData::Parse(const Json& data) {
  return LairEntityData{dict::GetInt(data, "realm_id"), dict::GetInt(data, "config_id"),
                        dict::GetInt(data, "level"), dict::GetBool(data, "has_portal")};
}

std::optional<LairPrivateData> LairPrivateData::Parse(const Json& data, const DateTime& timestamp) {
  const Json* boss = dict::GetObject(data, "current_boss");
  // Without a current boss there is no private data at all, even if the experience is present. A
  // boss without a "siege" still gives a record, with `CurrentSiege` at its default.
  if (boss == nullptr) return std::nullopt;
  LairPrivateData lair;
  lair.Experience = dict::GetInt(data, "exp");
  lair.LastUpgradeTime = dict::GetUniversalTime(data, "exp_last_at");
  lair.CurrentBoss = dict::GetInt(*boss, "config_id");
  if (const Json* siege = dict::GetObject(*boss, "siege")) lair.CurrentSiege = *siege;
  lair.Timestamp = timestamp;
  return lair;
}

std::optional<RealmEntityData> RealmEntityData::Parse(const Json& data, const DateTime& timestamp,
                                                      std::string* error) {
  constexpr const char* owner = "RealmEntityData";
  if (!data.IsObject()) return Fail<RealmEntityData>(error, owner, "Data is null");
  std::string id = dict::GetText(data, "id", "").value_or("");
  // Catches an empty id as well as one of blanks only, as the search finds no other character in
  // either.
  if (id.find_first_not_of(" \t\r\n\f\v") == std::string::npos)
    return Fail<RealmEntityData>(error, owner, "Clan mind id is not present");
  std::string typeText = dict::GetText(data, "type", "").value_or("");
  RealmEntityType kind = ParseRealmEntityType(typeText);
  if (kind == RealmEntityType::Undefined)
    return Fail<RealmEntityData>(error, owner, "Parse type error: " + typeText);

  RealmEntityData entity;
  if (kind == RealmEntityType::ClanMine) {
    // A mine without an owner is valid: `OwnerId` stays empty and the check against the sides
    // below is skipped.
    entity.OwnerId = dict::GetText(data, "owner_id");
    const Json* sides = dict::GetList(data, "sides");
    std::size_t count = sides != nullptr ? sides->Size() : 0;
    // A mine needs two sides or more. The count is 0 when "sides" is missing, so this also guards
    // the dereference of `sides` that follows.
    if (count < 2)
      return Fail<RealmEntityData>(error, owner,
                                   fmt::format("Clan mine error: Sides={}, clanmine={}", count, id));
    // No `error` is passed, so the reason a side failed is only reported, and the caller gets the
    // general message.
    auto parsed = RealmSide::ParseList(*sides);
    if (!parsed) return Fail<RealmEntityData>(error, owner, "Sides parsing error");
    entity.Sides = std::move(*parsed);
    if (entity.OwnerId) {
      bool found = false;
      // The owner must be one of the sides: owner "a" with sides "b" and "c" refuses the entity.
      for (const RealmSide& side : entity.Sides) found = found || side.ID() == entity.OwnerId;
      if (!found) return Fail<RealmEntityData>(error, owner, "No ownerid " + *entity.OwnerId + " on sides");
    }
    entity.ClanMineAddition = ClanMineEntityData::Parse(data);
  } else {
    const std::string kindName = generic::EnumToString(kind);
    const Json* powers = dict::GetObject(data, "powers");
    if (powers == nullptr) return Fail<RealmEntityData>(error, owner, "Can not parse powers for " + kindName);
    const Json* attackers = dict::GetObject(*powers, "attackers");
    const Json* defenders = dict::GetObject(*powers, "defenders");
    if (attackers == nullptr || defenders == nullptr)
      return Fail<RealmEntityData>(error, owner, "Can not parse attackers or defenders for " + kindName);
    ClanBaseData placeholder;
    placeholder.ID = kEmptyGuid;
    placeholder.Logo = ClanLogo::Unknown();
    // Castles and lairs give totals for each camp instead of a list of sides. "total" fills the
    // place that "num_allies" has for a mine's side, and the ownership duration is 0 for both.
    RealmSide attacking = RealmSide::Create(placeholder, 0, dict::GetLong(*attackers, "power"),
                                            dict::GetLong(*attackers, "total"));
    const Json* ownerClan = dict::GetObject(data, "owner");
    if (ownerClan == nullptr)
      return Fail<RealmEntityData>(error, owner, "Can not parse owner for " + kindName);
    std::optional<ClanBaseData> defendingClan = ClanBaseData::Parse(*ownerClan);
    // The id is copied before the clan is moved into the defending side below. An owner object
    // that does not read as a clan leaves `OwnerId` empty but does not fail the entity.
    entity.OwnerId = defendingClan ? std::optional(defendingClan->ID) : std::nullopt;
    RealmSide defending = RealmSide::Create(std::move(defendingClan), 0, dict::GetLong(*defenders, "power"),
                                            dict::GetLong(*defenders, "total"));
    // The order is fixed for castles and lairs: attackers first, defenders second.
    entity.Sides = {std::move(attacking), std::move(defending)};
    if (kind == RealmEntityType::DarkCastle) {
      // A failure here does not fail the entity: the addition stays empty, and the castle is then
      // not marked special below.
      entity.DarkCastleAddition = DarkCastleEntityData::Parse(data);
    } else {
      entity.LairAddition = LairEntityData::Parse(data);
      entity.LairPrivate = LairPrivateData::Parse(data, timestamp);
    }
  }
  entity.LastFinishedBattle = TimeOrNone(data, "latest_siege_at");
  // A castle guarded by at least one other is special. The flag goes into the id, so the addition
  // has to be parsed before the id is built.
  bool special = kind == RealmEntityType::DarkCastle && entity.DarkCastleAddition &&
                 !entity.DarkCastleAddition->Dependencies.empty();
  entity.Id = MissionId::ForRealm(id, kind, special);
  if (const Json* battle = dict::GetObject(data, "battle")) entity.Battle = *battle;
  entity.Irrelevant = false;
  return entity;
}

RealmEntityDataList RealmEntityDataList::Parse(const Json& list, const DateTime& timestamp) {
  RealmEntityDataList entities;
  if (!list.IsArray()) return entities;
  for (const Json& item : list.AsArray()) {
    if (auto entity = RealmEntityData::Parse(item, timestamp)) {
      // The id is copied first because the entity is moved in the next call, and the order in
      // which arguments are evaluated is not fixed.
      MissionId id = entity->Id;
      entities.Set(id, std::make_shared<const RealmEntityData>(std::move(*entity)));
    }
  }
  return entities;
}

const RealmEntityDataList::Entity& RealmEntityDataList::At(std::size_t position) const {
  // Positions follow the iteration order of `_entities`. The check has to come first, as stepping
  // past the end is undefined; with three entities, 2 is the last valid position.
  if (position >= _entities.size()) throw std::out_of_range("No realm entity at " + std::to_string(position));
  return std::next(_entities.begin(), static_cast<std::ptrdiff_t>(position))->second;
}

const RealmEntityDataList::Entity& RealmEntityDataList::operator[](const MissionId& id) const {
  auto found = _entities.find(id);
  // Unlike the operator of a standard map, this one never inserts: an unknown id throws.
  // `TryGetValue` is the lookup for ids that may be absent.
  if (found == _entities.end()) throw generic::KeyNotFoundError("No realm entity " + id.ServerId);
  return found->second;
}

RealmEntityDataList& RealmEntityDataList::Insert(const std::vector<Entity>& entities) {
  for (const Entity& entity : entities)
    if (entity) Set(entity->Id, entity);
  return *this;
}

const RealmEntityDataList::Entity* RealmEntityDataList::TryGetValue(const MissionId& id) const {
  auto found = _entities.find(id);
  // The pointer leads into the container and holds only while the entry stays there; copy the
  // shared pointer to keep the entity longer.
  return found == _entities.end() ? nullptr : &found->second;
}

std::vector<RealmEntityDataList::Entity> RealmEntityDataList::Except(const RealmEntityDataList& other) const {
  std::vector<Entity> result;
  for (const auto& [id, entity] : _entities)
    if (!other.Contains(id)) result.push_back(entity);
  return result;
}

RealmPartyData RealmPartyData::Create(const BattlerCardData& card) {
  RealmPartyData party;
  // A party of one card; the id, user and clan fields keep their defaults.
  party.Party.Cards.push_back(card);
  return party;
}

std::optional<RealmPartyData> RealmPartyData::Parse(const Json& data, std::string* error) {
  if (!data.IsObject()) return Fail<RealmPartyData>(error, "BattlePartyData", "Data is null");
  const Json* units = data.Find("units_ex");
  if (units == nullptr) return Fail<RealmPartyData>(error, "BattlePartyData", "Unit list is null");
  RealmPartyData party;
  party.Id = dict::GetText(data, "id");
  party.Party = BattlerDeckParty::Parse(*units);
  const Json* user = dict::GetObject(data, "user");
  const Json* clan = user != nullptr ? dict::GetObject(*user, "clan") : nullptr;
  if (user != nullptr) {
    party.UserId = dict::GetText(*user, "id");
    party.UserName = dict::GetText(*user, "name", "N/A").value_or("N/A");
    party.UserType = dict::GetEnum(*user, "role", PlayerFlag::None);
  }
  // The clan's fields come in two shapes: inside the user's "clan" object, or directly on the
  // party when there is no such object. The privacy key changes with the shape, "privacy" or
  // "clan_privacy", while "prefix" is the same in both.
  const Json& clanSource = clan != nullptr ? *clan : data;
  party.Privacy =
      dict::GetEnum(clanSource, clan != nullptr ? "privacy" : "clan_privacy", ClanPrivacy::Unknown);
  party.Prefix = dict::GetText(clanSource, "prefix", "").value_or("");
  party.ArrivesAt = TimeOrNone(data, "arrives_at");
  return party;
}

std::vector<RealmPartyData> RealmPartyData::ParseList(const Json& list) {
  std::vector<RealmPartyData> parties;
  if (!list.IsArray()) return parties;
  for (const Json& item : list.AsArray())
    if (auto party = Parse(item)) parties.push_back(std::move(*party));
  return parties;
}

RealmPartyDataCollection RealmPartyDataCollection::Parse(const Json& data) {
  RealmPartyDataCollection collection;
  if (!data.IsObject()) return collection;
  if (const Json* attackers = dict::GetObject(data, "attackers")) {
    // The list and the count are read separately and may differ: three parties under "top" with a
    // "total" of 40 give three entries and a count of 40. A missing camp keeps its defaults and
    // does not affect the other.
    collection.Attackers = RealmPartyData::ParseList((*attackers)["top"]);
    collection.AttackersCount = dict::GetInt(*attackers, "total");
  }
  if (const Json* defenders = dict::GetObject(data, "defenders")) {
    collection.Defenders = RealmPartyData::ParseList((*defenders)["top"]);
    collection.DefendersCount = dict::GetInt(*defenders, "total");
  }
  return collection;
}

}  // namespace orvik::model
