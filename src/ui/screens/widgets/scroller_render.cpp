#include "ui/screens/widgets/scroller_render.h"

#include <algorithm>
#include <cmath>

#include "engine/extensions/game_object_utils.h"
#include "engine/extensions/scene_extensions.h"
#include "engine/orientation/screen.h"
#include "gui/scrolling/scroller.h"
#include "gui/toolkit/event_catcher.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/graphics_facts.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/system/log.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/world/camera.h"
#include "ui/popups/popup.h"
#include "ui/screens/base_view.h"

namespace orvik::ui {

using platform::PointerEventData;
namespace ev = platform::events;

namespace {

// The screen points of a rectangle's lower-left and upper-right world corners: through `camera`, or
// for an overlay canvas (no camera) its world units, which are screen pixels.
std::pair<glm::vec2, glm::vec2> GetRectPoints(const platform::RectTransform& rect,
                                              const platform::Camera* camera) {
  auto corners = rect.WorldCorners();
  glm::vec3 lo = corners[0];
  glm::vec3 hi = corners[2];
  if (camera == nullptr) return {glm::vec2(lo), glm::vec2(hi)};
  return {glm::vec2(camera->WorldToScreenPoint(lo)), glm::vec2(camera->WorldToScreenPoint(hi))};
}

}  // namespace

// The sRGB colour format of the texture, chosen once for every list from what the device can draw
// into; empty when it can draw into neither and the default format is used.
const std::string& ScrollerRender::TextureFormat() {
  static const std::string format = [] {
    auto formats = platform::QueryGraphics().renderTargetFormats;
    auto has = [&](const char* name) {
      return std::find(formats.begin(), formats.end(), name) != formats.end();
    };
    if (has("B8G8R8A8_SRGB")) {
      platform::LogWarning("[ScrollerRender] Supported B8G8R8A8_SRGB render texture format");
      return std::string("B8G8R8A8_SRGB");
    }
    if (has("R8G8B8A8_SRGB")) {
      platform::LogWarning("[ScrollerRender] Supported R8G8B8A8_SRGB render texture format");
      return std::string("R8G8B8A8_SRGB");
    }
    platform::LogError("[ScrollerRender] Default texture format is used");
    return std::string();
  }();
  return format;
}

ScrollerRender::ScrollerRender() = default;
ScrollerRender::~ScrollerRender() = default;

// Init may find no scroll view with content and leave `_inited` false, while the subscription is
// made regardless; the handler therefore checks `_inited` itself.
void ScrollerRender::Start() {
  Init();
  engine::screen::ResolutionUpdated().Subscribe(this, &ScrollerRender::OnScreenResolutionUpdated);
}

// Only marks the change, leaving Update to rebuild the texture. A disabled list is passed over
// here and catches up in OnEnable, which compares screen sizes.
void ScrollerRender::OnScreenResolutionUpdated(int /*width*/, int /*height*/) {
  if (_inited && IsActiveAndEnabled()) _pendingSize = true;
}

// Runs its setup once: `_inited` is set only near the end, and a later call returns at once. If
// the node carries both kinds of scroll view, the `gui::Scroller` wins provided it has content.
void ScrollerRender::Init() {
  if (_inited) return;
  platform::Node& self = OwnerNode();
  platform::RectTransform* viewport = nullptr;
  auto* own = self.GetComponent<gui::Scroller>();
  auto* standard = self.GetComponent<platform::ScrollRect>();
  if (own != nullptr && own->Content() != nullptr) {
    _scroller = own;
    _content = own->Content();
    _vertical = own->vertical;
    viewport = &own->ViewRect();
  } else if (standard != nullptr && standard->Content() != nullptr) {
    _scrollRect = standard;
    _content = standard->Content();
    _vertical = standard->Vertical();
    viewport = &standard->Viewport();
  } else {
    return;
  }
  _viewportRect = viewport;
  platform::Node& contentNode = _content->OwnerNode();
  _layer = contentNode.Layer();
  _raw = &engine::game_object_utils::GetOrAddComponent<platform::RawImage>(viewport->OwnerNode());
  if (!_raw) return;

  CurrentPosition += glm::vec3(1000, 0, 0);

  platform::Node& cameraNode = self.OwnerScene().CreateRoot("Camera");
  std::string label;
  if (auto* popup = engine::transform_extensions::FindComponentInParents<Popup>(self, true)) {
    label = popup->OwnerNode().Name();
  } else if (auto* view = engine::transform_extensions::FindComponentInParents<BaseView>(self, true)) {
    label = view->OwnerNode().Name();
  }
  if (!label.empty()) {
    cameraNode.SetName("Camera - " + label);
  } else {
    label = self.Name();
  }
  cameraNode.SetLayer(_layer);
  auto& camera = cameraNode.AddComponent<platform::Camera>();
  _camera = &camera;
  camera.orthographic = true;
  // The mask has the single bit of the content's layer, so layer 5 gives 32. The render canvas is
  // put on that same layer below, or the camera would not draw it.
  camera.cullingMask = 1U << static_cast<unsigned>(_layer);
  camera.clearFlags = _clear ? platform::CameraClear::SolidColor : platform::CameraClear::Nothing;
  camera.background = _clearColor;
  camera.nearClip = 0.1F;
  camera.farClip = 10;
  // The camera of a vertical list travels along y and that of a horizontal one along x; horizontal
  // lists also start 10000 units higher.
  _basePosition = CurrentPosition + (_vertical ? glm::vec3(0) : glm::vec3(0, 10000, 0));
  cameraNode.SetPosition(_basePosition);

  platform::Node& canvasNode = self.OwnerScene().CreateRoot("Canvas - " + label);
  canvasNode.SetLayer(_layer);
  auto& canvas = canvasNode.AddComponent<platform::Canvas>();
  canvas.SetRenderMode(platform::CanvasRenderMode::World);
  _canvas = &canvas;
  // One unit in front of the camera, which lies between its near plane at 0.1 and its far plane at
  // 10. HitTest uses the same depth of 1 to turn texture points into world points.
  canvasNode.SetPosition(_basePosition + glm::vec3(0, 0, 1));
  _renderRect = &platform::RectTransform::Of(canvasNode);
  glm::vec2 rawSize = GetRawSize();
  _renderRect->SetSizeDelta(rawSize);
  // An orthographic size is half the visible height: a viewport 600 high gives 300, so the camera
  // sees exactly the height of the canvas.
  camera.orthographicSize = rawSize.y * 0.5F;

  // The stand-in the scroll view moves: first under the content's parent, invisible, top-left anchored.
  platform::Node* parent = contentNode.Parent();
  platform::Node& proxyNode = parent != nullptr ? parent->AddChild("ViewportContent")
                                                : self.OwnerScene().CreateRoot("ViewportContent");
  proxyNode.SetAsFirstSibling();
  proxyNode.SetLayer(contentNode.Layer());
  auto& proxyImage = proxyNode.AddComponent<platform::CanvasImage>();
  proxyImage.SetColor({1, 1, 1, 0});
  _viewportContent = &platform::RectTransform::Of(proxyNode);
  _viewportContent->SetAnchors({0, 1}, {0, 1});
  if (_scroller) _scroller->SetContent(_viewportContent.Get());
  if (_scrollRect) _scrollRect->SetContent(_viewportContent.Get());
  contentNode.SetParent(&canvasNode, false);
  _viewportContent->SetPivot(_content->Pivot());

  auto& catcher = proxyNode.AddComponent<gui::EventCatcher>();
  catcher.PointerUp = [this](PointerEventData& d) { OnPointerUp(d); };
  catcher.PointerDown = [this](PointerEventData& d) { OnPointerDown(d); };
  catcher.PointerExit = [this](PointerEventData& d) { OnPointerExit(d); };
  catcher.PointerEnter = [this](PointerEventData& d) { OnPointerEnter(d); };
  catcher.PointerMove = [this](PointerEventData& d) { OnPointerMove(d); };
  catcher.PointerClick = [this](PointerEventData& d) { OnPointerClick(d); };
  catcher.PointerScroll = [this](PointerEventData& d) { OnPointerScroll(d); };
  catcher.PointerDrag = [this](PointerEventData& d) { OnPointerDrag(d); };
  catcher.PointerEndDrag = [this](PointerEventData& d) { OnPointerEndDrag(d); };
  catcher.PointerBeginDrag = [this](PointerEventData& d) { OnPointerBeginDrag(d); };

  InitRenderTexture();
  Upd();
  // Set before ResetPosition, which does nothing until then. Upd looks only at the objects it
  // needs, so it can already run above.
  _inited = true;
  ResetPosition();
  // Hides the image until the first Update has taken the size again; that Update puts the alpha
  // back to 1.
  if (_updateOnStart) {
    _raw->SetColor(platform::WithAlpha(_raw->GetColor(), 0));
    _pendingSize = true;
  }
}

glm::vec2 ScrollerRender::GetRawSize() const { return _raw ? _raw->Rectangle().Size() : glm::vec2(0); }

glm::ivec2 ScrollerRender::GetPixelSize() const {
  float scale = 1;
  if (_raw) {
    if (platform::Canvas* canvas = _raw->Rectangle().OwnerNode().GetComponentInParent<platform::Canvas>())
      scale = canvas->ScaleFactor();
  }
  // Canvas units become device pixels through the canvas scale, and `_textureScale` then makes the
  // texture finer or coarser. Adding 0.5 before cutting rounds to the nearest pixel: 300.4 units
  // at scale 1.5 and texture scale 1 give 450.6, hence 451.
  glm::vec2 size = GetRawSize() * scale * _textureScale;
  return {static_cast<int>(std::trunc(size.x + 0.5F)), static_cast<int>(std::trunc(size.y + 0.5F))};
}

// Makes a new target only when the pixel size has changed, and does nothing while the viewport has
// no size or there is no GL to draw with. The screen size is noted first, even if the texture is
// kept, because OnEnable compares against it.
void ScrollerRender::InitRenderTexture() {
  if (_camera && _camera->ScreenSize().x > 0) _screenSize = glm::ivec2(_camera->ScreenSize());
  glm::ivec2 pixels = GetPixelSize();
  if (pixels.x <= 0 || pixels.y <= 0) return;
  if (_render && _render->Width() == pixels.x && _render->Height() == pixels.y) return;
  if (!platform::GlAvailable()) return;
  TextureFormat();  // render targets come in the default format only; the choice is logged once
  // The camera and the image let go of the old target before the assignment below replaces it. If
  // creation fails they stay without a texture, and the next call tries again because `_render` is
  // empty.
  if (_camera) _camera->SetTargetTexture(nullptr);
  if (_raw) _raw->SetTexture(nullptr);
  _render = platform::RenderTarget::Create(pixels.x, pixels.y, 24);
  if (!_render) return;
  _render->SetName("RenderTexture:ScrollerRender");
  _camera->SetTargetTexture(_render.get());
  _raw->SetTexture(&_render->Color());
  _raw->SetFlipped(true);
}

void ScrollerRender::Update(const platform::FrameTime& /*time*/) {
  if (!_inited) return;
  if (_pendingSize) {
    _pendingSize = false;
    // Undoes the alpha of 0 that Init may have set, whatever raised the flag.
    _raw->SetColor(platform::WithAlpha(_raw->GetColor(), 1));
    UpdSize();
    ResetPosition();
  }
  Upd();
}

void ScrollerRender::Upd() {
  if (!_camera || !_viewportContent || !_content || !_renderRect) return;
  platform::Node& cameraNode = _camera->OwnerNode();
  glm::vec3 position = cameraNode.Position();
  glm::vec2 proxySize = _viewportContent->Size();
  glm::vec2 renderSize = _renderRect->Size();
  glm::vec2 realSize = _content->Size();
  if (_vertical) {
    // Content shorter than the view is centred by moving the camera: for a view of 600 and content
    // of 400 the offset is 300 - 200 = 100, the middle of content reaching from the canvas's top
    // edge at 300 down to -100.
    float offset =
        _centerContent && proxySize.y < renderSize.y ? renderSize.y * 0.5F - proxySize.y * 0.5F : 0;
    position.y = offset - _viewportContent->AnchoredPosition().y;
    cameraNode.SetPosition(position);
    if (realSize.y != proxySize.y) _viewportContent->SetSizeDelta(realSize);
  } else {
    float shift = 0;
    glm::vec2 pivot = _viewportContent->Pivot();
    if (_centerContent && proxySize.x < renderSize.x) {
      pivot.x = 0.5F;
      shift = proxySize.x * 0.5F;
    } else {
      pivot.x = 0;
    }
    if (pivot != _viewportContent->Pivot()) _viewportContent->SetPivot(pivot);
    position.x = shift + _basePosition.x - _viewportContent->AnchoredPosition().x;
    cameraNode.SetPosition(position);
    if (realSize.x != proxySize.x) _viewportContent->SetSizeDelta(realSize);
  }
}

void ScrollerRender::ResetPosition() {
  if (!_inited || !_resetPosition || !_content) return;
  glm::vec2 position = _content->AnchoredPosition();
  (_vertical ? position.y : position.x) = 0;
  _content->SetAnchoredPosition(position);
}

// The camera's half height, the canvas rectangle and the texture must change together, or the
// picture would be stretched or cut against the viewport.
void ScrollerRender::UpdSize() {
  if (!_inited) return;
  glm::vec2 size = GetRawSize();
  _camera->orthographicSize = size.y * 0.5F;
  _renderRect->SetSizeDelta(size);
  InitRenderTexture();
}

// The camera and the canvas are roots of the scene, so they do not follow this node's active state
// and are switched by hand.
void ScrollerRender::ToggleContent(bool on) {
  if (_camera) _camera->OwnerNode().SetActive(on);
  if (_canvas) _canvas->OwnerNode().SetActive(on);
}

void ScrollerRender::OnEnable() {
  if (!_inited) return;
  ToggleContent(true);
  if (_updateOnStart || (_camera && glm::ivec2(_camera->ScreenSize()) != _screenSize)) _pendingSize = true;
}

void ScrollerRender::OnDisable() { ToggleContent(false); }

void ScrollerRender::OnDestroy() {
  engine::screen::ResolutionUpdated().Unsubscribe(this, &ScrollerRender::OnScreenResolutionUpdated);
  if (_camera) _camera->SetTargetTexture(nullptr);
  if (_raw) _raw->SetTexture(nullptr);
  _render.reset();
  if (!_inited) return;
  // The drawing's own objects sit at the top of the scene, so they go with the component. When only
  // the component goes, the content returns to the scroll view in the stand-in's place; when its
  // whole screen goes, the content goes with the render canvas.
  if (!OwnerNode().IsDestroying() && _content && _viewportContent) {
    platform::Node& proxyNode = _viewportContent->OwnerNode();
    platform::Node& contentNode = _content->OwnerNode();
    std::size_t index = proxyNode.SiblingIndex();
    contentNode.SetParent(proxyNode.Parent(), false);
    contentNode.SetSiblingIndex(index);
    if (_scroller) _scroller->SetContent(_content.Get());
    if (_scrollRect) _scrollRect->SetContent(_content.Get());
    proxyNode.Destroy();
  }
  if (_camera) _camera->OwnerNode().Destroy();
  if (_canvas) _canvas->OwnerNode().Destroy();
  _inited = false;
}

void ScrollerRender::GetData(PointerEventData& data) const {
  if (!_viewportRect || !_renderRect || !_camera) return;
  auto [a, b] = GetRectPoints(*_viewportRect, nullptr);
  auto [c, d] = GetRectPoints(*_renderRect, _camera.Get());
  glm::vec2 span = b - a;
  // A viewport without width or height has nothing to map from, so the positions stay as they
  // came.
  if (span.x == 0 || span.y == 0) return;
  // Only the extent `d - c` of the canvas on the texture is used, which does not change as the
  // orthographic camera scrolls.
  data.position = ScreenPos(data.position, span, d - c, a);
  data.pressPosition = ScreenPos(data.pressPosition, span, d - c, a);
}

platform::Node* ScrollerRender::HitTest(glm::vec2 texturePoint) const {
  if (!_canvas || !_camera || !_canvas->IsActiveAndEnabled()) return nullptr;
  glm::vec2 world = glm::vec2(_camera->ScreenToWorldPoint({texturePoint, 1}));
  const auto& hits = _canvas->Hits();
  // Goes from the end of the list, so a later entry wins over an earlier one at the same point. An
  // entry may outlive its graphic or be cut off by a clip, so both are checked before the shape is
  // tested.
  for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
    if (hit->clipped && !hit->clip.Contains(world)) continue;
    platform::Graphic* graphic = hit->graphic.Get();
    if (graphic == nullptr || !graphic->IsActiveAndEnabled()) continue;
    platform::RectTransform& rect = graphic->Rectangle();
    if (!rect.ContainsWorldPoint(world)) continue;
    if (!graphic->HitTest(rect.WorldToLocal(world))) continue;
    return &graphic->OwnerNode();
  }
  return nullptr;
}

template <class H, class F>
void ScrollerRender::Raycast(PointerEventData& data, F&& call, RaycastType type) {
  platform::Node* hit = HitTest(data.position);
  // With nothing under the point neither a handler nor the remembered press is touched.
  if (hit == nullptr) return;
  switch (type) {
    case RaycastType::ResetClick:
      ResetClickObj(data);
      break;
    case RaycastType::CheckClick: {
      // Read before the reset, which clears it. The click goes on only when it lands on the node
      // that took the press; a press already given up leaves null here, so no click follows a long
      // drag.
      platform::Node* pressed = _clickObj.Get();
      ResetClickObj(data);
      if (hit != pressed) return;
      break;
    }
    case RaycastType::SetClick:
      _clickObj = hit;
      _resetClick = 0;
      break;
    case RaycastType::None:
      break;
  }
  ev::ExecuteHierarchy<H>(hit, [&](H& handler) { call(handler, data); });
}

template <class H, class F>
void ScrollerRender::ToSelf(F&& call) {
  ev::Execute<H>(OwnerNode(), call);
}

void ScrollerRender::ResetClickObj(PointerEventData& data) {
  platform::Node* pressed = _clickObj.Get();
  if (pressed == nullptr) return;
  // Cleared before the handlers run, so one that leads back here finds no press left to release.
  _clickObj = nullptr;
  ev::ExecuteHierarchy<platform::IPointerUpHandler>(
      pressed, [&](platform::IPointerUpHandler& h) { h.OnPointerUp(data); });
}

// The event system keeps one record per pointer from its press to its release, and goes on reading
// its positions (the drag threshold, the click test), so the content gets a mapped copy.
template <class H, class F>
void ScrollerRender::Deliver(PointerEventData& data, F&& call, RaycastType type) {
  PointerEventData mapped = data;
  GetData(mapped);
  Raycast<H>(mapped, call, type);
  // Carries back only the fact that the content used the event; the mapped positions stay in the
  // copy.
  data.used = data.used || mapped.used;
}

// Leaves the remembered press alone, so that a click arriving after the release can still be
// compared with it.
void ScrollerRender::OnPointerUp(PointerEventData& data) {
  Deliver<platform::IPointerUpHandler>(
      data, [](auto& h, PointerEventData& d) { h.OnPointerUp(d); }, RaycastType::None);
}
void ScrollerRender::OnPointerDown(PointerEventData& data) {
  Deliver<platform::IPointerDownHandler>(
      data, [](auto& h, PointerEventData& d) { h.OnPointerDown(d); }, RaycastType::SetClick);
}
void ScrollerRender::OnPointerExit(PointerEventData& data) {
  Deliver<platform::IPointerExitHandler>(
      data, [](auto& h, PointerEventData& d) { h.OnPointerExit(d); }, RaycastType::ResetClick);
}
void ScrollerRender::OnPointerEnter(PointerEventData& data) {
  Deliver<platform::IPointerEnterHandler>(
      data, [](auto& h, PointerEventData& d) { h.OnPointerEnter(d); }, RaycastType::None);
}
void ScrollerRender::OnPointerMove(PointerEventData& data) {
  // Without the flag, moves cost no hit test at all.
  if (!_pointerMove) return;
  Deliver<platform::IPointerMoveHandler>(
      data, [](auto& h, PointerEventData& d) { h.OnPointerMove(d); }, RaycastType::None);
}
void ScrollerRender::OnPointerClick(PointerEventData& data) {
  Deliver<platform::IPointerClickHandler>(
      data, [](auto& h, PointerEventData& d) { h.OnPointerClick(d); }, RaycastType::CheckClick);
}
void ScrollerRender::OnPointerScroll(PointerEventData& data) {
  ToSelf<platform::IScrollHandler>([&](platform::IScrollHandler& h) { h.OnScroll(data); });
}
void ScrollerRender::OnPointerDrag(PointerEventData& data) {
  // Small movements do not spoil a click. The count starts at 0 on a press and is tested before it
  // grows, so with `_allowDragCount` at 5 the first six drag events pass and the seventh gives the
  // press up. Further drags find nothing to release.
  if (_resetClick > _allowDragCount) ResetClickObj(data);
  ++_resetClick;
  ToSelf<platform::IDragHandler>([&](platform::IDragHandler& h) { h.OnDrag(data); });
}
void ScrollerRender::OnPointerEndDrag(PointerEventData& data) {
  ToSelf<platform::IEndDragHandler>([&](platform::IEndDragHandler& h) { h.OnEndDrag(data); });
}
void ScrollerRender::OnPointerBeginDrag(PointerEventData& data) {
  ToSelf<platform::IBeginDragHandler>([&](platform::IBeginDragHandler& h) { h.OnBeginDrag(data); });
}

void ScrollerRender::Describe(platform::Fields<ScrollerRender>& f) {
  f.Optional("_textureScale", &ScrollerRender::_textureScale)
      .Optional("_clear", &ScrollerRender::_clear)
      .Optional("_clearColor", &ScrollerRender::_clearColor)
      .Optional("_updateOnStart", &ScrollerRender::_updateOnStart)
      .Optional("_pointerMove", &ScrollerRender::_pointerMove)
      .Optional("_centerContent", &ScrollerRender::_centerContent)
      .Optional("_resetPosition", &ScrollerRender::_resetPosition)
      .Optional("_allowDragCount", &ScrollerRender::_allowDragCount);
}

}  // namespace orvik::ui
