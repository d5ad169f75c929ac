// Stand-ins for what the ascension needs besides the rules: the event queue's flush, the
// statistics, the screen fade, the screen manager, and a listener for the ritual's events.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generic/lifetime/tracked.h"
#include "model/heroes/dark_ritual_data.h"
#include "model/stats/statistics.h"
#include "net/sync/validation_controller.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/support/screen_fakes.h"

namespace orvik::ui::testing {

// A flush that takes the frames given and then reports the connection as set.
class FakeValidation final : public net::IValidationController {
 public:
  bool TooManyEvents() const override { return false; }
  generic::DateTime LastFlushTime() const override { return {}; }
  generic::DateTime LastStateTime() const override { return {}; }
  bool InFlushing() const override { return flushFrames-- > 0; }
  bool Connected() const override { return connected; }
  void ClearEvents(const std::string&) override {}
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

class CountingStatistics final : public model::IStatisticsController {
 public:
  void UpdateOnAscendTheWorld() override { ++ascensions; }
  void TakeBackAscension() override { ++takenBack; }
  void Reset(bool) override {}
  int ascensions = 0;
  int takenBack = 0;
};

// A fade over the windows that takes `inFrames` frames to darken, and logs "in" and "out" as each
// one ends.
class RecordingFade final : public IScreenFade {
 public:
  void Toggle(bool) override {}
  bool OnTransactionFadeEnabled() const override { return true; }
  void SetOnTransactionFadeEnabled(bool) override {}
  generic::Steps FadeIn(const generic::Tracked*, FadeType, float) override { co_return; }
  generic::Steps FadeOut(const generic::Tracked*, FadeType, float) override { co_return; }
  generic::Steps FadeInOnTopOfWindows(float) override { co_return; }
  generic::Steps FadeOutOnTopOfWindows(float) override { co_return; }
  generic::Steps FadeIn(const generic::Tracked*) override { co_return; }
  generic::Steps FadeInOnTopOfWindows(bool) override {
    for (int i = 0; i < inFrames; ++i) co_yield generic::NextFrame();
    log.push_back("in");
  }
  generic::Steps FadeOut(const generic::Tracked*) override { co_return; }
  generic::Steps FadeOutOnTopOfWindows(bool) override {
    log.push_back("out");
    co_return;
  }
  void ResetFade() override {}

  int inFrames = 1;
  std::vector<std::string> log;
};

struct RitualListener : generic::Tracked {
  std::vector<std::shared_ptr<const model::DarkRitualData>> rituals;
  std::vector<std::map<std::int32_t, std::int32_t>> pvpRestores;
  int locks = 0;
  void OnRitual(std::shared_ptr<const model::DarkRitualData> data) { rituals.push_back(std::move(data)); }
  void OnPvpRestore(const std::map<std::int32_t, std::int32_t>& items) { pvpRestores.push_back(items); }
  void OnLock() { ++locks; }
};

}  // namespace orvik::ui::testing
