#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/events/notifier.h"
#include "generic/handlers/notification_list.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/routine_executor.h"
#include "model/events/event_groups.h"
#include "net/requests/request_task.h"

namespace orvik::platform {
class HttpClient;
class HttpTransfer;
}  // namespace orvik::platform

namespace orvik::net {

class IAccountAccess;

// A response key with its priority; callbacks run by priority, then by key.
struct RequestCallbackKey {
  std::string key;
  RequestCallbackPriority priority = RequestCallbackPriority::Default;
  friend bool operator<(const RequestCallbackKey& a, const RequestCallbackKey& b) {
    if (a.priority != b.priority) return a.priority < b.priority;
    return a.key < b.key;
  }
  friend bool operator==(const RequestCallbackKey&, const RequestCallbackKey&) = default;
};

// The matched key and the whole answer it was found in.
struct RequestCallbackData {
  std::string key;
  const generic::Json& json;
};

// The one way requests reach the game server: a first-in-first-out queue for writes, a parallel lane
// for reads, sync handlers before a request, retries, token refresh and response-key callbacks.
class IRequestController {
 public:
  using Callback = std::function<void(const RequestCallbackData&)>;
  using SyncHandler = std::function<void(RequestSync)>;

  virtual ~IRequestController() = default;
  virtual void RegisterCallback(const std::string& key, Callback action,
                                RequestCallbackPriority priority = RequestCallbackPriority::Default) = 0;
  virtual void RegisterSync(RequestSync sync, SyncHandler action) = 0;
  virtual bool Any() const = 0;
  virtual void Send(TaskPtr task, bool queued, RequestSpinner spinner = RequestSpinner::None) = 0;
  // Sends everything pending on the calling thread before the application pauses.
  virtual void FlushImmediate() = 0;
  virtual void Abort(const NetworkingException& exception, bool stopGame = true) = 0;
  virtual void Abort(const std::string& commonException) = 0;
  virtual void Sync(RequestSync sync) = 0;
  virtual void ProcessCallbacks(const generic::Json& json) = 0;
  virtual void ProcessCallbacks(const generic::Json& json, RequestCallbackPriority priority) = 0;
};

class RequestController final : public IRequestController, public generic::Tracked {
 public:
  using ResponseEvent = generic::NotificationList<const platform::HttpTransfer&>;
  using ProcessedEvent = generic::NotificationList<const platform::HttpTransfer&, const RequestResult&>;
  // Shared by every controller: an answer without a transport or HTTP error is about to be read.
  static ResponseEvent& OnRequestResponse();
  // Shared by every controller: a task completed from its answer.
  static ProcessedEvent& OnRequestProcessed();

  RequestController(generic::IRoutineExecutor& executor, platform::HttpClient& client,
                    NetworkingParams& params, IAccountAccess& account,
                    framework::INotifier<model::INetworkingEvent>& notifier);
  ~RequestController() override;

  void RegisterCallback(const std::string& key, Callback action,
                        RequestCallbackPriority priority = RequestCallbackPriority::Default) override;
  void RegisterSync(RequestSync sync, SyncHandler action) override;
  bool Any() const override { return !_tasks.empty() || !_parallels.empty(); }
  void Send(TaskPtr task, bool queued, RequestSpinner spinner = RequestSpinner::None) override;
  void FlushImmediate() override;
  void Abort(const NetworkingException& exception, bool stopGame = true) override;
  void Abort(const std::string& commonException) override;
  void Sync(RequestSync sync) override;
  void ProcessCallbacks(const generic::Json& json) override;
  void ProcessCallbacks(const generic::Json& json, RequestCallbackPriority priority) override;

  bool ImmediateMode() const { return _immediate; }
  // The content state an answer's headers report; no version for answers outside the API or pings.
  static ContentHash GetContentHash(const platform::HttpResult& result, std::string_view url);

 private:
  generic::Steps QueueRoutine();
  generic::Steps ParallelRoutine();
  generic::Steps RequestStep(TaskPtr task);
  generic::Steps RefreshRoutine();

  bool Refreshing() const;
  bool Waits(const RequestTask& task) const {
    return !task.IgnoreAuthentication && Refreshing() && !_immediate;
  }
  bool CompleteTask(RequestTask& task, const RequestResult* result);
  void StopTask(RequestTask& task, std::optional<NetworkingException> exception);
  void FakeStep(const TaskPtr& task);
  void Remove(std::int64_t id);
  void UpdateSpinner(RequestSpinner mode);
  void RunCallbacks(const generic::Json& json, const RequestCallbackPriority* only);
  static bool Stopped(const std::shared_ptr<generic::IRoutine>& routine);

  generic::IRoutineExecutor& _executor;
  platform::HttpClient& _client;
  NetworkingParams& _params;
  IAccountAccess& _account;
  framework::INotifier<model::INetworkingEvent>& _notifier;

  std::deque<TaskPtr> _tasks;
  std::vector<TaskPtr> _parallels;
  std::map<std::int64_t, std::shared_ptr<platform::HttpTransfer>> _requests;
  std::set<std::int64_t> _inStep;
  std::set<std::int64_t> _spinners;
  std::map<RequestCallbackKey, Callback> _callbacks;
  std::vector<std::pair<RequestSync, SyncHandler>> _syncs;
  std::shared_ptr<generic::IRoutine> _refreshRoutine, _parallelRoutine, _queueRoutine;
  std::vector<std::shared_ptr<generic::IRoutine>> _parallelRoutines;
  bool _immediate = false;
};

}  // namespace orvik::net
