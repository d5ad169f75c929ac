#include "platform/assets/async_load.h"

#include "platform/system/worker_pool.h"

namespace orvik::platform {

void RunInBackground(std::function<void()> job) {
  // One thread, started on first use and joined when the process ends, after the jobs still queued.
  static WorkerPool loader(1);
  loader.Post(std::move(job));
}

}  // namespace orvik::platform
