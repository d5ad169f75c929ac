// A live realm battle, fought one step (one round) at a time as the server's clock reaches each
// step's time. Its whole state is one stored record, so a battle read once or read many times
// between two moments gives the same steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle_engine/round_result.h"
#include "generic/json/json.h"
#include "generic/records/fields.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "local_server/battle/battle_state.h"

namespace orvik::local_server::battle {

class BattleCatalogue;

// A party that units of a step came in: its id, its owner and its units, on the field or queued.
struct StepParty {
  std::string id;
  std::string owner;
  std::vector<std::int32_t> units;
};

// One fought step: the cards on the field and in the queues as it began, and the round played.
struct BattleStepOutcome {
  // How many units of each queue a step shows: a long queue is counted, not copied, every step.
  static constexpr std::size_t kShownQueue = 10;
  std::int64_t step = 0;
  generic::DateTime at;
  battle_engine::RoundResult round{{}};
  // Card snapshots a slot, as the JSON text of the form the client's step reads (null for an empty
  // slot): a step is only stored, so its largest part is written once and never built as values.
  std::string firstDeck;
  std::string secondDeck;
  // The first `kShownQueue` units waiting on each side, and how many wait in all.
  std::vector<BattleCardInput> firstQueue;
  std::vector<BattleCardInput> secondQueue;
  std::int64_t firstQueueCount = 0;
  std::int64_t secondQueueCount = 0;
  // Rounds each unit on the field has fought, by unit id.
  std::vector<std::pair<std::int32_t, std::int32_t>> counters;
  // The parties of the units on the field and of the queues' shown units, in order of first appearance,
  // attackers first.
  std::vector<StepParty> parties;
  bool finished = false;
  battle_engine::ArenaWinner winner = battle_engine::ArenaWinner::None;
};

class StepBattle {
 public:
  // A realm battle whose first step (the opening) falls at `start`, and every next one `interval`
  // later. The input's round limit is the rounds a unit fights before it makes room for the queue.
  StepBattle(const BattleInput& input, const BattleCatalogue& catalogue, generic::DateTime start,
             generic::TimeSpan interval);
  // The battle from its stored record; throws generic::JsonError for a record that does not read.
  static StepBattle FromRecord(const generic::Json& record);
  generic::Json ToRecord() const;

  // Fights every step whose time has come by `now`, in order, and gives them; none once finished.
  std::vector<BattleStepOutcome> AdvanceTo(generic::DateTime now, const BattleCatalogue& catalogue);
  // Fights the next step whatever its time; none once the battle is finished.
  std::optional<BattleStepOutcome> Advance(const BattleCatalogue& catalogue);

  // A unit joins the end of a side's queue (0 the attackers, 1 the defenders).
  void Enqueue(std::int32_t side, const BattleCardInput& card);
  // The unit's owner calls it back: it leaves the queue, or runs away from the field at the next step.
  void Recall(std::int32_t unitId);

  const BattleState& State() const { return _record.state; }
  std::int64_t Steps() const { return _record.steps; }
  bool Finished() const { return _record.state.finished; }
  generic::DateTime NextStepAt() const { return generic::DateTime(_record.nextStepTicks); }

 private:
  struct Record {
    BattleState state;
    std::int64_t steps = 0;
    std::int64_t nextStepTicks = 0;
    std::int64_t intervalTicks = 0;

    ORVIK_FIELDS(Record, {"state", &Record::state, Required}, {"steps", &Record::steps},
                 {"next_step_at", &Record::nextStepTicks}, {"interval", &Record::intervalTicks})
  };
  StepBattle() = default;

  Record _record;
};

}  // namespace orvik::local_server::battle
