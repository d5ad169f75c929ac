// Holds the player's quest records, applies the lists the server sends, counts progress of the kinds
// the client sees happen and sends that progress back in batches.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/quests/quests_controller.h"

namespace orvik::config {
class IGlobalConfig;
class IQuestsConfig;
enum class QuestType : std::int32_t;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::net {
class IRequestController;
enum class RequestSync : std::int32_t;
}  // namespace orvik::net

namespace orvik::features::quests {

class QuestsController final : public model::IQuestsController,
                               public framework::IDependent,
                               public generic::Tracked {
 public:
  // Local progress waits this long after its first change before it is sent.
  static constexpr float FlushDelaySeconds = 10;

  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IQuestEvent>, QuestsNotifier);
  DEPENDENCY(config::IQuestsConfig, QuestsConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void OnInjected() override;
  void OnDispose() override;

  model::IEverydayQuestData* Everyday() const override { return _everyday; }
  model::INewbiqQuestData* Newbiq() const override { return _newbiq; }
  std::int32_t EverydayScores() const override;
  const model::QuestRecords& Quests() const override { return _quests; }
  generic::OrderedMap<std::int32_t, std::int32_t>& LocalChanges() override { return _localChanges; }
  void Update(const std::map<std::string, std::shared_ptr<const model::QuestData>>& data,
              const std::string& source) override;
  bool CanSeeNewbieTasks() const override;

  void IncreaseProgress(config::QuestType type, std::int32_t delta, std::int32_t arg);
  // Sends the pending local progress when the flags ask for quests.
  void UpdateQuests(net::RequestSync sync);
  bool FlushPending() const { return _flushRoutine != nullptr; }

 private:
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs args);
  void OnUpdateData(std::map<std::string, std::shared_ptr<const model::QuestData>> data, std::string source) {
    Update(data, source);
  }
  // Moves the records' progress on by `value` (or to it, when `set`); true when any record changed.
  bool ChangeProgress(const std::vector<model::QuestData*>& records, std::int32_t value, bool set,
                      std::int32_t arg);
  bool RefreshCompleteDailies();
  bool RefreshNewbie();
  generic::Steps UpdateRoutine();

  model::QuestRecords _quests;
  generic::OrderedMap<std::int32_t, std::int32_t> _localChanges;
  model::IEverydayQuestData* _everyday = nullptr;
  model::INewbiqQuestData* _newbiq = nullptr;
  std::shared_ptr<generic::IRoutine> _flushRoutine;
};

}  // namespace orvik::features::quests
