// The avatar picker of the profile editor: a grid of avatar icons with one extra cell for the picture
// of the player's account, a large preview of the chosen avatar and a close button.
//
// An avatar id is either an icon's sprite name or "xel://" followed by the account id; the owner fills
// the grid, marks the current avatar, hides the picker on OnCloseClicked and reads SelectedIcon.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class CanvasImage;
class Node;
class RawImage;
class ScrollRect;
class Texture;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// The prefix of an avatar id that names the picture of an account.
inline constexpr std::string_view XelAvatarPrefix = "xel://";
// True for "xel://" followed by anything: the account's picture rather than an icon.
bool IsXelAvatar(std::string_view id);

// One cell of the avatar grid.
class PVPIconUIItem final : public platform::Component {
 public:
  // Called with the cell's avatar id on a click.
  std::function<void(const std::string&)> IconButtonClicked;

  const std::string& IconName() const { return _iconName; }
  // Shows the icon's sprite.
  void SetIngameAvatarData(std::string name);
  // Shows the account's picture; the cell's id becomes "xel://" and the account id.
  void SetXelAvatarData(std::shared_ptr<platform::Texture> avatar, std::string_view accId);
  void SetSelected(bool value);
  bool Selected() const;
  void IconButtonClick();

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<PVPIconUIItem>& f);

 private:
  generic::Ref<platform::CanvasImage> _selectionImage;
  generic::Ref<gui::ImageBind> _image;
  generic::Ref<platform::RawImage> _rawImage;
  generic::Ref<gui::ActionButton> _button;
  std::shared_ptr<platform::Texture> _avatar;  // kept while the picture shows it
  std::string _iconName;
};

class PVPIconUIPopup final : public platform::Component {
 public:
  generic::Enevt<> OnCloseClicked;

  // The first call makes the hidden account-picture cell; every call adds a cell for each name not
  // seen before, in order. Cells are never removed.
  void InitializeItems(const std::vector<std::string>& iconNames);
  // No texture hides the account-picture cell; a texture shows it as the account's picture.
  void SetupAvatara(std::shared_ptr<platform::Texture> avatara, std::string_view accId);
  const std::string& SelectedIcon() const { return _selectedIcon; }
  // Marks exactly the cells of this id and shows it in the preview.
  void SetSelectedIcon(std::string id);
  // Brings the cell of this id into view: its top edge when it lies in the grid's top third, its bottom
  // edge in the bottom third, its centre between them.
  void ScrollToPosition(std::string_view elementID);

  // In creation order; the account-picture cell first.
  const std::vector<generic::Ref<PVPIconUIItem>>& Items() const { return _items; }
  PVPIconUIItem* AccountItem() const { return _xelItem.Get(); }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<PVPIconUIPopup>& f);

 private:
  PVPIconUIItem* AddItem(std::string icon);
  void OnClose();

  generic::Ref<platform::Node> _content;
  platform::TemplateRef _itemPrefab;
  generic::Ref<platform::ScrollRect> _scrollRect;
  generic::Ref<gui::ImageBind> _previewImage;
  generic::Ref<platform::RawImage> _previewRawImage;
  generic::Ref<gui::ActionButton> _closeButton;
  std::shared_ptr<platform::Texture> _avatara;
  std::string _selectedIcon;
  std::vector<generic::Ref<PVPIconUIItem>> _items;
  generic::Ref<PVPIconUIItem> _xelItem;
  bool _initialized = false;
};

}  // namespace orvik::ui
