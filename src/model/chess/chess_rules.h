// The rules of a match that the client and the match server both compute from the records: the
// constants, prices, round money and damage, worth, the rarity-upgrade choice and the standings.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "config/tables/config_table.h"
#include "model/chess/chess_records.h"

namespace orvik::model::chess {

struct ChessConstants {
  static constexpr int ClientShopCardCount = 5;
  static constexpr int ClientReserveCardCount = 6;
  static constexpr std::uint8_t BaseCardStars = 1;
  static constexpr int GildpointsPerLvlCount = 100;
  static constexpr std::uint16_t ClientPingTimeoutStopReasonCode = 3210;
  // The battle field that battle indexes count over: six columns, eight rows.
  static constexpr std::uint8_t FieldWidth = 6;
  static constexpr std::uint8_t FieldHeight = 8;
  // The highest level reached from which the game opens autochess to the player, every kind of match
  // alike: a random one, a private room opened or joined by its key.
  static constexpr std::int64_t LobbyLevel = 80;
  // By tier, None to Eight.
  static std::uint8_t BaseCardPrice(Tier tier);
};

struct ChessUtils {
  static std::int16_t GetWinLoseStreakMoney(std::uint8_t chainLength);
  static std::int16_t GetPercentMoney(std::int16_t money);
  static std::int32_t GetGildpoints(std::int32_t level, std::int32_t cap);
  static std::int32_t GetClientWorth(const IChessClient& client);
  // Up to three cards, one a hero, that a rarity upgrade may take, lowest rarity first.
  static std::vector<std::int32_t> GetCardIdsForRarityUpgrade(const IChessClient& client,
                                                              std::int16_t maxRarity);
  static std::uint8_t GetCardPrice(Tier tier, std::uint8_t stars, std::int8_t modifier);
};

// What a player's state says of him in the match.
struct ChessClientExtensions {
  // Whether the player is out of the match: spectating or finished.
  static bool FinishedPlaying(const IChessClient& client);
};

// The money and damage of each round ("round", "gold", "win", "add_damage", "draw_damage"); rounds
// past the table take the money of its last round.
class RoundMoneyAndDmgConfigTbl final : public config::ConfigTable {
 public:
  static const config::TableDefinition Definition;
  RoundMoneyAndDmgConfigTbl();

  static constexpr std::string_view TableName() { return "gold"; }
  bool Validate() const override;
  void Process() override;

  std::int16_t GetBaseMoney(std::uint8_t round) const;
  std::int16_t GetWinMoney(std::uint8_t round) const;
  std::int16_t GetAbsoluteDmg(std::uint8_t round, ArenaWinner winner) const;

 private:
  int Column(std::string_view name) const;

  std::map<std::uint8_t, std::pair<std::int16_t, std::int16_t>> _roundMoney;
  std::map<std::uint8_t, std::int16_t> _roundDmg;
  std::map<std::uint8_t, std::int16_t> _drawDmg;
  std::pair<std::int16_t, std::int16_t> _maxVals{0, 0};
};

// What a player starts with and earns at the end of each round.
class IMoneyGiver {
 public:
  virtual ~IMoneyGiver() = default;
  virtual std::int16_t GetStartMoney() const = 0;
  virtual void FillRoundMoney(std::uint8_t round, bool hasWon, std::uint8_t streakLength,
                              std::int16_t clientMoney, BattleRoundResultDTO& btlResDto) const = 0;
};

class SimpleMoneyGiver final : public IMoneyGiver {
 public:
  explicit SimpleMoneyGiver(const RoundMoneyAndDmgConfigTbl& table) : _table(table) {}
  std::int16_t GetStartMoney() const override { return 5; }
  void FillRoundMoney(std::uint8_t round, bool hasWon, std::uint8_t streakLength, std::int16_t clientMoney,
                      BattleRoundResultDTO& btlResDto) const override;

 private:
  const RoundMoneyAndDmgConfigTbl& _table;
};

// Orders players for the standings: place, health, level, worth, experience, then the id. The
// match's list sorts by it in descending order.
struct StandardPositionComparer {
  static int Compare(const IChessClient& x, const IChessClient& y);
};

// The standings' order of two ids: the first group, the two short groups, then the last bytes.
int CompareGuids(const Guid& x, const Guid& y);

}  // namespace orvik::model::chess
