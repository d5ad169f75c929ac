/*
 * Turns JSON into clan members, either plain or extended with points. Both forms go through
 * FillMember, which accepts two layouts, so a change there reaches both. The plain list is sorted
 * after parsing, while the extended list keeps the order it arrived in.
 */
#include "model/clans/clan_members.h"

#include <algorithm>
#include <cmath>

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

namespace {

// Reads a double and drops its fraction, so 12.9 gives 12 and -12.9 gives -12. The checks must
// come before the cast, because casting NaN or a value outside the 64-bit range is undefined
// behaviour. The bound is 2^63, the first double above INT64_MAX, hence the >= in the upper check.
std::int64_t Truncated(const Json& dict, std::string_view key) {
  double value = dict::GetDouble(dict, key);
  if (std::isnan(value)) return 0;
  if (value >= 9.2233720368547758e18) return INT64_MAX;
  if (value <= -9.2233720368547758e18) return INT64_MIN;
  return static_cast<std::int64_t>(value);
}

void FillMember(ClanMember& member, const Json& dict) {
  const Json* user = dict.Find("user");
  // The key "role" changes meaning with the layout. With a nested user, the user's role is the
  // player type and the outer role is the clan rank; in a flat object, role is the player type and
  // clan_role the rank.
  const Json& player = user != nullptr ? *user : dict;
  if (player.IsObject()) {
    member.ID = dict::GetText(player, "id").value_or("");
    member.Name = dict::GetText(player, "name").value_or("");
    member.Avatar = dict::GetText(player, "avatar_url").value_or("");
    member.PlayerType = dict::GetEnum(player, "role", PlayerFlag::None);
  }
  if (user != nullptr) {
    member.Rank = dict::GetEnum(dict, "role", ClanRank::Unknown);
  } else {
    member.Rank = dict::GetEnum(dict, "clan_role", ClanRank::Unknown);
    // The last online time is read in the flat layout only; a nested member keeps the field's
    // default.
    member.LastOnlineTime = dict::GetUniversalTime(dict, "last_seen_at");
  }
  member.ClanNewbie = dict::GetBool(dict, "newbie");
}

}  // namespace

// The weights, not the enum's own values, decide the order, so a new rank needs a case here.
// Without one it weighs 0, like Unknown, and sorts below a novice.
std::int32_t RankStrong(ClanRank rank) {
  switch (rank) {
    case ClanRank::Leader:
      return 10000;
    case ClanRank::Admin:
      return 9000;
    case ClanRank::Elder:
      return 8000;
    case ClanRank::Warrior:
      return 7000;
    case ClanRank::Member:
      return 6000;
    case ClanRank::Novice:
      return 1000;
    default:
      return 0;
  }
}

PlayerWeekPoints PlayerWeekPoints::Parse(const Json* dict) {
  PlayerWeekPoints points;
  if (dict == nullptr || !dict->IsObject()) return points;
  points.Events = Truncated(*dict, "rating");
  points.Sieges = Truncated(*dict, "boss_siege");
  points.RoyalHunt = Truncated(*dict, "royal_hunt");
  points.ChessScore = Truncated(*dict, "autochess");
  points.LabyrinthScore = Truncated(*dict, "labyrinth");
  return points;
}

ClanMember ClanMember::Parse(const Json& dict) {
  ClanMember member;
  FillMember(member, dict);
  return member;
}

std::vector<ClanMember> ClanMember::ParseList(const Json& list) {
  std::vector<ClanMember> members;
  if (!list.IsArray()) return members;
  for (const Json& element : list.AsArray()) {
    if (element.IsObject()) members.push_back(Parse(element));
  }
  std::stable_sort(members.begin(), members.end(), [](const ClanMember& a, const ClanMember& b) {
    if (a.ClanNewbie != b.ClanNewbie) return !a.ClanNewbie;
    if (RankStrong(a.Rank) != RankStrong(b.Rank)) return RankStrong(a.Rank) > RankStrong(b.Rank);
    // Ids compare as text, so "10" comes before "9".
    return a.ID < b.ID;
  });
  return members;
}

ClanMemberExtended ClanMemberExtended::Parse(const Json& dict) {
  ClanMemberExtended member;
  FillMember(member, dict);
  member.SciencePoints = dict::GetLong(dict, "science");
  member.InfluencePoints = dict::GetLong(dict, "influence");
  // Without scores both weeks stay at zero. A single missing week arrives in
  // PlayerWeekPoints::Parse as null and becomes zeros there.
  if (const Json* scores = dict::GetObject(dict, "scores")) {
    member.PreviousRatings = PlayerWeekPoints::Parse(scores->Find("previous"));
    member.CurrentRatings = PlayerWeekPoints::Parse(scores->Find("current"));
  }
  return member;
}

ClanMembersExtendedList ClanMembersExtendedList::Parse(const Json& list, std::int32_t currentPeriod) {
  ClanMembersExtendedList members;
  // Set before the array check, so an empty result still carries the period.
  members.CurrentPeriod = currentPeriod;
  if (!list.IsArray()) return members;
  for (const Json& element : list.AsArray()) {
    if (element.IsObject()) members.List.push_back(ClanMemberExtended::Parse(element));
  }
  return members;
}

}  // namespace orvik::model
