/*
 * Checks the crafting data from two sides: recipes and catalysts read from tables, and craft
 * records parsed from JSON. Tables() supplies a recipe table with a repeated id and a catalyst
 * table that a test can replace. Rows go through testing::ConfigurePass into CraftConfig, which
 * answers lookups and the name search, while the record parsers are called directly. Marketplace
 * rows are parsed on their own at the end.
 */
#include "config/craft/craft_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/table_validator.h"

namespace orvik::config {
namespace {

using generic::ParseJson;
using testing::FixtureTables;

// The recipes are fixed and only the catalysts vary. The order of the two Add calls matters,
// because a test picks the catalyst table as List()[1].
FixtureTables Tables(
    std::string_view catalysts = "id;bonusvalue;ishidden;isenabled\n1;0.1;0;1\n2;0.2;0;0\n") {
  FixtureTables tables;
  tables
      .Add(tables::RecipesConfigTable,
           "id;nameid;iconid;basechance;maxchance;ingredients;result;priority;ishidden;isenabled;filter\n"
           "5;RECIPE_SWORD;sword;0.25;0.75;x;y;1;0;1;Runes\n"
           "5;RECIPE_OTHER;other;0.5;0.5;x;y;1;0;1;\n"
           "6;RECIPE_BONE;bone;0.5;0.9;x;y;2;0;1;\n")
      .Add(tables::CatalystsConfigTable, catalysts);
  return tables;
}

TEST(CraftConfig, RecipesCatalystsAndTheNameSearch) {
  CraftConfig config;
  testing::ConfigurePass(config, Tables());
  EXPECT_EQ(config.GetChances(5), std::make_pair(0.25f, 0.75f)) << "the first row of an id is kept";
  // An unknown id gives a pair of zeros and no error.
  EXPECT_EQ(config.GetChances(9), std::make_pair(0.0f, 0.0f));
  EXPECT_EQ(config.GetRecipeEntry(6)->RecipeFilterOf(), RecipeFilter::None);
  // Catalyst 2 has isenabled 0, so it is left out of both the list and the lookup.
  EXPECT_EQ(config.GetAllCatalystEntries().size(), 1u);
  EXPECT_FALSE(config.GetCatalystEntry(2));

  // Stands in for localisation: the search runs on the shown text "Iron Sword", not on the key.
  // Other keys come back unchanged.
  auto shown = [](const std::string& key) { return key == "RECIPE_SWORD" ? std::string("Iron Sword") : key; };
  const std::vector<std::string> inOrder = {"iron", "sword"}, reversed = {"sword", "iron"},
                                 pieces = {"ron", "sw"};
  // Words must occur in the given order, and case is ignored, so "iron", "sword" matches and the
  // reverse does not. Parts of words are enough: "ron" and then "sw" are both found.
  // RecipeFilter::None accepts a recipe of any filter.
  EXPECT_TRUE(config.Filter(5, RecipeFilter::None, inOrder, shown));
  EXPECT_FALSE(config.Filter(5, RecipeFilter::None, reversed, shown));
  EXPECT_TRUE(config.Filter(5, RecipeFilter::Runes, pieces, shown));
  // Without search words no name is needed, so the null function does no harm; with words, as two
  // lines below, it makes the answer false.
  EXPECT_TRUE(config.Filter(5, RecipeFilter::None, {}, nullptr));
  EXPECT_FALSE(config.Filter(5, RecipeFilter::Equip, {}, shown));
  EXPECT_FALSE(config.Filter(5, RecipeFilter::None, inOrder, nullptr));
  EXPECT_FALSE(config.Filter(9, RecipeFilter::None, {}, shown));

  // A repeated catalyst id is an error, unlike a repeated recipe id, where the first row wins.
  EXPECT_THROW(
      testing::ConfigurePass(config, Tables("id;bonusvalue;ishidden;isenabled\n1;0.1;0;1\n1;0.3;0;1\n")),
      generic::ArgumentError);
  FixtureTables negative = Tables("id;bonusvalue;ishidden;isenabled\n1;-0.1;0;1\n");
  EXPECT_THROW(ValidateTable(*negative.List()[1]), ConfigValidationException);
}

TEST(CraftRecords, KnownRecipesAndCraftOutcomes) {
  auto recipe = RecipeData::ParseDict(ParseJson(
      R"({"config_id":5,"discovered_items_ex":[[101,5],null,[102,1]],"result":"L:40:2","restrictions":{"can_share":false}})"));
  ASSERT_TRUE(recipe);
  // The null keeps its place as an empty ingredient, and a single one of these makes the recipe
  // not Known.
  ASSERT_EQ(recipe->Ingredients.size(), 3u);
  EXPECT_FALSE(recipe->Ingredients[1]);
  EXPECT_EQ(recipe->Ingredients[0]->Count, generic::Quad(5));
  EXPECT_FALSE(recipe->Known());
  EXPECT_FALSE(recipe->CanShare);
  // Without an amount restriction the pair is (0, -1).
  EXPECT_EQ(recipe->Amount, std::make_pair(0, -1));
  EXPECT_EQ(recipe->Result, LootFormat(false, 40, 2, 0));

  const auto list = RecipeData::ParseList(ParseJson(
      R"([{"config_id":6,"discovered_items_ex":[],"result":"L:1","restrictions":{"amount":{"c":2,"m":5}}},)"
      R"({"discovered_items_ex":[],"result":"L:1"},{"config_id":-1,"discovered_items_ex":[],"result":"L:1"},)"
      R"({"config_id":7,"discovered_items_ex":[],"result":"x"},3])"));
  // Only the first of five elements survives. The others lack an id, have the id -1, have an
  // unreadable result, or are no object at all, and each is dropped without failing the list.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list[0].Known());
  EXPECT_EQ(list[0].Amount, std::make_pair(2, 5));

  auto craft = CraftData::Parse(ParseJson(
      R"({"items":{"40":2,"41":0},"total_attempts":5,"successful_attempts":2,"recipe_discovery":[]})"));
  ASSERT_TRUE(craft);
  // Item 41 has a count of 0 and is still kept.
  EXPECT_EQ(craft->Result.size(), 2u);
  // Derived as total minus successful attempts: 5 - 2 = 3.
  EXPECT_EQ(craft->FailedAttempts, 3);
  // An empty recipe_discovery list still counts as present.
  ASSERT_TRUE(craft->Recipes);
  EXPECT_FALSE(CraftData::Parse(ParseJson(R"({"total_attempts":5})")));
}

TEST(MarketplaceLootEntry, TypeNamesAndWishes) {
  const std::vector<std::string> header = {"itemid", "depositprice", "minprice", "type", "includetowishes"};
  const auto& declared = tables::MarketplaceMainConfigTable.columns;
  auto entry = MarketplaceLootEntry::ParseFromTable(CsvRow{"40", "5", "100", "Chest", "0"}, header, declared);
  EXPECT_EQ(entry.Type, MarketplaceLootType::Chest);
  // A filled includetowishes cell is what counts, not its number: "0" allows wishes and an empty
  // cell does not.
  EXPECT_TRUE(entry.CanWish);
  EXPECT_FALSE(
      MarketplaceLootEntry::ParseFromTable(CsvRow{"40", "5", "100", "Chest", ""}, header, declared).CanWish);
  // Type names are matched with their case, so "chest" is refused where "Chest" is read.
  EXPECT_THROW(MarketplaceLootEntry::ParseFromTable(CsvRow{"40", "5", "100", "chest", ""}, header, declared),
               generic::FormatError);
}

}  // namespace
}  // namespace orvik::config
