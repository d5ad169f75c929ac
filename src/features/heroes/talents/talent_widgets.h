// The entries and popups of a hero's talents and blessing on the expanded hero screen: the two entries
// that open them, the talent upgrade popup with its cost, restrictions and upgrade effect, and the
// blessing popup with the stats before and after. They only show what they are given and raise events.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle_engine/enums.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::features::loot {
class CraftLootUIItem;
}
namespace orvik::gui {
class ActionButton;
class FadeComponent;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::model {
struct BattlerHeroAbilityInfo;
struct BattlerHeroUIInfo;
struct LootUIItemData;
}  // namespace orvik::model
namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class BattlerAbilityUIItem;
}

namespace orvik::features::heroes {

class HeroStatsBlock;

using LootCells = std::vector<std::shared_ptr<const model::LootUIItemData>>;

namespace talent_texts {
// The localised label of `key` followed by " {0}/{1}"; with `colorizeSlash` the whole " n/m" is
// coloured, otherwise only the two numbers.
std::string LocalizeCount(std::string_view key, std::int32_t count, std::int32_t max, platform::Color color,
                          bool colorizeSlash);
// The blessing's multiplier: "HERO_EXPANDED_BLESSING_BONUS" followed by the coloured " x{0}".
std::string LocalizeBonus(double bonus, platform::Color color);
// `value` rounded to two decimals, halves to even, without trailing zeros ("12.34", "12.5", "10").
std::string TwoDecimals(double value);
// Fills cost cells: every cell shown, the entries with their amount and a lock while the player lacks
// them, the cells past the list emptied; a press on an entry reports its loot id.
void FillCostCells(const std::vector<generic::Ref<loot::CraftLootUIItem>>& cells, const LootCells& costs,
                   const std::function<void(std::int32_t)>& clicked);
// There is a cost and the player has every part of it.
bool Affordable(const LootCells& costs);
}  // namespace talent_texts

// The expanded hero's talents entry: how many talents the hero has learned of its tree.
class HeroTalentsWidget final : public platform::Component {
 public:
  static constexpr std::string_view CountKey = "HERO_EXPANDED_TALENTS_COUNT";

  generic::Ref<platform::Label> _talents;
  generic::Ref<gui::ActionButton> _button;
  platform::Color _value = platform::colors::White;
  generic::Enevt<> OnClick;

  void Setup(bool enabled, std::int32_t talents, std::int32_t max);
  static std::string LocalizeCount(std::int32_t talents, std::int32_t max, platform::Color color,
                                   bool colorizeSlash);

  void Awake() override;
  void Start() override { Awake(); }
  static void Describe(platform::Fields<HeroTalentsWidget>& f);

 private:
  void Clicked() { OnClick.Dispatch(); }
};

// The expanded hero's blessing entry: the blessing level of its maximum and the multiplier it gives.
class HeroBlessingWidget final : public platform::Component {
 public:
  static constexpr std::string_view CountKey = "HERO_EXPANDED_BLESSING_COUNT";
  static constexpr std::string_view BonusKey = "HERO_EXPANDED_BLESSING_BONUS";

  generic::Ref<platform::Label> _blessing, _bonus;
  generic::Ref<gui::ActionButton> _button;
  platform::Color _value = platform::colors::White;
  generic::Enevt<> OnClick;

  void Setup(bool enabled, std::int32_t blessing, std::int32_t max, double bonus);

  void Awake() override;
  void Start() override { Awake(); }
  static void Describe(platform::Fields<HeroBlessingWidget>& f);

 private:
  void Clicked() { OnClick.Dispatch(); }
};

// One talent of the tree in detail: what it gives, what it costs, why it cannot be learned yet, and the
// upgrade effect that plays before the upgrade is asked for.
class UpdateTalentPopupWidget final : public platform::Component {
 public:
  static constexpr std::string_view QuasiKeyPrefix = "HERO_UPGRADEPOPUP_TALENTS_Q_";
  static constexpr std::string_view NeedsNodesKey = "HERO_UPGRADEPOPUP_TALENTS_POP_RESTR_1";
  static constexpr std::string_view NeedsValorKey = "HERO_UPGRADEPOPUP_TALENTS_POP_RESTR_2";
  static constexpr std::string_view NeedsBothKey = "HERO_UPGRADEPOPUP_TALENTS_POP_RESTR_3";

  generic::Ref<gui::FadeComponent> _root;
  generic::Ref<platform::Label> _talentName;
  generic::Ref<gui::ImageBind> _node;
  generic::Ref<platform::Node> _statsRoot, _statsOne, _statsMany;
  generic::Ref<HeroStatsBlock> _stats;
  generic::Ref<platform::Node> _textRoot;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Node> _abilityRoot;
  generic::Ref<ui::BattlerAbilityUIItem> _ability;
  generic::Ref<platform::Node> _warningRoot;
  generic::Ref<platform::Label> _warning;
  platform::Color _value = platform::colors::White;
  std::vector<generic::Ref<platform::Node>> _upgradeRoots, _canUpgradeRoots;
  std::vector<generic::Ref<loot::CraftLootUIItem>> _items;
  generic::Ref<platform::Node> _blocker;
  float _upgradeDelay = 1;
  generic::Ref<platform::Node> _upgradeFx, _idleFx;
  generic::Ref<gui::ActionButton> _upgradeButton, _backButton;

  generic::Enevt<std::int32_t> OnLootClicked;
  generic::Enevt<std::int32_t> OnUpgradeClicked;

  void Show(std::int32_t nodeId, const std::string& name, const std::string& sprite);
  void Setup(const model::BattlerHeroAbilityInfo* ability);
  void Setup(const std::vector<std::pair<battle_engine::StatType, std::int32_t>>& bonuses);
  void Setup(battle_engine::StatType quasi, std::int32_t bonus);
  void Setup(const LootCells* upgrades, std::int32_t valor, bool prevUnlocked, std::int32_t valorRequired);
  void Close();
  bool IsShown() const;
  // The upgrade effect is under way: the popup takes no input until it has asked for the upgrade.
  bool Upgrading() const { return _upgrading; }
  std::int32_t NodeId() const { return _nodeId; }
  void StartUpgrade();

  void Awake() override;
  void Start() override { Awake(); }
  static void Describe(platform::Fields<UpdateTalentPopupWidget>& f);

 private:
  void BackPressed();
  generic::Steps UpgradeRoutine();
  void SetInput(bool on);

  std::int32_t _nodeId = -1;
  bool _upgrading = false;
};

// The blessing of a hero: the level and multiplier now, what the next level adds and costs, the card's
// stats without and with the blessing, and the reset.
class UpdateBlessingPopupWidget final : public platform::Component {
 public:
  static constexpr std::string_view NextKey = "HERO_UPGRADEPOPUP_BLESSING_BONUSUPGRADE";

  generic::Ref<gui::FadeComponent> _root;
  generic::Ref<platform::Label> _textInfo;
  platform::Color _valueColor = platform::colors::White;
  generic::Ref<platform::Label> _nextInfo;
  generic::Ref<HeroStatsBlock> _baseStats, _maxStats;
  std::vector<generic::Ref<loot::CraftLootUIItem>> _items;
  std::vector<generic::Ref<platform::Node>> _maxBlocks, _upgBlocks, _canUpgBlocks;
  generic::Ref<gui::ActionButton> _upgradeButton, _backButton, _resetButton;

  generic::Enevt<std::int32_t> OnLootClicked;
  generic::Enevt<> OnUpgradeClicked;
  generic::Enevt<> OnResetClicked;

  void Show(const model::BattlerHeroUIInfo& data, const LootCells* upgrades, double current, double bonus,
            std::int32_t maxCap);
  void Close();
  bool IsShown() const;

  void Awake() override;
  void Start() override { Awake(); }
  static void Describe(platform::Fields<UpdateBlessingPopupWidget>& f);

 private:
  void UpgradePressed() { OnUpgradeClicked.Dispatch(); }
  void ResetPressed() { OnResetClicked.Dispatch(); }
};

}  // namespace orvik::features::heroes
