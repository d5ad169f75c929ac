#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "generic/routines/instructions.h"
#include "platform/system/outcome.h"

namespace orvik::platform {

// Waits on a free port of the loopback address for one HTTP request, such as a login provider's redirect
// in the browser, answers it with a page, and keeps the address it asked for. Only this machine can
// reach it. A routine yields it, or polls IsDone once a frame.
class LoopbackListener final : public generic::IAsyncOperation {
 public:
  // Listens at once on a port the system chooses.
  static Outcome<std::unique_ptr<LoopbackListener>> Start(std::string answerPage);
  ~LoopbackListener() override;
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  int Port() const { return _port; }
  // The whole address the request was made to ("http://127.0.0.1:port/path?query"), once done.
  std::optional<std::string> RequestUrl() const;
  bool IsDone() const override { return _done.load(std::memory_order_acquire); }
  // Ends the wait without a request.
  void Stop();

 private:
  struct Passkey {};

 public:
  LoopbackListener(Passkey, int socket, int port, std::string answerPage);

 private:
  void Serve();

  int _socket;
  int _port;
  std::string _answer;
  std::atomic<bool> _stopping{false};
  std::atomic<bool> _done{false};
  mutable std::mutex _lock;
  std::optional<std::string> _url;
  std::thread _thread;
};

}  // namespace orvik::platform
