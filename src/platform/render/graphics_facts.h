#pragma once

#include <string>
#include <vector>

namespace orvik::platform {

// What the graphics device reports of itself; all empty or zero without a GL context.
struct GraphicsFacts {
  std::string name;  // the renderer
  std::string vendor;
  std::string version;  // the API and driver version
  int shaderLevel = 0;  // the shading language version times ten, such as 30 for 3.00
  int maxTextureSize = 0;
  bool npotSupport = false;
  int renderTargetCount = 0;  // colour targets one pass may draw into
  bool supports3DTextures = false;
  bool supportsComputeShaders = false;
  bool supportsInstancing = false;
  // The render-target formats it can draw into, by name ("ARGB32", "Depth", ...).
  std::vector<std::string> renderTargetFormats;
};

GraphicsFacts QueryGraphics();

}  // namespace orvik::platform
