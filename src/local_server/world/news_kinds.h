// The kinds of clan chat news and of letters that the server writes, each with what writes it: the one
// list that a card is checked against as it is stored and a letter as it is posted, so that nothing is
// written of a kind it does not name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orvik::local_server::world {

enum class NewsTable : std::uint8_t { Chat, Letter };

struct NewsKind {
  NewsTable table;
  std::string_view kind;    // the record's "type", as the game decodes it
  std::string_view writer;  // the event and the route that write it
};

inline constexpr auto kNewsKinds = std::to_array<NewsKind>({
    {NewsTable::Chat, "text", "a player's line, the channels' bots"},
    {NewsTable::Chat, "changedrole", "a rank given or the lead handed on"},
    {NewsTable::Chat, "joinedclan", "a join"},
    {NewsTable::Chat, "leftclan", "a leave, a deleted member"},
    {NewsTable::Chat, "kickedfromclan", "a kick"},
    {NewsTable::Chat, "darkritual", "the dark ritual"},
    {NewsTable::Chat, "lightritual", "the bought move of the inactive souls"},
    {NewsTable::Chat, "newleague", "a win into a higher arena league"},
    {NewsTable::Chat, "heroact", "a hero new to the member"},
    {NewsTable::Chat, "sciencecompl", "a science completed"},
    {NewsTable::Chat, "bosssiege", "a boss siege shared"},
    {NewsTable::Chat, "changedname", "a change of a name already chosen, the first free"},
    {NewsTable::Chat, "clan_mine", "a mine's siege, parties and change of hands"},
    {NewsTable::Chat, "dark_castle", "a castle's or outpost's siege and capture"},
    {NewsTable::Chat, "realm", "a new king"},
    {NewsTable::Chat, "recipe_shared", "a recipe shared"},
    {NewsTable::Chat, "battle_shared", "a league battle shared"},
    {NewsTable::Chat, "realm_title", "a title awarded"},
    {NewsTable::Chat, "pomodoro", "a lair boss summoned, of a lair of no race"},
    {NewsTable::Chat, "goblins", "a lair boss summoned, of the goblins' lair"},
    {NewsTable::Chat, "humans", "a lair boss summoned, of the humans' lair"},
    {NewsTable::Chat, "undead", "a lair boss summoned, of the undead's lair"},
    {NewsTable::Chat, "elves", "a lair boss summoned, of the elves' lair"},
    {NewsTable::Chat, "royal_hunt_siege", "a lair siege shared"},
    {NewsTable::Chat, "royal_hunt", "a lair's parties, battle and change of hands"},
    {NewsTable::Letter, "weekly_ratings", "the week's close of a board"},
    {NewsTable::Letter, "boss_siege", "a boss siege's end, the season's close"},
    {NewsTable::Letter, "labyrinth", "a labyrinth siege's end, its week of rewards"},
    {NewsTable::Letter, "autochess", "the autochess season's close"},
    {NewsTable::Letter, "battler_ratings", "the league week's close"},
    {NewsTable::Letter, "battler_defense", "a league attack on a player's deck"},
    {NewsTable::Letter, "quests", "a quest's reward left unclaimed"},
    {NewsTable::Letter, "clan_changes", "the clan's changes"},
    {NewsTable::Letter, "clan_mail", "a clan letter"},
    {NewsTable::Letter, "private_mail", "a private letter"},
    {NewsTable::Letter, "clan_mine", "a clan mine's close"},
    {NewsTable::Letter, "realm", "units home from a closed place"},
    {NewsTable::Letter, "royal_hunt", "a lair siege's end, a lair's level reward"},
    {NewsTable::Letter, "system", "the operator's notices"},
    {NewsTable::Letter, "auction", "the market's lots won, sold and expired"},
    {NewsTable::Letter, "pvp_arena", "an arena fight its client left, counted lost"},
});

constexpr bool IsWrittenKind(NewsTable table, std::string_view kind) {
  for (const NewsKind& row : kNewsKinds)
    if (row.table == table && row.kind == kind) return true;
  return false;
}

}  // namespace orvik::local_server::world
