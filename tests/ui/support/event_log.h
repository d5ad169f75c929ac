/*
 * Writes the screen system's events down as text lines in the order they arrive, so a test can
 * compare a whole sequence at once. The log subscribes when it is made and unsubscribes when it is
 * destroyed.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/ui_events.h"
#include "ui/screens/base_view.h"

namespace orvik::ui::testing {

// The screen system's events as short lines: "open+ HeroesView" when a view starts opening,
// "open. HeroesView" when it has finished, "close+", "close.", "track X", "load X", "loaded X".
class EventLog final : public generic::Tracked {
 public:
  explicit EventLog(framework::INotifier<model::IUIEvent>& ui) : _ui(ui) { Please(true); }
  ~EventLog() { Please(false); }

  std::vector<std::string> lines;
  // Hands over the lines so far and leaves the log empty, so each call covers only what happened
  // since the last one.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

 private:
  using E = model::UIEvents;
  // Subscribing and unsubscribing share this one list, so an event added here is also released by
  // the destructor.
  void Please(bool on) {
    _ui.Please<E::ViewStartedOpening>(on, this, &EventLog::StartedOpening);
    _ui.Please<E::ViewFinishedOpening>(on, this, &EventLog::FinishedOpening);
    _ui.Please<E::ViewStartedClosing>(on, this, &EventLog::StartedClosing);
    _ui.Please<E::ViewFinishedClosing>(on, this, &EventLog::FinishedClosing);
    _ui.Please<E::TrackScreen>(on, this, &EventLog::Track);
    _ui.Please<E::ViewStartedLoading>(on, this, &EventLog::Loading);
    _ui.Please<E::ViewLoaded>(on, this, &EventLog::Loaded);
  }
  static std::string Name(BaseView* view) { return generic::EnumToString(view->GetViewType()); }
  void StartedOpening(BaseView* view) { lines.push_back("open+ " + Name(view)); }
  void FinishedOpening(BaseView* view) { lines.push_back("open. " + Name(view)); }
  void StartedClosing(BaseView* view) { lines.push_back("close+ " + Name(view)); }
  void FinishedClosing(BaseView* view) { lines.push_back("close. " + Name(view)); }
  void Track(std::string name) { lines.push_back("track " + name); }
  void Loading(ViewType type) { lines.push_back("load " + generic::EnumToString(type)); }
  void Loaded(ViewType type) { lines.push_back("loaded " + generic::EnumToString(type)); }

  // Held by reference and used again in the destructor, so the notifier must outlive the log.
  framework::INotifier<model::IUIEvent>& _ui;
};

}  // namespace orvik::ui::testing
