// The player's quests as the server keeps them: the daily cycle of five tasks drawn afresh for every
// cycle under new ids, its point steps, the newbie list and its final reward. Progress is counted
// here from what the game reports; only the kinds the server cannot see are taken from the client.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace orvik::config {
enum class QuestType : std::int32_t;
}

namespace orvik::local_server {
struct RouteContext;
class RouteTable;
}  // namespace orvik::local_server

namespace orvik::local_server::game::quests {

// Tasks drawn for one daily cycle.
constexpr int kTasksPerCycle = 5;
// Magic bottles that skip the wait for the next cycle.
constexpr std::int64_t kSkipPrice = 50;

void AddQuestSchemas(RouteTable& routes);

// The account's daily cycle, renewed once its time is up, and its newbie list, made on first need.
// Every read of the quests goes through it, so whichever request comes first after the day's end
// finds the new cycle.
void EnsureQuests(RouteContext& context, const std::string& account);
// A daily cycle exists and its time is not up.
bool CycleRunning(RouteContext& context, const std::string& account);
// A daily cycle exists and its time is up.
bool CycleEnded(RouteContext& context, const std::string& account);
// Starts a new daily cycle at once, with new tasks; the points taken start again from none. What the
// ending cycle still owes (a finished task's reward, a reached point step) goes to the player by letter.
void RenewCycle(RouteContext& context, const std::string& account);

// Moves on, by `delta`, every open quest of the kind that the server counts itself (a qualified kind
// only when `arg` is its parameter), finishing those that reach their target.
void AdvanceQuests(RouteContext& context, const std::string& account, config::QuestType type,
                   std::int64_t delta, std::int32_t arg);
// Several advances of one request at once, in order, reading and saving the quests once.
struct QuestAdvance {
  config::QuestType type;
  std::int64_t delta = 0;
  std::int32_t arg = 0;
};
void AdvanceQuests(RouteContext& context, const std::string& account,
                   std::initializer_list<QuestAdvance> advances);
// The client's own count of a kind that only the client sees (taps, crits): kept when it is larger than
// what is stored, never beyond the target nor the taps that the play since the quest was given could
// land (`fights::kTapsPerSecond`). Other kinds, the abilities started and the caves completed among them,
// are counted by the server where they happen and not taken from the client.
void ReportClientProgress(RouteContext& context, const std::string& account, std::int32_t configId,
                          std::int64_t progress);

// The current daily cycle: its number, its end and the points whose steps were taken.
struct CycleInfo {
  std::int64_t number = 0;
  generic::DateTime expiresAt;
  std::int64_t rewarded = 0;
};
CycleInfo CurrentCycle(RouteContext& context, const std::string& account);
void SetRewarded(RouteContext& context, const std::string& account, std::int64_t points);
// Marks the waiting reward of the quest with this config id as taken; false when none waits.
bool TakeReward(RouteContext& context, const std::string& account, std::int32_t configId);

// The daily tasks' points of the current cycle, by the quest config's scoring.
std::int32_t CyclePoints(RouteContext& context, const std::string& account);

// The account's quest records, as the "quests" lists of replies hold them: the daily record first,
// then the cycle's tasks, the newbie record and the newbie quests.
generic::Json QuestsJson(RouteContext& context, const std::string& account);

}  // namespace orvik::local_server::game::quests
