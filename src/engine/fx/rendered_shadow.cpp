/*
 * Draws a soft drop shadow by rendering the casters from above into a small texture and showing it
 * on a plate at the ground. At the start of a frame the casters move to the camera's layer, the
 * camera is fitted over their bounds and the plate is rebuilt from that fit; at the end the
 * casters get their layers back. Between the two, the image hook turns the rendered casters into a
 * silhouette. Camera, plate and blur share one node, so moving the camera also moves the plate's
 * local space. A second component builds the shadow from a template and passes settings on to it.
 */
#include "engine/fx/rendered_shadow.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <string>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/app/application_extensions.h"
#include "engine/fx/blur_effect.h"
#include "engine/fx/image_passes.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"
#include "platform/world/kept_state.h"
#include "platform/world/skinned_mesh.h"
#include "platform/world/world_view.h"

namespace orvik::engine {

// Expects `up` as a unit vector. A tilted up widens the view by the sideways share of the box's
// height, and `k` stretches distances along `up` so that they cover the wanted vertical height.
// With extents (1, 2, 0.5), up (0.6, 0.8, 0), volumeExtension 0.2 and the rest 0: across is 1 +
// 0.6 * 2 = 2.2, the size 2.4, k 1.25, the camera sits 2.5 along up from the centre and the far
// plane is at 5, level with the box's bottom under the centre.
ShadowCameraFit FitShadowCamera(const ShadowBounds& box, glm::vec3 up, const ShadowFitSettings& settings) {
  const glm::vec3& e = box.extents;
  ShadowCameraFit fit;
  float across = std::max(2 * e.x, settings.minSize) / 2 + std::abs(glm::dot(up, glm::vec3(1, 0, 0))) * e.y;
  float deep = std::max(2 * e.z, settings.minSize) / 2 + std::abs(glm::dot(up, glm::vec3(0, 0, 1))) * e.y;
  fit.orthographicSize = settings.volumeExtension + std::max(across, deep);
  float k = 1 / glm::dot(up, glm::vec3(0, 1, 0));
  fit.position = box.center + up * (e.y + settings.upExtension) * k;
  fit.nearClip = 0;
  fit.farClip = (2 * e.y + settings.upExtension) * k;
  return fit;
}

// Corners run top left, top right, bottom left, bottom right, the order that the uvs, the indices
// and SortPoint count on. Dividing by the scale cancels what the node's matrix multiplies in
// later: size 1.2 at x scale 2 gives a local half-width of 0.6. A ground depth of 4 puts the plate
// at 3.99.
ShadowPlate BuildShadowPlate(float orthographicSize, float scaleX, float scaleZ, float groundDepth) {
  glm::vec3 r(orthographicSize / scaleX, 0, 0);
  glm::vec3 u(0, orthographicSize / scaleZ, 0);
  glm::vec3 f(0, 0, groundDepth - ShadowPlate::ShadowOffset);
  return ShadowPlate{{f - r + u, f + r + u, f - r - u, f + r - u}};
}

void ShadowCasterLayers::SetCasters(const std::vector<platform::Node*>& casters) {
  _casters.clear();
  for (platform::Node* node : casters) Add(node);
}

// For a camera on layer 8 and a caster on layer 3, a negative `afterLayer` stores 3 and moves the
// caster to 8, and End then puts it back on 3. With `afterLayer` 5 nothing is stored and End
// leaves it on 5.
int ShadowCasterLayers::Begin(int cameraLayer, int afterLayer) {
  int already = 0;
  for (Caster& caster : _casters) {
    platform::Node* node = caster.object.Get();
    if (!node) continue;
    // Remembered even when the caster is left where it is, so that the pass never moves it away.
    if (afterLayer < 0) caster.layer = node->Layer();
    if (node->Layer() == cameraLayer) {
      platform::EngineLog::Warning("Shadow caster layer is alreay equal to " + std::to_string(cameraLayer));
      ++already;
      continue;
    }
    node->SetLayer(cameraLayer);
  }
  return already;
}

// Needs an `afterLayer` of the same sign as the one given to Begin, because the stored layers are
// fresh only when that one was negative. Casters destroyed during the pass are skipped.
void ShadowCasterLayers::End(int afterLayer) {
  for (Caster& caster : _casters) {
    if (platform::Node* node = caster.object.Get())
      node->SetLayer(afterLayer < 0 ? caster.layer : afterLayer);
  }
}

// The renderer is looked up just this once, so one attached to the node later is not noticed. A
// node without a renderer still changes layers but adds nothing to the camera fit.
void ShadowCasterLayers::Add(platform::Node* caster) {
  if (caster == nullptr) return;
  _casters.push_back(
      {generic::Ref<platform::Node>(caster),
       generic::Ref<platform::WorldRenderable>(caster->GetComponent<platform::WorldRenderable>()), 0});
}

// The plate.

ShadowPlateRenderer::ShadowPlateRenderer() {
  // Keeps plates out of FindRenderers, so a recursive search never takes another shadow's plate
  // for a caster.
  SetCastsShadows(false);
  GetMaterial().SetShader(RenderedShadow::MeshShaderName);
}

// Vertices 0 and 3 are opposite corners, so their midpoint is the plate's centre. The node itself
// stands up at the camera, so its position serves only until the first UpdateMesh has filled the
// mesh.
glm::vec3 ShadowPlateRenderer::SortPoint() const {
  if (_mesh.vertices.size() < 4) return OwnerNode().Position();
  glm::vec3 centre = (_mesh.vertices[0].position + _mesh.vertices[3].position) * 0.5F;
  return OwnerNode().TransformPoint(centre);
}

void ShadowPlateRenderer::Append(platform::DrawList& list, double /*seconds*/) {
  static const int mainTex = platform::Material::PropertyId("_MainTex");
  platform::Texture* texture = GetMaterial().GetTexture(mainTex);
  // Without its texture the plate would be a plain square: nothing is shown instead.
  if (_hidden || texture == nullptr || _mesh.Empty()) return;
  const glm::mat4& m = OwnerNode().LocalToWorld();
  _world.assign(_mesh.vertices.begin(), _mesh.vertices.end());
  for (platform::Vertex& v : _world) v.position = glm::vec3(m * glm::vec4(v.position, 1));
  list.AddTriangles(texture, platform::BlendMode::Alpha, _world, _mesh.indices);
}

// The shadow.

RenderedShadow::RenderedShadow() = default;

// Defined here and not in the header, where RenderTarget is only forward declared: the unique_ptr
// members need the complete type to delete it.
RenderedShadow::~RenderedShadow() = default;

// The key "casterLayer" fills Layer. The casters have no key; they arrive through SetShadowCasters
// or AddShadowCaster.
void RenderedShadow::Describe(platform::Fields<RenderedShadow>& f) {
  f.Optional("shadowPosition", &RenderedShadow::ShadowPosition)
      .Optional("shadowColor", &RenderedShadow::ShadowColor)
      .Optional("renderTextureSize", &RenderedShadow::RenderTextureSize)
      .Optional("volumeExtension", &RenderedShadow::VolumeExtension)
      .Optional("upExtension", &RenderedShadow::UpExtension)
      .Optional("minSize", &RenderedShadow::MinSize)
      .Optional("worldUp", &RenderedShadow::WorldUp)
      .Optional("casterLayer", &RenderedShadow::Layer)
      .Optional("blackWhiteInversion", &RenderedShadow::BlackWhiteInversion);
}

void RenderedShadow::Awake() {
  // A copy of a live shadow brings its plate along.
  auto* plate = OwnerNode().GetComponent<ShadowPlateRenderer>();
  if (plate == nullptr) plate = &OwnerNode().AddComponent<ShadowPlateRenderer>();
  _plate = generic::Ref<ShadowPlateRenderer>(plate);
  auto* camera = OwnerNode().GetComponent<platform::Camera>();
  if (camera == nullptr) {
    platform::EngineLog::Error("Camera not found! ");
    return;
  }
  // Plate and camera must both be set before CreateRenderTarget, which hands the new texture to
  // each of them. Without a camera Awake has already returned, so no frame event is subscribed and
  // the plate, having no texture, draws nothing.
  _camera = generic::Ref<platform::Camera>(camera);
  camera->viewport = {0, 0, 1, 1};
  CreateRenderTarget();
  platform::WorldView::BeginFrameRendering().Please(true, this, &RenderedShadow::OnBeginFrameRendering);
  platform::WorldView::EndFrameRendering().Please(true, this, &RenderedShadow::OnEndFrameRendering);
  application_events::Paused().Please(true, this, &RenderedShadow::OnApplicationPause);
  _subscribed = true;
}

void RenderedShadow::OnDestroy() {
  if (_subscribed) {
    platform::WorldView::BeginFrameRendering().Please(false, this, &RenderedShadow::OnBeginFrameRendering);
    platform::WorldView::EndFrameRendering().Please(false, this, &RenderedShadow::OnEndFrameRendering);
    application_events::Paused().Please(false, this, &RenderedShadow::OnApplicationPause);
    _subscribed = false;
  }
  // A pass cut short by the destruction still gives the casters their layers back.
  if (_inRenderState) OnEndFrameRendering();
  DestroyRenderTarget();
  _scratch.reset();
}

// CastsShadows is checked only now, while active and enabled states are checked at each fit in
// UpdateCamera. That is why inactive objects are taken too: they start to count once they are
// switched on.
std::vector<platform::Node*> RenderedShadow::FindRenderers(const std::vector<platform::Node*>& casters,
                                                           bool recursive) const {
  std::vector<platform::Node*> found;
  auto take = [&](platform::WorldRenderable* renderer) {
    if (renderer == nullptr || !renderer->CastsShadows()) return;
    platform::Node* node = &renderer->OwnerNode();
    if (node == &OwnerNode() || std::find(found.begin(), found.end(), node) != found.end()) return;
    found.push_back(node);
  };
  for (platform::Node* caster : casters) {
    if (caster == nullptr) continue;
    if (recursive) {
      for (auto* renderer :
           caster->GetComponentsInChildren<platform::WorldRenderable>(platform::Search::IncludeInactive))
        take(renderer);
    } else {
      take(caster->GetComponent<platform::WorldRenderable>());
    }
  }
  return found;
}

void RenderedShadow::SetShadowCasters(const std::vector<platform::Node*>& casters, bool recursive) {
  _casters.SetCasters(FindRenderers(casters, recursive));
}

void RenderedShadow::AddShadowCaster(platform::Node* caster, bool recursive) {
  // The plain add takes the node as given, without the renderer and shadow checks of
  // FindRenderers.
  if (!recursive) {
    _casters.Add(caster);
    return;
  }
  std::vector<platform::Node*> objects;
  for (const auto& present : _casters.Casters())
    if (platform::Node* node = present.object.Get()) objects.push_back(node);
  for (platform::Node* node : FindRenderers({caster}, true)) objects.push_back(node);
  // A node listed twice would have the camera's layer stored for its second entry, and End would
  // leave it there. First places are kept: A and B present, B and C found, gives A, B, C.
  std::vector<platform::Node*> unique;
  for (platform::Node* node : objects)
    if (std::find(unique.begin(), unique.end(), node) == unique.end()) unique.push_back(node);
  _casters.SetCasters(unique);
}

BlurEffect* RenderedShadow::Blur() {
  // The first search is final, even when it finds nothing: a blur added to the node afterwards is
  // not picked up.
  if (!_blurLooked) {
    _blur = generic::Ref<BlurEffect>(OwnerNode().GetComponent<BlurEffect>());
    _blurLooked = true;
  }
  return _blur.Get();
}

void RenderedShadow::SetBlurParams(std::int32_t iterations, float spread) {
  if (BlurEffect* blur = Blur()) {
    blur->iterations = iterations;
    blur->blurSpread = spread;
  }
}

// Letting go of the old target first detaches it from camera and plate before it is deleted. Sizes
// below 1 become 1. The plate's material gets BlackWhiteInversion only here, whereas OnRenderImage
// reads the field on each call.
void RenderedShadow::CreateRenderTarget() {
  DestroyRenderTarget();
  const int size = std::max(1, RenderTextureSize);
  _renderTexture = platform::RenderTarget::Create(size, size);
  _renderTexture->SetName("RenderTexture:RenderedShadow");
  if (ShadowPlateRenderer* plate = _plate.Get()) {
    plate->GetMaterial().Set("_MainTex", &_renderTexture->Color());
    plate->GetMaterial().Set("_BlackWhiteInversion", BlackWhiteInversion);
  }
  if (platform::Camera* camera = _camera.Get()) camera->SetTargetTexture(_renderTexture.get());
}

void RenderedShadow::DestroyRenderTarget() {
  if (!_renderTexture) return;
  platform::EngineLog::Info("[RenderedShadow] Release & Destroy render texture");
  // The camera is detached only if it still draws into this texture; a target set by other code
  // stays. Clearing the plate's texture makes its Append draw nothing until a new one is made.
  if (platform::Camera* camera = _camera.Get(); camera && camera->TargetTexture() == _renderTexture.get())
    camera->SetTargetTexture(nullptr);
  if (ShadowPlateRenderer* plate = _plate.Get())
    plate->GetMaterial().Set("_MainTex", static_cast<platform::Texture*>(nullptr));
  // The name marks a texture not yet released, so that it is never released twice.
  if (!_renderTexture->Name().empty()) {
    _renderTexture->DiscardContents();
    _renderTexture->SetName({});
  }
  _renderTexture.reset();
}

int RenderedShadow::FindCameraRenderLayer() const {
  const platform::Camera* camera = _camera.Get();
  if (camera == nullptr) {
    platform::EngineLog::Error("Camera is null! ");
    return -1;
  }
  // countr_zero of 0 would return the mask's bit width, which is no layer in it. Otherwise the
  // lowest set bit wins: a mask with bits 8 and 9 gives 8.
  if (camera->cullingMask == 0) return 0;
  return std::countr_zero(camera->cullingMask);
}

void RenderedShadow::OnBeginFrameRendering() {
  _inRenderState = true;
  const int layer = FindCameraRenderLayer();
  if (layer < 0) return;
  _casters.Begin(layer, Layer);
  for (const auto& caster : _casters.Casters()) {
    platform::Node* node = caster.object.Get();
    if (node == nullptr) continue;
    // Set before the fit below, which reads the renderers' bounds, and not switched back after the
    // pass.
    if (auto* skinned = node->GetComponent<platform::SkinnedMeshRenderer>())
      skinned->updateWhenOffscreen = true;
  }
  if (ShadowPosition && !_casters.Casters().empty()) {
    // The order matters: UpdateMesh reads the orthographic size and the node's transform that
    // UpdateCamera has just set.
    UpdateCamera();
    UpdateMesh();
  }
}

void RenderedShadow::OnEndFrameRendering() {
  // The flag keeps End from running without a Begin, which would put casters on layers stored in
  // an earlier pass, or on 0 if none were stored.
  if (_inRenderState) _casters.End(Layer);
  _inRenderState = false;
}

void RenderedShadow::UpdateCamera() {
  platform::Camera* camera = _camera.Get();
  if (camera == nullptr) {
    platform::EngineLog::Error("Camera is null! ");
    return;
  }
  std::optional<ShadowBounds> box;
  for (const auto& caster : _casters.Casters()) {
    platform::Node* node = caster.object.Get();
    platform::WorldRenderable* renderer = caster.renderer.Get();
    if (node == nullptr || renderer == nullptr || !node->ActiveInHierarchy() || !renderer->Enabled())
      continue;
    std::optional<platform::Bounds> bounds = renderer->WorldBounds();
    if (!bounds) continue;
    if (box) {
      box->Encapsulate(*bounds);
    } else {
      box = *bounds;
    }
  }
  // With no usable caster the camera keeps its last fit.
  if (!box) return;
  // World up also stays in use when WorldUp is false but the node has no parent.
  glm::vec3 up(0, 1, 0);
  if (!WorldUp) {
    if (platform::Node* parent = OwnerNode().Parent()) up = parent->Up();
  }
  ShadowCameraFit fit = FitShadowCamera(*box, up, {VolumeExtension, UpExtension, MinSize});
  camera->orthographicSize = fit.orthographicSize;
  camera->nearClip = fit.nearClip;
  camera->farClip = fit.farClip;
  // The position goes first: the look target lies one `up` below it, so the view direction is
  // exactly minus `up` only from the new place.
  OwnerNode().SetPosition(fit.position);
  OwnerNode().LookAt(fit.position - up, {0, 1, 0});
}

void RenderedShadow::UpdateMesh() {
  platform::Camera* camera = _camera.Get();
  ShadowPlateRenderer* plate = _plate.Get();
  if (camera == nullptr) {
    platform::EngineLog::Error("Camera is null! ");
    return;
  }
  platform::Node* ground = ShadowPosition.Get();
  if (plate == nullptr || ground == nullptr) return;
  const glm::vec3 scale = OwnerNode().LossyScale();
  // Only the ground point's local depth is used. Its sideways offset is ignored, so the plate
  // stays centred on the camera's view and the texture lines up with the casters. The node's scale
  // must not be 0 on any axis, as the matrix is inverted here and BuildShadowPlate divides by x
  // and z.
  glm::vec4 local = glm::inverse(OwnerNode().LocalToWorld()) * glm::vec4(ground->Position(), 1);
  if (local.w != 0) local /= local.w;
  ShadowPlate shape = BuildShadowPlate(camera->orthographicSize, scale.x, scale.z, local.z);
  platform::Mesh& mesh = plate->GetMesh();
  mesh.vertices.resize(4);
  const platform::Rgba8 color = platform::Rgba8::From(ShadowColor);
  for (std::size_t i = 0; i < 4; ++i) {
    mesh.vertices[i].position = shape.vertices[i];
    mesh.vertices[i].uv = {ShadowPlate::uvs[i][0], ShadowPlate::uvs[i][1]};
    mesh.vertices[i].color = color;
    mesh.vertices[i].effect = {};
  }
  mesh.indices.assign(std::begin(ShadowPlate::indices), std::end(ShadowPlate::indices));
}

void RenderedShadow::OnApplicationPause(bool paused) {
  // Acts on the return only, and only with a live camera. Several returns in a row do no harm,
  // since each CreateRenderTarget first drops the target before it.
  if (!paused && _camera) StartRoutine(RecreateAtFrameEnd());
}

generic::Steps RenderedShadow::RecreateAtFrameEnd() {
  co_yield generic::NextFrame();
  CreateRenderTarget();
}

// Hides the plate for the shadow's own camera alone; OnPostRender shows it again, so other cameras
// still draw it.
void RenderedShadow::OnPreRender(platform::Camera& camera) {
  if (&camera == _camera.Get())
    if (ShadowPlateRenderer* plate = _plate.Get()) plate->SetHidden(true);
}

void RenderedShadow::OnPostRender(platform::Camera& camera) {
  if (&camera == _camera.Get())
    if (ShadowPlateRenderer* plate = _plate.Get()) plate->SetHidden(false);
}

void RenderedShadow::OnRenderImage(platform::Renderer& renderer, platform::RenderTarget& image) {
  if (&image != _renderTexture.get()) return;
  // Flashed to white and kept in straight alpha: the plate's colour becomes the shadow's colour.
  platform::VertexEffect effect;
  // Adding 0.5 rounds to the nearest step: 1 gives 255, 0.5 gives 128, and values outside 0 to 1
  // are clamped first.
  effect.flash = static_cast<std::uint8_t>(std::clamp(BlackWhiteInversion, 0.0F, 1.0F) * 255.0F + 0.5F);
  // A texture can't be read and written in one pass, so the effect is drawn into the scratch
  // target and copied back to the image the plate samples.
  platform::RenderTarget& scratch = image_passes::Temporary(_scratch, image.Width(), image.Height());
  image_passes::Copy(renderer, image.Color(), scratch, effect);
  image_passes::Copy(renderer, scratch.Color(), image);
}

// The shadow's placer.

void RenderedShadowRef::Describe(platform::Fields<RenderedShadowRef>& f) {
  f.Optional("prefab", &RenderedShadowRef::Prefab)
      .Optional("shadowPosition", &RenderedShadowRef::ShadowPosition)
      .Optional("shadowCasters", &RenderedShadowRef::ShadowCasters)
      .Optional("recursive", &RenderedShadowRef::Recursive)
      .Optional("worldUp", &RenderedShadowRef::WorldUp);
}

void RenderedShadowRef::Awake() { CreateRenderShadowImpl(); }

void RenderedShadowRef::OnDestroy() {
  if (platform::Node* instance = _prefabInstance.Get()) instance->Destroy();
}

// Rebuilds from the template, so whatever the setters below wrote into the previous instance is
// lost and a hidden shadow is shown again. The references are cleared first, so without a template
// Shadow() and Instance() return null.
void RenderedShadowRef::CreateRenderShadowImpl() {
  if (platform::Node* previous = _prefabInstance.Get()) previous->DestroyNow();
  _prefabInstance = {};
  _renderedShadow = {};
  if (!Prefab) return;
  platform::Node& instance = Prefab.Instantiate(&OwnerNode());
  instance.SetName("RenderedShadowInstance");
  _prefabInstance = generic::Ref<platform::Node>(&instance);
  auto* shadow = instance.GetComponent<RenderedShadow>();
  if (shadow == nullptr) return;
  _renderedShadow = generic::Ref<RenderedShadow>(shadow);
  shadow->ShadowPosition = ShadowPosition;
  std::vector<platform::Node*> casters;
  for (const auto& caster : ShadowCasters)
    if (platform::Node* node = caster.Get()) casters.push_back(node);
  shadow->SetShadowCasters(casters, Recursive);
  _show = true;
  shadow->WorldUp = WorldUp;
  // Read from the fresh instance before SetShow can zero it; this is the alpha that showing
  // restores.
  _showAlfa = shadow->ShadowColor.a;
}

void RenderedShadowRef::CreateRenderShadow(const std::vector<platform::Node*>& casters) {
  ShadowCasters.clear();
  for (platform::Node* node : casters) ShadowCasters.emplace_back(node);
  CreateRenderShadowImpl();
}

// With a template alpha of 0.6, hiding writes 0 and showing writes 0.6 again, replacing any alpha
// set directly in between. Hiding only makes the plate transparent: the casters are still rendered
// each frame.
void RenderedShadowRef::SetShow(bool show) {
  if (show == _show) return;
  _show = show;
  if (RenderedShadow* shadow = _renderedShadow.Get()) {
    shadow->ShadowColor.a = show ? _showAlfa : 0;
    // The plate's vertices carry the colour until the next fit.
    if (ShadowPlateRenderer* plate = shadow->Plate())
      for (auto& v : plate->GetMesh().vertices) v.color = platform::Rgba8::From(shadow->ShadowColor);
  }
}

// One number serves two purposes: the layer of the instance's node, and the layer the casters are
// left on after each pass in place of their own.
void RenderedShadowRef::SetShadowLayer(int layer) {
  if (platform::Node* instance = _prefabInstance.Get()) instance->SetLayer(layer);
  if (RenderedShadow* shadow = _renderedShadow.Get()) shadow->Layer = layer;
}

// Takes effect at the next camera fit: going from 0.2 to 0.5 adds 0.3 to the view's half-size.
void RenderedShadowRef::SetVolumeExtension(float extension) {
  if (RenderedShadow* shadow = _renderedShadow.Get()) shadow->VolumeExtension = extension;
}

void RenderedShadowRef::SetBlurParams(std::int32_t iterations, float spread) {
  if (RenderedShadow* shadow = _renderedShadow.Get()) shadow->SetBlurParams(iterations, spread);
}

void InstallShadowComponents(platform::ComponentRegistry& registry) {
  // RenderedShadow stands for the whole group: if it is already registered, none of the four is
  // registered again.
  if (registry.Find(typeid(RenderedShadow)) != nullptr) return;
  registry.Register<RenderedShadow>("RenderedShadow");
  registry.Register<RenderedShadowRef>("RenderedShadowRef");
  registry.Register<BlurEffect>("BlurEffect");
  registry.Register<ShadowPlateRenderer, platform::WorldRenderable>("ShadowPlateRenderer");
}

}  // namespace orvik::engine
