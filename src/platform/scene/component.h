#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/routines/routine.h"

namespace orvik::platform {

class Node;
struct FrameTime;

// A behaviour attached to a node. The node owns it; the hooks are called by the scene in this order:
// Awake once (after its fields are bound, the first time its node is active), OnEnable and OnDisable
// as it or its node is switched on and off, Start once before its first Update, Update and
// LateUpdate every frame while enabled, OnDestroy when it goes. Any hook may reparent or destroy.
// An exception out of Start, Update or LateUpdate is logged with the node's path, and the frame goes on.
class Component : public generic::Tracked {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  Node& OwnerNode() const { return *_node; }

  // Enabled by itself; IsActiveAndEnabled adds that the node is active in the hierarchy.
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return _enableCalled; }
  bool HasWoken() const { return _woke; }
  bool HasStarted() const { return _started; }

  // Removes the component at the frame's end.
  void Destroy();
  bool IsDestroying() const { return _destroying; }

  // Routines owned by the component: stepped once a frame after Update, and stopped when its node
  // leaves the active hierarchy or it is destroyed (disabling the component alone lets them run).
  // Null when the component is not active and enabled.
  std::shared_ptr<generic::IRoutine> StartRoutine(generic::Steps body);
  void StopRoutine(const std::shared_ptr<generic::IRoutine>& routine);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(const FrameTime& /*time*/) {}
  virtual void LateUpdate(const FrameTime& /*time*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The node's 2D rectangle changed size or place.
  virtual void OnRectChanged() {}
  // The node (or one of its parents) was moved under another parent.
  virtual void OnParentChanged() {}
  // A child was added to the node, removed from it, or moved among its siblings.
  virtual void OnChildrenChanged() {}

 private:
  friend class Node;
  friend class World;
  friend class Cloner;

  void Activate();
  void Deactivate(bool stopRoutines = true);
  void RunStart();
  void EndLifeNow() { EndLife(); }

  Node* _node = nullptr;
  std::vector<std::shared_ptr<generic::IRoutine>> _routines;
  bool _enabled = true;
  bool _woke = false;
  bool _enableCalled = false;
  bool _started = false;
  bool _startQueued = false;
  bool _destroying = false;
  bool _tornDown = false;
};

}  // namespace orvik::platform
