// The lines of a battle card's information: one ability with its activation, chance and text, and one
// alliance bonus that opens its group when pressed.
#pragma once

#include <cstdint>
#include <functional>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ImageBind;
}
namespace orvik::model {
struct BattlerHeroAbilityInfo;
struct BattlerHeroBonusInfo;
}  // namespace orvik::model
namespace orvik::platform {
class Button;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class BattlerAbilityUIItem final : public platform::Component {
 public:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _activation, _chance, _description;
  // The first line leaves room for the chance badge beside it.
  float firstItemDescrRightMargin = 140;
  float notFirstItemDescrRightMargin = 10;

  // None shows the empty line.
  void SetData(const model::BattlerHeroAbilityInfo* info, bool isFirst);
  static void Describe(platform::Fields<BattlerAbilityUIItem>& f);
};

class BonusHintUIItem final : public platform::Component {
 public:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _description;
  generic::Ref<platform::Button> _button;

  void Setup(const model::BattlerHeroBonusInfo& data, std::function<void(std::int32_t)> onClick);
  std::int32_t Group() const { return _group; }
  void OnClick();
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<BonusHintUIItem>& f);

 private:
  std::int32_t _group = 0;
  std::function<void(std::int32_t)> _onClick;
};

}  // namespace orvik::ui
