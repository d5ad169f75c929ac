// The colour and picture swatches of the clan logo editor: each shows one palette entry and reports
// its index when clicked.
#pragma once

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ActionButton;
}  // namespace orvik::gui
namespace orvik::platform {
class CanvasImage;
class Node;
struct Sprite;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// What both swatches share: the selection mark, the button and the index it reports.
class ClanSwatchUIItem : public platform::Component {
 public:
  generic::Enevt<int> ButtonClicked;

  int Index() const { return _index; }
  void SetIndex(int index) { _index = index; }
  bool Selected() const;
  void SetSelected(bool selected);

  void Awake() override;
  void OnDestroy() override;

 protected:
  generic::Ref<platform::Node> _selection;
  generic::Ref<gui::ActionButton> _button;
  int _index = 0;

 private:
  void OnClick();
};

class ClanColorUIItem final : public ClanSwatchUIItem {
 public:
  void SetData(int index, platform::Color color);
  static void Describe(platform::Fields<ClanColorUIItem>& f);

 private:
  generic::Ref<platform::CanvasImage> _colorImage;
};

class ClanImageUIItem final : public ClanSwatchUIItem {
 public:
  void SetData(int index, const platform::Sprite* sprite);
  static void Describe(platform::Fields<ClanImageUIItem>& f);

 private:
  generic::Ref<platform::CanvasImage> _image;
};

}  // namespace orvik::ui
