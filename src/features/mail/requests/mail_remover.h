// Deletes letters and threads on the game server: letters in one batch request a short while after the
// first of a burst (or at once before any other request that touches the mail), threads one request
// each, after the pending letters.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::net {
class IRequestController;
}

namespace orvik::features::mail {

class MailRemover final : public generic::Tracked {
 public:
  // How long a letter waits for others to join its batch.
  static constexpr float BatchDelaySeconds = 2;

  // Throws ArgumentError without either service.
  MailRemover(generic::IRoutineExecutor* routineExecutor, net::IRequestController* requestController);

  using Pending = std::vector<std::pair<std::string, generic::DateTime>>;
  const Pending& UnconfirmedRemovedLetters() const { return _letters; }
  const Pending& UnconfirmedRemovedThreads() const { return _threads; }

  void DeleteLetter(const std::string& letterId, generic::DateTime now);
  void DeleteThread(const std::string& threadId, generic::DateTime now);
  // Sends the pending letter batch now.
  void Flush();
  // Drops what is pending, sending nothing.
  void Stop();
  // Whether a flush is under way: the batch's wait ends at once while it is.
  bool Forced() const { return _forced; }

 private:
  generic::Steps BatchRoutine();
  generic::Steps ThreadRoutine(std::string threadId);
  void SendBatch();

  generic::IRoutineExecutor& _executor;
  net::IRequestController& _requests;
  Pending _letters;
  Pending _threads;
  std::shared_ptr<generic::IRoutine> _batch;
  bool _forced = false;
};

}  // namespace orvik::features::mail
