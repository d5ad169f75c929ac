// The statistics the client measures itself: the best amount seen, and the most events within one
// second, each held at a cap.
#pragma once

#include <cstdint>
#include <deque>

#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"

namespace orvik::features::achievements {

class IAchievementProgress {
 public:
  virtual ~IAchievementProgress() = default;
  virtual generic::Quad Progress() const = 0;
  virtual bool IsCompleted() const = 0;
  // Each answers whether the progress changed; a meter takes only its own kind of update.
  virtual bool Update(generic::DateTime time) = 0;
  virtual bool Update(generic::Quad value) = 0;
  virtual void Reset(generic::Quad max) = 0;
};

// The best value seen, up to the cap.
class AchievementProgress final : public IAchievementProgress {
 public:
  generic::Quad Progress() const override { return std::min(_inner, _max); }
  bool IsCompleted() const override { return _inner >= _max; }
  bool Update(generic::DateTime time) override;
  bool Update(generic::Quad value) override;
  void Reset(generic::Quad max) override;

 private:
  generic::Quad _inner = generic::Quad::Zero;
  generic::Quad _max = generic::Quad::MaxValue;
};

// The most events seen within one second; the window keeps at most a hundred of them.
class TimedAchievementProgress final : public IAchievementProgress {
 public:
  static constexpr std::size_t Capacity = 100;

  generic::Quad Progress() const override;
  bool IsCompleted() const override { return static_cast<std::int64_t>(_buffer.size()) >= _max; }
  bool Update(generic::DateTime time) override;
  bool Update(generic::Quad value) override;
  void Reset(generic::Quad max) override;

 private:
  std::deque<generic::DateTime> _buffer;
  std::int32_t _inner = 0;
  std::int32_t _max = 2147483647;
};

}  // namespace orvik::features::achievements
