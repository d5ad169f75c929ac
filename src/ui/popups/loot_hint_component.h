// The body of an item's hint: its picture, name, rarity, description and how many are held, the
// panels of battle units and runes, and for summon items a counter that chooses how many to use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/collections/limited.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ImageBind;
class LongSlider;
}  // namespace orvik::gui
namespace orvik::model {
struct BattlerAbilityInfo;
struct BattlerCardInfo;
struct LootHintPopupArgs;
}  // namespace orvik::model
namespace orvik::platform {
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class LootHintComponent final : public platform::Component {
 public:
  static constexpr const char* NoneKey = "LOOT_HINT_POPUP_NONE";
  static constexpr const char* CountKey = "LOOT_HINT_POPUP_COUNT";
  static constexpr const char* ClanNoneKey = "LOOT_HINT_POPUP_CLAN_NONE";
  static constexpr const char* ClanCountKey = "LOOT_HINT_POPUP_CLAN_COUNT";
  static constexpr const char* CounterKey = "LOOT_NBOSS_SUMMON_DIS";
  // Fewer summon items than this are used one at a time, without the counter.
  static constexpr std::int64_t CounterFrom = 9;
  // The most summon items the counter offers at once.
  static constexpr std::int64_t CounterMax = 20;

  // Raised when the player closes the hint or submits a summon count.
  generic::Enevt<> OnClose;

  void Show(std::shared_ptr<const model::LootHintPopupArgs> args);

  // The main button and every panel's back button.
  void OnCloseClick();
  void OnSummonClick();
  void OnCounterSubmit();
  void OnCounterBack();

  const std::shared_ptr<const model::LootHintPopupArgs>& Args() const { return _args; }
  // The summon count last chosen for a loot id; none when not remembered.
  std::optional<std::int64_t> RememberedCount(std::int32_t lootId) const;

  static void Describe(platform::Fields<LootHintComponent>& f);

 private:
  enum class Panel { Unit, Rune, Loot };

  void ShowPanel(Panel panel);
  void ShowUnitPanel();
  void ShowRunePanel();
  void ShowLootPanel();
  // Hides the counter, remembering a summon item's chosen count.
  void HideCounter();
  void Submit(std::int64_t count);

  // Shared.
  generic::Ref<platform::Node> _mainButton;
  // The unit panel.
  generic::Ref<platform::Node> _unitPanel;
  generic::Ref<platform::Label> _unitTitle;
  generic::Ref<platform::Label> _unitDescription;
  // The rune panel.
  generic::Ref<platform::Node> _runePanel;
  generic::Ref<platform::Label> _runeTitle;
  generic::Ref<platform::Node> _runeInfo;
  generic::Ref<platform::Label> _runeInfoText;
  generic::Ref<platform::Label> _runeRarity;
  generic::Ref<platform::Label> _runeCount;
  // The loot panel.
  generic::Ref<platform::Node> _lootPanel;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::CanvasImage> _frame;
  generic::Ref<platform::Node> _rarityRow;
  generic::Ref<platform::Label> _rarity;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Node> _descriptionRow;
  generic::Ref<platform::Label> _description;
  generic::Ref<platform::Node> _countRow;
  generic::Ref<platform::Label> _count;
  generic::Ref<platform::Node> _bossSiegeRow;
  // The summon counter.
  generic::Ref<platform::Node> _counterPanel;
  generic::Ref<gui::LongSlider> _slider;
  generic::Ref<platform::Label> _counterDescription;

  std::shared_ptr<const model::LootHintPopupArgs> _args;
  std::shared_ptr<const model::BattlerCardInfo> _battler;
  std::vector<std::shared_ptr<const model::BattlerAbilityInfo>> _runes;
  generic::Quad _lootCount;
  generic::LimitedDictionary<std::int32_t, std::int64_t> _counters{10};
  std::function<void(std::int64_t)> _bossSiegeClicked;
};

}  // namespace orvik::ui
