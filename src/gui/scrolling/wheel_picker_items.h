#pragma once

#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "gui/scrolling/wheel_picker_layout_group.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
class Label;
}

namespace orvik::gui {

// A ready picker item that shows one line of text; its alpha goes to its canvas group, else to
// its label.
class WheelPickerLabelItem final : public WheelPickerItem, public IWheelPickerItem {
 public:
  generic::Ref<platform::Label> _label;

  platform::RectTransform& ItemRect() override;
  platform::Node& ItemObject() override { return OwnerNode(); }
  void SetAlpha(float value) override;
  int ItemIndex() const override { return itemIndex; }
  void SetItemIndex(int index) override { itemIndex = index; }
  void SetText(const std::string& text);
  std::string Text() const;

  static void Describe(platform::Fields<WheelPickerLabelItem>& f);
};

// Fills a picker's items from a list of texts written in the layout (their keys localised when
// asked to), or with the numbers from `first` up when the list is empty; the picker takes the
// list's length as its count when it has none.
class WheelPickerTexts final : public platform::Component, public IWheelPickerDelegate {
 public:
  std::vector<std::string> texts;
  bool localize = false;
  int first = 1;

  void ItemCreated(IWheelPickerItem&) override {}
  void SetItemContents(IWheelPickerItem& item, int itemIndex) override;
  std::string TextOf(int itemIndex) const;

  void Awake() override;
  static void Describe(platform::Fields<WheelPickerTexts>& f);
};

}  // namespace orvik::gui
