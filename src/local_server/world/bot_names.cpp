/*
 * Builds names for bots and clans by joining words from fixed tables, keeping no state but the
 * random source it is given. A region's label selects a table of given names and one of family
 * names, and a label that matches none opens all regions. The drawing of one name and the listing
 * of them all both follow that rule, so they must change together. A clan's tag is worked out from
 * the noun and place of its name.
 */
#include "local_server/world/bot_names.h"

#include <algorithm>
#include <array>
#include <span>

namespace orvik::local_server::world {

namespace {

// One region's given names and family names.
struct RegionNames {
  std::string_view region;
  std::span<const std::string_view> given;
  std::span<const std::string_view> family;
};

// A pick goes by a word's place in its table, so adding, removing or moving words changes the
// names that the same seed gives.
constexpr std::array<std::string_view, 16> kNorthGiven = {
    "Skarn",  "Hild", "Torvald", "Eira",  "Brakka", "Ulfrun", "Signe",  "Jorun",
    "Halvar", "Ylva", "Grimble", "Ketil", "Asta",   "Runa",   "Bjarki", "Sten"};
constexpr std::array<std::string_view, 12> kNorthFamily = {
    "Frostmantle", "Ashvein",   "Coldwater", "Ironhollow", "Rimeborn",  "Greyfell",
    "Wolfbane",    "Stonebrow", "Nightmoor", "Ravensworn", "Embergate", "Deepdelve"};
constexpr std::array<std::string_view, 16> kSouthGiven = {
    "Lucan", "Serafina", "Dario", "Marisol", "Tiberio", "Alba", "Nunzio", "Perla",
    "Oriol", "Vesna",    "Caius", "Lavinia", "Rocco",   "Inés", "Matteo", "Estela"};
constexpr std::array<std::string_view, 12> kSouthFamily = {
    "Delvecchio", "Sombrascura", "Cinderra", "Montenegro", "Lanterna",  "Vespertine",
    "Corvalán",   "Tenebri",     "Ossario",  "Candelario", "Pozzonero", "Grottesca"};
constexpr std::array<std::string_view, 16> kWestGiven = {
    "Morrow",  "Edda",   "Tallow", "Wren",    "Gideon",  "Maude", "Corwin", "Isolde",
    "Barnaby", "Rowena", "Silas",  "Ottilie", "Fenwick", "Agnes", "Jasper", "Hazel"};
constexpr std::array<std::string_view, 12> kWestFamily = {
    "Gravecall",  "Blackwick", "Moth",        "Hollowell", "Candlestone", "Duskmere",
    "Barrowgate", "Thornby",   "Cinderfield", "Lockhart",  "Grimsby",     "Mirelamp"};

constexpr std::array<RegionNames, 3> kRegions = {{
    {"north", kNorthGiven, kNorthFamily},
    {"south", kSouthGiven, kSouthFamily},
    {"west", kWestGiven, kWestFamily},
}};

// Clan names: "<noun> of the <place>", the tag from the capitals.
constexpr std::array<std::string_view, 16> kClanNouns = {
    "Lanterns",      "Wardens",    "Delvers",      "Moths",       "Gravekeepers", "Ashwalkers",
    "Candlebearers", "Ravens",     "Tallowmen",    "Bonecarvers", "Lamplighters", "Wanderers",
    "Cinderguard",   "Nightwatch", "Torchbearers", "Sentinels"};
// Each place is one or two capitalised words, which keeps a clan's tag at four letters; a third
// word would make it five.
constexpr std::array<std::string_view, 16> kClanPlaces = {
    "Hollow",       "Deep Vault",   "Sunken Crypt",  "Ember Mines", "Last Light",  "Grey Barrow",
    "Black Well",   "Silent Stair", "Drowned Halls", "Cold Forge",  "Pale Chapel", "Iron Catacomb",
    "Lost Lantern", "Ninth Gate",   "Moth Garden",   "Bone Road"};
constexpr std::array<std::string_view, 8> kClanMottos = {
    "We go down together and come back richer.",    "No lantern left behind.",
    "Steady hands, sharp picks, no excuses.",       "Daily delvers welcome; the lazy are not.",
    "We hunt the bosses nobody else dares to.",     "Old friends, deep tunnels, fair loot.",
    "Keep the light burning and the gold flowing.", "Quiet clan, loud victories."};

// Only the first byte of a word can count, and only from A to Z: "Lanterns Deep Vault" gives LDV.
std::string Capitals(std::string_view text) {
  std::string capitals;
  bool start = true;
  for (char c : text) {
    if (c == ' ') {
      start = true;
    } else {
      if (start && c >= 'A' && c <= 'Z') capitals.push_back(c);
      start = false;
    }
  }
  return capitals;
}

}  // namespace

std::string DrawBotName(WorldRandom& random, std::string_view region) {
  const RegionNames* names = nullptr;
  // Drawn even when the region is known, so that each call takes the same number of draws and the
  // caller's later ones do not shift.
  std::int64_t chosen = random.Range(0, static_cast<std::int64_t>(kRegions.size()) - 1);
  for (const RegionNames& known : kRegions) {
    if (known.region == region) names = &known;
  }
  if (names == nullptr) names = &kRegions[static_cast<std::size_t>(chosen)];
  // The two picks stand in separate statements because C++ leaves the order of a plus sign's
  // operands open, and the given name must be drawn first.
  std::string name(random.Pick(names->given));
  name += ' ';
  name += random.Pick(names->family);
  return name;
}

// A known region gives 16 * 12 = 192 names, any other label 3 * 192 = 576. No given or family name
// stands in two regions' tables, so no full name comes twice.
std::vector<std::string> BotNamesOf(std::string_view region) {
  const bool known =
      std::ranges::any_of(kRegions, [&](const RegionNames& names) { return names.region == region; });
  std::vector<std::string> all;
  for (const RegionNames& names : kRegions) {
    if (known && names.region != region) continue;
    for (std::string_view given : names.given)
      for (std::string_view family : names.family)
        all.push_back(std::string(given) + ' ' + std::string(family));
  }
  return all;
}

ClanNaming DrawClanNaming(WorldRandom& random) {
  std::string_view noun = random.Pick(std::span<const std::string_view>(kClanNouns));
  std::string_view place = random.Pick(std::span<const std::string_view>(kClanPlaces));
  std::string_view motto = random.Pick(std::span<const std::string_view>(kClanMottos));
  ClanNaming naming;
  naming.name = std::string(noun) + " of the " + std::string(place);
  // "Lanterns" and "Hollow" give LH, widened below to LAH, and the last draw then makes it LAHA to
  // LAHZ; "Deep Vault" gives LDV and skips the widening. The shift to a capital needs a second
  // letter from a to z in the noun.
  naming.prefix = Capitals(std::string(noun) + " " + std::string(place));
  // A tag of one more letter from the noun when the capitals alone are short.
  if (naming.prefix.size() < 3 && noun.size() > 1)
    naming.prefix.insert(1, 1, static_cast<char>(noun[1] - 'a' + 'A'));
  // The fourth draw tells apart clans whose words came out alike; a letter, as players' tags are.
  naming.prefix += static_cast<char>('A' + random.Range(0, 25));
  naming.description = std::string(motto);
  return naming;
}

}  // namespace orvik::local_server::world
