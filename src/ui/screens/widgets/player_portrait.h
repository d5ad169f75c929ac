// A player's portrait: the backend profile picture, an animated hero portrait or a built-in icon,
// with the crown of a leader and a frame coloured for the own player.
#pragma once

#include <memory>

#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ImageBind;
}  // namespace orvik::gui
namespace orvik::model {
class IAvatar;
}  // namespace orvik::model
namespace orvik::platform {
class CanvasImage;
class Node;
class RawImage;
class Texture;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class HeroAnimatedAvatar;

class PlayerPortrait final : public platform::Component {
 public:
  // No avatar shows nothing; `crown` shows the crown, `own` colours the frame as the own player's.
  void Setup(const model::IAvatar* avatar, bool crown, bool own);
  static void Describe(platform::Fields<PlayerPortrait>& f);

 private:
  void ShowNothing();
  void ShowPicture(std::shared_ptr<platform::Texture> picture);

  generic::Ref<HeroAnimatedAvatar> _animatedAvatar;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Node> _iconBackground;
  generic::Ref<platform::RawImage> _profilePicture;
  generic::Ref<platform::Node> _crown;
  generic::Ref<platform::CanvasImage> _frame;
  platform::Color _ownColor{1, 1, 1, 1};
  platform::Color _defaultColor{0, 0, 0, 1};
  // The picture on show, kept alive while the image draws it.
  std::shared_ptr<platform::Texture> _picture;
};

}  // namespace orvik::ui
