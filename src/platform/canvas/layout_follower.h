#pragma once

#include "platform/scene/component.h"

namespace orvik::platform {

class World;

// A component that stands itself from the canvases' layout as the frame draws it: each frame, once the
// queued layouts are computed and before the canvases are built, from the frame it is enabled in, whether
// or not it has started, so that what it places never lags a frame behind the rows it stands by.
class LayoutFollower : public Component {
 public:
  // Stands the component from the layout as it is now.
  virtual void FollowLayout() = 0;

  // Follows the layout for every enabled follower of `world`, in the order they were enabled; false when
  // the world has none.
  static bool FollowAll(const World& world);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  ~LayoutFollower() override;
};

}  // namespace orvik::platform
