/*
 * Shows the science trees as a recycled list and passes row clicks out. The row data is loaded
 * first and UpdateItems called after it; the list then asks the view for the count, heights and
 * cells, and SetData fills each cell. A click goes from the cell through its stored callback to
 * the view's ItemClicked event. A cell is reused for different trees, so SetData sets the colours
 * for locked and unlocked rows alike.
 */
#include "features/clan_science/clan_science_ui_view.h"

#include <algorithm>

#include "config/science/science_entries.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/screens/widgets/list_frame.h"

namespace orvik::features::clan_science {

// The default title colour 1, 0.86, 0.55 sums to 2.41 and becomes about 0.803 in all three
// channels.
platform::Color Desaturate(platform::Color color) {
  const float grey = (color.r + color.g + color.b) / 3;
  return platform::Color{grey, grey, grey, color.a};
}

void ClanScienceUIItem::SetData(const ClanScienceUIItemData& data,
                                std::function<void(std::int32_t)> onClick) {
  const auto& tree = data.ScienceTreeEntry;
  // An entry without a tree gets id 0 here and empty name and description texts below.
  _treeId = tree ? tree->ID : 0;
  _onClick = std::move(onClick);
  if (auto* button = _button.Get()) button->SetInteractable(true);
  const float grey = data.IsUnlocked ? 0.0F : 1.0F;
  for (auto* image : {_background.Get(), _logoFrame.Get(), _logo.Get(), _progressImage.Get()})
    if (image) image->SetDesaturate(grey);
  // Labels are greyed through their text colour, since the desaturation above reaches only the
  // images.
  const auto tint = [&](platform::Color color) { return data.IsUnlocked ? color : Desaturate(color); };
  const auto& texts = localization::Localization::Shared();
  if (auto* name = _name.Get()) {
    name->SetColor(tint(_titleColor));
    name->SetText(tree ? texts.GetOrKey(tree->NameID) : std::string());
  }
  if (auto* description = _description.Get()) {
    description->SetColor(tint(_descriptionColor));
    description->SetText(tree ? texts.GetOrKey(tree->DescriptionID) : std::string());
  }
  if (auto* logo = _logoBind.Get(); logo && tree) logo->SetSpriteName(tree->IconID);
  if (auto* progress = _progress.Get()) {
    // Completion has its own colour only on an unlocked tree; a locked one takes the grey of the
    // progress colour even with full points.
    const platform::Color color =
        data.IsUnlocked ? (data.Completed() ? _completedColor : _progressColor) : Desaturate(_progressColor);
    progress->SetColor(color);
    // Points above the maximum are shown as the maximum: 120 points of 100 are written as 100 and
    // 100.
    progress->SetText(texts.Format(
        "CLAN_SCIENCE_LIST_PROGRESS",
        {generic::BigNumber::Grouped(static_cast<double>(std::min(data.Progress, data.MaxProgress))),
         generic::BigNumber::Grouped(static_cast<double>(data.MaxProgress))}));
  }
}

void ClanScienceUIItem::OnClick() {
  if (_onClick) _onClick(_treeId);
}

void ClanScienceUIItem::Describe(platform::Fields<ClanScienceUIItem>& f) {
  // The strings are the names by which templates refer to these members, so they have to stay in
  // step with the templates when a member is renamed. The references are optional, and SetData
  // checks each one before use.
  f.Optional("_name", &ClanScienceUIItem::_name)
      .Optional("_description", &ClanScienceUIItem::_description)
      .Optional("_progress", &ClanScienceUIItem::_progress)
      .Optional("_logoBind", &ClanScienceUIItem::_logoBind)
      .Optional("_logo", &ClanScienceUIItem::_logo)
      .Optional("_background", &ClanScienceUIItem::_background)
      .Optional("_logoFrame", &ClanScienceUIItem::_logoFrame)
      .Optional("_progressImage", &ClanScienceUIItem::_progressImage)
      .Optional("_button", &ClanScienceUIItem::_button)
      .Optional("_titleColor", &ClanScienceUIItem::_titleColor)
      .Optional("_descriptionColor", &ClanScienceUIItem::_descriptionColor)
      .Optional("_progressColor", &ClanScienceUIItem::_progressColor)
      .Optional("_completedColor", &ClanScienceUIItem::_completedColor)
      .Method("OnClick", &ClanScienceUIItem::OnClick);
}

void ClanScienceUIView::UpdateItems(bool preservePosition) {
  if (auto* list = _list.Get()) {
    list->SetSource(this);
    list->ReloadData(preservePosition);
  }
}

float ClanScienceUIView::ScrollPosition() const {
  const auto* list = _list.Get();
  return list ? list->ScrollPosition() : 0;
}

void ClanScienceUIView::SetScrollPosition(float position) {
  if (auto* list = _list.Get()) list->SetScrollPosition(position);
}

int ClanScienceUIView::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_items.size()); }

float ClanScienceUIView::CellSize(platform::RecyclingList&, int) { return kCellSize; }

platform::RecyclingCell& ClanScienceUIView::CellAt(platform::RecyclingList& list, int index) {
  // The cast holds only while _itemTemplate makes cells of type ClanScienceUIItem.
  auto& cell = static_cast<ClanScienceUIItem&>(list.TakeCell(_itemTemplate));
  // The cell keeps the callback after this call ends, so it holds a Ref and not a raw pointer: a
  // click after the view has gone finds null and does nothing.
  generic::Ref<ClanScienceUIView> self(this);
  cell.SetData(_items.at(static_cast<std::size_t>(index)), [self](std::int32_t id) {
    if (auto* view = self.Get()) view->OnItemClick(id);
  });
  return cell;
}

void ClanScienceUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  // Scrolling follows the view's active state, so the list does not scroll while the view is
  // toggled off.
  if (auto* list = _list.Get())
    if (auto* scroll = list->OwnerNode().GetComponent<platform::ScrollRect>()) scroll->SetEnabled(isActive);
}

void ClanScienceUIView::FollowLayout() {
  auto* list = _list.Get();
  if (list == nullptr) return;
  // A few trees do not stand over an empty frame: it ends under them over the science's picture.
  const bool trees = !_items.empty();
  // The picture and the frame take the same flag, so they switch together when the list becomes
  // empty or gets its first row.
  if (auto* under = _underList.Get()) under->SetWanted(trees);
  ui::KeepFrameUnder(*list, _fullOffsetMin, trees);
}

void ClanScienceUIView::Describe(platform::Fields<ClanScienceUIView>& f) {
  f.Optional("_itemTemplate", &ClanScienceUIView::_itemTemplate)
      .Optional("_list", &ClanScienceUIView::_list)
      .Optional("_underList", &ClanScienceUIView::_underList);
}

}  // namespace orvik::features::clan_science
