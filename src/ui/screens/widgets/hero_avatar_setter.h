#pragma once

#include <string>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "ui/screens/widgets/hero_animated_avatar.h"

namespace orvik::config {
struct HeroConfigEntry;
}  // namespace orvik::config
namespace orvik::gui {
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Shows a hero's animated portrait where there is one, else its icon.
class HeroAvatarSetter final : public platform::Component {
 public:
  void SetData(const config::HeroConfigEntry& heroEntry);
  static void Describe(platform::Fields<HeroAvatarSetter>& f);

 private:
  generic::Ref<HeroAnimatedAvatar> _animatedAvatar;
  generic::Ref<gui::ImageBind> _simpleAvatar;
  bool _forceSimple = false;
};

}  // namespace orvik::ui
