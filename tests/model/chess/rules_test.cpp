/*
 * Checks the chess mode's rules on small hand-built data: streak, interest and card prices, the
 * choice of cards for a rarity upgrade, the standings order, snapshot equality, and the per-round
 * money table. Card builds the pieces that go into a ClientSnapshot, and SnapshotClient wraps that
 * snapshot for the rule functions. The money tests load a table from CSV text, validate it,
 * process it and only then query it; SimpleMoneyGiver combines the table with the streak and
 * interest rules.
 */
#include <gtest/gtest.h>

#include "generic/csv/csv.h"
#include "model/chess/chess_rules.h"

namespace orvik::model::chess {
namespace {

TEST(ChessRules, StreakAndInterestMoney) {
  // One coin for each three rounds of a streak, capped at 3: 8 / 3 gives 2, and 200 still gives 3.
  for (auto [chain, money] :
       std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {8, 2}, {9, 3}, {200, 3}}) {
    EXPECT_EQ(ChessUtils::GetWinLoseStreakMoney(static_cast<std::uint8_t>(chain)), money) << chain;
  }
  // A tenth of the money held, capped at 5. Division truncates toward zero and there is no floor
  // at 0, so -15 gives -1 rather than -2 or 0.
  for (auto [held, interest] :
       std::vector<std::pair<int, int>>{{0, 0}, {9, 0}, {45, 4}, {59, 5}, {60, 5}, {300, 5}, {-15, -1}}) {
    EXPECT_EQ(ChessUtils::GetPercentMoney(static_cast<std::int16_t>(held)), interest) << held;
  }
  EXPECT_EQ(ChessUtils::GetGildpoints(3, 250), 250);
  EXPECT_EQ(ChessUtils::GetGildpoints(2, 250), 200);
}

TEST(ChessRules, CardPrices) {
  struct Row {
    Tier tier;
    int stars;
    int modifier;
    int price;
  };
  // The last three rows change the outcome by limits or modifier: 255 is the largest value an
  // unsigned byte holds, a modifier of -5 ends at 0 instead of a negative price, and +3 raises a
  // price.
  for (const Row& row : std::vector<Row>{{Tier::One, 1, 0, 1},
                                         {Tier::One, 3, 0, 9},
                                         {Tier::Two, 2, 0, 5},
                                         {Tier::Three, 2, 0, 15},
                                         {Tier::Eight, 3, 0, 180},
                                         {Tier::Eight, 5, 0, 255},
                                         {Tier::Two, 1, -5, 0},
                                         {Tier::Four, 1, 3, 13}}) {
    EXPECT_EQ(ChessUtils::GetCardPrice(row.tier, static_cast<std::uint8_t>(row.stars),
                                       static_cast<std::int8_t>(row.modifier)),
              row.price)
        << generic::EnumName(row.tier) << " " << row.stars;
  }
}

ChessCard Card(std::int16_t id, std::int32_t hero, std::int16_t rarity, std::uint8_t stars,
               std::uint8_t x = 0, std::uint8_t worth = 0) {
  ChessCard card;
  card.Id = id;
  card.HeroId = hero;
  card.Rarity = rarity;
  card.Stars = stars;
  card.Position = FieldPos(x, 0);
  card.Worth = worth;
  return card;
}

// Candidates come back with the lowest rarity first: ids 2 and 6 have rarity 0, id 5 has rarity 1.
// Hero 10, at rarity 2, is fourth in line and drops out.
TEST(ChessRules, RarityUpgradeKeepsTheBestCopyOfEachHero) {
  ClientSnapshot player;
  player.SetFieldCards({Card(1, 10, 2, 1), Card(2, 20, 0, 1), Card(3, 30, 5, 1)});
  player.SetReserveCards({Card(5, 40, 1, 1, 4), Card(4, 10, 2, 2, 1), Card(6, 50, 0, 1, 0)});
  auto ids = ChessUtils::GetCardIdsForRarityUpgrade(SnapshotClient(player), 5);
  // Hero 10's bench copy with more stars replaces the field one; hero 30 is at the cap; three at most.
  EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 6, 5}));
  auto two = ChessUtils::GetCardIdsForRarityUpgrade(SnapshotClient(player), 2);
  EXPECT_EQ(two, (std::vector<std::int32_t>{2, 6, 5}));
  // With hero 10 alone, the choice between its copies becomes visible: id 4 with two stars wins
  // over id 1 with one.
  player.SetReserveCards({Card(4, 10, 2, 2, 1)});
  player.SetFieldCards({Card(1, 10, 2, 1)});
  EXPECT_EQ(ChessUtils::GetCardIdsForRarityUpgrade(SnapshotClient(player), 9),
            (std::vector<std::int32_t>{4}));
}

// Each step gives one player an advantage in a stronger criterion and leaves the weaker ones in
// place, so the sign must flip every time. From strongest to weakest: place, health, level, worth
// of cards, id.
TEST(ChessRules, StandingsOrderFallsThroughToTheIds) {
  ClientSnapshot a;
  a.Id = Guid::Parse("00000001-0000-0000-0000-000000000000");
  ClientSnapshot b = a;
  b.Id = Guid::Parse("00000002-0000-0000-0000-000000000000");
  a.Health = b.Health = 50;
  EXPECT_LT(StandardPositionComparer::Compare(SnapshotClient(a), SnapshotClient(b)), 0);
  EXPECT_GT(StandardPositionComparer::Compare(SnapshotClient(b), SnapshotClient(a)), 0);
  // A player compared with itself must give 0, as a sort needs a consistent order.
  EXPECT_EQ(StandardPositionComparer::Compare(SnapshotClient(a), SnapshotClient(a)), 0);
  a.SetReserveCards({Card(1, 1, 0, 1, 0, 3)});
  EXPECT_GT(StandardPositionComparer::Compare(SnapshotClient(a), SnapshotClient(b)), 0);
  b.ExpInfo.Lvl = 2;
  EXPECT_LT(StandardPositionComparer::Compare(SnapshotClient(a), SnapshotClient(b)), 0);
  a.Health = 60;
  EXPECT_GT(StandardPositionComparer::Compare(SnapshotClient(a), SnapshotClient(b)), 0);
  b.Position = 1;  // a lower place number is better and sorts higher
  a.Position = 2;
  EXPECT_LT(StandardPositionComparer::Compare(SnapshotClient(a), SnapshotClient(b)), 0);
  EXPECT_EQ(ChessUtils::GetClientWorth(SnapshotClient(a)), 3);
  EXPECT_EQ(ChessUtils::GetClientWorth(SnapshotClient(ClientSnapshot{})), 0);
}

// Shop lock, shop prices, valor and client state may differ between equal snapshots. Card
// position, shop size and experience may not.
TEST(ChessRules, SnapshotEqualityIgnoresWhatItShould) {
  ClientSnapshot a;
  a.Id = Guid::Random();
  a.SetFieldCards({Card(1, 10, 2, 1)});
  a.Shop = {{.HeroId = 3, .Price = 1}};
  ClientSnapshot b = a;
  b.ShopIsLocked = true;
  b.Shop[0].Price = 9;
  b.Cards->Field[0].Valor = 4;
  b.State = ClientState::Finished;
  EXPECT_TRUE(a.Equals(b));
  // This also needs the copy to own its cards: if a and b shared them, the change would show in
  // both and they would still be equal.
  b.Cards->Field[0].Position.Y = 1;
  EXPECT_FALSE(a.Equals(b));
  // Copying a again clears the earlier differences, so the next check rests on a single change.
  b = a;
  b.Shop.push_back({});
  EXPECT_FALSE(a.Equals(b));
  b = a;
  b.ExpInfo.Experience = 1;
  EXPECT_FALSE(a.Equals(b));

  RoomSnapshot x{.Id = a.Id, .Clients = {a}};
  RoomSnapshot y = x;
  y.ExpBuyCount = 3;
  EXPECT_TRUE(x.Equals(y));
  y.State.Round = 2;
  EXPECT_FALSE(x.Equals(y));
  EXPECT_FALSE(ChessClientExtensions::FinishedPlaying(SnapshotClient(a)));
  a.State = ClientState::Spectator;
  EXPECT_TRUE(ChessClientExtensions::FinishedPlaying(SnapshotClient(a)));
}

// Each column is a different function of the round (n, n + 10, 2n, 3n), so a value read from the
// wrong column shows up. The extra Note column does not fail validation.
TEST(ChessRules, MoneyTableAndGiver) {
  std::string text = "Round;Gold;Win;Add_Damage;Draw_Damage;Note\n";
  for (int round = 1; round <= 10; ++round) {
    text += std::to_string(round) + ";" + std::to_string(round) + ";" + std::to_string(round + 10) + ";" +
            std::to_string(round * 2) + ";" + std::to_string(round * 3) + ";x\n";
  }
  RoundMoneyAndDmgConfigTbl table;
  table.LoadData(generic::CsvUtils::LoadTable(text, false));
  ASSERT_TRUE(table.Validate());
  table.Process();
  EXPECT_EQ(table.GetBaseMoney(3), 3);
  // Past the last row, money stays at that row's value: round 12 pays as round 10 does.
  EXPECT_EQ(table.GetBaseMoney(12), 10);
  EXPECT_EQ(table.GetWinMoney(12), 20);
  EXPECT_EQ(table.GetAbsoluteDmg(4, ArenaWinner::Defender), 8);
  // No winner takes the draw column, 4 * 3 = 12, while a Defender win takes the other damage
  // column, 4 * 2 = 8.
  EXPECT_EQ(table.GetAbsoluteDmg(4, ArenaWinner::None), 12);
  EXPECT_EQ(table.GetAbsoluteDmg(4, ArenaWinner::Attacker), 0);
  // Unlike money, damage does not carry on from the last row: an unlisted round gives 0.
  EXPECT_EQ(table.GetAbsoluteDmg(40, ArenaWinner::Defender), 0);

  SimpleMoneyGiver giver(table);
  EXPECT_EQ(giver.GetStartMoney(), 5);
  BattleRoundResultDTO result{.WinMoney = 99, .Exp = 2};
  // Round 2 lost, streak 4, 45 held: streak money 4 / 3 = 1 and interest 45 / 10 = 4.
  giver.FillRoundMoney(2, false, 4, 45, result);
  EXPECT_EQ(result.WinMoney, 99);  // left as it was on a loss
  EXPECT_EQ(result.StreakMoney, 1);
  EXPECT_EQ(result.PercentMoney, 4);
  EXPECT_EQ(result.RoundMoney, 2);
  // The same result object is filled again, so the streak money of 1 must be overwritten with 0.
  // Interest on 70 stops at 5, and Exp stays out of the sum of 19.
  giver.FillRoundMoney(2, true, 0, 70, result);
  EXPECT_EQ(result.WinMoney, 12);
  EXPECT_EQ(result.PercentMoney, 5);
  EXPECT_EQ(result.GetMoneySum(), 12 + 0 + 2 + 5);
  EXPECT_EQ(result.Exp, 2);
}

// The two failures are the non-numeric x and the second row for round 1. Validate reports both
// instead of stopping at the first.
TEST(ChessRules, MoneyTableReportsBadCellsAndRepeatedRounds) {
  RoundMoneyAndDmgConfigTbl table;
  table.LoadData(generic::CsvUtils::LoadTable(std::string("round;gold;win\n1;2;x\n1;3;4\n"), false));
  std::vector<std::string> failures;
  // Failures are announced during Validate, so the handler has to be subscribed before that call.
  // It writes to failures by reference.
  table.ValidationFailed.Subscribe(
      generic::Handler<const config::ConfigTable*, int, int, std::string>::Closure(
          [&](const config::ConfigTable*, int, int, std::string message) { failures.push_back(message); }));
  EXPECT_FALSE(table.Validate());
  EXPECT_EQ(failures.size(), 2u);
  EXPECT_ANY_THROW(table.Process());
  // A header without rows is valid, and the lookup must then give 0 since there is no last row to
  // fall back on.
  RoundMoneyAndDmgConfigTbl empty;
  empty.LoadData(generic::CsvUtils::LoadTable(std::string("round;gold\n"), false));
  EXPECT_TRUE(empty.Validate());
  empty.Process();
  EXPECT_EQ(empty.GetBaseMoney(1), 0);
}

}  // namespace
}  // namespace orvik::model::chess
