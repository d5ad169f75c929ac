// The rewards list of a rating from its place and score reward rows.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/loot/loot_base.h"
#include "config/loot/loot_config.h"
#include "config/ratings/weekly_rating_entries.h"
#include "features/ratings/ratings_helper.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_ui_data.h"
#include "ui/support/english_texts.h"

namespace orvik::features::ratings {
namespace {

using config::LootType;
using model::WeeklyRatingsRewardUIItemData;

// Gold has id 0, so zero is a real loot here and cannot stand for a missing one.
constexpr std::int32_t kHero = 500, kChest = 600, kMedal = 700, kGold = 0, kBottles = 10;

// Loot of a few kinds by id; every other id is unknown.
class KindsOfLoot final : public config::ILootConfig {
 public:
  std::map<std::int32_t, LootType> types{{kHero, LootType::Hero},
                                         {kChest, LootType::Chest},
                                         {kMedal, LootType::PlayerReward},
                                         {kGold, LootType::Gold},
                                         {kBottles, LootType::Bottle}};
  // An unknown id such as 12345 gives null, which is how a test feeds in loot the config does not
  // know. Each call builds a new entry, so entries are to be compared by id and not by pointer.
  std::shared_ptr<const config::ILootBaseEntry> operator[](std::int32_t id) const override {
    auto found = types.find(id);
    if (found == types.end()) return nullptr;
    return std::make_shared<config::LootBaseData>(id, found->second, id, false, false);
  }
  // Only gold can be looked up by its type. Other types give -1, which stays distinct from gold's
  // own id of 0.
  std::int32_t operator[](LootType type) const override { return type == LootType::Gold ? kGold : -1; }
  std::shared_ptr<const config::LootContentEntry> operator[](
      config::EntryIdentifier<config::LootContentEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::LootPackEntry> operator[](
      config::EntryIdentifier<config::LootPackEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::ILootDescriptionEntry> GetDescription(std::int32_t,
                                                                      std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::IInappTicketData> GetInappTicket(std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::ILootChestData> GetChest(std::int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetLootForRandomCraft() const override {
    return {};
  }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetBaseLoot() const override { return {}; }
  int CompareRarity(std::int32_t, std::int32_t) const override { return 0; }
  std::vector<std::shared_ptr<const config::InappTicketEntry>> GetInappTickets() const override { return {}; }
  const std::vector<std::int32_t>& BossSiegeSummonItems() const override { return none; }
  const std::vector<std::int32_t>& LabyrinthSummonItems() const override { return none; }
  // The two summon lists are returned by reference, so they need an object that outlives the call;
  // this empty member serves both.
  std::vector<std::int32_t> none;
};

// Describes every loot the config knows.
class Describer final : public model::ILootDescriber {
 public:
  // Keeps a reference, so the loot config must live longer than the describer.
  explicit Describer(const KindsOfLoot& loot) : _loot(loot) {}
  void ShowStarsNotEnoughLootPopup() override {}
  void ShowLootHintPopup(std::int32_t, bool, bool) override {}
  void ShowDeadClanMedal() override {}
  void ShowChestInfoPopup(std::int32_t) override {}
  std::shared_ptr<model::LootHintPopupArgs> Describe(std::int32_t) override { return nullptr; }
  // Passes on the config's null for an unknown id. The icon name is built from the id, so bottles,
  // id 10, get "small_10", and a test can tell from the icon which loot a row came from.
  std::shared_ptr<model::LootUIItemData> GetLootUIItemData(std::int32_t id, generic::Quad count,
                                                           bool) override {
    auto entry = _loot[id];
    if (!entry) return nullptr;
    auto data = std::make_shared<model::LootUIItemData>();
    data->Id = id;
    data->Count = count;
    data->Type = entry->Type();
    data->SmallIcon = "small_" + std::to_string(id);
    return data;
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetLootUIItemData(
      const model::IIssuedLootCollection*) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetMedals(const std::vector<config::LootData>&,
                                                                LootType) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetAdditions() override { return {}; }
  model::ShortLootUIData GetShortDescription(std::int32_t) override { return {}; }

 private:
  const KindsOfLoot& _loot;
};

// Turns pairs of id and count into a fixed pack in the given order: a hero once and a chest twice
// become two formats.
config::PackFormats Items(std::vector<std::pair<std::int32_t, std::int64_t>> items) {
  std::vector<config::LootFormat> formats;
  for (auto [id, count] : items) formats.emplace_back(false, id, count, 0);
  return config::PackFormats::Fixed(formats);
}

// A band with equal ends, such as 1 to 1, is a single place.
std::shared_ptr<const config::WeeklyRatingPlaceRewardEntry> Place(std::int32_t first, std::int32_t last,
                                                                  config::PackFormats packs) {
  auto row = std::make_shared<config::WeeklyRatingPlaceRewardEntry>();
  row->Place = {first, last};
  row->Packs = std::move(packs);
  return row;
}

std::shared_ptr<const config::WeeklyRatingScoreRewardEntry> Score(double score, config::PackFormats packs) {
  auto row = std::make_shared<config::WeeklyRatingScoreRewardEntry>();
  row->Score = score;
  row->Packs = std::move(packs);
  return row;
}

class RatingsHelperTest : public ::testing::Test {
 protected:
  // The describer is built from the loot, which works because members are constructed in the order
  // of their declaration and the loot is declared first.
  RatingsHelperTest() : describer(loot) {
    helper.LootConfig = &loot;
    helper.LootDescriber = &describer;
  }
  ui::testing::EnglishTexts texts;
  KindsOfLoot loot;
  Describer describer;
  RatingsHelper helper;
  // The helper appends to these two lists and does not clear them, so a test with several calls
  // sees the results add up.
  std::vector<WeeklyRatingsRewardUIItemData> rows;
  std::vector<std::shared_ptr<model::LootUIItemData>> medals;
};

TEST_F(RatingsHelperTest, AnItemRowGathersEveryPlaceAndScoreThatGivesItAndSortsByItsLowestBand) {
  // The hero comes in two place bands and one score row yet must end up as a single row, with two
  // places and one score. The last argument comes back as AllowCrowns on that row.
  helper.AddRewards({Place(1, 1, Items({{kHero, 1}, {kChest, 2}})), Place(2, 3, Items({{kHero, 1}}))},
                    {Score(5000, Items({{kHero, 1}}))}, rows, medals, true);
  // The chest's lowest band is place 1, the hero's places 2 to 3: the chest comes first.
  ASSERT_GE(rows.size(), 2u);
  ASSERT_TRUE(rows[0].Loot);
  EXPECT_EQ(rows[0].Loot->Id, kChest);
  ASSERT_TRUE(rows[1].Loot);
  EXPECT_EQ(rows[1].Loot->Id, kHero);
  EXPECT_TRUE(rows[1].AllowCrowns);
  // Within a row the bands run from the best place down, so 1 to 1 stands before 2 to 3.
  ASSERT_EQ(rows[1].Places.size(), 2u);
  EXPECT_EQ(rows[1].Places[0].Place, std::make_pair(1, 1));
  EXPECT_EQ(rows[1].Places[1].Place, std::make_pair(2, 3));
  ASSERT_EQ(rows[1].Scores.size(), 1u);
  EXPECT_EQ(rows[1].Scores[0].Score, 5000);
  // Nothing gives a currency, yet a score row came: one separator closes the list.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[2].IsSeparator);
}

TEST_F(RatingsHelperTest, MedalsJoinTheirBandsAndCurrenciesGetAPlaceOrScoreRow) {
  // The medal is in all three bands, while bottles are missing from places 2 to 5 and the id 12345
  // is unknown to the config. The scores are passed lowest first, so the order expected below has
  // to come from the helper.
  helper.AddRewards({Place(1, 1, Items({{kMedal, 1}, {kBottles, 400}})), Place(2, 5, Items({{kMedal, 1}})),
                     Place(6, 10, Items({{kMedal, 1}, {kBottles, 50}, {12345, 3}}))},
                    {Score(1000, Items({{kBottles, 20}})), Score(12500, Items({{kBottles, 80}}))}, rows,
                    medals, false);
  // The bands 1, 2 to 5 and 6 to 10 touch, and the same medal in each of them gives one entry that
  // spans 1 to 10.
  ASSERT_EQ(medals.size(), 1u);
  EXPECT_EQ(medals[0]->Text, "#1-#10");
  EXPECT_EQ(medals[0]->range, std::make_pair(1, 10));

  std::vector<std::string> titles;
  // Writing a separator as a dash lets one comparison check the titles, their order and the place
  // of the separator together.
  for (const auto& row : rows) titles.push_back(row.IsSeparator ? "-" : row.CurrencyTitleText);
  // Places 1 and 6 to 10 give bottles and get rows, then the separator parts them from the scores,
  // where 12,500 stands above 1,000. A place row is titled "#6-10", while a medal's range repeats
  // the sign, as in "#1-#10".
  EXPECT_EQ(titles, (std::vector<std::string>{"#1", "#6-10", "-", "12,500 points", "1,000 points"}))
      << "a band without currency adds no row; scores from the highest";
  ASSERT_EQ(rows[0].CurrencyRewards.size(), 1u);
  // The value is ready text made from the count of 400, not a number.
  EXPECT_EQ(rows[0].CurrencyRewards[0].CurrencyRewardValue, "400");
  EXPECT_EQ(rows[0].CurrencyRewards[0].CurrencyIcon, "small_10");

  // A medal of place 1 alone reads its one place; a second call adds the same medal again.
  helper.AddRewards({Place(1, 1, Items({{kMedal, 1}}))}, {}, rows, medals, false);
  // Medals are joined only within one call: the first entry keeps its range of 1 to 10 and the new
  // one stands beside it.
  ASSERT_EQ(medals.size(), 2u);
  EXPECT_EQ(medals[1]->Text, "#1");
}

TEST_F(RatingsHelperTest, TheClanLeadersTitleComesAfterASeparatorOnlyWhenRowsCameBefore) {
  // On an empty list the call adds the title row alone, as there is nothing above to part it from.
  helper.AddClanLeaderSeparator(rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].ExplicitTitle, "For the clan leader");
  helper.AddClanLeaderSeparator(rows);
  // The second call finds a row already there and adds two, a separator and then the title: 1 + 2
  // = 3.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[1].IsSeparator);
}

}  // namespace
}  // namespace orvik::features::ratings
