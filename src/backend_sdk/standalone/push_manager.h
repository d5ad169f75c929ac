#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend_sdk/core/task.h"

namespace ostrel {

// The desktop has no push service: registration and channels are simulated, each call completing
// after a fixed latency, and the channel list is kept in memory.
class PushManager {
 public:
  static constexpr int LatencyMilliseconds = 1500;

  const std::vector<std::string>& ChannelsSubscribed() const { return _channels; }
  std::shared_ptr<ITask> Init(const std::string& senderId);
  std::shared_ptr<ITask> Subscribe(const std::vector<std::string>& channels);
  std::shared_ptr<ITask> Unsubscribe(const std::vector<std::string>& channels);
  std::size_t PendingCount() const { return _pending; }

  void SetLatency(int milliseconds) { _latency = milliseconds; }
  // Used by the simulation, on the main thread.
  void Apply(bool subscribe, const std::vector<std::string>& channels);
  void Done() { --_pending; }

 private:
  std::shared_ptr<ITask> Simulate(bool change, bool subscribe, std::vector<std::string> channels);
  std::vector<std::string> _channels;
  std::size_t _pending = 0;
  int _latency = LatencyMilliseconds;
};

}  // namespace ostrel
