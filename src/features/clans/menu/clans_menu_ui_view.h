// The clans menu: a scrolling column of big buttons, each opening another clan screen, a member's
// filling the panel's height and a player's in no clan standing over the clan's hall he has no seat in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "model/players/player_records.h"
#include "platform/canvas/layout_follower.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::ui {
class PictureUnderList;
}  // namespace orvik::ui
namespace orvik::platform {
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::clans {

// One button of the menu: its icon, its title and what a click does.
class ClansMenuUIItem final : public platform::Component {
 public:
  void SetData(std::string title, std::string icon, std::function<void()> onClick);
  std::string Title() const;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClansMenuUIItem>& f);

 private:
  void OnClick();

  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _title;
  generic::Ref<gui::ActionButton> _button;
  std::function<void()> _buttonHandler;
};

class ClansMenuUIView final : public ui::InteractableView, public platform::ILayoutFollower {
 public:
  void ScrollToTop();
  void ClearItems();
  void AddItem(std::string title, std::string icon, std::function<void()> onClick);
  const std::vector<generic::Ref<ClansMenuUIItem>>& Items() const { return _items; }
  // Whether the player is in a clan: a member's buttons fill the panel, and the clan's hall of a
  // player in none is drawn under his few buttons.
  void ShowClan(bool inClan);

  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;
  void OnEnable() override { Follow(*this, true); }
  void OnDisable() override { Follow(*this, false); }
  static void Describe(platform::Fields<ClansMenuUIView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  platform::TemplateRef _itemPrefab;
  generic::Ref<platform::Node> _itemsRoot;
  generic::Ref<platform::ScrollRect> _scrollRect;
  std::vector<generic::Ref<ClansMenuUIItem>> _items;
  generic::Ref<ui::PictureUnderList> _underList;
  generic::Ref<platform::Node> _noClanMark;
  // The buttons' gap as the template lays it out, first seen; they stand further apart only where the
  // height under them is too short for the emblem, so that it does not stand as an empty band.
  std::optional<float> _itemsGap;
  // The buttons' height as the template lays it out; a member's buttons grow to fill his panel.
  std::optional<float> _itemsHeight;
  bool _inClan = false;
};

}  // namespace orvik::features::clans
