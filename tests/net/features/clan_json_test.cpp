/*
 * Covers both directions of the clan JSON: search filters and edited clans written out, and server
 * replies read into clans. Reading is lenient about odd list elements but throws on a malformed
 * medal id. Writing compares whole texts, so key order and defaults are pinned as well.
 */
#include "net/features/clan_json.h"

#include <gtest/gtest.h>

#include "generic/debug/errors.h"
#include "model/clans/clan.h"

namespace orvik::net {
namespace {

using generic::ParseJson;

TEST(ClansSearchQueryParams, SendsTheFiltersOnlyWithoutANameAndAlwaysTheFourFixedKeys) {
  ClansSearchQueryParams defaults;
  EXPECT_EQ(
      defaults.ToRequestParamsArray(),
      (std::vector<std::string>{"available_to_join=1", "limit=50", "sort_order=asc", "sort_column=name"}));
  ClansSearchQueryParams filtered = defaults.Clone();
  // Zero is a filter that was set, so nb_users_min is sent as 0 and not left out as it is in the
  // defaults.
  filtered.MinMembers = 0;
  filtered.MinScience = 7;
  filtered.Location = "DEU";
  filtered.SortDirection = ClanSortDirection::Descending;
  filtered.SortColumn = ClanSortColumn::InfluencePoints;
  EXPECT_EQ(generic::WriteJson(filtered.ToRequestParams()),
            R"({"country":"DEU","nb_users_min":0,"science_points_min":7,"available_to_join":1,"limit":50,)"
            R"("sort_order":"desc","sort_column":"influence_points"})");
  // A name replaces the country and both minimums, though they are still set on the object; the
  // sort choices stay.
  filtered.ClanName = "Wolves";
  EXPECT_EQ(filtered.ToRequestParamsArray(),
            (std::vector<std::string>{"name=Wolves", "available_to_join=1", "limit=50", "sort_order=desc",
                                      "sort_column=influence_points"}));
  // A column outside the enum has no wire name, so building the query throws.
  filtered.SortColumn = static_cast<ClanSortColumn>(9);
  EXPECT_THROW(filtered.ToRequestParams(), std::out_of_range);
}

TEST(ClanJson, ReadsMembersCountMedalsAndTheDeadClansMark) {
  // When members_info is present its length wins over nb_users: three elements give a count of 3,
  // although the bare 3 yields no member and the list holds two. The medal with amount 0 is
  // dropped.
  auto clan = ToClan(ParseJson(R"({"id": "c", "members_info": [{"id": "a"}, {"id": "b"}, 3], "nb_users": 10,
    "medals": {"5": 2, "7": 0}, "ratings_period": 4})"));
  ASSERT_TRUE(clan);
  EXPECT_EQ(clan->MembersCount(), 3);
  EXPECT_EQ(clan->Members()->List.size(), 2u);
  EXPECT_EQ(clan->Members()->CurrentPeriod, 4);
  EXPECT_EQ(clan->Medals(), (std::vector<config::LootData>{{5, generic::Quad(2)}}));
  // Without members_info the count falls back to nb_users. Privacy 4 appends one medal of id -1,
  // and an amount given as text is read as a number.
  auto dead = ToClan(ParseJson(R"({"id": "d", "privacy": 4, "nb_users": 10, "medals": {"5": "2"}})"));
  EXPECT_EQ(dead->MembersCount(), 10);
  EXPECT_EQ(dead->Medals(), (std::vector<config::LootData>{{5, generic::Quad(2)}, {-1, generic::Quad(1)}}));
  EXPECT_THROW(ToClan(ParseJson(R"({"medals": {"x": 1}})")), generic::FormatError);
  EXPECT_FALSE(ToClan(ParseJson("5")));
}

TEST(ClanJson, ListsKeepOneEntryAnElementUnlessNoneIsAClan) {
  auto clans = ToClanList(ParseJson(R"([{"id": "a"}, 7, {"id": "b"}])"));
  ASSERT_EQ(clans.size(), 3u);
  // The unreadable element keeps its place as a null entry, so callers must check each one before
  // use.
  EXPECT_FALSE(clans[1]);
  EXPECT_EQ(clans[2]->ID(), "b");
  EXPECT_TRUE(ToClanList(ParseJson("[7]")).empty());
}

TEST(ClanJson, TheEditorsBodyCarriesTheEmblemText) {
  auto clan =
      ToClan(ParseJson(R"({"id": "c", "name": "N", "prefix": "P", "emblem": "1_2_3_4", "privacy": 2})"));
  clan->SetMinScience(5);
  EXPECT_EQ(generic::WriteJson(ToDictionary(*clan)),
            R"({"name":"N","prefix":"P","country":"WOR","privacy":2,"description":"null","min_level":0,)"
            R"("min_influence":0,"min_science":5,"emblem":"1_2_3_4"})");
  // The emblem text is made from the logo, so a clan without one cannot be written.
  clan->Base.Logo.reset();
  EXPECT_THROW(ToDictionary(*clan), generic::ArgumentError);
}

}  // namespace
}  // namespace orvik::net
