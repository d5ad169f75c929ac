#pragma once

#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "net/requests/request_task.h"

namespace orvik::net {

// The kinds of progress event the server knows; only state updates are produced by the client.
namespace validation_event_type {
inline constexpr const char* Undefined = "";
inline constexpr const char* StateUpdated = "state_updated";
inline constexpr const char* MaxLevelIncreased = "max_level_increased";
inline constexpr const char* MobKilled = "mob_killed";
inline constexpr const char* MobGoldAbilityConsumed = "mob_gold_ability_consumed";
inline constexpr const char* OfflineGold = "offline_gold";
}  // namespace validation_event_type

// One queued progress event: the object sent for it and, for a state event, the snapshot still to go in.
struct ValidationEvent {
  std::string Type;
  generic::Json EventData = generic::Json::MakeObject();
  // The save snapshot not yet written under "state"; a null snapshot when preparing the save failed.
  std::optional<generic::Json> Storage;
  std::int32_t Seq = 0;
  generic::DateTime Time;
};

// One package of progress events, sent as PUT "/session" with the events as a JSON array.
class ValidationTask final : public DictTask {
 public:
  ValidationTask(std::vector<ValidationEvent> events, std::vector<CustomHeader> headers);

  const std::vector<ValidationEvent>& Events() const { return _events; }
  generic::Steps Prepare() override;

 private:
  std::vector<ValidationEvent> _events;
};

}  // namespace orvik::net
