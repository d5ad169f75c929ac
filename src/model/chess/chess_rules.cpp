/*
 * Holds the shared match rules: prices, round income, damage, upgrade candidates, standings and
 * the comparisons of snapshots. The rules see a player through IChessClient, so they work on any
 * implementation of it. RoundMoneyAndDmgConfigTbl turns its rows into lookup maps in Process,
 * which must run before its getters give useful values. SimpleMoneyGiver joins that table with the
 * streak and percent rules to fill a round result.
 */
#include "model/chess/chess_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "generic/text/parsing.h"

namespace orvik::model::chess {

std::uint8_t ChessConstants::BaseCardPrice(Tier tier) {
  // Indexed by the numeric value of the tier, so a new tier needs an entry here; values outside
  // the table cost 0.
  static constexpr std::array<std::uint8_t, 9> kPrices = {0, 1, 2, 6, 10, 15, 18, 21, 25};
  auto index = static_cast<std::size_t>(tier);
  return index < kPrices.size() ? kPrices[index] : 0;
}

std::int16_t ChessUtils::GetWinLoseStreakMoney(std::uint8_t chainLength) {
  // Chains of 3 to 5 pay 1, 6 to 8 pay 2, and 9 or more pay 3.
  static constexpr std::array<std::int16_t, 9> kStreak = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  return chainLength < kStreak.size() ? kStreak[chainLength] : 3;
}

std::int16_t ChessUtils::GetPercentMoney(std::int16_t money) {
  // One coin for each full ten, at most 5: 47 gives 4, while 59 and 60 both give 5.
  return money > 59 ? std::int16_t{5} : static_cast<std::int16_t>(money / 10);
}

std::int32_t ChessUtils::GetGildpoints(std::int32_t level, std::int32_t cap) {
  std::int32_t points = level * ChessConstants::GildpointsPerLvlCount;
  return points < cap ? points : cap;
}

std::int32_t ChessUtils::GetClientWorth(const IChessClient& client) {
  std::int32_t worth = 0;
  for (const auto* cards : {client.FieldCards(), client.ReserveCards()}) {
    // A list that is not known adds nothing to the worth.
    if (cards == nullptr) continue;
    for (const ChessCard& card : *cards) worth += card.Worth;
  }
  return worth;
}

std::vector<std::int32_t> ChessUtils::GetCardIdsForRarityUpgrade(const IChessClient& client,
                                                                 std::int16_t maxRarity) {
  std::vector<const ChessCard*> walk;
  if (const auto* field = client.FieldCards()) {
    for (const ChessCard& card : *field) walk.push_back(&card);
  }
  if (const auto* reserve = client.ReserveCards()) {
    std::vector<const ChessCard*> bench;
    for (const ChessCard& card : *reserve) bench.push_back(&card);
    // Sorts pointers because the client's lists are const. Cards with equal X keep their list
    // order.
    std::stable_sort(bench.begin(), bench.end(),
                     [](const ChessCard* a, const ChessCard* b) { return a->Position.X < b->Position.X; });
    walk.insert(walk.end(), bench.begin(), bench.end());
  }
  // One candidate a hero, kept at the place of the hero's first card.
  std::vector<const ChessCard*> candidates;
  for (const ChessCard* card : walk) {
    auto same = std::find_if(candidates.begin(), candidates.end(),
                             [&](const ChessCard* c) { return c->HeroId == card->HeroId; });
    // Rarity decides first and stars break a tie. Both comparisons are strict, so on a full tie
    // the earlier card stays.
    if (same == candidates.end()) {
      candidates.push_back(card);
    } else if ((*same)->Rarity < card->Rarity ||
               ((*same)->Rarity == card->Rarity && (*same)->Stars < card->Stars)) {
      *same = card;
    }
  }
  // Runs after the merge on purpose: with a maximum of 3, a hero owned at rarity 3 and at 1 drops
  // out altogether instead of offering the weaker card.
  std::erase_if(candidates, [&](const ChessCard* c) { return c->Rarity >= maxRarity; });
  // Lowest rarity first; the stable sort keeps board before bench among equals.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const ChessCard* a, const ChessCard* b) { return a->Rarity < b->Rarity; });
  std::vector<std::int32_t> ids;
  for (std::size_t i = 0; i < candidates.size() && i < 3; ++i) ids.push_back(candidates[i]->Id);
  return ids;
}

std::uint8_t ChessUtils::GetCardPrice(Tier tier, std::uint8_t stars, std::int8_t modifier) {
  std::int64_t price = ChessConstants::BaseCardPrice(tier);
  // Each star past the first triples the price. Above tier One a fifth is taken off, rounded up: a
  // base of 2 at three stars is 18, then 14.4, then 15.
  if (stars > 1) {
    std::int64_t multiplier = 1;
    for (int i = 1; i < stars; ++i) multiplier *= 3;
    if (tier == Tier::None || tier == Tier::One) {
      price *= multiplier;
    } else {
      price = static_cast<std::int64_t>(std::ceil(static_cast<double>(price * multiplier) * 0.8));
    }
  }
  price += modifier;
  // The modifier can push the price below zero and high stars can push it past a byte, so it is
  // clamped before narrowing.
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(price, 0, 255));
}

bool ChessClientExtensions::FinishedPlaying(const IChessClient& client) {
  return client.State() == ClientState::Spectator || client.State() == ClientState::Finished;
}

// ---- The round money table ----

const config::TableDefinition RoundMoneyAndDmgConfigTbl::Definition{.name = "RoundMoneyAndDmgConfigTbl",
                                                                    .files = "gold"};

RoundMoneyAndDmgConfigTbl::RoundMoneyAndDmgConfigTbl() : ConfigTable(Definition) {}

int RoundMoneyAndDmgConfigTbl::Column(std::string_view name) const {
  auto header = Header();
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == name) return static_cast<int>(i);
  }
  return -1;
}

bool RoundMoneyAndDmgConfigTbl::Validate() const {
  bool valid = true;
  std::set<std::int64_t> rounds;
  int roundColumn = Column("round");
  for (int row = 0; row < RowsCount(); ++row) {
    for (std::string_view name : {"round", "gold", "win", "add_damage", "draw_damage"}) {
      int column = Column(name);
      // An absent column or a cell that fails CheckCell is skipped here and does not make the
      // table invalid.
      if (column < 0 || !CheckCell(row, column)) continue;
      auto value = generic::try_parse::ToInt(GetString(row, column));
      if (!value) {
        // ValidationFail stands on the left so that it still runs when an earlier cell has already
        // failed, and each bad cell gets reported.
        valid = ValidationFail(row, column, "expected an integer") && valid;
      } else if (column == roundColumn && !rounds.insert(*value).second) {
        valid = ValidationFail(row, column, "round " + std::to_string(*value) + " is repeated") && valid;
      }
    }
  }
  return valid;
}

void RoundMoneyAndDmgConfigTbl::Process() {
  // Clearing first lets the table be processed again without keeping old rounds.
  _roundMoney.clear();
  _roundDmg.clear();
  _drawDmg.clear();
  _maxVals = {0, 0};
  int columns[5] = {Column("round"), Column("gold"), Column("win"), Column("add_damage"),
                    Column("draw_damage")};
  // Starts below any round, so that even round 0 can supply the fallback.
  int highest = -1;
  for (int row = 0; row < RowsCount(); ++row) {
    std::int32_t cells[5] = {};
    for (int i = 0; i < 5; ++i) {
      if (columns[i] >= 0 && CheckCell(row, columns[i])) cells[i] = GetInt(row, columns[i]);
    }
    auto round = static_cast<std::uint8_t>(cells[0]);
    std::pair<std::int16_t, std::int16_t> money{static_cast<std::int16_t>(cells[1]),
                                                static_cast<std::int16_t>(cells[2])};
    _roundMoney[round] = money;
    _roundDmg[round] = static_cast<std::int16_t>(cells[3]);
    _drawDmg[round] = static_cast<std::int16_t>(cells[4]);
    // The fallback comes from the highest round number, not from the last row, so rows may stand
    // in any order.
    if (round > highest) {
      highest = round;
      _maxVals = money;
    }
  }
}

std::int16_t RoundMoneyAndDmgConfigTbl::GetBaseMoney(std::uint8_t round) const {
  auto found = _roundMoney.find(round);
  // A round without a row pays as the highest listed round does; an empty table pays 0.
  return found == _roundMoney.end() ? _maxVals.first : found->second.first;
}

std::int16_t RoundMoneyAndDmgConfigTbl::GetWinMoney(std::uint8_t round) const {
  auto found = _roundMoney.find(round);
  return found == _roundMoney.end() ? _maxVals.second : found->second.second;
}

std::int16_t RoundMoneyAndDmgConfigTbl::GetAbsoluteDmg(std::uint8_t round, ArenaWinner winner) const {
  const auto& table = winner == ArenaWinner::Defender ? _roundDmg : _drawDmg;
  // Damage applies only when the attacker has not won. A round without a row gives 0 here, unlike
  // the money getters.
  if (winner == ArenaWinner::Attacker) return 0;
  auto found = table.find(round);
  return found == table.end() ? std::int16_t{0} : found->second;
}

void SimpleMoneyGiver::FillRoundMoney(std::uint8_t round, bool hasWon, std::uint8_t streakLength,
                                      std::int16_t clientMoney, BattleRoundResultDTO& btlResDto) const {
  // After a loss WinMoney is not written, so the caller should pass a fresh result.
  if (hasWon) btlResDto.WinMoney = _table.GetWinMoney(round);
  btlResDto.StreakMoney = ChessUtils::GetWinLoseStreakMoney(streakLength);
  btlResDto.PercentMoney = clientMoney < 60 ? static_cast<std::int16_t>(clientMoney / 10) : std::int16_t{5};
  btlResDto.RoundMoney = _table.GetBaseMoney(round);
}

// ---- Standings and comparisons ----

int CompareGuids(const Guid& x, const Guid& y) {
  // The groups are held in text order, so unsigned byte order is group order.
  const auto& a = x.Bytes();
  const auto& b = y.Bytes();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

int StandardPositionComparer::Compare(const IChessClient& x, const IChessClient& y) {
  // Operands are swapped because a smaller place is better: place 1 against 4 gives 3, so x ranks
  // higher. The later tests favour the larger value.
  if (x.Place() != y.Place()) return y.Place() - x.Place();
  if (x.Health() != y.Health()) return x.Health() - y.Health();
  if (x.Lvl() != y.Lvl()) return x.Lvl() - y.Lvl();
  std::int32_t worthX = ChessUtils::GetClientWorth(x);
  std::int32_t worthY = ChessUtils::GetClientWorth(y);
  if (worthX != worthY) return worthX - worthY;
  if (x.Experience() != y.Experience()) return x.Experience() - y.Experience();
  // The last resort, so two players with different ids never compare equal.
  return CompareGuids(x.ClientId(), y.ClientId());
}

bool ChessCard::Equals(const ChessCard& other) const {
  return HeroId == other.HeroId && Id == other.Id && Stars == other.Stars && Rarity == other.Rarity &&
         Position.X == other.Position.X && Position.Y == other.Position.Y;
}

namespace {
bool SameCards(const std::vector<ChessCard>& a, const std::vector<ChessCard>& b) {
  // Giving both end iterators makes lists of different length unequal instead of reading past the
  // shorter one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const ChessCard& x, const ChessCard& y) { return x.Equals(y); });
}
}  // namespace

bool ClientCardsSnapshot::Equals(const ClientCardsSnapshot& other) const {
  return SameCards(Field, other.Field) && SameCards(Reserve, other.Reserve);
}

bool ClientSnapshot::Equals(const ClientSnapshot& other) const {
  bool sameShop =
      std::equal(Shop.begin(), Shop.end(), other.Shop.begin(), other.Shop.end(),
                 [](const ChessCardBase& x, const ChessCardBase& y) { return x.HeroId == y.HeroId; });
  // Presence is compared first, so other.Cards is dereferenced only when both sides have cards.
  bool sameCards = Cards.has_value() == other.Cards.has_value() && (!Cards || Cards->Equals(*other.Cards));
  return Id == other.Id && sameShop && BonusItems == other.BonusItems && Position == other.Position &&
         Health == other.Health && Money == other.Money && sameCards &&
         ExpInfo.Experience == other.ExpInfo.Experience && ShopRefreshCost == other.ShopRefreshCost;
}

bool RoomSnapshot::Equals(const RoomSnapshot& other) const {
  bool sameClients = std::equal(Clients.begin(), Clients.end(), other.Clients.begin(), other.Clients.end(),
                                [](const ClientSnapshot& x, const ClientSnapshot& y) { return x.Equals(y); });
  return Id == other.Id && sameClients && State.State == other.State.State &&
         State.NextStepTime == other.State.NextStepTime && State.Round == other.State.Round;
}

}  // namespace orvik::model::chess
