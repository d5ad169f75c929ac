// The rules of the hero missions as the screens ask them: which missions the player sees, how far
// each has come, who may go, and sending heroes to a mine or bringing them home with its reward.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/time/date_time.h"
#include "model/loot/issued_loot.h"
#include "model/missions/mission_id.h"

namespace orvik::config {
struct MissionEntry;
}

namespace orvik::model {

// One mission as the screens show it, taken at the moment it was asked for.
class IMissionData {
 public:
  virtual ~IMissionData() = default;
  virtual const MissionId& ID() const = 0;
  virtual const std::shared_ptr<const config::MissionEntry>& ConfigEntry() const = 0;
  virtual const std::string& NameID() const = 0;
  virtual const std::string& DescriptionID() const = 0;
  virtual std::int64_t RewardValue() const = 0;
  virtual config::MissionCompletionState State() const = 0;
  // An idle mission's candidates, else the heroes on it.
  virtual const std::vector<std::int32_t>& Heroes() const = 0;
  // Seconds the heroes stay.
  virtual std::int32_t TotalTime() const = 0;
  virtual const std::optional<generic::DateTime>& ExpiredAt() const = 0;
};

class IMissionsController {
 public:
  virtual ~IMissionsController() = default;
  virtual config::MissionCompletionState GetMissionState(const MissionId& id) const = 0;
  virtual std::optional<generic::DateTime> GetMissionExpired(const MissionId& id) const = 0;
  virtual bool CanHeroBeSent(std::int32_t heroId) const = 0;
  // Null for a mission that the missions table does not know.
  virtual std::shared_ptr<const IMissionData> GetMissionData(const MissionId& id) const = 0;
  // Four distinct heroes that may go, to an idle mine; false with no change otherwise.
  virtual bool TryToStartMission(const MissionId& id, const std::vector<std::int32_t>& heroIds) = 0;
  virtual bool TryToClaimReward(const MissionId& id) = 0;
  // Each mission once.
  virtual std::vector<MissionId> GetAvailableMissions() const = 0;
  virtual bool HasClanMine() const = 0;
};

// The bulk actions of the missions list: every free mine filled at once, every finished one collected.
class IMinesHelper {
 public:
  virtual ~IMinesHelper() = default;
  virtual bool HasPerfectMiner() const = 0;
  virtual bool HasCompletedMines() const = 0;
  virtual bool HasEnoughHeroes() const = 0;
  virtual bool HasFreeMines() const = 0;
  // The loot of every finished mine, issued; the caller shows it.
  virtual std::shared_ptr<const IIssuedLootCollection> CompleteMines() = 0;
  virtual void FillMines() = 0;
};

}  // namespace orvik::model
