#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "generic/collections/ordered_map.h"
#include "generic/time/date_time.h"
#include "model/clans/arena_info.h"
#include "model/save/data_snapshot.h"

namespace orvik::model {

// The player-profile dates and counters saved under "usr_data".
class PlayerProfileSnapshot final : public IDataSnapshot {
 public:
  std::string SavePath() const override { return save_paths::UserData; }
  void FillFromDict(const generic::Json& dict) override;
  generic::Json ToDict() const override;

  // Shared with the live profile, so that a save carries the counts of the moment it is serialized.
  std::shared_ptr<generic::OrderedMap<std::string, std::int32_t>> RateCounter =
      std::make_shared<generic::OrderedMap<std::string, std::int32_t>>();
  std::int64_t ProfileValidation = 0;
  generic::DateTime CreatedAt;
  generic::DateTime LastSeenNewbieQuest;
  std::optional<std::string> OriginalFlag = std::string();
  std::int32_t RandomSeed = 0;
  std::int32_t TutorialStage = 0;
  std::int64_t TotalSecondsPlayed = 0;
  std::int32_t InappPurchasesCount = 0;
  // Extra entries written first, so that the named keys win on a clash; never read back.
  std::optional<generic::Json> AdditionData;
};

// The clan-arena round and record saved under "clan_arena"; the clan profile keeps the live one.
class ClanArenaSnapshot final : public IDataSnapshot, public IArenaInfo {
 public:
  static constexpr const char* RoundKey = "round";
  static constexpr const char* RoundRecordKey = "rnd_record";

  std::string SavePath() const override { return save_paths::ClanArena; }
  void FillFromDict(const generic::Json& dict) override;
  generic::Json ToDict() const override;

  std::int32_t Round() const override { return _round; }
  std::int32_t RoundRecord() const override { return _roundRecord; }
  void SetRound(std::int32_t round) { _round = round; }
  void SetRoundRecord(std::int32_t record) { _roundRecord = record; }

 private:
  std::int32_t _round = 1;
  std::int32_t _roundRecord = 1;
};

// One world-map event's level progress, saved in "usr_data"'s "cst_l" list.
struct WorldMapEventState {
  std::int32_t Id = 0;
  std::int32_t CurrentLevel = 1;
  std::int32_t MaxLevel = 1;
  std::int32_t MaxLevelProgress = 0;

  static WorldMapEventState FromDict(const generic::Json& dict);
  generic::Json ToDict() const;
  friend bool operator==(const WorldMapEventState&, const WorldMapEventState&) = default;
};

}  // namespace orvik::model
