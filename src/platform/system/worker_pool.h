#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orvik::platform {

// A few threads that run short jobs handed to them from any thread, oldest first. A job hands its result
// back through state the main thread polls, or through the main-thread queue; it never touches models.
class WorkerPool {
 public:
  explicit WorkerPool(unsigned threads);
  // Runs the jobs already queued, then joins the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The process's pool: one thread per core less one, at least two.
  static WorkerPool& Shared();

  void Post(std::function<void()> job);
  std::size_t ThreadCount() const { return _threads.size(); }

  // Every pool of the process runs each job at once on the thread that posts it, for a test that
  // replays a game frame by frame: a job's result is then there in the frame that asked for it, however
  // fast or loaded the machine is.
  static void RunJobsWhereTheyArePosted(bool inPlace);

 private:
  void Run();

  std::mutex _lock;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _jobs;
  bool _stopping = false;
  std::vector<std::thread> _threads;
};

}  // namespace orvik::platform
