/*
 * Queues mail deletions and sends them to the server from frame-stepped routines. Deleted letters
 * gather in one list that a single batch routine empties, either when its wait ends or when Flush
 * sends them directly. A deleted thread first flushes the letters and then gets a routine and a
 * request of its own. A letter leaves its list as the request is made, a thread only once its
 * request is done.
 */
#include "features/mail/requests/mail_remover.h"

#include <algorithm>
#include <cctype>

#include "generic/debug/errors.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/networking/networking_exception.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"

namespace orvik::features::mail {

using generic::DateTime;

namespace {

generic::IRoutineExecutor& Checked(generic::IRoutineExecutor* executor, net::IRequestController* requests) {
  if (executor == nullptr || requests == nullptr)
    throw generic::ArgumentError("routineExecutor", "Mail remover did not initialized right");
  return *executor;
}

// Compares ids without regard to ASCII case, so "AB1f" equals "ab1F". The casts matter:
// std::tolower is undefined for a negative char.
bool SameId(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// Checked tests both pointers, and _executor is declared before _requests, so the test runs before
// *requestController is evaluated. Keep that member order.
MailRemover::MailRemover(generic::IRoutineExecutor* routineExecutor,
                         net::IRequestController* requestController)
    : _executor(Checked(routineExecutor, requestController)), _requests(*requestController) {}

void MailRemover::DeleteLetter(const std::string& letterId, DateTime now) {
  _letters.emplace_back(letterId, now - generic::TimeSpan::FromSeconds(1));
  // Only the first letter of a burst starts the routine. One deleted 1.5 seconds later joins the
  // same batch and waits about half a second.
  if (!_batch) _batch = _executor.StartRoutine(BatchRoutine());
}

void MailRemover::DeleteThread(const std::string& threadId, DateTime now) {
  Flush();
  _threads.emplace_back(threadId, now - generic::TimeSpan::FromSeconds(1));
  _executor.StartRoutine(ThreadRoutine(threadId));
}

void MailRemover::Flush() {
  if (!_batch) return;
  // The batch routine sees the flag at its next step and finds nothing left to send.
  _forced = true;
  SendBatch();
  _forced = false;
}

void MailRemover::Stop() {
  _letters.clear();
  _threads.clear();
  if (_batch) _executor.StopRoutine(_batch);
  _batch.reset();
}

void MailRemover::SendBatch() {
  if (_letters.empty()) return;
  generic::Json ids = generic::Json::MakeArray();
  for (const auto& [id, time] : _letters) ids.Push(id);
  generic::Json params = generic::Json::MakeObject();
  params.Set("ids", std::move(ids));
  auto task = std::make_shared<net::RequestTask>(net::HttpMethod::DELETE, "/profile/messages/destroy_many",
                                                 std::move(params));
  // Emptied before Send, so a Flush arriving during the send cannot send the same ids twice.
  _letters.clear();
  net::Send(task, _requests, net::RequestSpinner::None, net::RequestQueue::Default);
}

generic::Steps MailRemover::BatchRoutine() {
  // Letters added during the frame after a send start no new routine, since _batch is still set,
  // so the list is checked again before ending.
  while (!_letters.empty()) {
    co_yield generic::Wait::Any(generic::Wait::Seconds(BatchDelaySeconds),
                                generic::Wait::Until([this] { return Forced() || _letters.empty(); }));
    SendBatch();
    co_yield generic::NextFrame();
  }
  _batch.reset();
}

// The id is taken by value because the coroutine outlives the caller's string.
generic::Steps MailRemover::ThreadRoutine(std::string threadId) {
  auto task = std::make_shared<net::RequestTask>(net::HttpMethod::DELETE,
                                                 net::RequestPath("/profile/message_threads/{}", {threadId}));
  // The request controller shows nothing of its own: a 404 counts as done, anything else stops the game.
  task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure([](const model::NetworkingException&) {}));
  net::Send(task, _requests, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  std::erase_if(_threads, [&threadId](const auto& entry) { return SameId(entry.first, threadId); });
  if (task->Exception && task->Exception->StatusCode != 404) _requests.Abort(*task->Exception, true);
}

}  // namespace orvik::features::mail
