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
#include "ui/screens/screen_manager_interface.h"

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
  void Reset(bool) override {}
  int ascensions = 0;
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

// Remembers the panels and popups opened and the left panel's state.
class RecordingScreens final : public IScreenManager {
 public:
  bool IsInLevelTransition() const override { return false; }
  void SetIsInLevelTransition(bool) override {}
  model::LeftPanelState GetLeftPanelState() const override { return leftPanel; }
  void SetLeftPanelState(model::LeftPanelState state) override { leftPanel = state; }
  model::ViewType CurrentView() const override { return current; }
  model::ViewType PrevView() const override { return model::ViewType::Undefined; }
  model::ViewType LastClosedView() const override { return model::ViewType::Undefined; }
  const std::string& LastClosedViewParam() const override { return none; }
  generic::Steps Initialize() override { co_return; }
  void LoadFonts() override {}
  void TurnOnInteraction() override {}
  void OpenPanelByView(model::ViewType type, std::string, bool, bool) override { opened.push_back(type); }
  void RemoveFromHistory(model::ViewType) override {}
  void ClearHistory(model::ViewType) override {}
  model::ViewPosition GetViewPosition(model::ViewType) const override { return {}; }
  BaseView* GetView(model::ViewType) override { return nullptr; }
  bool ViewActive(model::ViewType) const override { return false; }
  bool ViewInitialized(model::ViewType) const override { return false; }
  void HideView(model::ViewType, bool) override {}
  void OpenPreviousView() override {}
  void ShowPopup(model::ViewType type) override { popups.push_back(type); }
  void HideActiveViews() override {}
  void InitView(model::ViewType) override {}

  model::LeftPanelState leftPanel = model::LeftPanelState::Hidden;
  model::ViewType current = model::ViewType::Undefined;
  std::vector<model::ViewType> opened, popups;
  std::string none;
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
