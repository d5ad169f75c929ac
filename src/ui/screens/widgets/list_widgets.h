#pragma once

#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/canvas/event_handlers.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/scene_event.h"

namespace orvik::gui {
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class Button;
class ScrollRect;
class CanvasImage;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// An entry of a picking list: an icon, a frame that marks it selected, and a click that reports its index.
class SelectableListItem final : public platform::Component {
 public:
  platform::SceneEvent<int> OnClick;

  bool IsSelected() const;
  void SetIsSelected(bool selected);
  void SetIsVisible(bool visible);
  void SetIcon(std::string spriteName);
  int Index() const { return _index; }

  void Awake() override;
  static void Describe(platform::Fields<SelectableListItem>& f);

 private:
  void Clicked();

  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::CanvasImage> _selectedFrame;
  generic::Ref<platform::Button> _button;
  int _index = -1;
};

// A bar of equal tiles that fill one after another: progress 2.4 over four tiles shows two full
// tiles, a third at 40 % and a clear fourth.
class UIProgressBar final : public platform::Component {
 public:
  // Makes `tileCount` new tiles under the bar's row, dropping those made before.
  void Initialize(int tileCount, bool sliced);
  void SetProgress(float progress);
  int TileCount() const { return _tileCount; }
  const std::vector<generic::Ref<platform::CanvasImage>>& Tiles() const { return _tiles; }

  static void Describe(platform::Fields<UIProgressBar>& f);

 private:
  std::string _tileSprite;
  platform::Color _color = platform::colors::White;
  int _tileCount = 0;
  generic::Ref<platform::Node> _layout;
  std::vector<generic::Ref<platform::CanvasImage>> _tiles;
};

// The wheel settings of a scroll view, read by the screens that scroll it themselves; each turn of the
// wheel over the view is told by `Scrolled` (negative turning down), after the view's own scroll has
// moved it, so that the row at a list's far end can ask for the next page as a pull would.
class ScrollRectWheel final : public platform::Component, public platform::IScrollHandler {
 public:
  static constexpr float speedMultiplier = 60;
  float Sentisivity = 100;
  float Speed = 0.1F;
  platform::SceneEvent<float> Scrolled;
  void OnScroll(platform::PointerEventData& data) override { Scrolled.Invoke(data.scrollDelta.y); }
  static void Describe(platform::Fields<ScrollRectWheel>& f);

 private:
  generic::Ref<platform::ScrollRect> _scrollRect;
};

}  // namespace orvik::ui
