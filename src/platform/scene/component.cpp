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
    Deactivate();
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
    if (_tornDown || !_node->ActiveInHierarchy()) return;
  }
  if (_enabled && !_enableCalled) {
    _enableCalled = true;
    if (!_started && !_startQueued) {
      _startQueued = true;
      _node->OwnerWorld().QueueStart(*this);
    }
    OnEnable();
  }
}

void Component::Deactivate() {
  if (!_enableCalled) return;
  _enableCalled = false;
  OnDisable();
}

void Component::RunStart() {
  _startQueued = false;
  if (_started || !_enableCalled || _tornDown) return;
  _started = true;
  Start();
}

}  // namespace orvik::platform
