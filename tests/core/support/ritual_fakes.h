// Stand-ins for what the ascension needs besides the rules: the event queue's flush, the
// statistics, and listeners for the ritual's events.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "generic/lifetime/tracked.h"
#include "model/heroes/dark_ritual_data.h"
#include "model/stats/statistics.h"
#include "net/sync/validation_controller.h"

namespace orvik::core::testing {

// A flush that takes the frames given and then reports the connection as set.
class FakeValidation final : public net::IValidationController {
 public:
  bool TooManyEvents() const override { return false; }
  generic::DateTime LastFlushTime() const override { return {}; }
  generic::DateTime LastStateTime() const override { return {}; }
  // Each call uses up one count, even when asked twice in a frame. With flushFrames at 2 it
  // answers true, true and then false until a test sets the count again; the count is mutable
  // because the method is const.
  bool InFlushing() const override { return flushFrames-- > 0; }
  bool Connected() const override { return connected; }
  void ClearEvents(const std::string&) override {}
  // Finishes without waiting and never calls the result handler; the waiting is played by
  // InFlushing alone. savedOnFlush keeps the argument of the latest flush only.
  generic::Steps Flush(bool addSaveEvent, ResultHandler, bool) override {
    ++flushes;
    savedOnFlush = addSaveEvent;
    co_return;
  }
  void FlushImmediately(bool) override {}
  const net::ValidationEvent* AddSaveEvent(bool) override { return nullptr; }
  void SetConnected(bool value) override { connected = value; }
  const net::ValidationEvent* AddEvent(const std::string&, generic::Json) override { return nullptr; }

  bool connected = true;
  mutable int flushFrames = 0;
  int flushes = 0;
  bool savedOnFlush = false;
};

// Reset leaves the count alone, so a test still sees ascensions made before it.
class CountingStatistics final : public model::IStatisticsController {
 public:
  void UpdateOnAscendTheWorld() override { ++ascensions; }
  void Reset(bool) override {}
  int ascensions = 0;
};

// Keeps the events in order of arrival. The ritual data is the sender's own shared object, whereas
// the restored items are copied and stay as they were when sent.
struct RitualListener : generic::Tracked {
  std::vector<std::shared_ptr<const model::DarkRitualData>> rituals;
  std::vector<std::map<std::int32_t, std::int32_t>> pvpRestores;
  std::vector<bool> spinner;
  int locks = 0;
  void OnRitual(std::shared_ptr<const model::DarkRitualData> data) { rituals.push_back(std::move(data)); }
  void OnPvpRestore(const std::map<std::int32_t, std::int32_t>& items) { pvpRestores.push_back(items); }
  void OnSpinner(bool shown, const void*) { spinner.push_back(shown); }
  void OnLock() { ++locks; }
};

}  // namespace orvik::core::testing
