/*
 * Builds the player records of several screens from JSON objects whose nesting differs. Each
 * parser first finds the object that holds the player, fills the shared identity part through
 * ParseBase by assigning to the base slice, and then adds its own fields. Clan tags come from
 * ClanBaseData and titles from ParseTitle. Battle participants and title lists can be refused with
 * an empty optional, while rating and realm rows come back with defaults instead.
 */
#include "model/players/player_kinds.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

namespace {

constexpr const char* kEmptyGuid = "00000000-0000-0000-0000-000000000000";

// The fallback is handed to GetText; when that still yields no text, the result is empty text and
// not the fallback.
std::string Text(const Json& dict, std::string_view key, std::string fallback = {}) {
  if (!dict.IsObject()) return fallback;
  return dict::GetText(dict, key, fallback).value_or(std::string());
}

// The clan's tag and privacy of any object, never rejected for want of an id.
ClanBaseData PrefixData(const Json& dict) {
  // Passing an id makes Parse skip the object's own "id", and an empty object stands in for
  // anything else, so the parse has no ground to refuse.
  return ClanBaseData::Parse(kEmptyGuid, dict.IsObject() ? dict : Json::MakeObject())
      .value_or(ClanBaseData());
}

}  // namespace

PlayerBaseData PlayerBaseData::ParseBase(const Json& dict) { return ParseBase(Text(dict, "id"), dict); }

// The caller's id is used as given, even when the object has an "id" of its own.
PlayerBaseData PlayerBaseData::ParseBase(const std::string& id, const Json& dict) {
  PlayerBaseData player;
  player.ID = id;
  player.Name = Text(dict, "name");
  player.Avatar = Text(dict, "avatar_url");
  player.PlayerType = dict::GetEnum(dict, "role", PlayerFlag::None);
  return player;
}

std::string PlayerBaseData::ToString() const {
  return "Name: " + Name + ", Avatar: " + Avatar + ", Type: " + generic::EnumToString(PlayerType) + " (" +
         ID + ")";
}

// PlayerWithTitleData and Player::Parse both read titles through here, so a change affects full
// profiles too.
TitleData PlayerWithTitleData::ParseTitle(const Json& dict) {
  if (dict.IsObject() && dict.Contains("realm_title")) return TitleData::Parse(dict["realm_title"]);
  return TitleData::Parse(dict);
}

PlayerWithTitleData PlayerWithTitleData::ParseFromUser(const Json& dict) {
  PlayerWithTitleData holder;
  static_cast<PlayerBaseData&>(holder) = ParseBase(dict);
  holder.ClanPrefixData = PrefixData(dict);
  holder.Title = ParseTitle(dict);
  return holder;
}

PlayerWithTitleData PlayerWithTitleData::ParseFromTitle(const Json& dict) {
  const Json& title = dict.IsObject() && dict.Contains("title") ? dict["title"] : dict;
  PlayerWithTitleData holder;
  // Without a "user" object the identity and clan stay at their defaults, but the title is still
  // read and the entry is kept.
  if (const Json* user = title.IsObject() ? dict::GetObject(title, "user") : nullptr) {
    static_cast<PlayerBaseData&>(holder) = ParseBase(*user);
    holder.ClanPrefixData = PrefixData(*user);
  }
  holder.Title = ParseTitle(title);
  return holder;
}

std::optional<std::vector<PlayerWithTitleData>> PlayerWithTitleData::ParseList(const Json& json) {
  const Json* titles = json.IsObject() ? dict::GetList(json, "titles") : nullptr;
  // No list at all gives an empty optional, whereas an empty "titles" list gives an empty vector,
  // so callers can tell the two apart.
  if (titles == nullptr) return std::nullopt;
  std::vector<PlayerWithTitleData> holders;
  for (const Json& item : titles->AsArray())
    if (item.IsObject()) holders.push_back(ParseFromTitle(item));
  return holders;
}

std::optional<PlayerBattleData> PlayerBattleData::Parse(const Json& data) {
  if (!data.IsObject()) return std::nullopt;
  std::int32_t rating = dict::GetInt(data, "rating");
  const Json& user = data.Contains("user") ? data["user"] : data;
  // The id comes from the user object, while name, avatar, role, country and clan come from its
  // "user_info_ex"; that is why the id is passed to ParseBase separately.
  std::optional<std::string> id = user.IsObject() ? dict::GetText(user, "id") : std::nullopt;
  if (!id) return std::nullopt;
  const Json* info = user.IsObject() ? dict::GetObject(user, "user_info_ex") : nullptr;
  if (info == nullptr) return std::nullopt;
  PlayerBattleData player;
  player.Location = Text(*info, "country", "WOR");
  static_cast<PlayerBaseData&>(player) = ParseBase(*id, *info);
  if (const Json* clan = dict::GetObject(*info, "clan_info")) player.Clan = ClanBaseData::Parse(*clan);
  if (const Json* chess = dict::GetObject(user, "autochess_score_info")) {
    player.ChessScore = {dict::GetInt(*chess, "points"), dict::GetInt(*chess, "rank"),
                         dict::GetInt(*chess, "max_points")};
  } else {
    // Without a score object the plain rating becomes the points: a rating of 1200 gives 1200
    // points, rank 0 and maximum 0.
    player.ChessScore = {rating, 0, 0};
  }
  player.Spectator = dict::GetBool(user, "spectator");
  return player;
}

std::vector<PlayerBattleData> PlayerBattleData::ParseList(const Json& list) {
  std::vector<PlayerBattleData> players;
  if (!list.IsArray()) return players;
  for (const Json& item : list.AsArray()) {
    if (!item.IsObject()) continue;
    // A refused participant is dropped without a trace, so the result can be shorter than the list
    // and positions need not match.
    if (auto player = Parse(item)) players.push_back(std::move(*player));
  }
  return players;
}

namespace {

// "user" wins over "user_info"; a flat row is its own player object.
const Json& RatingPlayerObject(const Json& data) {
  if (data.Contains("user")) return data["user"];
  if (data.Contains("user_info")) return data["user_info"];
  return data;
}

// Both places are tried for "clan_info" before either is tried for "clan". A "clan_info" on the
// player therefore beats a "clan" on the row. With neither, the row itself is read as the clan.
const Json& RatingClanObject(const Json& data, const Json& player) {
  for (const char* key : {"clan_info", "clan"}) {
    if (data.Contains(key)) return data[key];
    if (player.IsObject() && player.Contains(key)) return player[key];
  }
  return data;
}

PlayerRatingData ParseRating(const std::optional<std::string>& id, const Json& data) {
  PlayerRatingData row;
  if (!data.IsObject()) return row;
  const Json& player = RatingPlayerObject(data);
  // An id from the caller replaces the one in the player object; without it ParseBase reads "id"
  // there.
  static_cast<PlayerBaseData&>(row) =
      id ? PlayerBaseData::ParseBase(*id, player) : PlayerBaseData::ParseBase(player);
  const Json& clan = RatingClanObject(data, player);
  row.ClanPrefixData = PrefixData(clan);
  // The role is read only from the object chosen as the clan. A "clan_role" elsewhere in the row
  // does not count.
  row.Rank = clan.IsObject() && clan.Contains("clan_role")
                 ? dict::GetEnum(clan, "clan_role", ClanRank::Unknown)
                 : ClanRank::Unknown;
  row.Location = Text(player, "country", "WOR");
  return row;
}

}  // namespace

PlayerRatingData PlayerRatingData::Parse(const Json& dict) { return ParseRating(std::nullopt, dict); }

PlayerRatingData PlayerRatingData::Parse(const std::string& id, const Json& dict) {
  return ParseRating(id, dict);
}

// Makes a rating row from an already parsed profile, without JSON. A player without a clan leaves
// ClanPrefixData at its default.
PlayerRatingData PlayerRatingData::Clone(const Player& player) {
  PlayerRatingData row;
  row.ID = player.ID;
  row.Name = player.Name;
  row.Avatar = player.Avatar;
  row.Location = player.Location;
  row.Rank = player.Rank;
  if (player.Clan) row.ClanPrefixData = *player.Clan;
  return row;
}

PlayerRealmlistData PlayerRealmlistData::Parse(const Json& dict) {
  PlayerRealmlistData player;
  static_cast<PlayerBaseData&>(player) = ParseBase(dict);
  if (!dict.IsObject()) return player;
  // The record has two bases, and each is assigned through its own slice so that neither
  // overwrites the other.
  static_cast<PlayerClanData&>(player) = ParseClanData(dict);
  player.MaxReachedLevel = dict::GetInt(dict, "max_reached_level");
  return player;
}

}  // namespace orvik::model
