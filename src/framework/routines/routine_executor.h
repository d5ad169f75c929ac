#pragma once

#include <memory>

#include "generic/routines/routine_executor.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Node;
}

namespace orvik::framework {

// The executor that the frame loop steps: a component whose update advances each of its routines once,
// on a scene object that survives scene loads. When it is destroyed its routines are no longer stepped.
class RoutineExecutor : public platform::Component, public generic::RoutineRunner {
 public:
  // Its routines are the executor's, not those a component owns for itself.
  using generic::RoutineRunner::StartRoutine;
  using generic::RoutineRunner::StopRoutine;

  // The scaled time of the frame being run.
  float ExecuteRoutineStep() const override { return _frameTime; }

  void Awake() override;
  void Update(const platform::FrameTime& time) override;

 private:
  float _frameTime = 0;
};

// The same, living and dying with its scene object.
class RoutineExecutorComponent final : public RoutineExecutor {
 public:
  void Awake() override {}

  // The executor component on the node, of any kind; one is added when there is none.
  static generic::IRoutineExecutor& GetOrCreate(platform::Node& node);
};

// The executor of tool code, stepped by the tool host; the game does not use it.
class EditorRoutineExecutor {
 public:
  static std::shared_ptr<generic::IRoutine> Start(generic::Steps body);
  static std::shared_ptr<generic::IRoutine> Start(std::shared_ptr<generic::IRoutine> routine);
  // Takes the routine out without breaking it, and empties the variable.
  static void Stop(std::shared_ptr<generic::IRoutine>& routine);
  static void Remove(const std::shared_ptr<generic::IRoutine>& routine);
  static void Tick();

 private:
  static generic::RoutinesSet& Set();
};

}  // namespace orvik::framework
