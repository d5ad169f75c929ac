/*
 * Fills a grid with clickable avatar cells and keeps their selection marks and the large preview
 * in step with one stored id. A click goes from the button to the cell, through its
 * IconButtonClicked callback to SetSelectedIcon, which stores the id and marks the cells again.
 * The account's picture has a reserved cell that InitializeItems makes hidden and SetupAvatara
 * fills and shows, so InitializeItems has to run first for that cell to appear. Widgets and cells
 * are reached through Refs that may have lost their target, so they are tested before use.
 */
#include "ui/pvp/pvp_icon_popup.h"

#include <algorithm>
#include <limits>
#include <utility>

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

// Adding goes through the action button, removing through the plain button inside it. Awake and
// OnDestroy build separate handlers, so both must name the same object and method.
void Listen(const generic::Ref<gui::ActionButton>& button, bool on, const generic::Handler<>& action) {
  gui::ActionButton* b = button.Get();
  if (b == nullptr) return;
  if (on) {
    b->Subscribe(action);
  } else if (platform::Button* plain = b->Button()) {
    plain->onClick.Listeners.Unsubscribe(action);
  }
}

// Switches the node that owns the part, not just the component, so whatever hangs below that node
// goes with it.
template <class T>
void Show(const generic::Ref<T>& part, bool on) {
  if (T* p = part.Get()) p->OwnerNode().SetActive(on);
}

}  // namespace

bool IsXelAvatar(std::string_view id) { return id.starts_with(XelAvatarPrefix); }

void PVPIconUIItem::SetIngameAvatarData(std::string name) {
  Show(_image, true);
  Show(_rawImage, false);
  _avatar.reset();
  if (platform::RawImage* raw = _rawImage.Get()) raw->SetTexture(nullptr);
  if (gui::ImageBind* image = _image.Get()) image->SetSpriteName(name);
  // The move comes last because SetSpriteName above still reads the name.
  _iconName = std::move(name);
}

void PVPIconUIItem::SetXelAvatarData(std::shared_ptr<platform::Texture> avatar, std::string_view accId) {
  Show(_image, false);
  Show(_rawImage, true);
  // The cell takes its share of the texture before the raw image gets a bare pointer to it.
  _avatar = std::move(avatar);
  if (platform::RawImage* raw = _rawImage.Get()) raw->SetTexture(_avatar.get());
  _iconName = std::string(XelAvatarPrefix) + std::string(accId);
}

void PVPIconUIItem::SetSelected(bool value) { Show(_selectionImage, value); }

// The mark's own active flag is the selection state; no separate bool has to be kept in step. A
// cell without a mark reads as not selected.
bool PVPIconUIItem::Selected() const {
  const platform::CanvasImage* mark = _selectionImage.Get();
  return mark != nullptr && mark->OwnerNode().ActiveSelf();
}

void PVPIconUIItem::IconButtonClick() {
  // The id is read at click time, so a cell that became the account's picture reports its new id.
  // Calling an empty std::function would throw, hence the test.
  if (IconButtonClicked) IconButtonClicked(_iconName);
}

void PVPIconUIItem::Awake() {
  Listen(_button, true, generic::Handler<>(this, &PVPIconUIItem::IconButtonClick));
}

void PVPIconUIItem::OnDestroy() {
  Listen(_button, false, generic::Handler<>(this, &PVPIconUIItem::IconButtonClick));
}

void PVPIconUIItem::Describe(platform::Fields<PVPIconUIItem>& f) {
  f.Required("_selectionImage", &PVPIconUIItem::_selectionImage)
      .Required("_image", &PVPIconUIItem::_image)
      .Required("_rawImage", &PVPIconUIItem::_rawImage)
      .Required("_button", &PVPIconUIItem::_button);
}

// Returns null when the content node or the template is missing, or when the template has no cell
// component. The caller has to put the new cell into _items.
PVPIconUIItem* PVPIconUIPopup::AddItem(std::string icon) {
  platform::Node* content = _content.Get();
  if (content == nullptr || !_itemPrefab) return nullptr;
  platform::Node& node = _itemPrefab.Instantiate(content);
  auto* cell = node.GetComponent<PVPIconUIItem>();
  if (cell == nullptr) {
    // Without this the useless instance would stay in the grid.
    node.DestroyNow();
    return nullptr;
  }
  // The callback holds a Ref instead of a bare this, so a click after the popup is gone does
  // nothing.
  cell->IconButtonClicked = [self = generic::Ref<PVPIconUIPopup>(this)](const std::string& id) {
    if (PVPIconUIPopup* popup = self.Get()) popup->SetSelectedIcon(id);
  };
  cell->SetIngameAvatarData(std::move(icon));
  return cell;
}

void PVPIconUIPopup::InitializeItems(const std::vector<std::string>& iconNames) {
  if (!_initialized) {
    // "<Empty>" is a placeholder id until SetupAvatara gives the real one. _initialized is set
    // only once the cell exists, so a failed attempt is repeated by the next call.
    if (PVPIconUIItem* xel = AddItem("<Empty>")) {
      xel->OwnerNode().SetActive(false);
      _items.emplace_back(xel);
      _xelItem = generic::Ref<PVPIconUIItem>(xel);
      _initialized = true;
    }
  }
  for (const std::string& name : iconNames) {
    // New cells are appended before the next name is tested, so repeats within one list are caught
    // too: "a", "b", "a" makes two cells.
    bool known = std::any_of(_items.begin(), _items.end(), [&name](const generic::Ref<PVPIconUIItem>& item) {
      const PVPIconUIItem* cell = item.Get();
      return cell != nullptr && cell->IconName() == name;
    });
    if (known) continue;
    if (PVPIconUIItem* cell = AddItem(name)) _items.emplace_back(cell);
  }
}

void PVPIconUIPopup::SetupAvatara(std::shared_ptr<platform::Texture> avatara, std::string_view accId) {
  PVPIconUIItem* xel = _xelItem.Get();
  // A null texture hides the cell but leaves its id, the stored texture and the selection as they
  // were.
  if (!avatara) {
    if (xel != nullptr) xel->OwnerNode().SetActive(false);
    return;
  }
  _avatara = std::move(avatara);
  // The preview gets the texture even while hidden; SetSelectedIcon decides whether it is visible.
  if (platform::RawImage* preview = _previewRawImage.Get()) preview->SetTexture(_avatara.get());
  if (xel != nullptr) {
    xel->OwnerNode().SetActive(true);
    xel->SetXelAvatarData(_avatara, accId);
    xel->SetSelected(xel->IconName() == _selectedIcon);
  }
}

void PVPIconUIPopup::SetSelectedIcon(std::string id) {
  _selectedIcon = std::move(id);
  for (const auto& item : _items) {
    if (PVPIconUIItem* cell = item.Get()) cell->SetSelected(cell->IconName() == _selectedIcon);
  }
  // The id's form alone picks the preview, so an id without a cell in the grid is still stored and
  // previewed.
  const bool picture = IsXelAvatar(_selectedIcon);
  Show(_previewImage, !picture);
  Show(_previewRawImage, picture);
  if (!picture) {
    if (gui::ImageBind* preview = _previewImage.Get()) preview->SetSpriteName(_selectedIcon);
  }
}

void PVPIconUIPopup::ScrollToPosition(std::string_view elementID) {
  auto found =
      std::find_if(_items.begin(), _items.end(), [elementID](const generic::Ref<PVPIconUIItem>& item) {
        const PVPIconUIItem* cell = item.Get();
        return cell != nullptr && cell->IconName() == elementID;
      });
  platform::ScrollRect* scroll = _scrollRect.Get();
  if (scroll == nullptr || found == _items.end()) return;
  platform::Node& target = found->Get()->OwnerNode();
  // Cells added just now may not have been laid out yet, and the positions read below have to be
  // current.
  if (platform::RectTransform* content = scroll->Content())
    platform::LayoutRebuilder::ForceRebuildImmediate(*content);
  // Starts from lowest(), since min() for a float is the smallest positive value and would beat
  // negative positions.
  float highest = std::numeric_limits<float>::lowest();
  float lowest = std::numeric_limits<float>::max();
  for (const auto& item : _items) {
    const PVPIconUIItem* cell = item.Get();
    if (cell == nullptr) continue;
    float y = cell->OwnerNode().LocalPosition().y;
    highest = std::max(highest, y);
    lowest = std::min(lowest, y);
  }
  float spread = highest - lowest;
  // With a single row the spread is 0 and the divisions below would fail, so the scroll stays
  // where it is.
  if (!(spread > std::numeric_limits<float>::min())) return;
  float y = target.LocalPosition().y;
  const platform::Rect& r = platform::RectTransform::Of(target).LocalRect();
  // Positions become fractions, 0 at the lowest row and 1 at the highest. With rows from -50 down
  // to -450, a cell at -150 has its centre at 300 / 400 = 0.75. If its rect reaches 40 above that,
  // its top is 340 / 400 = 0.85, which is the position used. An edge beyond the outer rows is
  // clamped to 0 or 1.
  float centre = std::clamp((y - lowest) / spread, 0.0F, 1.0F);
  float top = std::clamp((y + r.y + r.height - lowest) / spread, 0.0F, 1.0F);
  float bottom = std::clamp((y + r.y - lowest) / spread, 0.0F, 1.0F);
  float position = centre >= 0.66F ? top : (centre <= 0.33F ? bottom : centre);
  scroll->SetVerticalNormalizedPosition(position);
}

void PVPIconUIPopup::OnClose() { OnCloseClicked.Dispatch(); }

void PVPIconUIPopup::Awake() {
  Listen(_closeButton, true, generic::Handler<>(this, &PVPIconUIPopup::OnClose));
}

void PVPIconUIPopup::OnDestroy() {
  Listen(_closeButton, false, generic::Handler<>(this, &PVPIconUIPopup::OnClose));
}

void PVPIconUIPopup::Describe(platform::Fields<PVPIconUIPopup>& f) {
  f.Required("_content", &PVPIconUIPopup::_content)
      .Required("_itemPrefab", &PVPIconUIPopup::_itemPrefab)
      .Required("_scrollRect", &PVPIconUIPopup::_scrollRect)
      .Required("_previewImage", &PVPIconUIPopup::_previewImage)
      .Required("_previewRawImage", &PVPIconUIPopup::_previewRawImage)
      .Required("_closeButton", &PVPIconUIPopup::_closeButton);
}

}  // namespace orvik::ui
