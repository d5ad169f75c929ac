/*
 * Runs request tasks from Send to their end, one at a time from a queue or side by side, as
 * routines advanced frame by frame. QueueRoutine and ParallelRoutine pick tasks; RequestStep
 * performs one attempt, after which the task is completed, stopped or left listed for another try.
 * _inStep marks a parallel attempt until its transfer ends, and _requests holds the transfers, so
 * a missing entry tells a step that it was stopped. Handlers may send or abort, which is why lists
 * are copied or emptied before handlers are called. FlushImmediate drives the same routines by
 * hand.
 */
#include "net/requests/request_controller.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"
#include "model/events/request_events.h"
#include "net/requests/account_access.h"
#include "net/requests/headers.h"
#include "platform/http/http_client.h"

namespace orvik::net {
namespace {

using generic::NextFrame;
using generic::Steps;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool StartsWithLower(std::string_view text, std::string_view prefix) {
  return Lower(text.substr(0, std::min(text.size(), prefix.size()))) == prefix;
}

const std::string kRefreshAnswer = Lower("Invalid credentials. You need to refresh xel token");

RequestSpec SpecOf(const RequestTask& task) {
  RequestSpec spec;
  spec.Method = task.Method;
  spec.ShortUrl = task.ShortUrl;
  spec.Params = task.Params;
  spec.Body = task.Body;
  spec.Headers = task.Headers;
  spec.IsBinary = task.IsBinary;
  spec.IgnoreAuthentication = task.IgnoreAuthentication;
  spec.RequestNumber = task.Id;
  return spec;
}

}  // namespace

RequestController::RequestController(generic::IRoutineExecutor& executor, platform::HttpClient& client,
                                     NetworkingParams& params, IAccountAccess& account,
                                     framework::INotifier<model::INetworkingEvent>& notifier)
    : _executor(executor), _client(client), _params(params), _account(account), _notifier(notifier) {}

RequestController::~RequestController() {
  for (auto* routine : {&_queueRoutine, &_parallelRoutine, &_refreshRoutine})
    if (!Stopped(*routine)) _executor.StopRoutine(*routine);
  for (const auto& routine : _parallelRoutines)
    if (!Stopped(routine)) _executor.StopRoutine(routine);
  for (auto& [id, transfer] : _requests) transfer->Abort();
}

bool RequestController::Stopped(const std::shared_ptr<generic::IRoutine>& routine) {
  return !routine || routine->IsFinished();
}

bool RequestController::Refreshing() const { return !Stopped(_refreshRoutine); }

void RequestController::RegisterCallback(const std::string& key, Callback action,
                                         RequestCallbackPriority priority) {
  // An empty action or a blank key is ignored. Registering the same key and priority again
  // replaces the action, while another priority adds a second one.
  if (!action || key.find_first_not_of(" \t\r\n") == std::string::npos) return;
  _callbacks[{key, priority}] = std::move(action);
}

void RequestController::RegisterSync(RequestSync sync, SyncHandler action) {
  if (sync == RequestSync::None || !action) return;
  // Matches the exact flag set, so handlers for overlapping flags live side by side and Sync calls
  // each one that shares a bit.
  for (auto& [flags, handler] : _syncs)
    if (flags == sync) {
      handler = std::move(action);
      return;
    }
  _syncs.emplace_back(sync, std::move(action));
}

void RequestController::Sync(RequestSync sync) {
  if (sync == RequestSync::None) return;
  // A handler may register or send; walk what was registered when the sync began.
  auto handlers = _syncs;
  for (const auto& [flags, handler] : handlers)
    if (SharesBit(flags, sync)) handler(sync);
}

void RequestController::Send(TaskPtr task, bool queued, RequestSpinner spinner) {
  if (!task) return;
  if (task->Sync != RequestSync::None) {
    // Handlers run before the task is listed, so a queued request they send goes ahead of this
    // one.
    Sync(task->Sync);
    task->Punch();
  }
  if (spinner != RequestSpinner::None && _spinners.insert(task->Id).second) UpdateSpinner(spinner);
  task->Start();
  if (queued) {
    _tasks.push_back(std::move(task));
    if (Stopped(_queueRoutine)) _queueRoutine = _executor.StartRoutine(QueueRoutine());
  } else {
    _parallels.push_back(std::move(task));
    if (Stopped(_parallelRoutine)) _parallelRoutine = _executor.StartRoutine(ParallelRoutine());
  }
}

void RequestController::UpdateSpinner(RequestSpinner mode) {
  bool busy = !_spinners.empty();
  // The fast event is sent only for switching on; with no ids left even Fast ends in
  // SpinnerToggled(false).
  if ((static_cast<std::int32_t>(mode) & static_cast<std::int32_t>(RequestSpinner::Fast)) != 0 && busy)
    _notifier.Notify<model::RequestEvents::SpinnerToggledFast>(true, static_cast<const void*>(this));
  else
    _notifier.Notify<model::RequestEvents::SpinnerToggled>(busy, static_cast<const void*>(this));
}

Steps RequestController::QueueRoutine() {
  co_yield NextFrame();
  // The head stays at the front until CompleteTask or StopTask removes it, so a step that set up a
  // retry is simply taken again on a later pass.
  while (!_tasks.empty()) {
    TaskPtr head = _tasks.front();
    if (Waits(*head)) {
      co_yield NextFrame();
      continue;
    }
    if (head->IsDone)
      FakeStep(head);
    else
      co_yield RequestStep(head);
    co_yield NextFrame();
  }
}

Steps RequestController::ParallelRoutine() {
  while (!_parallels.empty()) {
    std::erase_if(_parallelRoutines, [](const auto& routine) { return Stopped(routine); });
    // Each pass gives up a frame here, ahead of the continues below, so a waiting task cannot make
    // the loop spin.
    co_yield NextFrame();
    // Skips tasks with an attempt under way. At most one task starts per frame, and if the first
    // free one has to wait, those behind it wait as well.
    auto next = std::find_if(_parallels.begin(), _parallels.end(), [&](const TaskPtr& task) {
      return !_requests.contains(task->Id) && !_inStep.contains(task->Id);
    });
    if (next == _parallels.end() || Waits(**next)) continue;
    TaskPtr task = *next;
    if (task->IsDone) {
      FakeStep(task);
      continue;
    }
    // Marks the task before its routine starts, since _requests learns the id only after Prepare
    // and compression; without the mark a later frame would start a second attempt.
    _inStep.insert(task->Id);
    _parallelRoutines.push_back(_executor.StartRoutine(RequestStep(task)));
  }
  _parallelRoutines.clear();
}

RequestController::ResponseEvent& RequestController::OnRequestResponse() {
  static ResponseEvent event;
  return event;
}

RequestController::ProcessedEvent& RequestController::OnRequestProcessed() {
  static ProcessedEvent event;
  return event;
}

// Ends a task that is done already, without a transfer: a stored exception takes the failure path,
// otherwise the task only leaves its list and the spinner.
void RequestController::FakeStep(const TaskPtr& task) {
  if (task->Exception) {
    NetworkingException failure = *task->Exception;
    StopTask(*task, failure);
    if (!task->HasErrorHandler()) Abort(failure, true);
  } else {
    CompleteTask(*task, nullptr);
  }
}

Steps RequestController::RequestStep(TaskPtr task) {
  const std::int64_t id = task->Id;
  co_yield NextFrame();
  co_yield task->Prepare();

  std::string cid = ostrel::Guid::Random().ToString();
  RequestSpec spec = SpecOf(*task);
  // Credentials are read anew for each attempt, so one repeated after a refresh goes out with the
  // tokens current then. The body is left out here and written below.
  auto request = BuildRequest(_params, spec, _account.CurrentCredentials(), _immediate, cid, false);
  if (!request) {
    _inStep.erase(id);
    StopTask(*task, task->MakeException("Factory request exception"));
    co_return;
  }
  // The body is compressed off the main thread; the frames go on meanwhile.
  co_yield WriteParamsRoutine(&*request, GetParams(spec));
  std::string address = request->url;
  auto transfer = _client.Send(std::move(*request));
  _requests[id] = transfer;
  while (!transfer->IsDone()) co_yield NextFrame();
  _inStep.erase(id);
  if (!_requests.contains(id)) co_return;  // stopped meanwhile

  // A reference into the transfer; the local handle keeps it valid after Remove has dropped the
  // entry in _requests.
  const platform::HttpResult& answer = transfer->Result();
  RequestResult result;
  result.IsBinary = task->IsBinary;
  result.Exception = AnswerError(_params, task->Method, address, answer, GetTimeout(_immediate));
  if (!result.Exception) {
    OnRequestResponse().Raise(*transfer);
    result.Response = ReadResponse(answer);
    result.StatusCode = answer.status;
    result.ResponseHeaders = answer.headers;
    if (!result.IsBinary && result.Response) result.Message = std::string(platform::AsText(*result.Response));
  }
  // An answer after 25 ms records 250,000, and an immediate flush records 0.
  task->StepTicks = _immediate ? 0 : static_cast<std::int64_t>(answer.elapsed.count()) * 10'000;
  std::optional<NetworkingException> failure = result.Exception;

  // The task stays in its list with no transfer, so the queue or parallel routine picks it up
  // again.
  auto retry = [&] {
    task->Reset();
    ++task->Retries;
    _requests.erase(id);
  };
  // One refresh per task: Retries must still be 0, so a second 401 is handled as an ordinary
  // failure. Several tasks refused together share the one running RefreshRoutine.
  if (failure && task->Retries == 0 && !_immediate && failure->StatusCode == 401 &&
      _account.Authenticated() && Lower(failure->ServerErrorMessage.value_or("")) == kRefreshAnswer) {
    // Set up the retry first: a refresh that fails at once aborts every task, this one included.
    retry();
    if (!Refreshing()) _refreshRoutine = _executor.StartRoutine(RefreshRoutine());
    co_return;
  }
  if (failure && task->Retries < 2 && !_immediate) {
    // Statuses below 501 end the task at once, and a lost connection is among them with status 0.
    // From 501 on, only an HTML or plain-text answer is tried again: with three 503 pages in a row
    // Retries goes from 0 to 2, and the third page ends the task below.
    if (failure->StatusCode < 501) {
      StopTask(*task, failure);
      if (!task->HasErrorHandler()) Abort(*failure, true);
      co_return;
    }
    std::string_view type = answer.headers.GetOr("content-type", "");
    if (StartsWithLower(type, "text/html") || StartsWithLower(type, "text/plain")) {
      retry();
      co_return;
    }
  }
  if (!failure) {
    if (CompleteTask(*task, &result)) {
      OnRequestProcessed().Raise(*transfer, result);
      if (task->HasContentHashHandler()) task->DispatchContentHash(GetContentHash(answer, address));
      if (task->ProcessCallbacks)
        if (const generic::Json* json = task->AnswerJson()) ProcessCallbacks(*json);
      task->DispatchFinish();
      co_return;
    }
    // The answer arrived well but the task turned it down, so the reason it recorded, if there is
    // one, becomes the failure.
    failure = task->Exception ? *task->Exception : task->MakeException("Complete task exception");
  }
  StopTask(*task, failure);
  if (!task->HasErrorHandler()) Abort(*failure, true);
}

Steps RequestController::RefreshRoutine() {
  std::shared_ptr<ostrel::ITask> refresh = _account.RefreshMainAccount();
  while (refresh && !refresh->Finished()) co_yield NextFrame();
  // No refresh task at all counts as a failure too. Success needs no step here, as the refused
  // tasks are already set up for their retry.
  if (!refresh || !refresh->Success()) {
    std::string message = refresh ? refresh->ErrorMessage() : std::string();
    if (message.empty()) message = "No error message";
    Abort(NetworkingException(message, HttpMethod::UNKNOWN, "account/refresh", 0), true);
  }
}

bool RequestController::CompleteTask(RequestTask& task, const RequestResult* result) {
  if (result && !task.Complete(*result)) return false;
  Remove(task.Id);
  if (_spinners.erase(task.Id) > 0) UpdateSpinner(RequestSpinner::Show);
  return true;
}

void RequestController::StopTask(RequestTask& task, std::optional<NetworkingException> exception) {
  // Removing the task from its list may drop the last other owner, and it is still used below.
  TaskPtr keep = task.shared_from_this();
  if (!exception) exception = task.MakeException("Unknown stop exception");
  Remove(task.Id);
  task.Fail(std::move(*exception));
  if (_spinners.erase(task.Id) > 0) UpdateSpinner(RequestSpinner::Show);
  task.DispatchFailed();
}

void RequestController::Remove(std::int64_t id) {
  // A queued task runs only at the head, so checking the front is enough; any other id is sought
  // among the parallel ones.
  if (!_tasks.empty() && _tasks.front()->Id == id)
    _tasks.pop_front();
  else
    std::erase_if(_parallels, [id](const TaskPtr& task) { return task->Id == id; });
  _requests.erase(id);
}

void RequestController::Abort(const std::string& commonException) {
  // Routines go first, so that no step resumes and takes the end of its transfer for a failure of
  // its own.
  for (const auto& routine : std::exchange(_parallelRoutines, {}))
    if (!Stopped(routine)) _executor.StopRoutine(routine);
  for (auto& [id, transfer] : std::exchange(_requests, {})) transfer->Abort();
  _inStep.clear();
  for (auto* routine : {&_parallelRoutine, &_queueRoutine})
    if (!Stopped(*routine)) _executor.StopRoutine(std::exchange(*routine, nullptr));
  if (_parallels.empty() && _tasks.empty()) return;
  // The lists are emptied before any handler runs, so a task that a handler sends now is not
  // failed along with these.
  std::vector<TaskPtr> all = std::exchange(_parallels, {});
  for (TaskPtr& task : _tasks) all.push_back(std::move(task));
  _tasks.clear();
  for (const TaskPtr& task : all) {
    task->Fail(task->MakeException(commonException));
    if (_spinners.erase(task->Id) > 0) UpdateSpinner(RequestSpinner::Show);
    task->DispatchFailed();
  }
}

void RequestController::Abort(const NetworkingException& exception, bool stopGame) {
  auto failure = std::make_shared<const NetworkingException>(exception);
  // The text opens with "Aborted by ", which StoppedWithTheOthers looks for so that the other
  // tasks do not report again.
  Abort("Aborted by exception " + failure->ToString());
  if (stopGame) _notifier.Notify<model::RequestEvents::NetworkingError>(failure);
}

void RequestController::FlushImmediate() {
  if (!Any()) return;
  _immediate = true;
  if (Stopped(_queueRoutine) && !_tasks.empty()) _queueRoutine = _executor.StartRoutine(QueueRoutine());
  if (Stopped(_parallelRoutine) && !_parallels.empty())
    _parallelRoutine = _executor.StartRoutine(ParallelRoutine());
  // Tasks do not wait for a token refresh here, and each request has the short time-out, so this ends.
  while (Any()) {
    _client.PumpUntil([] { return false; }, std::chrono::milliseconds(2));
    // Held as copies, since a step may abort and so reset the members while its routine is still
    // running.
    auto queue = _queueRoutine;
    auto parallel = _parallelRoutine;
    if (!Stopped(queue)) queue->MoveNext();
    if (!Stopped(parallel)) parallel->MoveNext();
    for (const auto& routine : std::vector(_parallelRoutines))
      if (!Stopped(routine)) routine->MoveNext();
    // A handler may have sent more tasks since, so ended routines are started again until both
    // lists are empty.
    if (Stopped(_queueRoutine) && !_tasks.empty()) _queueRoutine = _executor.StartRoutine(QueueRoutine());
    if (Stopped(_parallelRoutine) && !_parallels.empty())
      _parallelRoutine = _executor.StartRoutine(ParallelRoutine());
  }
  _immediate = false;
}

void RequestController::ProcessCallbacks(const generic::Json& json) { RunCallbacks(json, nullptr); }

void RequestController::ProcessCallbacks(const generic::Json& json, RequestCallbackPriority priority) {
  RunCallbacks(json, &priority);
}

void RequestController::RunCallbacks(const generic::Json& json, const RequestCallbackPriority* only) {
  const auto* object = json.IfObject();
  if (!object || object->empty() || _callbacks.empty()) return;
  // A copy, so a callback may register others; those are first seen with the next answer.
  auto callbacks = _callbacks;
  for (const auto& [key, callback] : callbacks) {
    if (only && key.priority != *only) continue;
    if (json.Contains(key.key)) callback(RequestCallbackData{key.key, json});
  }
}

ContentHash RequestController::GetContentHash(const platform::HttpResult& result, std::string_view url) {
  ContentHash hash;
  hash.Hash = std::string(result.headers.GetOr(headers::ContentDigestKey, ""));
  hash.Time = ParseUnixTime(result.headers.GetOr(headers::DeployTimeKey, ""));
  // The version is taken only from API answers other than the ping; for the rest the field keeps
  // its initial value.
  if (url.find("api/") != std::string_view::npos && url.find("/ping") == std::string_view::npos)
    hash.Version = std::string(result.headers.GetOr(headers::NewVersionKey, ""));
  return hash;
}

}  // namespace orvik::net
