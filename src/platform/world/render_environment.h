// The lighting environment of a scene: ambient light, fog, reflections, sky and sun. Only kept, like
// lights: the batching renderer is unlit, and code reads and writes it for the scenes it switches.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"

namespace orvik::platform {

class Light;
class Material;
class Texture;

ORVIK_ENUM(AmbientMode, std::int32_t, Skybox = 0, Trilight = 1, Flat = 3, Custom = 4)
ORVIK_ENUM(FogMode, std::int32_t, Linear = 1, Exponential = 2, ExponentialSquared = 3)
ORVIK_ENUM(ReflectionMode, std::int32_t, Skybox = 0, Custom = 1)

// Spherical-harmonics coefficients of an ambient probe: three colour channels of nine each.
using AmbientProbe = std::array<float, 27>;

struct RenderEnvironment {
  float haloStrength = 0.5F;
  std::int32_t defaultReflectionResolution = 128;
  ReflectionMode defaultReflectionMode = ReflectionMode::Skybox;
  std::int32_t reflectionBounces = 1;
  float reflectionIntensity = 1;
  Texture* customReflection = nullptr;
  generic::Ref<Light> sun;
  Material* skybox = nullptr;
  Color subtractiveShadowColor{0.42F, 0.48F, 0.63F, 1};

  bool fog = false;
  Color fogColor{0.5F, 0.5F, 0.5F, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01F;
  float fogStartDistance = 0;
  float fogEndDistance = 300;

  AmbientMode ambientMode = AmbientMode::Skybox;
  Color ambientLight{0.21F, 0.23F, 0.26F, 1};
  float ambientIntensity = 1;
  Color ambientSkyColor{0.21F, 0.23F, 0.26F, 1};
  Color ambientEquatorColor{0.11F, 0.13F, 0.13F, 1};
  Color ambientGroundColor{0.05F, 0.04F, 0.03F, 1};
  AmbientProbe ambientProbe{};
};

}  // namespace orvik::platform
