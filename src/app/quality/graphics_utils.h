// The running graphics API's name, the render pipeline in force, and loading a recorded set of
// graphics states to warm them up.
#pragma once

#include <string>

namespace orvik::engine {
struct RenderPipelineSettings;
}

namespace orvik::app {

struct GraphicsUtils {
  // In lower case, such as "opengles3".
  static std::string GetGrapicsApi();
  // The API's name followed by ".graphicsstate".
  static std::string GraphicsStatePath();
  static engine::RenderPipelineSettings* CurrentPipeline();
  // Loads the recording `t` + GraphicsStatePath() and warms its states up before the next draw;
  // false, warming nothing, when it does not load.
  static bool LoadGraphicsState(const std::string& t);
};

}  // namespace orvik::app
