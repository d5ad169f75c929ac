// One cell of the elite heroes list: the hero's animated portrait or icon and its availability mark.
#pragma once

#include <cstdint>
#include <string>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class HeroAnimatedAvatar;

class EliteHeroesItem final : public platform::Component {
 public:
  // Raised with the cell's id when the cell is tapped.
  generic::Enevt<std::int32_t> HeroClicked;

  // A non-empty `ava` shows that animated portrait, else the icon; an empty `availableIcon` hides the mark.
  void SetHeroData(const std::string& icon, const std::string& ava, const std::string& availableIcon);
  void OnClick();
  std::int32_t Id() const { return _id; }
  static void Describe(platform::Fields<EliteHeroesItem>& f);

 private:
  generic::Ref<HeroAnimatedAvatar> _animatedAvatar;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<gui::ImageBind> _available;
  std::int32_t _id = 0;
};

}  // namespace orvik::ui
