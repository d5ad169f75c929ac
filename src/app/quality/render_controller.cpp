/*
 * Gives each registered camera the lighting of its own scene, although the environment is read
 * from and written to the active scene only. SetScene captures a snapshot of a scene and files it
 * under the camera; OnRender, called as a camera begins to draw, looks the snapshot up and applies
 * it if it is not already in force. `_current` remembers the applied snapshot, so that its lights
 * can be switched off before the next one's go on.
 */
#include "app/quality/render_controller.h"

#include <algorithm>

#include "engine/rendering/render_controller_service.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/world/camera.h"
#include "platform/world/kept_state.h"
#include "platform/world/world_view.h"

namespace orvik::app {

LocalRenderFogSettings LocalRenderFogSettings::Get(const platform::World& world) {
  const platform::RenderEnvironment& e = world.ActiveScene().Environment();
  // Filled by position, so the order must follow the struct's fields: the end distance comes
  // before the start distance, and swapping the two floats would still compile.
  return {e.fogDensity, e.fogColor, e.fogMode, e.fogEndDistance, e.fogStartDistance, e.fog};
}

void LocalRenderFogSettings::Set(platform::World& world) const {
  platform::RenderEnvironment& e = world.ActiveScene().Environment();
  e.fogDensity = Density;
  e.fogColor = Color;
  e.fogMode = Mode;
  e.fogEndDistance = EndDistance;
  e.fogStartDistance = StartDistance;
  e.fog = Enabled;
}

LocalRenderAmbientSettings LocalRenderAmbientSettings::Get(const platform::World& world, bool probe) {
  const platform::RenderEnvironment& e = world.ActiveScene().Environment();
  LocalRenderAmbientSettings s;
  if (probe) s.Probe = e.ambientProbe;
  s.Light = e.ambientLight;
  s.Intensity = e.ambientIntensity;
  s.GroundColor = e.ambientGroundColor;
  s.EquatorColor = e.ambientEquatorColor;
  s.SkyColor = e.ambientSkyColor;
  s.Mode = e.ambientMode;
  return s;
}

void LocalRenderAmbientSettings::Set(platform::World& world) const {
  platform::RenderEnvironment& e = world.ActiveScene().Environment();
  // A probe that was not captured leaves the active scene's own probe as it is.
  if (Probe) e.ambientProbe = *Probe;
  e.ambientLight = Light;
  e.ambientIntensity = Intensity;
  e.ambientGroundColor = GroundColor;
  e.ambientEquatorColor = EquatorColor;
  e.ambientSkyColor = SkyColor;
  e.ambientMode = Mode;
}

// `probe` matters only together with `ambient`, because the probe is part of the ambient copy.
LocalRenderSettings LocalRenderSettings::Get(const platform::World& world, bool fog, bool probe,
                                             bool ambient) {
  const platform::RenderEnvironment& e = world.ActiveScene().Environment();
  LocalRenderSettings s;
  s.HaloStrength = e.haloStrength;
  s.DefaultReflectionResolution = e.defaultReflectionResolution;
  s.DefaultReflectionMode = e.defaultReflectionMode;
  s.ReflectionBounces = e.reflectionBounces;
  s.ReflectionIntensity = e.reflectionIntensity;
  // The reflection texture and the skybox are copied as plain pointers and not owned here, so they
  // must outlive the snapshot.
  s.CustomReflectionTexture = e.customReflection;
  s.Sun = e.sun;
  s.Skybox = e.skybox;
  s.SubtractiveShadowColor = e.subtractiveShadowColor;
  if (fog) s.Fog = LocalRenderFogSettings::Get(world);
  if (ambient) s.Ambient = LocalRenderAmbientSettings::Get(world, probe);
  return s;
}

void LocalRenderSettings::Set(platform::World& world) const {
  platform::RenderEnvironment& e = world.ActiveScene().Environment();
  e.haloStrength = HaloStrength;
  e.defaultReflectionResolution = DefaultReflectionResolution;
  e.defaultReflectionMode = DefaultReflectionMode;
  e.reflectionBounces = ReflectionBounces;
  e.reflectionIntensity = ReflectionIntensity;
  e.customReflection = CustomReflectionTexture;
  e.sun = Sun;
  e.skybox = Skybox;
  e.subtractiveShadowColor = SubtractiveShadowColor;
  // Parts that were not captured are skipped, so the fog or ambient light already in the active
  // scene stays in force.
  if (Fog) Fog->Set(world);
  if (Ambient) Ambient->Set(world);
}

CameraRenderSettings::CameraRenderSettings(platform::Scene& scene, bool light, bool onlyDirectional)
    : _scene(scene.Name()) {
  platform::World& world = scene.OwnerWorld();
  platform::Scene& active = world.ActiveScene();
  // LocalRenderSettings::Get reads only the active scene, so `scene` is made active for the
  // capture and the former one is put back at the end.
  world.SetActiveScene(scene);
  _render = LocalRenderSettings::Get(world, false, false, true);
  if (light) GetLights(scene, onlyDirectional);
  // The lights go dark at once, or they would also light other cameras' drawing before Apply.
  // Without `light` the list is empty and this does nothing.
  ToggleLight(false);
  world.SetActiveScene(active);
}

void CameraRenderSettings::GetLights(platform::Scene& scene, bool onlyDirectional) {
  _lights.clear();
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    platform::Node& root = scene.RootAt(i);
    for (platform::Light* light :
         root.GetComponentsInChildren<platform::Light>(platform::Search::IncludeInactive)) {
      if (onlyDirectional && light->type != platform::LightType::Directional) continue;
      _lights.emplace_back(light);
    }
  }
}

void CameraRenderSettings::ToggleLight(bool value) {
  // A light may have been destroyed since the capture; its reference then gives null and is passed
  // over.
  for (const auto& held : _lights)
    if (platform::Light* light = held.Get()) light->SetEnabled(value);
}

// Writes into whichever scene is active now, which need not be the one the snapshot came from.
void CameraRenderSettings::Apply(platform::World& world) {
  _render.Set(world);
  ToggleLight(true);
}

void RenderController::Init() {
  if (_initialized) return;
  _initialized = true;
  platform::WorldView::BeginCameraRendering().Please(
      true, generic::Handler<platform::Camera*>(&RenderController::OnRender));
}

bool RenderController::SetScene(platform::Scene* scene, platform::Camera* camera, bool light) {
  Init();
  if (scene == nullptr || camera == nullptr) return false;
  // Only directional lights are taken, so lights of other types in the scene are never switched by
  // the controller.
  auto settings = std::make_shared<CameraRenderSettings>(*scene, light, true);
  generic::Ref<platform::Camera> key(camera);
  for (Entry& entry : _cameras) {
    if (entry.camera == key) {
      // If the old snapshot is in force, `_current` still holds it. The pointers then differ, and
      // the camera's next drawing applies the new one.
      entry.settings = std::move(settings);
      return true;
    }
  }
  _cameras.push_back({key, std::move(settings)});
  return true;
}

void RenderController::ClearScene(platform::Camera* camera) {
  generic::Ref<platform::Camera> key(camera);
  // Entries whose camera no longer exists are dropped in the same pass. `_current` keeps its own
  // share of the settings, so their lights can still be switched off later.
  std::erase_if(_cameras, [&](const Entry& entry) { return entry.camera == key || !entry.camera; });
}

void RenderController::OnRender(platform::Camera* camera) {
  if (camera == nullptr) return;
  generic::Ref<platform::Camera> key(camera);
  for (const Entry& entry : _cameras) {
    // A camera without an entry reaches the end of the loop and draws with whatever was applied
    // last.
    if (entry.camera != key) continue;
    // A single registered camera applies its settings once, while two that take turns switch at
    // each drawing.
    if (entry.settings == _current) return;
    // Off must come before on: two snapshots of the same scene hold the same lights, and the
    // reverse order would leave them dark.
    if (_current) _current->ToggleLight(false);
    entry.settings->Apply(camera->OwnerNode().OwnerWorld());
    _current = entry.settings;
    return;
  }
}

engine::IRenderController& RenderController::Service() {
  class EngineService final : public engine::IRenderController {
   public:
    bool SetScene(platform::Scene* scene, platform::Camera* camera, bool light) override {
      return RenderController::SetScene(scene, camera, light);
    }
  };
  // Being static, the adapter outlives the call, so the returned reference stays valid. It has no
  // state of its own and forwards to the static SetScene.
  static EngineService service;
  return service;
}

void RenderController::Reset() {
  // Unsubscribes only after an Init, and clearing the flag lets a later Init or SetScene subscribe
  // again. The lights and the active scene's environment stay as they were last set.
  if (_initialized)
    platform::WorldView::BeginCameraRendering().Please(
        false, generic::Handler<platform::Camera*>(&RenderController::OnRender));
  _initialized = false;
  _cameras.clear();
  _current.reset();
}

}  // namespace orvik::app
