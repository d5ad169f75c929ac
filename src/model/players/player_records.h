#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/clans/clan_logo.h"
#include "model/realm/title_data.h"

namespace orvik::model {

ORVIK_ENUM(ClanPrivacy, std::int32_t, Unknown = 0, Any = 1, InvitesOnly = 2, Private = 3, Dead = 4, Npc = 5,
           Newbie = 6)
ORVIK_ENUM(ClanRank, std::int32_t, Unknown = 0, Leader = 1, Admin = 2, Warrior = 3, Elder = 4, Member = 5,
           Novice = 6)
ORVIK_ENUM(PlayerFlag, std::int32_t, None = 0, Npc = 1, Demo = 4, Deleted = 777)

// A clan's identity as any reply names it.
struct ClanBaseData {
  std::string ID;
  std::string Name;
  std::string Prefix;
  ClanPrivacy Privacy = ClanPrivacy::Unknown;
  // None when the server sent no emblem or one that does not read.
  std::optional<ClanLogo> Logo;

  // The clan under "clan_info" (keys of the outer object winning), else under "clan", else the object
  // itself. None for a value that is not an object or a clan without a usable id.
  static std::optional<ClanBaseData> Parse(const generic::Json& dict);
  // The same clan under the given id, no id being read; none for a blank id.
  static std::optional<ClanBaseData> Parse(const std::string& id, const generic::Json& dict);
  // Fills an existing record; false, leaving it as it was, for a value that is not an object or a clan
  // without a usable id.
  static bool Fill(ClanBaseData& clan, const generic::Json& dict, bool parseId);
  // The identity fields of the object itself, with no nesting and no rejection: a missing id reads as
  // the empty GUID, a missing name or prefix as "null".
  static ClanBaseData ParseBaseData(const generic::Json& dict);
  friend bool operator==(const ClanBaseData&, const ClanBaseData&) = default;
};

// Two clans, or two logos, are equal when both are none or their fields match.
bool IsEqual(const std::optional<ClanLogo>& logo, const std::optional<ClanLogo>& other);
bool IsEqual(const std::optional<ClanBaseData>& clan, const std::optional<ClanBaseData>& other);

// A clan as the ratings list it, with its country code.
struct ClanRatingData : ClanBaseData {
  // None in a record of no country, where the server sent null.
  std::optional<std::string> Location = "WOR";

  // The clan under the given id; none for a blank id or a value that is not an object.
  static std::optional<ClanRatingData> Parse(const std::string& id, const generic::Json& dict);
  static ClanRatingData Clone(std::optional<std::string> location, const ClanBaseData& data);
  friend bool operator==(const ClanRatingData&, const ClanRatingData&) = default;
};

// A player's league standing in the card battler.
struct PlayerBattlerLeagueInfo {
  std::int32_t LeagueId = 0;
  std::int32_t Rank = 0;
  std::int32_t Points = 0;
  friend bool operator==(const PlayerBattlerLeagueInfo&, const PlayerBattlerLeagueInfo&) = default;
};

// A player's autochess standing.
struct ChessScore {
  std::int32_t Points = 0;
  std::int32_t Rank = 0;
  // The best rating reached.
  std::int32_t ReachedScore = 0;
  friend bool operator==(const ChessScore&, const ChessScore&) = default;
};

// A player's clan membership, as every player object carries it.
struct PlayerClanData {
  std::optional<ClanBaseData> Clan;
  generic::DateTime ClanMemberSince;
  ClanRank Rank = ClanRank::Unknown;
  bool ClanNewbie = false;

  // The membership of a non-empty "clan_info", each of its keys looked up there first and then in the
  // player object; clanless otherwise.
  static PlayerClanData ParseClanData(const generic::Json& dict);
  // Sets the clan, the membership's start, the rank and the newbie flag together.
  void Update(std::optional<ClanBaseData> clan, generic::DateTime clanMemberSince, ClanRank rank,
              bool newbie) {
    Clan = std::move(clan);
    ClanMemberSince = clanMemberSince;
    Rank = rank;
    ClanNewbie = newbie;
  }
  friend bool operator==(const PlayerClanData&, const PlayerClanData&) = default;
};

// One player as the server describes players everywhere.
struct Player : PlayerClanData {
  std::string ID;
  std::string Avatar;
  std::string Name;
  PlayerFlag PlayerType = PlayerFlag::None;
  std::string Location = "WOR";
  std::int32_t VipStatus = 0;
  // The raw hero entries of "best_heroes"; empty when absent.
  std::vector<generic::Json> HeroesRating;
  // Loot id to count; none when the reply has no medals.
  std::optional<std::vector<std::pair<std::int32_t, std::int64_t>>> Medals;
  std::optional<std::vector<std::int32_t>> Badges;
  std::optional<PlayerBattlerLeagueInfo> BattlerLeagueInfo;
  ChessScore ChessRank;
  std::int32_t AscensionCount = 0;
  std::int32_t PVPBattlesFought = 0;
  std::int32_t PVPBattlesWon = 0;
  std::int32_t MaxReachedLevel = 0;
  generic::DateTime LastOnlineTime;
  std::int32_t RealmId = 0;
  bool Blacklisted = false;
  bool HasDefence = false;
  // The realm title under "realm_title", else read from the player object itself.
  TitleData Title;

  static Player Parse(const generic::Json& dict);
};

// The player's own counters that only the session reply carries.
struct PlayerServerStatistics {
  std::int32_t LeagueBattlesCount = 0;
  std::int32_t BossSiegeBattlesCount = 0;
  std::int64_t CashSpent = 0;
  std::int64_t BottlesSpent = 0;
  std::int32_t BattlerId = 0;

  // Every field zero for a value that is not an object.
  static PlayerServerStatistics Parse(const generic::Json* dict);
  // Copies another record's counters; none zeroes them.
  void Restore(const PlayerServerStatistics* other) { *this = other ? *other : PlayerServerStatistics(); }
  void OnInAppPurchased(std::int64_t entryPrice) { CashSpent += entryPrice; }
  void OnBossSiegeAttacked() { ++BossSiegeBattlesCount; }
  void OnLeagueOpponentAttacked() { ++LeagueBattlesCount; }
};

// What the account may do, from the server's restriction mask "trump" and the flag "mhid".
struct PlayerAccountData {
  bool CanSendLoot = true;
  bool MarketPlaceEnabled = true;
  bool BossSharingDisabled = false;
  bool CampUsingAllowed = true;
  bool SendSquadsDisabled = false;
  bool ShopLocked = false;
  bool CanChangeName = true;
  bool CanChangeIcon = true;
  bool MarketPlaceHidden = false;

  // The defaults when the mask is 0 or unreadable; "mhid" counts only beside a set mask.
  static PlayerAccountData Parse(const generic::Json& data);
  void Restore(const PlayerAccountData& other) { *this = other; }
  friend bool operator==(const PlayerAccountData&, const PlayerAccountData&) = default;
};

// The player's private account flags.
struct PlayerPrivateData {
  bool PushNotificationsEnabled = false;
  std::int32_t NameChangesCount = 0;
  bool FirstProfile = true;
  bool OffDiscordJoined = false;
  bool Newbie = false;

  static PlayerPrivateData Parse(const generic::Json* dict);
  // Copies another record's flags; none resets them, pushes on.
  void Restore(const PlayerPrivateData* other);
  void OnNameChanged() { ++NameChangesCount; }
};

}  // namespace orvik::model
