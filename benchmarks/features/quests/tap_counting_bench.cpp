// A tap as the quests count it: the progress sources turn it into the tap and crit progress events,
// and the controller moves every quest of those kinds among fifty, as it does for every tap of play.

#include <benchmark/benchmark.h>

#include <string>

#include "../../../tests/config/fixtures/fixture_tables.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/quests/quests_config.h"
#include "features/quests/quests_controller.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/events/clicker_event_args.h"
#include "model/events/gameplay_events.h"
#include "model/events/quest_events.h"
#include "net/requests/request_controller.h"

namespace {

using namespace orvik;

// Sends nothing: the flush of the counted progress is not what is measured.
class NoRequests final : public net::IRequestController {
 public:
  void RegisterCallback(const std::string&, Callback, net::RequestCallbackPriority) override {}
  void RegisterSync(net::RequestSync, SyncHandler) override {}
  bool Any() const override { return false; }
  void Send(net::TaskPtr, bool, net::RequestSpinner) override {}
  void FlushImmediate() override {}
  void Abort(const net::NetworkingException&, bool) override {}
  void Abort(const std::string&) override {}
  void Sync(net::RequestSync) override {}
  void ProcessCallbacks(const generic::Json&) override {}
  void ProcessCallbacks(const generic::Json&, net::RequestCallbackPriority) override {}
};

// Fifty quests: taps, crits and kills in turn, with targets far enough that none finishes.
std::string Rows() {
  std::string rows =
      "id;type;descrid;iconid;group;loot;isenabled;progress;param1;param2;param3;paramd1;minlevel\n";
  const char* kinds[] = {"DoTaps", "DoCrits", "KillMonsters"};
  for (int i = 0; i < 50; ++i)
    rows += std::to_string(100 + i) + ";" + kinds[i % 3] + ";D;i;1;L:10:1;1;2000000000;;;;;0\n";
  return rows;
}

void BM_TapCountedByFiftyQuests(benchmark::State& state) {
  config::QuestsConfig quests;
  config::testing::FixtureTables tables;
  tables.Add(config::tables::QuestsConfigTable, Rows())
      .Add(config::tables::QuestScoresConfigTable, "points;icon;loot\n10;c;L:10:1\n")
      .Add(config::tables::QuestNewbiqConfigTable, "key;value\nprogress;1\n");
  config::testing::ConfigurePass(quests, tables);
  config::GlobalConfig global;
  config::testing::FixtureTables constants;
  constants.Add(config::tables::ConstantsConfigTable, "key;value\n")
      .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
  config::testing::ConfigurePass(global, constants);

  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::IQuestEvent> questEvents;
  framework::Notifier<model::IGameplayEvent> gameplay;
  generic::ManualRoutineClock clock;
  generic::SetRoutineClock(&clock);
  generic::RoutineRunner executor;
  NoRequests requests;
  features::quests::QuestsController controller;
  controller.GlobalNotifier = &globalEvents;
  controller.QuestsNotifier = &questEvents;
  controller.QuestsConfig = &quests;
  controller.GlobalConfig = &global;
  controller.RequestController = &requests;
  controller.RoutineExecutor = &executor;
  controller.OnInjected();
  std::string list = "[";
  for (int i = 0; i < 50; ++i)
    list += std::string(i ? "," : "") + R"({"id": "q)" + std::to_string(i) + R"(", "config_id": )" +
            std::to_string(100 + i) + "}";
  list += R"(, {"id": "d", "config_id": 1, "expires_at": "2030-01-01T00:00:00Z"}])";
  std::map<std::string, std::shared_ptr<const model::QuestData>> incoming;
  for (auto& [id, quest] : model::QuestData::ParseList(generic::ParseJson(list))) incoming.emplace(id, quest);
  controller.Update(incoming, "session");

  // The progress sources' own mapping of a tap, as the subscriber raises it.
  auto tap = std::make_shared<model::ObstacleTappedEventArgs>(
      nullptr, generic::Quad(1), model::TapType::Crit, config::Element::Neutral, generic::Pair<float>{0, 0});
  for (auto _ : state) {
    model::QuestEvents::Increase(questEvents, config::QuestType::DoTaps, 1, 0);
    if (tap->Type == model::TapType::Crit)
      model::QuestEvents::Increase(questEvents, config::QuestType::DoCrits, 1, 0);
  }
  controller.OnDispose();
  executor.StopAll();
  generic::SetRoutineClock(nullptr);
}
BENCHMARK(BM_TapCountedByFiftyQuests);

}  // namespace
