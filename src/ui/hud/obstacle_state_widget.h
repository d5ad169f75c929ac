#pragma once

#include <any>
#include <vector>

#include "platform/scene/component.h"
#include "ui/hud/visual_game_mode.h"

namespace orvik::ui {

// A HUD widget that shows one state value of the current obstacle in the game modes it lists. The
// HUD hands every widget its values untyped; each takes them as its own type.
class ObstacleStateWidget : public platform::Component {
 public:
  std::vector<VisualGameMode> GameModes;
  virtual void SetValue(const std::any& value, const std::any& maxValue) = 0;
};

// Shows a single value; a maximum, when given, is ignored.
template <class T>
class ObstacleStateWidgetOf : public ObstacleStateWidget {
 public:
  void SetValue(const std::any& value, const std::any& /*maxValue*/) override {
    SetValue(std::any_cast<T>(value));
  }
  virtual void SetValue(T value) = 0;
};

// Shows a current and a maximum value.
template <class T>
class ObstacleCurMaxStateWidget : public ObstacleStateWidget {
 public:
  void SetValue(const std::any& value, const std::any& maxValue) override {
    SetValue(std::any_cast<T>(value), std::any_cast<T>(maxValue));
  }
  virtual void SetValue(T currentValue, T maxValue) = 0;
};

}  // namespace orvik::ui
