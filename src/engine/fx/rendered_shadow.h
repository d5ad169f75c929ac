#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/render/color.h"
#include "platform/render/vertex.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "platform/world/camera_render_listener.h"
#include "platform/world/world_renderable.h"

namespace orvik::platform {
class Camera;
class ComponentRegistry;
class Node;
class RenderTarget;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::engine {

class BlurEffect;

// The box around a shadow's casters, by its centre and half-size.
using ShadowBounds = platform::Bounds;

// Where a soft drop shadow's orthographic camera goes to see its casters from above.
struct ShadowCameraFit {
  float orthographicSize = 0;
  glm::vec3 position{0};
  float nearClip = 0;
  float farClip = 0;
};

struct ShadowFitSettings {
  float volumeExtension = 0.2F;  // added to the half-size
  float upExtension = 0;         // extra height above the casters
  float minSize = 0;             // least width and depth of the box
};

// Fits the camera above the box, looking down `up`; an up with no vertical part is not supported.
ShadowCameraFit FitShadowCamera(const ShadowBounds& box, glm::vec3 up, const ShadowFitSettings& settings);

// The plate's four corners in the camera's local space: a square of the camera's view at `depth`,
// the vertical half-extent divided by the z scale as the plate asks.
struct ShadowPlate {
  static constexpr float ShadowOffset = 0.01F;
  glm::vec3 vertices[4];
  static constexpr float uvs[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  static constexpr std::uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
};
// `groundDepth` is the ground point's local depth; the plate lies ShadowOffset nearer the camera.
ShadowPlate BuildShadowPlate(float orthographicSize, float scaleX, float scaleZ, float groundDepth);

// Moves the casters onto the shadow camera's layer for the pass and back after it.
class ShadowCasterLayers {
 public:
  struct Caster {
    generic::Ref<platform::Node> object;
    generic::Ref<platform::WorldRenderable> renderer;  // the object's own, taken when it is added
    int layer = 0;                                     // the object's layer before the pass
  };

  void SetCasters(const std::vector<platform::Node*>& casters);
  void Add(platform::Node* caster);
  const std::vector<Caster>& Casters() const { return _casters; }
  // `afterLayer` is the layer casters get after the pass; negative gives each its own back.
  // Returns how many casters were already on the layer (each one warned of).
  int Begin(int cameraLayer, int afterLayer);
  void End(int afterLayer);

 private:
  std::vector<Caster> _casters;
};

// The plate that shows a soft shadow: four vertices in its node's space, drawn with the shadow's
// texture ("_MainTex" of its material) under the shadow colour.
class ShadowPlateRenderer final : public platform::WorldRenderable {
 public:
  ShadowPlateRenderer();
  platform::Mesh& GetMesh() { return _mesh; }
  void SetHidden(bool hidden) { _hidden = hidden; }
  void Append(platform::DrawList& list, double seconds) override;
  glm::vec3 SortPoint() const override;

 private:
  platform::Mesh _mesh;
  bool _hidden = false;
  std::vector<platform::Vertex> _world;  // the mesh in world space, kept between frames
};

// A soft drop shadow under a few casters, drawn without shadow maps: the orthographic camera on the
// same node looks down at the casters, each frame fitted above their bounds, and renders them into a
// small square texture, which a blur beside the camera softens. A plate just above the ground point
// shows it as a tinted shadow. The casters visit the camera's layer while the frame is drawn.
class RenderedShadow final : public platform::Component,
                             public platform::ICameraImageEffect,
                             public platform::ICameraRenderListener {
 public:
  static constexpr float ShadowOffset = ShadowPlate::ShadowOffset;
  static constexpr const char* MeshShaderName = "Orvik/Internal/Rendered Shadow (Plate)";
  RenderedShadow();
  ~RenderedShadow() override;

  generic::Ref<platform::Node> ShadowPosition;  // the ground point; nothing is fitted without it
  platform::Color ShadowColor{0, 0, 0, 1};      // the plate's colour; its alpha is the strength
  std::int32_t RenderTextureSize = 64;
  float VolumeExtension = 0.2F;
  float UpExtension = 0;
  float MinSize = 0;
  bool WorldUp = true;      // false: up is the parent's up axis
  std::int32_t Layer = -1;  // the casters' layer after the pass; -1 gives each its own back
  // How far the casters' own colours give way to the flat shadow colour: 1 is a plain silhouette.
  float BlackWhiteInversion = 1;

  void SetShadowCasters(const std::vector<platform::Node*>& casters, bool recursive);
  void AddShadowCaster(platform::Node* caster, bool recursive);
  // The objects of the renderers that cast shadows: each caster's own renderer, or with `recursive`
  // every renderer below it, inactive ones included; this object and repeats left out.
  std::vector<platform::Node*> FindRenderers(const std::vector<platform::Node*>& casters,
                                             bool recursive) const;
  // A caster: its object, the renderer taken from it, and the layer it had before the pass.
  using ShadowCaster = ShadowCasterLayers::Caster;
  const std::vector<ShadowCaster>& ShadowCasters() const { return _casters.Casters(); }

  void SetBlurParams(std::int32_t iterations, float spread);
  BlurEffect* Blur();

  platform::RenderTarget* RenderTexture() const { return _renderTexture.get(); }
  ShadowPlateRenderer* Plate() const { return _plate.Get(); }
  void CreateRenderTarget();
  void DestroyRenderTarget();
  // The lowest layer the camera sees (0 for an empty mask); -1 without a camera.
  int FindCameraRenderLayer() const;
  bool InRenderState() const { return _inRenderState; }

  void OnBeginFrameRendering();
  void OnEndFrameRendering();
  void UpdateCamera();
  void UpdateMesh();
  // Textures may be lost in the background: the target is made again at the end of the frame after
  // the game comes back.
  void OnApplicationPause(bool paused);
  // Turns the rendered casters into the silhouette the plate tints.
  void OnRenderImage(platform::Renderer& renderer, platform::RenderTarget& image) override;
  // The plate stays out of its own texture.
  void OnPreRender(platform::Camera& camera) override;
  void OnPostRender(platform::Camera& camera) override;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<RenderedShadow>& f);

 private:
  generic::Steps RecreateAtFrameEnd();

  ShadowCasterLayers _casters;
  generic::Ref<platform::Camera> _camera;
  generic::Ref<ShadowPlateRenderer> _plate;
  generic::Ref<BlurEffect> _blur;
  std::unique_ptr<platform::RenderTarget> _renderTexture;
  std::unique_ptr<platform::RenderTarget> _scratch;
  bool _subscribed = false;
  bool _inRenderState = false;
  bool _blurLooked = false;
};

// Places a soft shadow from a template under its own node and hands it the casters.
class RenderedShadowRef final : public platform::Component {
 public:
  platform::TemplateRef Prefab;  // a template carrying a RenderedShadow
  generic::Ref<platform::Node> ShadowPosition;
  std::vector<generic::Ref<platform::Node>> ShadowCasters;
  bool Recursive = false;
  bool WorldUp = true;

  void CreateRenderShadowImpl();
  void CreateRenderShadow(const std::vector<platform::Node*>& casters);
  bool Show() const { return _show; }
  // Hiding takes the shadow colour's alpha to 0; showing gives back the template's.
  void SetShow(bool show);
  void SetShadowLayer(int layer);
  void SetVolumeExtension(float extension);
  void SetBlurParams(std::int32_t iterations, float spread);
  RenderedShadow* Shadow() const { return _renderedShadow.Get(); }
  platform::Node* Instance() const { return _prefabInstance.Get(); }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<RenderedShadowRef>& f);

 private:
  generic::Ref<platform::Node> _prefabInstance;
  generic::Ref<RenderedShadow> _renderedShadow;
  float _showAlfa = 1;
  bool _show = true;
};

// Registers the shadow's components for templates.
void InstallShadowComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::engine
