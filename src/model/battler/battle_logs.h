// The battles the server has computed, as the client replays and lists them: a battle's result with
// its rounds and decks, the league's log entries with players, scores and chest, and a player's
// history of them with the unrevenged marks.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle_engine/enums.h"
#include "battle_engine/round_result.h"
#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/battler/card_data.h"
#include "model/players/player_kinds.h"

namespace orvik::config {
class IBattlerConfig;
struct BattlerChestEntry;
}  // namespace orvik::config

namespace orvik::model {

ORVIK_ENUM(BattlerBattleWinner, std::int32_t, Draw = 0, Attacker = 1, Defender = 2)
// The outcome seen from the player's side.
ORVIK_ENUM(BattlerBattleResult, std::int32_t, Unknown = -1, Draw = 0, Win = 1, Defeat = 2)

// "attacker" and "defender" in any letter case; anything else, blank included, is a draw.
BattlerBattleWinner ParseBattleWinner(std::string_view text);

// One battle as the server fought it: the winner, every round and both decks as they entered, the
// attacker's first.
struct BattleResult {
  battle_engine::ArenaWinner Winner = battle_engine::ArenaWinner::None;
  std::vector<battle_engine::RoundResult> Rounds;
  // A null element stays an empty slot.
  std::vector<std::shared_ptr<const ICardData>> FirstDeckConfig;
  std::vector<std::shared_ptr<const ICardData>> SecondDeckConfig;
  std::int32_t BattleConfigId = 0;

  // None for a value that is not an object; throws battle_engine's parse errors or
  // generic::JsonError when "rounds" or either deck is missing or a round is no object.
  static std::optional<BattleResult> FromDict(const generic::Json& dict);
  // The snapshots of "first_deck" (index below 1) or "second_deck"; empty when there are none.
  static std::vector<CardSnapshot> ParseDeck(const generic::Json& decks, std::int32_t index);
};

struct ScoreChange {
  std::int32_t Old = 0;
  std::int32_t New = 0;
  bool Hidden = false;

  static ScoreChange Parse(const generic::Json* dict);
  friend bool operator==(const ScoreChange&, const ScoreChange&) = default;
};

// One league match: its players, winner, scores and chest, seen from the player `UserId`.
struct BattlerLogData {
  virtual ~BattlerLogData() = default;

  std::string Id;
  std::string UserId;
  generic::DateTime CreatedDate;
  PlayerBattleData Attacker;
  PlayerBattleData Defender;
  BattlerBattleWinner Winner = BattlerBattleWinner::Draw;
  BattlerBattleResult Result = BattlerBattleResult::Unknown;
  ScoreChange AttackerScoreChange;
  ScoreChange DefenderScoreChange;
  // No scores came with the match.
  bool Training = false;
  std::shared_ptr<const config::BattlerChestEntry> RewardChest;
  // Set by the history: the newest defeat by a rival not beaten since.
  bool Unrevenged = false;
  std::int32_t AtkWins = 0;
  std::int32_t DefWins = 0;

  bool PlayerIsAttacker() const { return Attacker.ID == UserId; }
  // The defender when the player attacked, else the attacker.
  const PlayerBattleData& RivalUser() const { return PlayerIsAttacker() ? Defender : Attacker; }

  // None without an object or without readable "attacker" and "defender"; the chest only with a
  // configuration; the win counters only with `withWins`.
  static std::shared_ptr<BattlerLogData> Parse(const generic::Json& dict,
                                               const config::IBattlerConfig* config,
                                               const std::string& userId, bool withWins);

 protected:
  // Fills the entry; false when it is refused.
  bool Fill(const generic::Json& dict, const config::IBattlerConfig* config, const std::string& userId,
            bool withWins);
};

// A league match with its battles.
struct BattlerBattleData final : BattlerLogData {
  // A battle that is not an object is none.
  std::vector<std::optional<BattleResult>> Battles;

  // None when the entry is refused or has no "battles" list.
  static std::shared_ptr<BattlerBattleData> Parse(const generic::Json& dict,
                                                  const config::IBattlerConfig* config,
                                                  const std::string& userId);
};

using BattlerLogPtr = std::shared_ptr<BattlerLogData>;

// A player's league history as its readers see it: entries oldest first, grown only by merging.
class IBattlerLogHistory {
 public:
  virtual ~IBattlerLogHistory() = default;
  virtual const std::string& UserId() const = 0;
  // Each new entry moves the timestamp up to `currentTime`; the unrevenged marks are computed again.
  virtual void Merge(const IBattlerLogHistory& entries, const generic::DateTime& currentTime) = 0;
  // The newest entry, or null.
  virtual BattlerLogPtr Last() const = 0;
  // The oldest entry, or null.
  virtual BattlerLogPtr First() const = 0;
  // When a merge last added something.
  virtual const generic::DateTime& Timestamp() const = 0;
  virtual std::size_t Count() const = 0;
  // Oldest first.
  virtual std::vector<BattlerLogPtr> Entries() const = 0;
};

// A player's league history, oldest first, one entry an id.
class BattlerLogHistory final : public IBattlerLogHistory {
 public:
  explicit BattlerLogHistory(std::string userId) : _userId(std::move(userId)) {}

  // Every object of the list read as an entry; others and refused entries are skipped.
  static std::shared_ptr<BattlerLogHistory> Parse(const std::string& userId, const generic::Json& list,
                                                  const config::IBattlerConfig* config);

  const std::string& UserId() const override { return _userId; }
  // False for an entry whose id is held already.
  bool Merge(BattlerLogPtr entry);
  void Merge(const IBattlerLogHistory& entries, const generic::DateTime& currentTime) override;
  void Merge(const std::vector<BattlerLogPtr>& entries, const generic::DateTime& currentTime);

  std::size_t Count() const override { return _list.size(); }
  BattlerLogPtr First() const override { return _list.empty() ? nullptr : _list.begin()->second; }
  BattlerLogPtr Last() const override { return _list.empty() ? nullptr : _list.rbegin()->second; }
  const generic::DateTime& Timestamp() const override { return _timestamp; }
  std::vector<BattlerLogPtr> Entries() const override;

 private:
  void UpdateUnrevenged();

  std::string _userId;
  std::set<std::string> _ids;
  std::map<generic::DateTime, BattlerLogPtr> _list;
  generic::DateTime _timestamp = generic::DateTime::MinValue() + generic::TimeSpan(1);
};

}  // namespace orvik::model
