/*
 * Checks how clan logos, clan rating entries, player heroes and PvP records are read from text or
 * JSON and written back. The parsers take outside values, such as an id or the current time, as
 * arguments beside the JSON. The cases concentrate on missing, null and malformed input, where
 * some readers return nothing, some use a default and some throw.
 */
#include <gtest/gtest.h>

#include "config/enumerations/enumerations.h"
#include "generic/json/json.h"
#include "model/clans/clan_logo.h"
#include "model/players/player_hero.h"
#include "model/players/player_records.h"
#include "model/pvp/pvp_records.h"

namespace orvik::model {
namespace {

using generic::Json;
using generic::ParseJson;
using generic::Quad;

TEST(ClanLogo, ReadsAndWritesItsTextForm) {
  struct Row {
    const char* text;
    std::optional<ClanLogo> logo;
  };
  // Four numbers joined by underscores, with * for -1. Empty pieces are dropped before counting,
  // so 3__2_1_0 still has four; a non-number reads as 0, a fifth piece is ignored, and fewer than
  // four give no logo.
  for (const Row& row : {Row{"3_2_*_7", ClanLogo{3, 2, -1, 7}}, Row{"3__2_1_0", ClanLogo{3, 2, 1, 0}},
                         Row{"1_x_2_3_9", ClanLogo{1, 0, 2, 3}}, Row{"1_2_3", std::nullopt},
                         Row{"", std::nullopt}, Row{"____", std::nullopt}}) {
    EXPECT_EQ(ClanLogo::FromString(row.text), row.logo) << row.text;
  }
  EXPECT_TRUE((ClanLogo{3, 2, -1, 7}.IsSpecial()));
  ClanLogo plain{5, -1, 2, 3};
  // A -1 in the second place does not make this logo special, while the logo above has its -1 in
  // the third.
  EXPECT_FALSE(plain.IsSpecial());
  EXPECT_EQ(plain.ToString(), "5_*_2_3");
  EXPECT_EQ(ClanLogo::FromString(plain.ToString()), plain);
}

TEST(ClanRatingData, TakesTheGivenIdAndTheCountry) {
  // The id inside the JSON differs from the argument on purpose: the argument must win.
  Json dict = ParseJson(R"({"id": "other", "name": "Gloom", "emblem": "1_2_3_4", "privacy": 2})");
  std::optional<ClanRatingData> clan = ClanRatingData::Parse("c7", dict);
  ASSERT_TRUE(clan);
  EXPECT_EQ(clan->ID, "c7");
  EXPECT_EQ(clan->Name, "Gloom");
  EXPECT_EQ(clan->Logo, (ClanLogo{1, 2, 3, 4}));
  EXPECT_EQ(clan->Privacy, ClanPrivacy::InvitesOnly);
  EXPECT_EQ(clan->Location, "WOR");
  // A missing country falls back to WOR, but an explicit null means no location at all.
  dict.Set("country", Json());
  EXPECT_EQ(ClanRatingData::Parse("c7", dict)->Location, std::nullopt);
  EXPECT_FALSE(ClanRatingData::Parse(" ", dict));
  EXPECT_FALSE(ClanRatingData::Parse("c7", Json(3)));
}

TEST(PlayerHero, PrefersTheAmountAndStampsTheGem) {
  generic::DateTime now(2024, 5, 6);
  // The null entry is skipped, leaving three heroes. The first has both dps_value and dps, and the
  // former wins even when its parts are zero.
  std::vector<PlayerHero> heroes = PlayerHero::ParseList(ParseJson(R"([null,
    {"id": 9, "dps_value": {"b": 0, "s": 0, "e": 0}, "dps": 40, "gild_rank": 2, "has_infinity_gem": true},
    {"dps": 12.5, "valor_rank": 3, "has_infinity_gem": false}, {"dps_value": 4}])"),
                                                         now);
  ASSERT_EQ(heroes.size(), 3u);
  EXPECT_EQ(heroes[0].ID, 9);
  EXPECT_EQ(heroes[0].GildRank, 2);
  EXPECT_NE(heroes[0].DPS, Quad(40));
  // The JSON only says that the gem is held; the date is the time passed in by the caller.
  ASSERT_TRUE(heroes[0].InfinityGemSince);
  EXPECT_EQ(heroes[0].InfinityGemSince->Ticks(), now.Ticks());
  EXPECT_EQ(heroes[1].DPS, Quad(12.5));
  EXPECT_EQ(heroes[1].Valor, 3);
  EXPECT_FALSE(heroes[1].InfinityGemSince);
  // A dps_value that is not an object, with no dps beside it, reads as zero.
  EXPECT_EQ(heroes[2].DPS, Quad::Zero);
  // Null inside the list is tolerated, but a number there throws; null in place of the whole list
  // gives an empty one.
  EXPECT_THROW(PlayerHero::ParseList(ParseJson("[3]"), now), generic::JsonError);
  EXPECT_TRUE(PlayerHero::ParseList(Json(), now).empty());
}

TEST(PvpRecords, OpponentsSendNameAndFlagOnly) {
  PVPOpponentData opponent{"Ash", "de", 12};
  // The 12 is left out of the dictionary but appears in the text form.
  EXPECT_EQ(opponent.ToDictionary(), ParseJson(R"({"name": "Ash", "flag": "de"})"));
  EXPECT_EQ(opponent.ToString(), "Ash:de:12");
  PVPInfo info("Ash", "de", VersusOutcome::Victory, config::LootType::Bottle, 5);
  info.SetRewardType(config::LootType::Soul);
  EXPECT_EQ(info.RewardType(), config::LootType::Soul);
  EXPECT_EQ(info.HeroEntry(), nullptr);
  PVPItemInfo item;
  item.MaxLevel = 3;
  // IsUpgradable turns true once the current level reaches the maximum, together with
  // IsLevelCapped, and is false below it.
  EXPECT_FALSE(item.IsUpgradable());
  item.CurrentLevel = 3;
  EXPECT_TRUE(item.IsUpgradable() && item.IsLevelCapped());
}

}  // namespace
}  // namespace orvik::model
