#pragma once

#include <memory>
#include <string>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "platform/canvas/event_handlers.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
class Camera;
class Canvas;
class RawImage;
class RectTransform;
class RenderTarget;
class ScrollRect;
}  // namespace orvik::platform
namespace orvik::gui {
class Scroller;
}  // namespace orvik::gui

namespace orvik::ui {

// How a hit inside the drawn content treats the element pressed before it.
enum class RaycastType : int { None = 0, SetClick = 1, CheckClick = 2, ResetClick = 3 };

// Draws a scroll view's content through a camera of its own into a texture that an image on the
// viewport shows, instead of on the screen's canvas. The scroll view moves an invisible stand-in of
// the content, which the camera follows each frame; pointers over the viewport are mapped into the
// texture and handed to what they hit in the real content, so its buttons keep working.
class ScrollerRender final : public platform::Component {
 public:
  ScrollerRender();
  ~ScrollerRender() override;

  // Settings.
  float _textureScale = 1;
  bool _clear = false;
  platform::Color _clearColor{1, 1, 1, 1};
  bool _updateOnStart = false;
  bool _pointerMove = false;
  bool _centerContent = false;
  bool _resetPosition = false;
  int _allowDragCount = 2;

  // Where the next instance places its camera and content, far from the screen's own.
  static inline glm::vec3 CurrentPosition{0, 0, 0};

  // The texture format every instance uses, decided on first use.
  static const std::string& TextureFormat();

  void Init();
  // Resizes the drawing after the viewport's size changed.
  void UpdSize();
  void ResetPosition();
  // Makes the camera follow the stand-in's scroll offset.
  void Upd();
  bool Inited() const { return _inited; }

  void OnPointerUp(platform::PointerEventData& data);
  void OnPointerDown(platform::PointerEventData& data);
  void OnPointerExit(platform::PointerEventData& data);
  void OnPointerEnter(platform::PointerEventData& data);
  void OnPointerMove(platform::PointerEventData& data);
  void OnPointerClick(platform::PointerEventData& data);
  void OnPointerScroll(platform::PointerEventData& data);
  void OnPointerDrag(platform::PointerEventData& data);
  void OnPointerEndDrag(platform::PointerEventData& data);
  void OnPointerBeginDrag(platform::PointerEventData& data);
  void ResetClickObj(platform::PointerEventData& data);

  // The texture's size in pixels, and the image's rectangle size.
  glm::ivec2 GetPixelSize() const;
  glm::vec2 GetRawSize() const;
  // Maps the event's positions from the viewport on the screen into the texture's pixels.
  void GetData(platform::PointerEventData& data) const;
  static glm::vec2 ScreenPos(glm::vec2 p, glm::vec2 viewportSize, glm::vec2 rectSize, glm::vec2 t) {
    return rectSize * (p - t) / viewportSize;
  }
  // The node of the topmost graphic of the drawn content under a texture point, or null.
  platform::Node* HitTest(glm::vec2 texturePoint) const;

  platform::Camera* RenderCamera() const { return _camera.Get(); }
  platform::Canvas* RenderCanvas() const { return _canvas.Get(); }
  platform::RectTransform* Content() const { return _content.Get(); }
  platform::RectTransform* ViewportContent() const { return _viewportContent.Get(); }
  platform::RenderTarget* Render() const { return _render.get(); }
  glm::vec3 BasePosition() const { return _basePosition; }

  void Start() override;
  void Update(const platform::FrameTime& time) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ScrollerRender>& f);

 private:
  template <class H, class F>
  void Raycast(platform::PointerEventData& data, F&& call, RaycastType type);
  template <class H, class F>
  void Deliver(platform::PointerEventData& data, F&& call, RaycastType type);
  template <class H, class F>
  void ToSelf(F&& call);
  void InitRenderTexture();
  void OnScreenResolutionUpdated(int width, int height);
  void ToggleContent(bool on);

  generic::Ref<gui::Scroller> _scroller;
  generic::Ref<platform::ScrollRect> _scrollRect;
  generic::Ref<platform::RectTransform> _content;
  bool _vertical = true;
  std::unique_ptr<platform::RenderTarget> _render;
  generic::Ref<platform::RawImage> _raw;
  generic::Ref<platform::Camera> _camera;
  generic::Ref<platform::Canvas> _canvas;
  generic::Ref<platform::RectTransform> _viewportContent;
  generic::Ref<platform::RectTransform> _viewportRect;
  generic::Ref<platform::RectTransform> _renderRect;
  glm::vec3 _basePosition{0};
  int _layer = 0;
  bool _inited = false;
  generic::Ref<platform::Node> _clickObj;
  int _resetClick = 0;
  glm::ivec2 _screenSize{0};
  bool _pendingSize = false;
};

}  // namespace orvik::ui
