/*
 * Builds the panel's source buttons and turns presses into the view's events. The first Setup
 * splits the offered sources between a big and a small row and creates an item for each through
 * Add; later calls go over the kept items and refresh them in place. An item knows only its
 * source, its size and a callback, and that callback leads back to the view's OnLink event. Icons
 * come from a lookup the caller supplies, and a source without one gets no button.
 */
#include "features/accounts/link_panel/link_account_ui_view.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "features/accounts/link_panel/connect_device_popup.h"
#include "features/accounts/login_sources.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"

namespace orvik::features::accounts {

using model::Source;

namespace {

bool Contains(const std::vector<Source>& list, Source source) {
  return std::find(list.begin(), list.end(), source) != list.end();
}

}  // namespace

std::string LinkAccountItem::CaptionKey(model::Source source) {
  std::string key = "LINK_SOURCE_" + source_extensions::ToLink(source);
  // The cast to unsigned char is needed because std::toupper is undefined for negative values
  // other than EOF. "google_play_games" becomes "LINK_SOURCE_GOOGLE_PLAY_GAMES".
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

void LinkAccountItem::SetData(model::Source source, bool small, const std::string& icon,
                              std::function<void()> clicked) {
  _source = source;
  _small = small;
  _clicked = std::move(clicked);
  SetIcon(icon);
  if (platform::Label* caption = _caption.Get())
    caption->SetText(localization::Localization::Shared().Get(CaptionKey(source)));
}

void LinkAccountItem::SetIcon(const std::string& icon) {
  if (icon.empty()) return;
  if (gui::ImageBind* image = _icon.Get()) image->SetSprite(icon, true);
}

// The mark and the button's state change together, so a linked source cannot be pressed and
// becomes pressable again when the link is gone.
void LinkAccountItem::SetLinked(bool linked) {
  platform::SetActive(_linked, linked);
  if (platform::Button* button = _btn.Get()) button->SetInteractable(!linked);
}

// Reads the state back from the mark's node instead of keeping a flag, so an item without a mark
// counts as not linked.
bool LinkAccountItem::Linked() const {
  const platform::Node* mark = _linked.Get();
  return mark != nullptr && mark->ActiveSelf();
}

void LinkAccountItem::OnClick() {
  if (_clicked) _clicked();
}

void LinkAccountItem::Describe(platform::Fields<LinkAccountItem>& f) {
  f.Required("_icon", &LinkAccountItem::_icon)
      .Required("_btn", &LinkAccountItem::_btn)
      .Required("_linked", &LinkAccountItem::_linked)
      .Optional("_caption", &LinkAccountItem::_caption)
      .Method("OnClick", &LinkAccountItem::OnClick);
}

void LinkAccountUIView::Setup(const std::vector<model::Source>& sources,
                              const std::vector<model::Source>& connected, const IconLookup& icons) {
  // Once built, the set of buttons is fixed: `sources` is not looked at again, and only icons and
  // linked marks follow the new arguments.
  if (_initialized) {
    for (LinkAccountItem* item : _items) {
      item->SetIcon(icons(item->Source(), item->Small()));
      item->SetLinked(Contains(connected, item->Source()));
    }
    return;
  }
  _initialized = true;
  const int n = static_cast<int>(sources.size());
  platform::SetActive(_linksRoot, n > 0);
  // Up to four sources all go in the big row. From five on, the big row takes three and the small
  // row at most three more: 5 gives 3 and 2, while 7 gives 3 and 3 with the last source left out.
  const int k = n < 5 ? n : BigWhenCrowded;
  for (int i = 0; i < k; ++i)
    if (sources[static_cast<std::size_t>(i)] != Source::Device)
      Add(sources[static_cast<std::size_t>(i)], false, connected, icons);
  const bool small = k < n;
  platform::SetActive(_smallLinksRoot, small);
  if (!small) return;
  if (platform::Node* row = _smallLinksRoot.Get()) row->SetAsLastSibling();
  const int m = std::min(n - k, SmallMost);
  for (int j = 0; j < m; ++j) {
    LinkAccountItem* item = Add(sources[static_cast<std::size_t>(k + j)], true, connected, icons);
    // A source that got no button leaves its place in the row empty, as the positions follow `j`.
    if (!item) continue;
    // The small buttons stand centred in their row.
    auto& rect = platform::RectTransform::Of(item->OwnerNode());
    const float s = rect.Size().x + SmallGap;
    // Spreads the buttons evenly around 0. With a width of 100 the step `s` is 130, so three
    // buttons stand at -130, 0 and 130, and two at -65 and 65.
    rect.SetAnchoredPosition({s * static_cast<float>(j) - s * static_cast<float>(m - 1) * 0.5F, 0});
  }
}

LinkAccountItem* LinkAccountUIView::Add(model::Source source, bool small,
                                        const std::vector<Source>& connected, const IconLookup& icons) {
  const std::string icon = icons(source, small);
  platform::Node* row = (small ? _smallLinksRoot : _linksRoot).Get();
  const platform::TemplateRef& cell = small ? _smallItem : _item;
  // Checked before anything is instantiated, so a source without an icon, or a row or template
  // that is not there, leaves no node behind.
  if (icon.empty() || row == nullptr || !cell) return nullptr;
  auto* item = cell.Instantiate(row).GetComponent<LinkAccountItem>();
  if (item == nullptr) return nullptr;
  // The callback holds this reference rather than `this`, so a press that comes after the view has
  // gone does nothing.
  generic::Ref<LinkAccountUIView> self(this);
  item->SetData(source, small, icon, [self, source] {
    if (LinkAccountUIView* view = self.Get()) view->OnLink.Dispatch(source);
  });
  item->SetLinked(Contains(connected, source));
  _items.push_back(item);
  return item;
}

// Hands the dialog over before the popup is first shown. `_dialog` is bound as optional, so Covers
// may be given null.
void LinkAccountUIView::OnInitialize() {
  if (accounts::ConnectDevicePopup* popup = _connectDevicePopup.Get()) popup->Covers(_dialog.Get());
}

void LinkAccountUIView::Describe(platform::Fields<LinkAccountUIView>& f) {
  f.Required("_connectDevicePopup", &LinkAccountUIView::_connectDevicePopup)
      .Optional("_dialog", &LinkAccountUIView::_dialog)
      .Required("_linksRoot", &LinkAccountUIView::_linksRoot)
      .Required("_smallLinksRoot", &LinkAccountUIView::_smallLinksRoot)
      .Required("item", &LinkAccountUIView::_item)
      .Required("smallItem", &LinkAccountUIView::_smallItem)
      .Method("OnDeviceLinkClick", &LinkAccountUIView::OnDeviceLinkClick)
      .Method("OnBackClick", &LinkAccountUIView::OnBackClick);
}

}  // namespace orvik::features::accounts
