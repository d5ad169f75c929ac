/*
 * Steps routines from two drivers: a scene component advances its own on each frame update, while
 * the static editor functions share one set that moves on when Tick is called.
 */
#include "framework/routines/routine_executor.h"

#include "framework/core/keep_alive.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::framework {

void RoutineExecutor::Awake() { OwnerNode().OwnerWorld().KeepAcrossLoads(OwnerNode()); }

void RoutineExecutor::Update(const platform::FrameTime& time) {
  // Stored before Step so that ExecuteRoutineStep already returns this frame's time while the
  // routines advance.
  _frameTime = static_cast<float>(time.delta);
  Step();
  // The end of a step is a safe point to let go of the commands whose routines have ended.
  ReleaseDeferred();
}

generic::IRoutineExecutor& RoutineExecutorComponent::GetOrCreate(platform::Node& node) {
  // The cast targets the interface, so an executor component of another class is reused too; with
  // several, the lowest index wins.
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    if (auto* executor = dynamic_cast<generic::IRoutineExecutor*>(&node.ComponentAt(i))) return *executor;
  }
  return node.AddComponent<RoutineExecutorComponent>();
}

generic::RoutinesSet& EditorRoutineExecutor::Set() {
  // Built on first use, so callers need no set-up step.
  static generic::RoutinesSet set;
  return set;
}

std::shared_ptr<generic::IRoutine> EditorRoutineExecutor::Start(generic::Steps body) {
  return Set().Add(std::move(body));
}

std::shared_ptr<generic::IRoutine> EditorRoutineExecutor::Start(std::shared_ptr<generic::IRoutine> routine) {
  return Set().Add(std::move(routine));
}

void EditorRoutineExecutor::Stop(std::shared_ptr<generic::IRoutine>& routine) {
  // Must precede the reset, which clears the pointer that Remove needs.
  if (routine) Set().Remove(routine.get());
  routine.reset();
}

void EditorRoutineExecutor::Remove(const std::shared_ptr<generic::IRoutine>& routine) {
  if (routine) Set().Remove(routine.get());
}

void EditorRoutineExecutor::Tick() { Set().MoveNext(); }

}  // namespace orvik::framework
