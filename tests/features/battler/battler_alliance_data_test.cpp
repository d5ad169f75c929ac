/*
 * Checks how UpdateAlliancesData turns a battle log's bonus entries into the attackers' and the
 * defenders' lists, and how GetChessAllianceDatas splits alliance groups into unlocked and locked
 * ones. Both read a small in-memory config that the tests fill themselves, so the expected ids,
 * steps and icons can be worked out from the Add calls. The fixture puts a leftover entry in both
 * lists before a test runs, so a matching result also proves that the update rebuilt the list
 * instead of adding to it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "battle_engine/bonuses.h"
#include "config/battler/battler_bonuses_config.h"
#include "features/battler/bonuses/battler_utils.h"
#include "support/battler_world.h"

namespace orvik::features::battler {
namespace {

using battle_engine::BonusState;
using LogData = battle_engine::BonusData;

// Bonuses by id and groups by id, as the battle screens read them.
class Bonuses final : public config::IBattlerBonusesConfig {
 public:
  // The condition asks for humans whatever the bonus, so maxProgress is the only part of it that
  // varies; it ends up as a step of the group's ladder. Adding an id twice would replace its entry
  // but list the id twice in the group.
  void Add(int32_t id, int32_t group, int32_t maxProgress, bool locked = false, bool enabled = true,
           bool hidden = false) {
    auto entry = std::make_shared<config::BattlerBonusEntry>();
    entry->ID = id;
    entry->IconID = "icon_" + std::to_string(id);
    entry->Group = group;
    entry->Locked = locked;
    entry->IsEnabled = enabled;
    entry->IsHidden = hidden;
    entry->Condition =
        std::make_shared<battle_engine::RaceCondition>(battle_engine::Race::Human, maxProgress);
    bonuses[id] = entry;
    // This has to come before the next line, which creates the group's key: after it, contains
    // would be true and the group would be missing from the order. Adding 30, 31 and 32 puts group
    // 3 in the order once.
    if (!groups.contains(group)) order.push_back(group);
    groups[group].push_back(id);
  }
  std::shared_ptr<const config::BattlerBonusEntry> GetBonus(int32_t id) const override {
    auto found = bonuses.find(id);
    return found != bonuses.end() ? found->second : nullptr;
  }
  // An unknown group gives null and not an empty list. The pointer leads into the map's own
  // vector, so a caller must not keep it beyond the config's life.
  const std::vector<int32_t>* GetBonusGroup(int32_t groupId) const override {
    auto found = groups.find(groupId);
    return found != groups.end() ? &found->second : nullptr;
  }
  std::vector<int32_t> BonusGroups() const override { return order; }
  // The interface demands it; the reference arguments are left untouched, so a caller finds in
  // them what it put there.
  int32_t CheckPossibleGroup(int32_t, config::BattlerCards, config::BattlerCards, int32_t&, int32_t&,
                             const std::unordered_set<int32_t>*) const override {
    return 0;
  }

  std::map<int32_t, std::shared_ptr<const config::BattlerBonusEntry>> bonuses;
  std::map<int32_t, std::vector<int32_t>> groups;
  // Kept apart from the map, whose keys are sorted, so that a test can also name a group that has
  // no bonuses at all.
  std::vector<int32_t> order;
};

std::vector<int32_t> Ids(const std::vector<BonusData>& list) {
  std::vector<int32_t> ids;
  for (const auto& data : list) ids.push_back(data.Id);
  return ids;
}

class AllianceData : public ::testing::Test {
 protected:
  void SetUp() override {
    // Group 3 is a ladder of three steps; 5, 9 and 12 stand alone.
    config.Add(30, 3, 2);
    config.Add(31, 3, 4);
    config.Add(32, 3, 6);
    config.Add(5, 50, 1);
    config.Add(9, 90, 1);
    config.Add(12, 120, 1);
  }
  Bonuses config;
  // Id 99 is not in the config, so finding it after an update could only mean that the old content
  // was kept.
  std::vector<BonusData> attackers{{.Id = 99}};
  std::vector<BonusData> defenders{{.Id = 99}};
};

TEST_F(AllianceData, SidesFollowTheDeckAndTheListsAreOrderedById) {
  // Deck 0 goes to the attackers and deck 1 to the defenders, while an absent deck and the deck 7
  // go to both. The log's order 12, 5, 9, 30 therefore becomes 5, 12, 30 on one side and 5, 9, 30
  // on the other.
  const std::vector<LogData> datas{{12, 0, BonusState::Added, 1},
                                   {5, std::nullopt, BonusState::None, 1},
                                   {9, 1, BonusState::Upgraded, 1},
                                   {30, 7, BonusState::None, 2}};
  battler_utils::UpdateAlliancesData(&datas, attackers, defenders, config);
  EXPECT_EQ(Ids(attackers), (std::vector<int32_t>{5, 12, 30}));
  EXPECT_EQ(Ids(defenders), (std::vector<int32_t>{5, 9, 30}));
}

TEST_F(AllianceData, RemovedAndUnknownBonusesAreLeftOut) {
  // The state of bonus 5 joins several flags, so a removal has to be tested as a bit; a comparison
  // with the plain value would miss it. Bonus 77 has no config entry. Bonus 9 stays, since a
  // downgrade to progress 0 is not a removal.
  const std::vector<LogData> datas{{5, 0, static_cast<BonusState>(8 | 1 | 32), 1},
                                   {77, 0, BonusState::Added, 1},
                                   {9, 0, BonusState::Downgraded, 0}};
  battler_utils::UpdateAlliancesData(&datas, attackers, defenders, config);
  EXPECT_EQ(Ids(attackers), (std::vector<int32_t>{9}));
  EXPECT_TRUE(defenders.empty());
}

TEST_F(AllianceData, EachBonusCarriesItsGroupsSteps) {
  const std::vector<LogData> datas{{31, 0, BonusState::None, 3}, {32, 0, BonusState::None, 5}};
  battler_utils::UpdateAlliancesData(&datas, attackers, defenders, config);
  ASSERT_EQ(attackers.size(), 2u);
  // The steps come from the whole group in the config, not from the log: the step 2 belongs to
  // bonus 30, which this log does not mention.
  for (const auto& shown : attackers) EXPECT_EQ(shown.Groups, (std::vector<int32_t>{2, 4, 6}));
  EXPECT_EQ(attackers[0], (BonusData{.Id = 31, .Icon = "icon_31", .Progress = 3, .Groups = {2, 4, 6}}));
}

TEST_F(AllianceData, EachBonusIsNamedByItsAllianceWhereTextsAreGiven) {
  const std::vector<LogData> datas{{31, 0, BonusState::None, 3}, {9, 1, BonusState::None, 1}};
  battler_utils::UpdateAlliancesData(&datas, attackers, defenders, config);
  ASSERT_EQ(attackers.size(), 1u);
  EXPECT_EQ(attackers[0].Title, "") << "no texts, no name";
  // These texts answer with the key in brackets, so a title shows which key was asked for: bonus
  // 31 lies in group 3 and bonus 9 in group 90.
  testing::KeyTexts texts;
  battler_utils::UpdateAlliancesData(&datas, attackers, defenders, config, &texts);
  ASSERT_EQ(attackers.size(), 1u);
  ASSERT_EQ(defenders.size(), 1u);
  // The name is the alliance's, the group's, not the bonus's own.
  EXPECT_EQ(attackers[0].Title, "[ALLIANCE_NAME_3]");
  EXPECT_EQ(defenders[0].Title, "[ALLIANCE_NAME_90]");
}

TEST_F(AllianceData, NoDataEmptiesBothSides) {
  // A missing log counts as one without bonuses: the leftovers go, where an early return would
  // have kept them.
  battler_utils::UpdateAlliancesData(nullptr, attackers, defenders, config);
  EXPECT_TRUE(attackers.empty());
  EXPECT_TRUE(defenders.empty());
}

TEST(ChessAlliances, GroupsSplitByLockByTheirFirstBonusAndSkipDisabledOrHidden) {
  Bonuses config;
  config.Add(10, 1, 2);
  config.Add(11, 1, 4, /*locked=*/true);  // only the first bonus decides
  config.Add(20, 2, 2, /*locked=*/true);
  config.Add(30, 3, 2, false, /*enabled=*/false);
  config.Add(40, 4, 2, false, true, /*hidden=*/true);
  config.Add(50, 5, 2);
  // GetBonusGroup returns null for 6 although BonusGroups names it, so the split has to check the
  // pointer before it looks for a first bonus.
  config.order.push_back(6);  // a group without bonuses
  testing::KeyTexts texts;
  const auto [unlocked, locked] = battler_utils::GetChessAllianceDatas(config, texts);
  // Both lists keep the config's order and take the icon from the group's first bonus. Groups 3
  // and 4 are in neither list, and the locked bonus 11 does not move group 1.
  EXPECT_EQ(unlocked, (std::vector<ChessAlliancesBonusData>{{"icon_10", 1, "[ALLIANCE_NAME_1]"},
                                                            {"icon_50", 5, "[ALLIANCE_NAME_5]"}}));
  EXPECT_EQ(locked, (std::vector<ChessAlliancesBonusData>{{"icon_20", 2, "[ALLIANCE_NAME_2]"}}));
}

}  // namespace
}  // namespace orvik::features::battler
