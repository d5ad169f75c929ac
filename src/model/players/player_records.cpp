/*
 * Parses clans, clan memberships, full player profiles and the smaller account records from the
 * server's JSON. Clan keys may lie in a nested object or beside it, so ClanView first merges them
 * into one flat object, which Fill then reads for both Parse overloads of ClanBaseData.
 * Player::Parse combines its own fields with ParseClanData for the membership and with
 * PlayerWithTitleData for the title. Most missing sections leave a default or an unset optional,
 * and a clan is refused only when its input is not an object or its id is blank.
 */
#include "model/players/player_records.h"

#include <utility>

#include "model/json/dict_reads.h"
#include "model/players/player_kinds.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

namespace {

std::string Text(const Json& dict, std::string_view key, std::string defaultValue = {}) {
  return dict::GetText(dict, key, defaultValue).value_or(std::string());
}

}  // namespace

namespace {

// Where a clan's keys are read: the outer object first, then its "clan_info"; else its "clan"; else itself.
class ClanView {
 public:
  // The view keeps pointers into the given object, so it must not outlive it. Only "clan_info"
  // yields two levels; with "clan" the outer keys are not seen at all.
  explicit ClanView(const Json& dict) {
    if (dict.Contains("clan_info")) {
      _first = &dict;
      _second = &dict["clan_info"];
    } else if (dict.Contains("clan")) {
      _first = &dict["clan"];
    } else {
      _first = &dict;
    }
  }
  const Json& Get(std::string_view key) const {
    if (_first->IsObject()) {
      if (const Json* value = _first->Find(key)) return *value;
    }
    if (_second != nullptr && _second->IsObject()) {
      if (const Json* value = _second->Find(key)) return *value;
    }
    return Json::Null();
  }
  // The view as one object, the outer keys winning, for the typed reads.
  Json Merged() const {
    Json merged = Json::MakeObject();
    // Levels go in order of precedence and a key already set is kept. An outer "id" of "7" with a
    // "clan_info" of "id" "9" and "prefix" "AB" merges to "7" and "AB".
    for (const Json* level : {_first, _second}) {
      if (level == nullptr || !level->IsObject()) continue;
      for (const auto& [key, value] : level->AsObject())
        if (!merged.Contains(key)) merged.Set(key, value);
    }
    return merged;
  }

 private:
  const Json* _first = nullptr;
  const Json* _second = nullptr;
};

// Empty text counts as blank too, since the search then finds nothing.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

constexpr const char* kEmptyGuid = "00000000-0000-0000-0000-000000000000";

}  // namespace

// Returns false before touching the clan when the input is unusable, so a refused parse leaves it
// as it was. With parseId false the caller must have set clan.ID beforehand.
bool ClanBaseData::Fill(ClanBaseData& clan, const Json& dict, bool parseId) {
  if (!dict.IsObject()) return false;
  Json view = ClanView(dict).Merged();
  std::string id = parseId ? Text(view, "id") : clan.ID;
  if (Blank(id)) return false;
  clan.ID = std::move(id);
  clan.Prefix = Text(view, "prefix");
  // The old logo is dropped first, so a clan filled again without an "emblem" does not keep the
  // previous one.
  clan.Logo.reset();
  if (std::optional<std::string> emblem = dict::GetText(view, "emblem"))
    clan.Logo = ClanLogo::FromString(*emblem);
  clan.Privacy = dict::GetEnum(view, "privacy", ClanPrivacy::Unknown);
  clan.Name = Text(view, "name");
  return true;
}

std::optional<ClanBaseData> ClanBaseData::Parse(const Json& dict) {
  ClanBaseData clan;
  if (!Fill(clan, dict, true)) return std::nullopt;
  return clan;
}

std::optional<ClanBaseData> ClanBaseData::Parse(const std::string& id, const Json& dict) {
  ClanBaseData clan;
  clan.ID = id;
  if (!Fill(clan, dict, false)) return std::nullopt;
  return clan;
}

ClanBaseData ClanBaseData::ParseBaseData(const Json& dict) {
  ClanBaseData clan;
  clan.ID = Text(dict, "id", kEmptyGuid);
  clan.Name = Text(dict, "name", "null");
  clan.Prefix = Text(dict, "prefix", "null");
  clan.Logo = ClanLogo::FromString(Text(dict, "emblem"));
  clan.Privacy = dict::GetEnum(dict, "privacy", ClanPrivacy::Unknown);
  return clan;
}

bool IsEqual(const std::optional<ClanLogo>& logo, const std::optional<ClanLogo>& other) {
  return logo == other;
}

bool IsEqual(const std::optional<ClanBaseData>& clan, const std::optional<ClanBaseData>& other) {
  // Two absent clans are equal, and an absent one never equals a present one. Past this line both
  // can be dereferenced.
  if (!clan || !other) return !clan && !other;
  return clan->ID == other->ID && clan->Name == other->Name && clan->Prefix == other->Prefix &&
         clan->Privacy == other->Privacy && IsEqual(clan->Logo, other->Logo);
}

std::optional<ClanRatingData> ClanRatingData::Parse(const std::string& id, const Json& dict) {
  std::optional<ClanBaseData> base = ClanBaseData::Parse(id, dict);
  if (!base) return std::nullopt;
  // The country is read from the object itself, not from the merged clan view, so one inside
  // "clan_info" is not picked up.
  return Clone(dict::GetText(dict, "country", "WOR"), *base);
}

ClanRatingData ClanRatingData::Clone(std::optional<std::string> location, const ClanBaseData& data) {
  ClanRatingData rating;
  static_cast<ClanBaseData&>(rating) = data;
  rating.Location = std::move(location);
  return rating;
}

PlayerClanData PlayerClanData::ParseClanData(const Json& dict) {
  PlayerClanData membership;
  const Json* clanInfo = dict.IsObject() ? dict::GetObject(dict, "clan_info") : nullptr;
  // A missing or empty "clan_info" means no membership, and outer keys such as "clan_role" are
  // then ignored.
  if (clanInfo == nullptr || clanInfo->Size() == 0) return membership;
  membership.Clan = ClanBaseData::Parse(*clanInfo);
  // Here the inner object wins and the outer one is the fallback, the reverse of ClanView. A
  // "clan_role" found only beside "clan_info" is still used, but one inside it takes precedence.
  auto pick = [&](std::string_view key) -> const Json& { return clanInfo->Contains(key) ? *clanInfo : dict; };
  membership.ClanMemberSince = dict::GetUniversalTime(pick("member_since"), "member_since");
  membership.Rank = dict::GetEnum(pick("clan_role"), "clan_role", ClanRank::Unknown);
  membership.ClanNewbie = dict::GetBool(pick("newbie"), "newbie");
  return membership;
}

Player Player::Parse(const Json& dict) {
  Player player;
  player.ID = Text(dict, "id");
  player.Name = Text(dict, "name");
  player.Avatar = Text(dict, "avatar_url");
  player.PlayerType = dict::GetEnum(dict, "role", PlayerFlag::None);
  player.LastOnlineTime = dict::GetUniversalTime(dict, "last_seen_at");
  player.Location = Text(dict, "country", "WOR");
  player.VipStatus = dict::GetInt(dict, "vip_account_level");
  if (const Json* influence = dict::GetObject(dict, "influence")) {
    player.PVPBattlesFought = dict::GetInt(*influence, "battles_fought");
    player.PVPBattlesWon = dict::GetInt(*influence, "battles_won");
  }
  player.AscensionCount = dict::GetInt(dict, "ascension_count");
  player.MaxReachedLevel = dict::GetInt(dict, "max_reached_level");
  if (const Json* heroes = dict::GetList(dict, "best_heroes")) {
    for (const Json& hero : heroes->AsArray()) {
      // Entries that are not objects are skipped, so the remaining heroes move up.
      if (hero.IsObject()) player.HeroesRating.push_back(hero);
    }
  }
  if (const Json* medals = dict::GetObject(dict, "medals")) {
    // The list is created before the entries are checked, so an object without a usable medal
    // gives an empty list, while no object leaves Medals unset.
    player.Medals.emplace();
    for (const auto& [name, value] : medals->AsObject()) {
      // Medal ids are the object's keys, hence text that is wrapped as JSON for the number
      // conversion. An entry stays only if both numbers can be read and the count is at least 1:
      // {"3": 2, "4": 0} keeps just the pair 3 and 2.
      std::optional<std::int32_t> id = dict::ToInt(Json(name));
      std::optional<std::int64_t> count =
          value.IsString() || value.IsNumber() ? dict::ToLong(value) : std::nullopt;
      if (id && count && *count >= 1) player.Medals->emplace_back(*id, *count);
    }
  }
  if (const Json* badges = dict::GetList(dict, "badges")) {
    player.Badges.emplace();
    // An unreadable badge becomes 0 instead of being skipped, so each badge keeps its position in
    // the list.
    for (const Json& badge : badges->AsArray()) player.Badges->push_back(dict::ToInt(badge).value_or(0));
  }
  player.RealmId = dict::GetInt(dict, "realm_id");
  static_cast<PlayerClanData&>(player) = ParseClanData(dict);
  const Json* league = dict::GetObject(dict, "battler_score_info");
  // An empty league object counts as no league, whereas the autochess score below is set by any
  // object, even an empty one.
  if (league != nullptr && league->Size() > 0) {
    player.BattlerLeagueInfo = PlayerBattlerLeagueInfo{
        dict::GetInt(*league, "league_id"), dict::GetInt(*league, "rank"), dict::GetInt(*league, "points")};
  }
  player.HasDefence = dict::GetBool(dict, "has_defence");
  if (const Json* chess = dict::GetObject(dict, "autochess_score_info")) {
    player.ChessRank = ChessScore{dict::GetInt(*chess, "points"), dict::GetInt(*chess, "rank"),
                                  dict::GetInt(*chess, "max_points")};
  }
  player.Title = PlayerWithTitleData::ParseTitle(dict);
  player.Blacklisted = dict::GetBool(dict, "blacklisted");
  return player;
}

// A null pointer is allowed and gives the default statistics.
PlayerServerStatistics PlayerServerStatistics::Parse(const Json* dict) {
  PlayerServerStatistics stats;
  if (dict == nullptr || !dict->IsObject()) return stats;
  stats.LeagueBattlesCount = dict::GetInt(*dict, "battler_attacks");
  stats.BossSiegeBattlesCount = dict::GetInt(*dict, "boss_siege_attacks");
  double cash = dict::GetDouble(*dict, "premium_currency_spent");
  // The amount is read as a double and then turned into a whole number; when that conversion
  // yields nothing, 0 is stored.
  stats.CashSpent = dict::ToLong(Json(cash)).value_or(0);
  stats.BottlesSpent = dict::GetLong(*dict, "bottles_spent");
  stats.BattlerId = dict::GetInt(*dict, "battler_id");
  return stats;
}

// Unpacks the account's restrictions from the bit mask in "trump". Several bits switch a
// permission off, so those fields are the negated bit. A mask of 514 (512 + 2) has bits 9 and 1
// set: CanSendLoot and CanChangeName become false, while MarketPlaceEnabled stays true.
PlayerAccountData PlayerAccountData::Parse(const Json& data) {
  PlayerAccountData account;
  const Json* trump = data.IsObject() ? data.Find("trump") : nullptr;
  std::uint64_t mask = 0;
  if (trump != nullptr) {
    if (const std::uint64_t* value = trump->IfUInt()) {
      mask = *value;
    } else if (std::optional<std::int64_t> value = dict::ToLong(*trump)) {
      // The cast keeps the bit pattern of a negative number, so -1 sets all 64 bits.
      mask = static_cast<std::uint64_t>(*value);
    }
  }
  // A missing, unreadable or zero mask returns the defaults here, and "mhid" is not read in that
  // case.
  if (mask == 0) return account;
  // The shift binds tighter than the &, so this tests bit n alone; n must stay below 64.
  auto bit = [mask](int n) { return (mask >> n & 1u) != 0; };
  // Bit 0 blocks both loot and the market place, while bits 1 and 3 each block just one of them.
  account.CanSendLoot = !(bit(0) || bit(1));
  account.MarketPlaceEnabled = !(bit(0) || bit(3));
  account.BossSharingDisabled = bit(5);
  account.CampUsingAllowed = !bit(6);
  account.SendSquadsDisabled = bit(7);
  account.ShopLocked = bit(8);
  account.CanChangeName = !bit(9);
  account.CanChangeIcon = !bit(10);
  account.MarketPlaceHidden = dict::GetInt(data, "mhid") == 1;
  return account;
}

PlayerPrivateData PlayerPrivateData::Parse(const Json* dict) {
  PlayerPrivateData data;
  if (dict == nullptr || !dict->IsObject()) return data;
  data.FirstProfile = dict::GetBool(*dict, "account_first");
  data.NameChangesCount = dict::GetInt(*dict, "name_changes");
  // Notifications count as enabled when the key is missing, unlike the other flags here, which are
  // read without a default of their own.
  data.PushNotificationsEnabled = dict::GetBool(*dict, "push_notifications_enabled", true);
  data.Newbie = dict::GetBool(*dict, "newbie");
  if (const Json* account = dict::GetObject(*dict, "account")) {
    data.OffDiscordJoined = dict::GetBool(*account, "official_discord_joined");
  }
  return data;
}

// Overwrites the whole record with the other one. Null resets it to a new record with
// notifications switched on, the same value Parse gives when the key is missing.
void PlayerPrivateData::Restore(const PlayerPrivateData* other) {
  if (other != nullptr) {
    *this = *other;
    return;
  }
  *this = PlayerPrivateData();
  PushNotificationsEnabled = true;
}

}  // namespace orvik::model
