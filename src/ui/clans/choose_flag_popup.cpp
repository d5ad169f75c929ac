/*
 * Keeps a list of flag rows built from a template and one chosen flag among them. A click travels
 * from the row's button through the row's callback to the popup, which first moves the mark and
 * then tells its listeners. Rows are held by references that may go empty, so each walk over them
 * checks first. InitializeItems does not mark the rows it adds, so SetSelectedFlag has to run
 * after it for the mark to land on a new row.
 */
#include "ui/clans/choose_flag_popup.h"

#include <algorithm>
#include <limits>

#include "generic/handlers/handler.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::ui {

namespace {

// Subscribing and unsubscribing share one place so that the two calls stay paired. A missing
// button is skipped, which is what lets the popup's OK and back buttons be optional.
void Listen(const generic::Ref<gui::ActionButton>& button, bool on, const generic::Handler<>& action) {
  gui::ActionButton* b = button.Get();
  if (b == nullptr) return;
  if (on) {
    b->Subscribe(action);
  } else if (platform::Button* plain = b->Button()) {
    plain->onClick.Listeners.Unsubscribe(action);
  }
}

}  // namespace

void ClanFlagUIItem::SetData(std::string data) {
  if (data.empty()) return;
  // Copied before the string is moved into the image below; the other order would store a
  // moved-from name.
  _flagName = data;
  if (gui::ImageBind* flag = _flagImage.Get()) flag->SetSpriteName(std::move(data));
}

void ClanFlagUIItem::SetSelected(bool value) {
  if (platform::CanvasImage* mark = _selectionImage.Get()) mark->OwnerNode().SetActive(value);
}

// The mark's node is the only record of the choice in a row, so a row without a mark always
// reports false.
bool ClanFlagUIItem::Selected() const {
  const platform::CanvasImage* mark = _selectionImage.Get();
  return mark != nullptr && mark->OwnerNode().ActiveSelf();
}

void ClanFlagUIItem::Awake() { Listen(_button, true, generic::Handler<>(this, &ClanFlagUIItem::OnClick)); }

void ClanFlagUIItem::OnDestroy() {
  Listen(_button, false, generic::Handler<>(this, &ClanFlagUIItem::OnClick));
}

void ClanFlagUIItem::OnClick() {
  // Calling an empty std::function throws, so a row nobody listens to ignores the click.
  if (FlagButtonClicked) FlagButtonClicked(_flagName);
}

void ClanFlagUIItem::Describe(platform::Fields<ClanFlagUIItem>& f) {
  f.Required("_selectionImage", &ClanFlagUIItem::_selectionImage)
      .Required("_flagImage", &ClanFlagUIItem::_flagImage)
      .Required("_button", &ClanFlagUIItem::_button);
}

// Raises no event, so code may set the choice without hearing its own change back; only a click
// dispatches one.
void ChooseFlagUIPopup::SetSelectedFlag(std::string flag) {
  _selectedFlag = std::move(flag);
  for (const auto& item : _items) {
    if (ClanFlagUIItem* row = item.Get()) row->SetSelected(row->FlagName() == _selectedFlag);
  }
}

void ChooseFlagUIPopup::InitializeItems(const std::vector<std::string>& flagNames) {
  platform::Node* content = _flagsContent.Get();
  if (content == nullptr || !_itemPrefab) return;
  for (const std::string& name : flagNames) {
    // Covers repeats within one call as well as across calls: "DE", "FR", "DE" gives two rows.
    if (_itemsByName.contains(name)) continue;
    platform::Node& node = _itemPrefab.Instantiate(content);
    auto* row = node.GetComponent<ClanFlagUIItem>();
    if (row == nullptr) {
      // The name is not recorded in this case, so a later call tries it again.
      node.DestroyNow();
      continue;
    }
    // The callback holds a reference that can be checked instead of a bare pointer, so a row
    // outliving the popup finds nothing to call.
    row->FlagButtonClicked = [self = generic::Ref<ChooseFlagUIPopup>(this)](const std::string& flag) {
      if (ChooseFlagUIPopup* popup = self.Get()) popup->OnFlagClicked(flag);
    };
    row->SetData(name);
    _items.emplace_back(row);
    _itemsByName.insert(name);
  }
}

void ChooseFlagUIPopup::ScrollToPosition(float position) {
  if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(position);
}

void ChooseFlagUIPopup::ScrollToPosition(std::string_view elementID) {
  platform::ScrollRect* scroll = _scrollRect.Get();
  auto found =
      std::find_if(_items.begin(), _items.end(), [elementID](const generic::Ref<ClanFlagUIItem>& item) {
        const ClanFlagUIItem* row = item.Get();
        return row != nullptr && row->FlagName() == elementID;
      });
  if (scroll == nullptr || found == _items.end()) return;
  platform::Node& target = found->Get()->OwnerNode();
  // Rows just added have no final positions until the layout runs, and the measurements below read
  // those positions.
  if (platform::RectTransform* content = scroll->Content())
    platform::LayoutRebuilder::ForceRebuildImmediate(*content);
  // The lowest float, not min(), which is the smallest positive one and would beat the negative
  // positions of rows laid out downwards.
  float top = std::numeric_limits<float>::lowest();
  float bottom = std::numeric_limits<float>::max();
  for (const auto& item : _items) {
    const ClanFlagUIItem* row = item.Get();
    if (row == nullptr) continue;
    float y = row->OwnerNode().LocalPosition().y;
    top = std::max(top, y);
    bottom = std::min(bottom, y);
  }
  float span = top - bottom;
  // A single row, or rows all at one height, give no span to divide by; the negated test also
  // catches a NaN.
  if (!(span > std::numeric_limits<float>::min())) return;
  float y = target.LocalPosition().y;
  const platform::Rect& r = platform::RectTransform::Of(target).LocalRect();
  // With rows 100 tall, centred on y from -50 down to -450, the span is 400. The row at -150 gives
  // t = 0.75 and scrolls to its upper edge, 0.875; the one at -250 gives 0.5 and stays there; the
  // one at -350 gives 0.25 and scrolls to its lower edge, 0.125.
  float t = std::clamp((y - bottom) / span, 0.0F, 1.0F);
  float upper = std::clamp((y + r.y + r.height - bottom) / span, 0.0F, 1.0F);
  float lower = std::clamp((y + r.y - bottom) / span, 0.0F, 1.0F);
  float position = t >= 0.66F ? upper : (t > 0.33F ? t : lower);
  scroll->SetVerticalNormalizedPosition(position);
}

void ChooseFlagUIPopup::Awake() {
  Listen(_okButton, true, generic::Handler<>(this, &ChooseFlagUIPopup::OnOk));
  Listen(_backButton, true, generic::Handler<>(this, &ChooseFlagUIPopup::OnBack));
}

void ChooseFlagUIPopup::OnDestroy() {
  Listen(_okButton, false, generic::Handler<>(this, &ChooseFlagUIPopup::OnOk));
  Listen(_backButton, false, generic::Handler<>(this, &ChooseFlagUIPopup::OnBack));
}

// The choice is stored before the dispatch, so a listener that asks for SelectedFlag gets the new
// flag.
void ChooseFlagUIPopup::OnFlagClicked(const std::string& flag) {
  SetSelectedFlag(flag);
  FlagButtonClicked.Dispatch(flag);
}

// Only reports the click: closing the chooser or applying the flag is left to the listeners, and
// the same holds for the back button.
void ChooseFlagUIPopup::OnOk() { OkButtonClicked.Dispatch(); }

void ChooseFlagUIPopup::OnBack() { CancelButtonClicked.Dispatch(); }

void ChooseFlagUIPopup::Describe(platform::Fields<ChooseFlagUIPopup>& f) {
  f.Required("_flagsContent", &ChooseFlagUIPopup::_flagsContent)
      .Required("_itemPrefab", &ChooseFlagUIPopup::_itemPrefab)
      .Required("_scrollRect", &ChooseFlagUIPopup::_scrollRect)
      .Optional("_okButton", &ChooseFlagUIPopup::_okButton)
      .Optional("_backButton", &ChooseFlagUIPopup::_backButton);
}

}  // namespace orvik::ui
