/*
 * Reads server replies about realms, the daily boss, chests and the market into plain records. The
 * parsers differ in how they take bad input: realm, shield and pretender data give none when a
 * required object is missing, while the boss, chest and market readers fall back to defaults.
 * RealmInfo::Parse builds on the shield and pretender parsers, and RealmInfo::Merge then settles
 * which of two records of a realm to keep.
 */
#include "model/records/server_records.h"

#include <algorithm>

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

namespace {

constexpr const char* kEmptyGuid = "00000000-0000-0000-0000-000000000000";

// The caller picks an `unset` date that marks absence; a time sent with exactly that value also
// reads as none.
std::optional<DateTime> Optional(const Json& dict, std::string_view key, const DateTime& unset) {
  DateTime value = dict::GetUniversalTime(dict, key, unset);
  if (value == unset) return std::nullopt;
  return value;
}

// The role may come as a name or a number. Text that names no rank is tried as a number, and what
// cannot be read that way becomes the rank numbered 0, while a missing role is Unknown.
ClanRank RankOf(const Json& dict) {
  const Json* value = dict.Find("role");
  if (value == nullptr) return ClanRank::Unknown;
  if (value->IsString()) {
    if (auto named = generic::TryParseEnum<ClanRank>(*value->IfString(), true)) return *named;
  }
  return static_cast<ClanRank>(dict::ToInt(*value).value_or(0));
}

}  // namespace

// Brings an id to one spelling, lower case without braces, so that ids can be compared as text. A
// braced id of 38 characters shrinks to 36 and passes; 32 digits without dashes fail the length
// test. What does not fit gives kEmptyGuid rather than an error.
std::string ReadGuid(const Json& dict, std::string_view key) {
  std::optional<std::string> text = dict::GetText(dict, key);
  if (!text) return kEmptyGuid;
  std::string lower;
  for (char c : *text) {
    if (c == '{' || c == '}') continue;
    lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  if (lower.size() != 36) return kEmptyGuid;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    char c = lower[i];
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return kEmptyGuid;
  }
  return lower;
}

DailyBossData DailyBossData::Parse(const Json* dict) {
  DailyBossData boss;
  if (dict == nullptr || !dict->IsObject()) return boss;
  const Json* inner = dict::GetObject(*dict, "daily_boss");
  // The boss may be wrapped in "daily_boss" or be the object itself, so both shapes go through the
  // same reads.
  const Json& source = inner ? *inner : *dict;
  boss.ConfigId = dict::GetInt(source, "config_id");
  boss.Cost = dict::GetInt(source, "cost");
  boss.CreatedAt = dict::GetUniversalTime(source, "created_at");
  std::int32_t state = dict::GetInt(source, "state", 0);
  // A state sent as text is looked up by name and overrides the number read above; an unknown name
  // leaves that number in place.
  if (const Json* named = source.Find("state"); named && named->IsString()) {
    if (auto parsed = generic::TryParseEnum<Satte>(*named->IfString(), true))
      state = static_cast<std::int32_t>(*parsed);
  }
  boss.State = static_cast<Satte>(state);
  boss.KilledToday = dict::GetInt(source, "killed_today");
  return boss;
}

// Only the creation time is reset; the config, cost, state and kill count stay.
DailyBossData& DailyBossData::Expire() {
  CreatedAt = DateTime::MinValue();
  return *this;
}

PendingChest PendingChest::Parse(const Json& item) {
  PendingChest chest;
  if (!item.IsObject()) return chest;
  chest.ID = dict::GetText(item, "id", std::string()).value_or(std::string());
  chest.UnlockedAt = dict::GetUniversalTime(item, "unlocked_at");
  chest.ConfigID = dict::GetInt(item, "config_id");
  // Missing progress reads as the largest 32-bit number, because 0 would look like a chest with
  // nothing left to do.
  chest.ProgressLeft = dict::GetInt(item, "special_progress_left", 2147483647);
  chest.CreatedAt = dict::GetUniversalTime(item, "created_at");
  return chest;
}

// Elements that are not objects are skipped here, since Parse would turn them into default chests.
std::vector<PendingChest> PendingChest::ParseList(const Json& list) {
  std::vector<PendingChest> chests;
  if (!list.IsArray()) return chests;
  for (const Json& item : list.AsArray())
    if (item.IsObject()) chests.push_back(Parse(item));
  return chests;
}

// The two times mark absence with opposite ends of the calendar, but a missing one becomes none in
// either case. A shield object with neither key is still a shield, with both times empty.
std::optional<CastleShieldData> CastleShieldData::Parse(const Json& shield) {
  if (!shield.IsObject()) return std::nullopt;
  return CastleShieldData{Optional(shield, "until", DateTime::MinValue()),
                          Optional(shield, "next_at", DateTime::MaxValue())};
}

std::optional<PretendentData> PretendentData::Parse(const Json& realm) {
  const Json* capture = dict::GetObject(realm, "capture");
  const Json* clan = capture ? dict::GetObject(*capture, "clan_info") : nullptr;
  if (clan == nullptr) return std::nullopt;
  PretendentData pretender;
  // The server sends the pretender clan's own fields beside its admins.
  pretender.PossibleKingClan = ClanBaseData::Parse(*clan);
  pretender.PossibleTime = dict::GetUniversalTime(*capture, "expires_at");
  if (const Json* admins = dict::GetList(*clan, "admins")) {
    for (const Json& admin : admins->AsArray()) {
      // The search ends at the first leader, and without one PossibleKing stays empty while the
      // clan and time are still returned.
      if (!admin.IsObject() || RankOf(admin) != ClanRank::Leader) continue;
      const Json* user = dict::GetObject(admin, "user");
      pretender.PossibleKing = Player::Parse(user ? *user : admin);
      // The rank lies on the admin entry, not necessarily in the nested user object, so it is set
      // after the player is read.
      pretender.PossibleKing->Rank = ClanRank::Leader;
      break;
    }
  }
  return pretender;
}

// A realm needs an id of 0 or more, "owner_info" and "shield"; lacking one of them gives none with
// a message. Trouble with a single admin only adds a message, and the realm is still returned.
std::optional<RealmInfo> RealmInfo::Parse(const Json& realm, std::vector<std::string>* errors) {
  auto report = [&](std::string message) {
    if (errors) errors->push_back(std::move(message));
  };
  if (!realm.IsObject()) return std::nullopt;
  RealmInfo info;
  info.Id = dict::GetInt(realm, "id", -1);
  if (info.Id < 0) {
    report("Wrong realm id: " + std::to_string(info.Id));
    return std::nullopt;
  }
  const Json* owner = dict::GetObject(realm, "owner_info");
  if (owner == nullptr) {
    report("Can not parse king's clan");
    return std::nullopt;
  }
  const Json* shield = dict::GetObject(realm, "shield");
  if (shield == nullptr) {
    report("Can not parse shield");
    return std::nullopt;
  }
  info.KingClan = ClanBaseData::Parse(*owner);
  info.DarkCastleShield = CastleShieldData::Parse(*shield);
  info.UpdatedAt = dict::GetUniversalTime(realm, "updated_at");
  if (const Json* admins = dict::GetList(*owner, "admins")) {
    for (const Json& admin : admins->AsArray()) {
      const Json* user = admin.IsObject() ? dict::GetObject(admin, "user") : nullptr;
      if (user == nullptr) continue;
      ClanRank rank = RankOf(admin);
      Player player = Player::Parse(*user);
      if (rank == ClanRank::Leader) {
        info.King = std::move(player);
      } else if (rank == ClanRank::Admin) {
        info.Admins.push_back(std::move(player));
      } else {
        report("Wrong player clan rank: " + generic::EnumToString(rank));
      }
    }
  }
  // Ordering by id makes the list independent of the order sent; admins with equal ids keep their
  // sent order.
  std::ranges::stable_sort(info.Admins, [](const Player& a, const Player& b) { return a.ID < b.ID; });
  if (const Json* profile = dict::GetObject(realm, "profile")) {
    info.PlayerProfile = Player::Parse(*profile);
  }
  info.Pretendent = PretendentData::Parse(realm);
  return info;
}

// The record with the later UpdatedAt wins, and on a tie the received one does. If the stored
// record is from 10:05 and the received one from 10:00, the stored one stays, but it takes over
// the received PlayerProfile when it has none. A reply without a profile therefore does not erase
// a known one.
RealmInfo RealmInfo::Merge(const std::optional<RealmInfo>& stored, const RealmInfo& received) {
  if (!stored) return received;
  bool keepStored = stored->UpdatedAt > received.UpdatedAt;
  const RealmInfo& chosen = keepStored ? *stored : received;
  const RealmInfo& other = keepStored ? received : *stored;
  RealmInfo merged = chosen;
  if (!merged.PlayerProfile) merged.PlayerProfile = other.PlayerProfile;
  return merged;
}

MarketLot MarketLot::Parse(const Json& dict) {
  MarketLot lot;
  lot.Id = ReadGuid(dict, "id");
  lot.ItemConfigId = dict::GetInt(dict, "config_id");
  lot.Quantity = dict::GetInt(dict, "quantity");
  lot.Price = dict::GetInt(dict, "price");
  lot.Deposit = dict::GetInt(dict, "deposit");
  lot.Comission = dict::GetInt(dict, "comission");
  lot.Own = dict::GetBool(dict, "own_lot");
  lot.ExpiresAt = dict::GetUniversalTime(dict, "expires_at");
  return lot;
}

MarketWish MarketWish::Parse(const Json& dict) {
  MarketWish wish;
  wish.Id = ReadGuid(dict, "id");
  wish.ItemConfigId = dict::GetInt(dict, "config_id");
  wish.Quantity = dict::GetInt(dict, "quantity");
  wish.Price = dict::GetInt(dict, "price");
  wish.ItemsLeft = dict::GetInt(dict, "items_left");
  return wish;
}

}  // namespace orvik::model

namespace orvik::model {

// The one shared instance is built on first use and lives until the program ends, so the reference
// may be kept.
const RatingBossData& RatingBossData::Default() {
  static const RatingBossData none;
  return none;
}

RatingBossData RatingBossData::Parse(const generic::Json& dict) {
  // An empty object counts as no boss, just like a value that is not an object.
  if (!dict.IsObject() || dict.Size() == 0) return Default();
  return RatingBossData{dict::GetInt(dict, "config_id"), dict::GetInt(dict, "killed")};
}

}  // namespace orvik::model
