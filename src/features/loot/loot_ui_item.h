// The simple loot cell of reward lists: an icon, an optional amount and an optional button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::model {
struct LootUIItemData;
}

namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::features::loot {

class LootUIItem final : public platform::Component {
 public:
  using DataHandler = std::function<void(const model::LootUIItemData&)>;

  // The amount shows only when the data has one; the button answers only while `isEnabled`.
  void SetData(std::shared_ptr<const model::LootUIItemData> data, bool isEnabled,
               DataHandler buttonClicked = nullptr);
  void ToggleText(bool isEnabled);
  void OnButtonClick();

  // The loot shown; told to `ButtonClicked` on a press.
  std::int32_t Id = 0;
  std::function<void(std::int32_t)> ButtonClicked;

  static void Describe(platform::Fields<LootUIItem>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Node> _textRoot;
  std::shared_ptr<const model::LootUIItemData> _data;
  DataHandler _buttonClicked;
};

}  // namespace orvik::features::loot
