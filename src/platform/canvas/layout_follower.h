#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"

namespace orvik::platform {

class World;

// What stands itself from the canvases' layout as the frame draws it: each frame, once the queued
// layouts are computed and before the canvases are built, from the frame it is enabled in, whether or
// not it has started, so that what it places never lags a frame behind the rows it stands by, nor is
// fitted against the frame's old layout. A component of another kind (a view) takes it as a second base
// and follows while it is enabled; `LayoutFollower` is the component that does so by itself.
class ILayoutFollower {
 public:
  // Stands the component from the layout as it is now.
  virtual void FollowLayout() = 0;
  // What stands otherwise than following the layout now would stand it, told in words; empty when all
  // stands as the layout is now. The play tests ask it of every follower before each tap.
  virtual std::string Misplaced() const { return {}; }

  // Follows the layout for every enabled follower of `world`, in the order they were enabled; false when
  // the world has none.
  static bool FollowAll(const World& world);
  // The followers of `world` enabled now, each with its component, in the order they were enabled.
  static std::vector<std::pair<const Component*, const ILayoutFollower*>> Enabled(const World& world);

 protected:
  ILayoutFollower() = default;
  ILayoutFollower(const ILayoutFollower&) = delete;
  ILayoutFollower& operator=(const ILayoutFollower&) = delete;
  ~ILayoutFollower();
  // The component `owner` that this follower is follows the layout from now on, or no longer; its
  // enabling and disabling call it.
  void Follow(Component& owner, bool on);
};

// A component that stands itself from the layout while it is enabled.
class LayoutFollower : public Component, public ILayoutFollower {
 protected:
  void OnEnable() override { Follow(*this, true); }
  void OnDisable() override { Follow(*this, false); }
};

}  // namespace orvik::platform
