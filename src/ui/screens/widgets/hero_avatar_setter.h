#pragma once

#include <string>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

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

// The widget that shows an animated hero portrait by name; the portraits' feature provides it.
class HeroAnimatedAvatar : public platform::Component {
 public:
  // Whether that animated portrait exists; false for an unknown or empty name.
  virtual bool IsValidAvatarName(const std::string& name) const = 0;
  virtual void SetAvatar(const std::string& name) = 0;
};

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
