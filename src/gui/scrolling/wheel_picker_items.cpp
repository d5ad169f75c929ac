/*
 * Supplies a ready text item for the wheel picker and a delegate that fills such items. On Awake
 * the delegate attaches itself to the picker on its own node; from then on the picker hands it an
 * item and an index, and it writes the matching text into the item's label.
 */
#include "gui/scrolling/wheel_picker_items.h"

#include "gui/scrolling/wheel_picker_scroll_rect.h"
#include "localization/localization.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::gui {

platform::RectTransform& WheelPickerLabelItem::ItemRect() { return platform::RectTransform::Of(OwnerNode()); }

void WheelPickerLabelItem::SetAlpha(float value) {
  if (auto* group = Group()) {
    group->SetAlpha(value);
  } else if (auto* label = _label.Get()) {
    // Only the alpha is replaced; the label's red, green and blue are kept.
    platform::Color color = label->GetColor();
    color.a = value;
    label->SetColor(color);
  }
}

void WheelPickerLabelItem::SetText(const std::string& text) {
  if (auto* label = _label.Get()) label->SetText(text);
}

std::string WheelPickerLabelItem::Text() const {
  auto* label = _label.Get();
  return label != nullptr ? std::string(label->Text()) : std::string();
}

void WheelPickerLabelItem::Describe(platform::Fields<WheelPickerLabelItem>& f) {
  f.Optional("_label", &WheelPickerLabelItem::_label);
}

std::string WheelPickerTexts::TextOf(int itemIndex) const {
  // With first at 1 and no texts, item 4 reads "5".
  if (texts.empty()) return std::to_string(first + itemIndex);
  // The picker's count may be larger than the list; the surplus items show an empty text.
  if (itemIndex < 0 || itemIndex >= static_cast<int>(texts.size())) return {};
  const std::string& text = texts[static_cast<std::size_t>(itemIndex)];
  return localize ? localization::Localization::Shared().GetOrKey(text) : text;
}

void WheelPickerTexts::SetItemContents(IWheelPickerItem& item, int itemIndex) {
  // Items of another type are left as they are, since only this one is known to have a label.
  if (auto* label = dynamic_cast<WheelPickerLabelItem*>(&item)) label->SetText(TextOf(itemIndex));
}

void WheelPickerTexts::Awake() {
  auto* picker = OwnerNode().GetComponent<WheelPickerScrollRect>();
  if (picker == nullptr) return;
  picker->SetDelegate(this);
  // A count already set on the picker wins over the list's length, and an empty list leaves it
  // alone because numbers have no natural end.
  if (picker->itemCount() == 0 && !texts.empty()) picker->SetItemCount(static_cast<int>(texts.size()));
  // Items the picker bound before it had this delegate are filled now.
  picker->UpdateAllItemContent();
}

void WheelPickerTexts::Describe(platform::Fields<WheelPickerTexts>& f) {
  f.Optional("texts", &WheelPickerTexts::texts)
      .Optional("localize", &WheelPickerTexts::localize)
      .Optional("first", &WheelPickerTexts::first);
}

}  // namespace orvik::gui
