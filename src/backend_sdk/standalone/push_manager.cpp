#include "backend_sdk/standalone/push_manager.h"

#include <algorithm>

#include "backend_sdk/core/message_queue.h"
#include "generic/routines/instructions.h"
#include "generic/routines/wait.h"

namespace ostrel {

using orvik::generic::Steps;

namespace {

// The latency passes on the main thread, so that the channel list only ever changes there, and on the
// frame loop's real time, so that it takes as many frames however fast they run where a test steps them.
Steps Complete(PushManager* manager, int latency, bool change, bool subscribe,
               std::vector<std::string> channels, std::shared_ptr<AsyncTaskVoid> task) {
  co_yield orvik::generic::Wait::Seconds(static_cast<double>(latency) / 1000.0);
  if (change) {
    manager->Apply(subscribe, channels);
    manager->Done();
  }
  task->FinishSuccessfully(Nothing{});
}

}  // namespace

std::shared_ptr<ITask> PushManager::Simulate(bool change, bool subscribe, std::vector<std::string> channels) {
  if (change) ++_pending;
  PushManager* self = this;
  int latency = _latency;
  return AsyncTaskVoid::Create([=](AsyncTaskVoid& task) -> std::optional<Steps> {
    return Complete(self, latency, change, subscribe, channels,
                    std::dynamic_pointer_cast<AsyncTaskVoid>(task.shared_from_this()));
  });
}

std::shared_ptr<ITask> PushManager::Init(const std::string&, std::optional<std::string>,
                                         std::optional<std::string>, std::optional<std::string>,
                                         std::optional<std::string>, IPushNotificationListener*) {
  return Simulate(false, false, {});
}

std::shared_ptr<ITask> PushManager::Subscribe(const std::vector<std::string>& channels) {
  return Simulate(true, true, channels);
}

std::shared_ptr<ITask> PushManager::Unsubscribe(const std::vector<std::string>& channels) {
  return Simulate(true, false, channels);
}

void PushManager::Apply(bool subscribe, const std::vector<std::string>& channels) {
  if (subscribe) {
    _channels.insert(_channels.end(), channels.begin(), channels.end());
    return;
  }
  for (const auto& channel : channels) std::erase(_channels, channel);
}

}  // namespace ostrel
