#include "platform/assets/async_load.h"

#include <condition_variable>
#include <deque>
#include <thread>

namespace orvik::platform {
namespace {

// One thread, started on first use and joined when the process ends, after the jobs still queued.
class BackgroundLoader {
 public:
  ~BackgroundLoader() {
    {
      std::lock_guard guard(_lock);
      _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
  }

  void Post(std::function<void()> job) {
    {
      std::lock_guard guard(_lock);
      _jobs.push_back(std::move(job));
      if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _wake.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock guard(_lock);
        _wake.wait(guard, [this] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) return;
        job = std::move(_jobs.front());
        _jobs.pop_front();
      }
      job();
    }
  }

  std::mutex _lock;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _jobs;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace

void RunInBackground(std::function<void()> job) {
  static BackgroundLoader loader;
  loader.Post(std::move(job));
}

}  // namespace orvik::platform
