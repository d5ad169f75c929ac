// The loot picker of letter writing, in two steps (the loot the player may attach, then how many of the
// chosen item), and one attached-loot row with its delete button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "model/loot/loot_ui_data.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::features::loot {
class CollectedLootUIItemButton;
}
namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::platform {
class CanvasImage;
class InputField;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::mail {

class ClanSendUnitsPopup final : public platform::Component {
 public:
  static constexpr const char* HintKey = "CLAN_MAIL_MSG_ATTACH_HINT";

  // Set by the owner: the item chosen in the first step.
  std::function<void(std::int32_t)> LootSelected;

  void ShowSelection(const std::vector<std::shared_ptr<const model::LootUIItemData>>& datas,
                     std::function<void(std::int32_t, std::int64_t)> onSelect);
  void ShowCounter(std::int32_t id, std::int64_t enteredCount, std::int64_t hasInLoot, std::int64_t limit,
                   const model::LootUIItemData& data);
  void Hide();
  void UpdateText(std::string text);
  void OnEditCount(std::string value) { UpdateText(std::move(value)); }
  // The attach button: reports the chosen count and closes.
  void OnSelect();
  void OnBackCount();
  std::int64_t Count() const { return _count; }
  bool Shown() const;
  bool CounterShown() const;
  // How many rows of loot the first step shows, empty ones included.
  std::size_t Rows() const { return _rows; }

  void Awake() override;
  static void Describe(platform::Fields<ClanSendUnitsPopup>& f);

 private:
  generic::Ref<platform::Node> _selectRoot;
  generic::Ref<platform::Node> _grid;
  generic::Ref<platform::Node> _countRoot;
  generic::Ref<platform::InputField> _countText;
  generic::Ref<platform::Label> _countTitle;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::CanvasImage> _frame;
  generic::Ref<platform::Label> _hint;
  std::int32_t _neededLines = 3;
  std::int32_t _capacity = 5;
  platform::TemplateRef _itemPrefab;
  generic::Ref<gui::ActionButton> _backSelect;
  generic::Ref<gui::ActionButton> _attachCount;
  generic::Ref<gui::ActionButton> _backCount;

  std::vector<generic::Ref<loot::CollectedLootUIItemButton>> _cells;
  std::function<void(std::int32_t, std::int64_t)> _onSelect;
  std::size_t _rows = 0;
  std::int32_t _selectedId = 0;
  std::int64_t _count = 0;
  std::int64_t _limit = 0;
  std::int64_t _hasInLoot = 0;
  bool _wired = false;
};

class ClanSendUnitsUIItem final : public platform::Component {
 public:
  void SetData(const std::string& icon, const std::string& text, std::function<void()> onDeleteClicked,
               std::optional<platform::Color> rarity = std::nullopt);
  void OnDelete();

  void Awake() override;
  static void Describe(platform::Fields<ClanSendUnitsUIItem>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Label> _text;
  generic::Ref<gui::ActionButton> _button;
  generic::Ref<platform::CanvasImage> _iconFrame;
  std::function<void()> _onDeleteClicked;
};

}  // namespace orvik::features::mail
