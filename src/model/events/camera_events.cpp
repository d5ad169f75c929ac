/*
 * Runs the callbacks in list order; a callback must not add to or remove from the list being run.
 */
#include "model/events/camera_events.h"

namespace orvik::model {

namespace {

void Run(const std::vector<std::function<void()>>& callbacks) {
  for (const auto& callback : callbacks) {
    if (callback) callback();
  }
}

}  // namespace

void CameraEvents::OnPreRender(platform::Camera&) { Run(PreRender); }

void CameraEvents::OnPostRender(platform::Camera&) { Run(PostRender); }

}  // namespace orvik::model
