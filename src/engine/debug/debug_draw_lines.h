// Draws the world-space lines of the developer drawing into every camera that sees its layer, and
// drops each line once the frame it was drawn for is over (debug lines once their time is up).
#pragma once

#include "platform/world/world_renderable.h"

namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::engine {

class DebugDrawLines final : public platform::WorldRenderable {
 public:
  float width = 0.03F;  // world units across each line

  void Append(platform::DrawList& list, double seconds) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<DebugDrawLines>& f);

  // Drops the lines whose time is over; the end of each frame's drawing does it.
  static void DropFinished();

 private:
  void OnFrameDrawn();
};

}  // namespace orvik::engine
