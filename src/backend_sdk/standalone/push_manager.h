#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend_sdk/core/push.h"
#include "backend_sdk/core/task.h"

namespace ostrel {

// The desktop has no push service: registration and channels are simulated, each call completing
// after a fixed latency, and the channel list is kept in memory.
class PushManager final : public IPushManager {
 public:
  static constexpr int LatencyMilliseconds = 1500;

  std::vector<std::string> ChannelsSubscribed() const override { return _channels; }
  // Every argument is ignored and the listener is never called.
  std::shared_ptr<ITask> Init(const std::string& senderId, std::optional<std::string> smallIcon,
                              std::optional<std::string> largeIcon, std::optional<std::string> title,
                              std::optional<std::string> sound, IPushNotificationListener* listener) override;
  std::shared_ptr<ITask> Subscribe(const std::vector<std::string>& channels) override;
  std::shared_ptr<ITask> Unsubscribe(const std::vector<std::string>& channels) override;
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
