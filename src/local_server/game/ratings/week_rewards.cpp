/*
 * Turns one group's ranked players into reward letters, and works out the clan standing that both
 * the letters and the standings replies use. Clan points are not stored as a total: SharesOf
 * gathers who scored what for which clan, and ClanRanking sums, sorts and numbers the result.
 * PostWeekRewards matches players, clan leaders and clan members against their own reward tables,
 * gathers the letters in one list and posts them at the end. It takes the places of the given rows
 * as they are, so they have to be final before the call.
 */
#include "local_server/game/ratings/week_rewards.h"

#include <algorithm>
#include <map>
#include <optional>

#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "local_server/game/game_data.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "local_server/world/world_ids.h"
#include "model/players/player_records.h"

namespace orvik::local_server::game::ratings {

namespace {

// Every reward of `places` whose range holds `place` and of `scores` that `points` reach, each a
// letter to `reader`.
void Reward(RouteContext& context, const std::string& reader, std::int64_t place, std::int64_t points,
            const PlaceRewards& places, const ScoreRewards& scores, std::string_view placeSubtype,
            std::string_view scoreSubtype, const LetterOf& letterOf,
            std::vector<std::pair<std::string, world::Letter>>& letters) {
  // Callers pass rows of a standing unfiltered; ids of the world's own version are dropped here,
  // before any loot is unpacked.
  if (world::IsWorldVersion(reader)) return;
  for (const auto& reward : places) {
    // Both ends of the range count, and the search does not stop at the first match: with bands
    // 1-3 and 1-10, place 3 earns two letters and place 4 one.
    if (!reward || place < reward->Place.first || place > reward->Place.second) continue;
    world::Letter letter = letterOf(placeSubtype, place);
    letter.items = LootOf(context, reward->Packs);
    if (!letter.items.empty()) letters.emplace_back(reader, std::move(letter));
  }
  for (const auto& reward : scores) {
    // Score steps add up rather than replace each other: 500 points against steps of 100, 400 and
    // 1000 give the letters of 100 and 400.
    if (!reward || static_cast<double>(points) < reward->Score) continue;
    // The letter reports the step that was reached, not the reader's own points, with any fraction
    // of the step cut off.
    world::Letter letter = letterOf(scoreSubtype, static_cast<std::int64_t>(reward->Score));
    letter.items = LootOf(context, reward->Packs);
    if (!letter.items.empty()) letters.emplace_back(reader, std::move(letter));
  }
}

}  // namespace

std::string ClanOf(RouteContext& context, const world::BotPopulation& population, const std::string& id) {
  // The population is asked first, so the stored membership is read only for an id that is no
  // bot's.
  if (std::optional<world::Bot> bot = population.Find(id)) return bot->clanId;
  if (auto membership = world::MembershipOf(context, id)) return membership->clanId;
  return {};
}

std::int64_t AddClanPoints(RouteContext& context, const StandingKey& standing, std::int32_t group,
                           const std::string& player, std::int64_t delta) {
  // Membership is read at the moment of scoring. A player without a clan still has his points
  // added, with an empty clan id.
  const std::optional<world::ClanMembership> membership = world::MembershipOf(context, player);
  return world::AddPointsFor(context, standing.board, standing.period, group, player,
                             membership ? membership->clanId : std::string(), delta);
}

namespace {

// What each of `players` scored for each clan: a bot all his points for his NPC clan, a player what
// was recorded for each clan as he scored it.
std::map<std::string, std::map<std::string, std::int64_t>> SharesOf(
    RouteContext& context, const world::BotPopulation& population, const StandingKey& standing,
    const std::vector<world::Standing>& players) {
  std::map<std::string, std::map<std::string, std::int64_t>> shares;
  for (const world::Standing& row : players)
    if (std::optional<world::Bot> bot = population.Find(row.playerId); bot && !bot->clanId.empty())
      shares[row.playerId][bot->clanId] += row.points;
  // ClanShares is asked by board and period alone, without the group, so this set keeps out the
  // shares of players who are not in the group being ranked.
  std::map<std::string, bool> listed;
  for (const world::Standing& row : players) listed[row.playerId] = true;
  for (const world::ClanShare& share : world::ClanShares(context, standing.board, standing.period))
    if (listed.contains(share.playerId) && share.points > 0)
      shares[share.playerId][share.clanId] += share.points;
  return shares;
}

}  // namespace

std::vector<ClanStanding> ClanRanking(RouteContext& context, const world::BotPopulation& population,
                                      const StandingKey& standing,
                                      const std::vector<world::Standing>& players, bool everyNpcClan) {
  std::map<std::string, std::int64_t> points;
  // Zero entries put every NPC clan in the table before the sums are added, so a clan nobody
  // scored for still gets a row and a place.
  if (everyNpcClan)
    for (const world::NpcClan& clan : population.Clans()) points[clan.id] = 0;
  for (const auto& [player, clans] : SharesOf(context, population, standing, players))
    for (const auto& [clan, scored] : clans) points[clan] += scored;
  // A clan that has ended stands no more, though its members' points stay scored for it.
  std::erase_if(points, [&](const auto& entry) {
    // Only a stored record marked Dead removes a clan. An NPC clan stays without a look into the
    // store, and so does an id for which no record is found.
    if (population.Clan(entry.first)) return false;
    const std::optional<world::ClanRecord> clan = world::FindClan(context, entry.first);
    return clan && clan->privacy == model::ClanPrivacy::Dead;
  });
  std::vector<ClanStanding> clans;
  for (const auto& [id, sum] : points) clans.push_back(ClanStanding{id, sum, 0});
  // Equal points are ordered by clan id, so the same sums give the same places on each reading.
  std::stable_sort(clans.begin(), clans.end(), [](const ClanStanding& a, const ClanStanding& b) {
    return a.points != b.points ? a.points > b.points : a.clanId < b.clanId;
  });
  // Places are numbered after ended clans are gone, which leaves no gaps, and ties do not share
  // one: two clans leading with 50 points each stand 1 and 2.
  for (std::size_t i = 0; i < clans.size(); ++i) clans[i].place = static_cast<std::int32_t>(i + 1);
  return clans;
}

generic::Json ClanRowJson(RouteContext& context, const world::BotPopulation& population,
                          const ClanStanding& standing) {
  generic::Json row = generic::Json::MakeObject();
  if (std::optional<world::NpcClan> npc = population.Clan(standing.clanId)) {
    row = population.ClanJson(*npc, false);
    row.Set("country", npc->country);
  } else if (std::optional<world::ClanRecord> clan = world::FindClan(context, standing.clanId)) {
    row = world::ClanRecordJson(context, *clan, false);
  }
  // These fields are set last because both branches above replace the whole row. A clan found in
  // neither source still yields a row with these three.
  row.Set("clan_id", standing.clanId);
  row.Set("rank", standing.place);
  row.Set("points", standing.points);
  return row;
}

std::vector<std::pair<std::int32_t, std::int64_t>> LootOf(RouteContext& context,
                                                          const config::PackFormats& packs) {
  // The map merges repeated ids and orders the result by id: 2 of loot 7, 1 of loot 4 and 3 more
  // of loot 7 come out as (4, 1), (7, 5). Counts of zero or less are left out, so an empty result
  // means there is nothing to send.
  std::map<std::int32_t, std::int64_t> loot;
  for (const auto& element : config::LootConfigExtensions::UnpackLoot(GameData::Of(context).Loot(), packs))
    if (element.LootFormat.Count > 0) loot[element.LootFormat.ID] += element.LootFormat.Count;
  return {loot.begin(), loot.end()};
}

void PostWeekRewards(RouteContext& context, const world::BotPopulation& population,
                     const StandingKey& standing, const std::vector<world::Standing>& players,
                     const RewardTable& table, const LetterOf& letterOf) {
  std::vector<std::pair<std::string, world::Letter>> letters;
  const PlaceRewards places = table.places(false, false);
  const ScoreRewards scores = table.scores(false, false);
  for (const world::Standing& row : players)
    Reward(context, row.playerId, row.place, row.points, places, scores, "place", "score", letterOf, letters);

  const PlaceRewards clanPlaces = table.places(true, false);
  const ScoreRewards clanScores = table.scores(true, false);
  const PlaceRewards memberPlaces = table.places(true, true);
  const ScoreRewards memberScores = table.scores(true, true);
  // Without any clan or member rewards, the shares and the clan ranking are not read at all.
  if (!clanPlaces.empty() || !clanScores.empty() || !memberPlaces.empty() || !memberScores.empty()) {
    const auto shares = SharesOf(context, population, standing, players);
    for (const ClanStanding& clan : ClanRanking(context, population, standing, players, false)) {
      // Clans without points earn nothing, not even by place. Skipping them moves nobody, since
      // they sort below those that scored.
      if (clan.points <= 0) continue;
      // The clan's own rewards go to whoever leads it as the week closes.
      for (const world::ClanMemberEntry& member : world::ClanMembersOf(context, clan.clanId))
        if (member.rank == model::ClanRank::Leader && !member.bot)
          Reward(context, member.id, clan.place, clan.points, clanPlaces, clanScores, "clan_place",
                 "clan_score", letterOf, letters);
      // The members' rewards go to each member at the close who scored for the clan in the week: not
      // to one who scored for it and has gone, nor to one who came in and scored nothing for it.
      for (const world::Standing& row : players)
        if (const auto scored = shares.find(row.playerId);
            scored != shares.end() && scored->second.contains(clan.clanId) &&
            ClanOf(context, population, row.playerId) == clan.clanId)
          Reward(context, row.playerId, clan.place, clan.points, memberPlaces, memberScores, "member_place",
                 "member_score", letterOf, letters);
    }
  }
  // One player may have several letters here, for his own place and scores, as a leader and as a
  // member; all go out in this single call.
  world::PostLetters(context, letters);
}

}  // namespace orvik::local_server::game::ratings
