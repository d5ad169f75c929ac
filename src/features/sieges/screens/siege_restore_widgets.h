// The restore popup of the siege screens: a row for each item that gives attacks back (its stock and
// the button that spends one), the attacks held as marks, and the choice to restore before an
// attack by itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ActionButton;
}
namespace orvik::model {
struct LootUIItemData;
}
namespace orvik::platform {
class Graphic;
class Label;
class Node;
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::features::loot {
class CraftLootUIItem;
}
namespace orvik::ui {
class ScreenPlace;
}

namespace orvik::features::sieges {

class BossSiegeRestoreUIItem final : public platform::Component {
 public:
  // The item's picture with its stock (no number below one), its name with how many are held, and the
  // button; `onClick` runs on a press while the button is interactable.
  void SetData(const std::string& buttonText, std::int64_t count,
               std::shared_ptr<const model::LootUIItemData> loot, bool buttonInteractable,
               std::function<void()> onClick);
  bool Interactable() const;
  void Awake() override;
  static void Describe(platform::Fields<BossSiegeRestoreUIItem>& f);

 private:
  generic::Ref<gui::ActionButton> _button;
  generic::Ref<loot::CraftLootUIItem> _loot;
  generic::Ref<platform::Label> _name;
  generic::Ref<platform::Label> _held;
  std::function<void()> _onClick;
};

class BossSiegeRestorePopup final : public platform::Component {
 public:
  generic::Enevt<> RestoreBackClicked;
  generic::Enevt<bool> AutorestoreToggled;
  generic::Enevt<std::int32_t> RestoreItemClicked;

  void Awake() override;
  // A new row at the end.
  void AddRestoreItem();
  void SetRestoreData(std::int32_t index, const std::string& title, std::int64_t count,
                      std::shared_ptr<const model::LootUIItemData> loot, bool buttonInteractable);
  // Sets the choice without raising AutorestoreToggled.
  void SetAttackAutorestore(bool enabled);
  // The first `count` marks shown, the rest clear.
  void SetCounters(std::int32_t count);
  void Show();
  void Hide();
  bool IsShown() const;
  // The button the popup is opened from, which its dialog stands beside where the template places it so.
  void SetBeside(const platform::Node* opener);
  // Puts the popup's face out of sight while an offer stands in its place, and brings it back as it was;
  // the popup stays shown the while.
  void SetCovered(bool covered);
  int Count() const { return static_cast<int>(_items.size()); }
  BossSiegeRestoreUIItem* Item(int index) const;

  static void Describe(platform::Fields<BossSiegeRestorePopup>& f);

 private:
  // `_face` holds what the popup draws, its veil and its dialog.
  generic::Ref<platform::Node> _root, _itemsRoot, _face;
  // Stands the dialog beside the button it is opened from; none keeps it where the template put it.
  generic::Ref<ui::ScreenPlace> _place;
  platform::TemplateRef _itemPrefab;
  std::vector<generic::Ref<platform::Graphic>> _counters;
  generic::Ref<platform::Toggle> _autorestoreToggle;
  generic::Ref<gui::ActionButton> _backButton;
  std::vector<generic::Ref<BossSiegeRestoreUIItem>> _items;
};

// The confirmation of a personal boss summoned with a demon horn: the horns held on one restore row
// whose button summons, and back.
class BossSiegeFindPersonalPopup final : public platform::Component {
 public:
  static constexpr const char* BtnText = "BOSS_SIEGE_PERSONAL_POPUP_BTN_FIND";

  generic::Enevt<> BtnClick;

  void Awake() override;
  void SetData(std::int64_t lootCount, std::shared_ptr<const model::LootUIItemData> loot);
  void Show();
  void Hide();
  bool IsShown() const;
  BossSiegeRestoreUIItem* Info() const { return _info.Get(); }
  static void Describe(platform::Fields<BossSiegeFindPersonalPopup>& f);

 private:
  generic::Ref<platform::Node> _root;
  generic::Ref<BossSiegeRestoreUIItem> _info;
  generic::Ref<gui::ActionButton> _backButton;
};

}  // namespace orvik::features::sieges
