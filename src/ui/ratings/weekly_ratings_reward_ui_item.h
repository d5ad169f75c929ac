// One row of a rating's rewards list: a separator, a title, a rewarded item with the places and
// scores that give it, or a place band or score with the currencies it gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/ratings/ratings_helper.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class WeeklyRatingsRewardUIItem final : public platform::Component {
 public:
  // The remembered loot id of an item row.
  generic::Enevt<std::int32_t> LootClicked;

  void SetData(const model::WeeklyRatingsRewardUIItemData& data);
  // The texts of the item row's lines, for what the row says.
  std::vector<std::string> Lines() const;
  std::string Title() const;

  void Awake() override;
  static void Describe(platform::Fields<WeeklyRatingsRewardUIItem>& f);

 private:
  void OnLootClick();
  void SetLines(const std::vector<std::string>& lines);

  generic::Ref<platform::Node> _separatorRoot, _titleRoot, _itemRoot, _currencyRoot;
  generic::Ref<platform::Label> _titleText, _nameText, _currencyTitle;
  generic::Ref<platform::CanvasImage> _icon;
  generic::Ref<gui::ImageBind> _iconBind;
  generic::Ref<gui::ActionButton> _itemButton;
  generic::Ref<platform::Node> _linesRoot, _currenciesRoot;
  platform::TemplateRef _lineTemplate, _currencyTemplate;

  std::vector<generic::Ref<platform::Label>> _lines;
  std::vector<generic::Ref<platform::Node>> _currencies;
  std::int32_t _lootId = 0;
};

}  // namespace orvik::ui
