/*
 * Runs posted jobs on a fixed set of threads that share one queue, guarded by _lock and signalled
 * through _wake. With the in-place switch on, Post bypasses the queue and calls the job itself.
 */
#include "platform/system/worker_pool.h"

#include <algorithm>
#include <atomic>

namespace orvik::platform {

namespace {
std::atomic<bool> gInPlace{false};
}  // namespace

void WorkerPool::RunJobsWhereTheyArePosted(bool inPlace) { gInPlace = inPlace; }

WorkerPool::WorkerPool(unsigned threads) {
  for (unsigned i = 0; i < std::max(1u, threads); ++i) _threads.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard guard(_lock);
    // Set under the lock so that no worker can test the condition, miss the change and then sleep
    // through the notification.
    _stopping = true;
  }
  _wake.notify_all();
  for (auto& thread : _threads) thread.join();
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool(std::max(2u, std::thread::hardware_concurrency() - 1));
  return pool;
}

void WorkerPool::Post(std::function<void()> job) {
  if (gInPlace) {
    if (job) job();
    return;
  }
  {
    std::lock_guard guard(_lock);
    _jobs.push_back(std::move(job));
  }
  _wake.notify_one();
}

void WorkerPool::Run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock guard(_lock);
      _wake.wait(guard, [this] { return _stopping || !_jobs.empty(); });
      // An empty queue here means the pool is stopping; queued jobs are finished first.
      if (_jobs.empty()) return;
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    job();
  }
}

}  // namespace orvik::platform
