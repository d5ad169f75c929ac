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
class Label;
}  // namespace orvik::platform

namespace orvik::ui {

class HeroAnimatedAvatar;

class EliteHeroesItem final : public platform::Component {
 public:
  // Raised with the cell's id when the cell is tapped.
  generic::Enevt<std::int32_t> HeroClicked;

  // A non-empty `ava` shows that animated portrait, else the icon; an empty `availableIcon` hides the mark.
  // The name is written under the portrait, so that each hero is told by more than his face.
  void SetHeroData(const std::string& icon, const std::string& ava, const std::string& availableIcon,
                   const std::string& heroName = {});
  void OnClick();
  std::int32_t Id() const { return _id; }
  static void Describe(platform::Fields<EliteHeroesItem>& f);

 private:
  generic::Ref<HeroAnimatedAvatar> _animatedAvatar;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<gui::ImageBind> _available;
  generic::Ref<platform::Label> _name;
  std::int32_t _id = 0;
};

}  // namespace orvik::ui
