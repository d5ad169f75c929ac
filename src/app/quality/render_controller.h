// Per-camera lighting environments: several additively loaded scenes each render with their own
// ambient light, fog, reflections, sky and lights, switched as each camera begins to draw.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/world/render_environment.h"

namespace orvik::platform {
class Camera;
class Light;
class Scene;
class World;
}  // namespace orvik::platform

namespace orvik::engine {
class IRenderController;
}

namespace orvik::app {

// A copy of the active scene's fog.
struct LocalRenderFogSettings {
  float Density = 0;
  platform::Color Color;
  platform::FogMode Mode = platform::FogMode::ExponentialSquared;
  float EndDistance = 0;
  float StartDistance = 0;
  bool Enabled = false;

  static LocalRenderFogSettings Get(const platform::World& world);
  void Set(platform::World& world) const;
};

// A copy of the active scene's ambient light; the probe only when it was asked for.
struct LocalRenderAmbientSettings {
  std::optional<platform::AmbientProbe> Probe;
  platform::Color Light;
  float Intensity = 1;
  platform::Color GroundColor;
  platform::Color EquatorColor;
  platform::Color SkyColor;
  platform::AmbientMode Mode = platform::AmbientMode::Skybox;

  static LocalRenderAmbientSettings Get(const platform::World& world, bool probe);
  void Set(platform::World& world) const;
};

// A snapshot of the active scene's lighting environment; fog and ambient only when asked for.
struct LocalRenderSettings {
  float HaloStrength = 0;
  std::int32_t DefaultReflectionResolution = 0;
  platform::ReflectionMode DefaultReflectionMode = platform::ReflectionMode::Skybox;
  std::int32_t ReflectionBounces = 0;
  float ReflectionIntensity = 0;
  platform::Texture* CustomReflectionTexture = nullptr;
  generic::Ref<platform::Light> Sun;
  platform::Material* Skybox = nullptr;
  platform::Color SubtractiveShadowColor;
  std::optional<LocalRenderFogSettings> Fog;
  std::optional<LocalRenderAmbientSettings> Ambient;

  static LocalRenderSettings Get(const platform::World& world, bool fog, bool probe, bool ambient);
  // Writes every copied value into the active scene.
  void Set(platform::World& world) const;
};

// The lighting a camera renders with: its scene's environment and the lights it switches.
class CameraRenderSettings {
 public:
  // Captures `scene`'s environment (ambient, no fog, no probe) and, with `light`, its lights, which
  // are switched off until the settings are applied.
  CameraRenderSettings(platform::Scene& scene, bool light, bool onlyDirectional);

  const std::string& Title() const { return _scene; }
  const LocalRenderSettings& Render() const { return _render; }
  const std::vector<generic::Ref<platform::Light>>& Lights() const { return _lights; }

  void Apply(platform::World& world);
  void ToggleLight(bool value);
  // Every light below the scene's top-level nodes, inactive ones included, in order.
  void GetLights(platform::Scene& scene, bool onlyDirectional);

 private:
  std::string _scene;
  LocalRenderSettings _render;
  std::vector<generic::Ref<platform::Light>> _lights;
};

class RenderController {
 public:
  // Subscribes to the cameras' drawing, once a run.
  static void Init();
  // False for a missing scene or camera; otherwise the camera's settings are captured from `scene`.
  static bool SetScene(platform::Scene* scene, platform::Camera* camera, bool light);
  static void ClearScene(platform::Camera* camera);
  // Before each camera draws: its settings, when it has some and they are not the last applied.
  static void OnRender(platform::Camera* camera);
  static const CameraRenderSettings* Current() { return _current.get(); }
  static void Reset();
  // The engine's view of the controller, to be handed to `engine::render_controller::SetService`.
  static engine::IRenderController& Service();

 private:
  struct Entry {
    generic::Ref<platform::Camera> camera;
    std::shared_ptr<CameraRenderSettings> settings;
  };
  static inline std::vector<Entry> _cameras;
  static inline std::shared_ptr<CameraRenderSettings> _current;
  static inline bool _initialized = false;
};

}  // namespace orvik::app
