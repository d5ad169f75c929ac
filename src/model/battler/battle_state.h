// Where a live realm battle stands, as the server reports it: the steps fought so far, whether it is
// over, and when the next step is due.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace orvik::model {

ORVIK_ENUM(BattleProgress, std::int32_t, InProgress = 0, Finished = 1, Failed = 2, Finalized = 3, Expired = 6)

struct BattleState {
  std::string Id;
  // The id the caller asked for, as a lower-case GUID; the empty GUID when none was given or it is none.
  std::string GuidId;
  std::int64_t Steps = 0;
  BattleProgress BtlState = BattleProgress::Expired;
  std::optional<generic::DateTime> NextStepAt;
  std::optional<generic::DateTime> UpdatedAt;

  bool Started() const { return Steps > 0; }
  bool Finished() const { return BtlState != BattleProgress::InProgress; }

  // A state's text: the five names; any other text, and none, read as Expired.
  static BattleProgress ParseState(std::string_view text);
  // None for a value that is not an object, for a record without an id when none is expected, and
  // for one whose id is not the expected one.
  static std::optional<BattleState> Parse(std::string_view battleId, const generic::Json& dict);
  static BattleState GetNotStartedBattleState(std::string_view battleId, generic::DateTime startAt);
  // "'id' steps=n state=Name".
  std::string ToString() const;
};

}  // namespace orvik::model
