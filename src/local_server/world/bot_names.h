// The names of the world's bots and NPC clans, drawn from the tables of name parts in bot_names.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "local_server/world/world_random.h"

namespace orvik::local_server::world {

// A player's name in the manner of a region of the flags table ("north", "south", "west"; any other
// region draws from all of them). Takes three draws.
std::string DrawBotName(WorldRandom& random, std::string_view region);
// Every name DrawBotName may give for that region, each once, in the tables' order; for any other
// region, those of all of them.
std::vector<std::string> BotNamesOf(std::string_view region);

struct ClanNaming {
  std::string name;         // "Lanterns of the Hollow"
  std::string prefix;       // a short tag of capitals, "LOH"
  std::string description;  // one sentence the clan says of itself
};
// A clan's name, tag and description. Takes four draws.
ClanNaming DrawClanNaming(WorldRandom& random);

}  // namespace orvik::local_server::world
