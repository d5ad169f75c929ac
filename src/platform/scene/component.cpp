/*
 * Drives a component through waking, enabling, starting and disabling, with flags that keep
 * callbacks from repeating. Activate calls Awake once, queues Start with the world and calls
 * OnEnable; RunStart later calls Start if the component is still enabled. Routines run in the
 * world's scheduler, while the component keeps handles to stop its own.
 */
#include "platform/scene/component.h"

#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::platform {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_node == nullptr || !_node->ActiveInHierarchy() || _tornDown) return;
  World::DispatchScope scope(_node->OwnerWorld());
  if (enabled) {
    Activate();
  } else {
    Deactivate(false);
  }
}

void Component::Destroy() {
  if (_destroying || _node == nullptr) return;
  _destroying = true;
  _node->OwnerWorld().QueueDestroy(*this);
}

void Component::Activate() {
  if (_tornDown || !_node->ActiveInHierarchy()) return;
  if (!_woke) {
    _woke = true;
    Awake();
    // Awake may have torn the component down or deactivated its node, so both are checked again.
    if (_tornDown || !_node->ActiveInHierarchy()) return;
  }
  if (_enabled && !_enableCalled) {
    // Set before OnEnable, so that a nested Activate doesn't call it twice.
    _enableCalled = true;
    _node->OwnerWorld().LiveChanged();
    if (!_started && !_startQueued) {
      _startQueued = true;
      _node->OwnerWorld().QueueStart(*this);
    }
    OnEnable();
  }
}

void Component::Deactivate(bool stopRoutines) {
  if (stopRoutines) StopAllRoutines();
  if (!_enableCalled) return;
  _enableCalled = false;
  _node->OwnerWorld().LiveChanged();
  OnDisable();
}

std::shared_ptr<generic::IRoutine> Component::StartRoutine(generic::Steps body) {
  if (!_enableCalled || _tornDown) return nullptr;
  std::erase_if(_routines, [](const auto& r) { return r->IsFinished(); });
  auto routine = _node->OwnerWorld().Routines().StartRoutine(std::move(body));
  if (routine != nullptr && !routine->IsFinished()) _routines.push_back(routine);
  return routine;
}

void Component::StopRoutine(const std::shared_ptr<generic::IRoutine>& routine) {
  if (routine == nullptr) return;
  std::erase(_routines, routine);
  _node->OwnerWorld().Routines().StopRoutine(routine);
}

void Component::StopAllRoutines() {
  if (_routines.empty()) return;
  // Moved out first, so that a stop which calls back into this component can't change the list
  // being walked.
  auto routines = std::move(_routines);
  _routines.clear();
  for (auto& r : routines) _node->OwnerWorld().Routines().StopRoutine(r);
}

void Component::RunStart() {
  // Cleared even when Start is skipped, so that the next Activate can queue it again.
  _startQueued = false;
  if (_started || !_enableCalled || _tornDown) return;
  _started = true;
  _node->OwnerWorld().LiveChanged();
  Start();
}

}  // namespace orvik::platform
