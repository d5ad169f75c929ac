#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "model/players/player_records.h"

namespace orvik::model {

// The identity every player record starts from.
struct PlayerBaseData {
  std::string ID;
  std::string Name;
  std::string Avatar;
  PlayerFlag PlayerType = PlayerFlag::None;

  // Reads "id", then the rest; a value that is not an object reads as empty.
  static PlayerBaseData ParseBase(const generic::Json& dict);
  static PlayerBaseData ParseBase(const std::string& id, const generic::Json& dict);
  // "Name: n, Avatar: a, Type: t (id)".
  std::string ToString() const;
  friend bool operator==(const PlayerBaseData&, const PlayerBaseData&) = default;
};

// A holder of a realm title, with its clan's tag.
struct PlayerWithTitleData : PlayerBaseData {
  TitleData Title;
  ClanBaseData ClanPrefixData;

  // The title under "realm_title" when present, else the object itself.
  static TitleData ParseTitle(const generic::Json& dict);
  static PlayerWithTitleData ParseFromUser(const generic::Json& dict);
  // A title entry, nested under "title" or not, with its holder under "user".
  static PlayerWithTitleData ParseFromTitle(const generic::Json& dict);
  // The objects of "titles"; none when it is not a list.
  static std::optional<std::vector<PlayerWithTitleData>> ParseList(const generic::Json& json);
};

// A participant of a card battle or autochess match.
struct PlayerBattleData : PlayerBaseData {
  std::optional<ClanBaseData> Clan;
  std::string Location = "WOR";
  model::ChessScore ChessScore;
  bool Spectator = false;

  // None for a participant without an id or without "user_info_ex".
  static std::optional<PlayerBattleData> Parse(const generic::Json& dict);
  static std::vector<PlayerBattleData> ParseList(const generic::Json& list);
};

// A player as a row of a rating.
struct PlayerRatingData : PlayerBaseData {
  ClanBaseData ClanPrefixData;
  std::string Location = "WOR";
  ClanRank Rank = ClanRank::Unknown;

  static PlayerRatingData Parse(const generic::Json& dict);
  static PlayerRatingData Parse(const std::string& id, const generic::Json& dict);
  static PlayerRatingData Clone(const Player& player);
};

// A player in a realm's player list.
struct PlayerRealmlistData : PlayerBaseData, PlayerClanData {
  std::int32_t MaxReachedLevel = 0;

  static PlayerRealmlistData Parse(const generic::Json& dict);
  // The clan's tag, or empty text without a clan.
  std::string ClanPrefix() const { return Clan ? Clan->Prefix : std::string(); }
};

}  // namespace orvik::model
