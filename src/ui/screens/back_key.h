#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "model/ui/view_type.h"

namespace orvik::ui {

class IScreenManager;

// What the back key does beyond the screen manager's own navigation: the battle scenes that take it
// first, the rows of views whose mediators decide for themselves, and the exit popup. Each feature
// adds its own entries from its Install function.
class BackKeyTable {
 public:
  // True when it took the key (a battle scene leaving its view).
  using Consumer = std::function<bool()>;
  using Action = std::function<void(IScreenManager&)>;

  void AddConsumer(Consumer consumer) { _consumers.push_back(std::move(consumer)); }
  void Add(model::ViewType type, Action action) { _actions[type] = std::move(action); }
  const Action* Find(model::ViewType type) const;
  bool Consume() const;

  // The rows that only move between views, needing nothing but the screen manager.
  static void AddNavigation(BackKeyTable& table);

  // The exit popup, once the popups that offer it exist; without them the back key at the top level
  // does nothing.
  std::function<bool()> exitPopupVisible;
  std::function<void()> hideExitPopup;
  std::function<void()> showExitPopup;

 private:
  std::vector<Consumer> _consumers;
  std::unordered_map<model::ViewType, Action> _actions;
};

}  // namespace orvik::ui
