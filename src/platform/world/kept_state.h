#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {

class Node;
template <class T>
class Fields;

ORVIK_ENUM(LightType, std::uint8_t, Directional = 0, Point = 1, Spot = 2)

// A light's settings, kept for the code that reads and writes them; the batching renderer is unlit.
class Light final : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = colors::White;
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;
  static void Describe(Fields<Light>& f);
};

// The named quality levels and the one in force. Only kept: the game reads them to choose its own
// effects, and the renderer draws the same at every level.
class QualitySettings final {
 public:
  static const std::vector<std::string>& Names();
  static int Level();
  // Out-of-range levels are clamped to the list.
  static void SetLevel(int level);
  static int VSyncCount();
  static void SetVSyncCount(int count);
};

}  // namespace orvik::platform
