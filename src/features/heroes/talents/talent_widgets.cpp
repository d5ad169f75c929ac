/*
 * Shows a hero's talents and blessing and turns button presses into events; upgrades and resets
 * are only asked for here, not carried out. The talent popup is opened by Show, which stores the
 * node id and drops any effect still waiting, and its sections are filled by the Setup overloads,
 * which hide what they have nothing for. Its upgrade press starts a routine that waits out the
 * effect before raising OnUpgradeClicked, while the blessing popup fills everything in one Show
 * and raises its event at once. Affordable and FillCostCells read the same Enabled flag, so button
 * and locks agree.
 */
#include "features/heroes/talents/talent_widgets.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/extensions/color_extensions.h"
#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/hero_texts.h"
#include "features/loot/craft_loot_ui_item.h"
#include "generic/enums/enums.h"
#include "generic/numbers/big_number.h"
#include "generic/numbers/double_text.h"
#include "generic/routines/instructions.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/small_components.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/battler/battler_ability_ui_item.h"

namespace orvik::features::heroes {

using platform::SetActive;
using platform::SetText;

namespace talent_texts {

std::string LocalizeCount(std::string_view key, std::int32_t count, std::int32_t max, platform::Color color,
                          bool colorizeSlash) {
  using engine::color_extensions::Colorize;
  // For 3 of 10, a coloured slash gives one coloured span " 3/10"; otherwise 3 and 10 are coloured
  // separately and the space and slash keep the label's colour.
  const std::string numbers = colorizeSlash ? Colorize(fmt::format(" {}/{}", count, max), color)
                                            : fmt::format(" {}/{}", Colorize(std::to_string(count), color),
                                                          Colorize(std::to_string(max), color));
  return texts::Get(key) + numbers;
}

std::string LocalizeBonus(double bonus, platform::Color color) {
  return texts::Get(HeroBlessingWidget::BonusKey) +
         engine::color_extensions::Colorize(" x" + generic::FormatDouble(bonus), color);
}

std::string TwoDecimals(double value) {
  // Rounded on the decimal digits the value prints with, so that 12.5 stays an exact half and
  // 0.1234 x 100 is not a hair below 12.34.
  const double scaled = std::stod(generic::FormatDouble(value * 100, "F6"));
  // In the default rounding mode nearbyint sends halves to the even neighbour: 12.345 scales to
  // 1234.5 and gives 12.34, while 12.355 scales to 1235.5 and gives 12.36.
  const double rounded = std::nearbyint(scaled) / 100;
  return generic::FormatDouble(rounded, "0.##");
}

// An empty list is not a free upgrade: it counts as not payable, and so does a list with a null
// entry. The amounts are not compared here; Enabled has to be set already by whoever built the
// list.
bool Affordable(const LootCells& costs) {
  if (costs.empty()) return false;
  for (const auto& cost : costs) {
    if (!cost || !cost->Enabled) return false;
  }
  return true;
}

void FillCostCells(const std::vector<generic::Ref<loot::CraftLootUIItem>>& cells, const LootCells& costs,
                   const std::function<void(std::int32_t)>& clicked) {
  // Walks the cells, not the costs, so that cells left over from a longer list are cleared. With 4
  // cells and 2 costs, the last two lose their data, text and lock but stay visible. Costs beyond
  // the last cell are not drawn.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    auto* cell = cells[i].Get();
    if (cell == nullptr) continue;
    cell->OwnerNode().SetActive(true);
    const auto& data = i < costs.size() ? costs[i] : nullptr;
    if (!data) {
      cell->SetData(nullptr, nullptr);
      cell->SetText("");
      cell->SetLocker(false);
      continue;
    }
    cell->SetData(data, [clicked](std::int32_t id, config::LootType) {
      if (clicked) clicked(id);
    });
    cell->SetText(generic::BigNumber::ShortenToString(data->Count));
    cell->SetLocker(!data->Enabled);
  }
}

}  // namespace talent_texts

// --- the entries

// Wired when the entry wakes and again when it starts: a subscription of the same handler is made once.
void HeroTalentsWidget::Awake() {
  if (auto* button = _button.Get()) button->Subscribe(generic::Handler<>(this, &HeroTalentsWidget::Clicked));
}

std::string HeroTalentsWidget::LocalizeCount(std::int32_t talents, std::int32_t max, platform::Color color,
                                             bool colorizeSlash) {
  return talent_texts::LocalizeCount(CountKey, talents, max, color, colorizeSlash);
}

void HeroTalentsWidget::Setup(bool enabled, std::int32_t talents, std::int32_t max) {
  OwnerNode().SetActive(enabled);
  // A disabled entry keeps its old text, which is rewritten the next time it is enabled.
  if (enabled) SetText(_talents, LocalizeCount(talents, max, _value, true));
}

void HeroTalentsWidget::Describe(platform::Fields<HeroTalentsWidget>& f) {
  f.Optional("_talents", &HeroTalentsWidget::_talents)
      .Optional("_button", &HeroTalentsWidget::_button)
      .Optional("_value", &HeroTalentsWidget::_value);
}

void HeroBlessingWidget::Awake() {
  if (auto* button = _button.Get()) button->Subscribe(generic::Handler<>(this, &HeroBlessingWidget::Clicked));
}

void HeroBlessingWidget::Setup(bool enabled, std::int32_t blessing, std::int32_t max, double bonus) {
  OwnerNode().SetActive(enabled);
  if (!enabled) return;
  SetText(_blessing, talent_texts::LocalizeCount(CountKey, blessing, max, _value, true));
  SetText(_bonus, talent_texts::LocalizeBonus(bonus, _value));
}

void HeroBlessingWidget::Describe(platform::Fields<HeroBlessingWidget>& f) {
  f.Optional("_blessing", &HeroBlessingWidget::_blessing)
      .Optional("_bonus", &HeroBlessingWidget::_bonus)
      .Optional("_button", &HeroBlessingWidget::_button)
      .Optional("_value", &HeroBlessingWidget::_value);
}

// --- the talent popup

void UpdateTalentPopupWidget::Awake() {
  if (auto* back = _backButton.Get())
    back->Subscribe(generic::Handler<>(this, &UpdateTalentPopupWidget::BackPressed));
  if (auto* upgrade = _upgradeButton.Get())
    upgrade->Subscribe(generic::Handler<>(this, &UpdateTalentPopupWidget::StartUpgrade));
}

// Ignores the press while the upgrade effect plays, so the player cannot drop an upgrade already
// started. Close has no such check: code that calls it directly does cancel the waiting upgrade.
void UpdateTalentPopupWidget::BackPressed() {
  if (!_upgrading) Close();
}

// Switches the raycasts of the blocker's group and the back button together. The upgrade button is
// left out because its state depends on cost, valor and earlier nodes, and the cost overload of
// Setup decides it.
void UpdateTalentPopupWidget::SetInput(bool on) {
  if (auto* blocker = _blocker.Get()) {
    if (auto* group = blocker->GetComponent<platform::CanvasGroup>()) group->SetBlocksRaycasts(on);
  }
  if (auto* back = _backButton.Get()) back->SetInteractable(on);
}

void UpdateTalentPopupWidget::Show(std::int32_t nodeId, const std::string& name, const std::string& sprite) {
  // The waiting routine must stop before _nodeId changes, because it reads _nodeId when it ends.
  // If node 7 were opened during the effect of node 4 and the routine lived on, it would ask for
  // an upgrade of node 7.
  StopAllRoutines();
  _upgrading = false;
  SetInput(true);
  SetActive(_upgradeFx, false);
  SetActive(_idleFx, true);
  if (auto* icon = _node.Get()) icon->SetSprite(sprite, true);
  SetText(_talentName, name);
  // Only the id, name and icon are set here. The ability, stats, text and cost sections keep what
  // the last node left in them until their Setup overloads run, so each opening needs all four.
  _nodeId = nodeId;
  OwnerNode().SetActive(true);
  if (auto* root = _root.Get()) root->Show(true);
}

void UpdateTalentPopupWidget::Setup(const model::BattlerHeroAbilityInfo* ability) {
  SetActive(_abilityRoot, ability != nullptr);
  if (auto* row = _ability.Get(); row && ability) row->SetData(ability, true);
}

void UpdateTalentPopupWidget::Setup(
    const std::vector<std::pair<battle_engine::StatType, std::int32_t>>& bonuses) {
  // Hidden first, so an empty list leaves the section off and the forms are switched and filled
  // before it shows again.
  SetActive(_statsRoot, false);
  if (bonuses.empty()) return;
  // A layout without a one-stat form shows a single stat in the grid of many.
  const bool one = bonuses.size() == 1 && _statsOne.Get() != nullptr;
  SetActive(_statsOne, one);
  SetActive(_statsMany, !one);
  // Each form goes to the front of its parent's children. Only one of the two is active, so the
  // visible one comes first whichever was chosen.
  for (auto* layout : {_statsOne.Get(), _statsMany.Get()}) {
    if (layout) layout->SetSiblingIndex(0);
  }
  if (auto* stats = _stats.Get()) stats->Setup(bonuses);
  SetActive(_statsRoot, true);
}

void UpdateTalentPopupWidget::Setup(battle_engine::StatType quasi, std::int32_t bonus) {
  // Zero means the talent has no such bonus and hides the text; a negative bonus is still written.
  if (bonus == 0) {
    SetActive(_textRoot, false);
    return;
  }
  // The text key is the prefix followed by the string EnumToString gives for the stat, so a
  // changed enumerator name also changes the key that is looked up.
  const std::string key = std::string(QuasiKeyPrefix) + generic::EnumToString(quasi);
  SetText(_text, texts::Format(texts::Get(key), std::to_string(bonus)));
  SetActive(_textRoot, true);
}

// Decides three things separately: the cost section needs a cost, the button needs cost, valor,
// earlier nodes and enough loot together, and the warning looks at valor and earlier nodes alone.
// A null or empty cost list therefore turns the button off but can still leave a warning up.
void UpdateTalentPopupWidget::Setup(const LootCells* upgrades, std::int32_t valor, bool prevUnlocked,
                                    std::int32_t valorRequired) {
  const bool hasCost = upgrades != nullptr && !upgrades->empty();
  // Valor equal to the requirement is enough.
  const bool valorMet = valor >= valorRequired;
  const bool payable = hasCost && valorMet && talent_texts::Affordable(*upgrades);
  for (const auto& root : _upgradeRoots) SetActive(root, hasCost);
  for (const auto& root : _canUpgradeRoots) SetActive(root, prevUnlocked && payable);
  if (auto* button = _upgradeButton.Get()) button->SetInteractable(prevUnlocked && payable);

  // Missing loot gives no warning here; it shows in the locks of the cost cells. With 500 valor
  // required, 300 valor and open earlier nodes give the valor text, 600 valor and closed nodes
  // give the nodes text, and 300 valor with closed nodes gives the text for both.
  if (valorMet && prevUnlocked) {
    SetActive(_warningRoot, false);
  } else {
    const std::string required = engine::color_extensions::Colorize(std::to_string(valorRequired), _value);
    std::string text;
    if (prevUnlocked) {
      text = texts::Format(texts::Get(NeedsValorKey), required);
    } else if (!valorMet) {
      text = texts::Format(texts::Get(NeedsBothKey), required);
    } else {
      text = texts::Get(NeedsNodesKey);
    }
    SetText(_warning, text);
    SetActive(_warningRoot, true);
  }
  if (hasCost) {
    // The handler keeps a Ref and tests it on each press, so a press that finds the popup gone
    // raises nothing.
    talent_texts::FillCostCells(_items, *upgrades,
                                [self = generic::Ref<UpdateTalentPopupWidget>(this)](std::int32_t id) {
                                  if (auto* popup = self.Get()) popup->OnLootClicked.Dispatch(id);
                                });
  }
}

void UpdateTalentPopupWidget::StartUpgrade() {
  // This method can also be called without the button, so it repeats the button's conditions: no
  // second start during an effect, none on a hidden popup and none while the button is off. A
  // layout without an upgrade button passes the last test.
  if (_upgrading || !IsShown()) return;
  if (auto* button = _upgradeButton.Get(); button && !button->Interactable()) return;
  StartRoutine(UpgradeRoutine());
}

generic::Steps UpdateTalentPopupWidget::UpgradeRoutine() {
  // Set before the wait, so that a second StartUpgrade or a back press during the effect is
  // refused. Input goes off here and comes back through Show or Close; the upgrade button comes
  // back through the cost overload of Setup.
  _upgrading = true;
  SetActive(_idleFx, false);
  SetInput(false);
  if (auto* button = _upgradeButton.Get()) button->SetInteractable(false);
  SetActive(_upgradeFx, true);
  // A popup closed meanwhile stops this routine, and nothing is asked for.
  co_yield generic::Wait::Seconds(std::max(_upgradeDelay, 0.0F));
  SetActive(_idleFx, true);
  // Cleared before the event, so a listener already sees the popup as idle. The dispatch stays
  // last because a listener may call Show or Close, which stop this routine.
  _upgrading = false;
  OnUpgradeClicked.Dispatch(_nodeId);
}

void UpdateTalentPopupWidget::Close() {
  // Stopping the routine before hiding keeps an upgrade from being asked for after the popup has
  // closed.
  StopAllRoutines();
  _upgrading = false;
  SetActive(_upgradeFx, false);
  SetInput(true);
  // With a fade component the hiding is left to it; without one the node is switched off directly.
  if (auto* root = _root.Get()) {
    root->Hide(true);
  } else {
    OwnerNode().SetActive(false);
  }
}

bool UpdateTalentPopupWidget::IsShown() const {
  // A popup whose own node is on under a switched-off parent counts as not shown.
  if (!OwnerNode().ActiveInHierarchy()) return false;
  auto* root = _root.Get();
  return root == nullptr || !root->InTransition() || root->OwnerNode().ActiveSelf();
}

void UpdateTalentPopupWidget::Describe(platform::Fields<UpdateTalentPopupWidget>& f) {
  // The names are strings kept apart from the members, so renaming a member does not rename its
  // entry here. The parts are optional, which is why the methods above test a reference before
  // calling through it.
  f.Optional("_root", &UpdateTalentPopupWidget::_root)
      .Optional("_talentName", &UpdateTalentPopupWidget::_talentName)
      .Optional("_node", &UpdateTalentPopupWidget::_node)
      .Optional("_statsRoot", &UpdateTalentPopupWidget::_statsRoot)
      .Optional("_statsOne", &UpdateTalentPopupWidget::_statsOne)
      .Optional("_statsMany", &UpdateTalentPopupWidget::_statsMany)
      .Optional("_stats", &UpdateTalentPopupWidget::_stats)
      .Optional("_textRoot", &UpdateTalentPopupWidget::_textRoot)
      .Optional("_text", &UpdateTalentPopupWidget::_text)
      .Optional("_abilityRoot", &UpdateTalentPopupWidget::_abilityRoot)
      .Optional("_ability", &UpdateTalentPopupWidget::_ability)
      .Optional("_warningRoot", &UpdateTalentPopupWidget::_warningRoot)
      .Optional("_warning", &UpdateTalentPopupWidget::_warning)
      .Optional("_value", &UpdateTalentPopupWidget::_value)
      .Optional("_upgradeRoots", &UpdateTalentPopupWidget::_upgradeRoots)
      .Optional("_canUpgradeRoots", &UpdateTalentPopupWidget::_canUpgradeRoots)
      .Optional("_items", &UpdateTalentPopupWidget::_items)
      .Optional("_blocker", &UpdateTalentPopupWidget::_blocker)
      .Optional("_upgradeDelay", &UpdateTalentPopupWidget::_upgradeDelay)
      .Optional("_upgradeFx", &UpdateTalentPopupWidget::_upgradeFx)
      .Optional("_idleFx", &UpdateTalentPopupWidget::_idleFx)
      .Optional("_upgradeButton", &UpdateTalentPopupWidget::_upgradeButton)
      .Optional("_backButton", &UpdateTalentPopupWidget::_backButton);
}

// --- the blessing popup

void UpdateBlessingPopupWidget::Awake() {
  // Back goes straight to Close, since this popup has no delayed upgrade that a press could
  // interrupt.
  if (auto* back = _backButton.Get())
    back->Subscribe(generic::Handler<>(this, &UpdateBlessingPopupWidget::Close));
  if (auto* upgrade = _upgradeButton.Get())
    upgrade->Subscribe(generic::Handler<>(this, &UpdateBlessingPopupWidget::UpgradePressed));
  if (auto* reset = _resetButton.Get())
    reset->Subscribe(generic::Handler<>(this, &UpdateBlessingPopupWidget::ResetPressed));
}

void UpdateBlessingPopupWidget::Show(const model::BattlerHeroUIInfo& data, const LootCells* upgrades,
                                     double current, double bonus, std::int32_t maxCap) {
  OwnerNode().SetActive(true);
  if (auto* root = _root.Get()) root->Show(true);
  const std::int32_t blessing = data.Data.Cap;
  const bool hasUpgrades = upgrades != nullptr && !upgrades->empty();
  // Without a next cost the present level is treated as the maximum: level 3 with maxCap 5 and no
  // upgrades reads 3/3 and shows the blocks of a full blessing.
  if (!hasUpgrades) maxCap = blessing;
  const bool canGrow = blessing < maxCap;
  const bool affordable = hasUpgrades && canGrow && talent_texts::Affordable(*upgrades);
  // The first two groups are opposites, and the third can show only along with the first. At level
  // 3 of 5 with part of the cost missing, the upgrade blocks show, while the maximum and
  // affordable blocks stay hidden and the button is off.
  for (const auto& block : _upgBlocks) SetActive(block, canGrow);
  for (const auto& block : _maxBlocks) SetActive(block, !canGrow);
  for (const auto& block : _canUpgBlocks) SetActive(block, affordable);
  // The bonus arrives as a fraction: 0.1234 is written as " +12.34%". At the maximum there is no
  // next level, so the line is not rewritten.
  if (canGrow) {
    SetText(_nextInfo, texts::Format(texts::Get(NextKey),
                                     engine::color_extensions::Colorize(
                                         " +" + talent_texts::TwoDecimals(bonus * 100) + "%", _valueColor)));
  }
  SetText(_textInfo,
          talent_texts::LocalizeCount(HeroBlessingWidget::CountKey, blessing, maxCap, _valueColor, true) +
              "\n" + talent_texts::LocalizeBonus(current, _valueColor));
  // Both blocks get the same hero and level; they differ in the multiplier, which is absent in the
  // first and the current one in the second.
  if (auto* base = _baseStats.Get()) base->Setup(data, blessing, std::nullopt);
  if (auto* max = _maxStats.Get()) max->Setup(data, blessing, current);
  if (auto* reset = _resetButton.Get()) reset->SetInteractable(blessing > 0);
  if (auto* upgrade = _upgradeButton.Get()) upgrade->SetInteractable(affordable);
  // An empty list is passed on purpose when there is no upgrade, so the cells are cleared and do
  // not keep the costs of the hero shown before.
  talent_texts::FillCostCells(_items, hasUpgrades ? *upgrades : LootCells{},
                              [self = generic::Ref<UpdateBlessingPopupWidget>(this)](std::int32_t id) {
                                if (auto* popup = self.Get()) popup->OnLootClicked.Dispatch(id);
                              });
}

void UpdateBlessingPopupWidget::Close() {
  if (auto* root = _root.Get()) {
    root->Hide(true);
  } else {
    OwnerNode().SetActive(false);
  }
}

bool UpdateBlessingPopupWidget::IsShown() const {
  if (!OwnerNode().ActiveInHierarchy()) return false;
  auto* root = _root.Get();
  return root == nullptr || !root->InTransition() || root->OwnerNode().ActiveSelf();
}

void UpdateBlessingPopupWidget::Describe(platform::Fields<UpdateBlessingPopupWidget>& f) {
  f.Optional("_root", &UpdateBlessingPopupWidget::_root)
      .Optional("_textInfo", &UpdateBlessingPopupWidget::_textInfo)
      .Optional("_valueColor", &UpdateBlessingPopupWidget::_valueColor)
      .Optional("_nextInfo", &UpdateBlessingPopupWidget::_nextInfo)
      .Optional("_baseStats", &UpdateBlessingPopupWidget::_baseStats)
      .Optional("_maxStats", &UpdateBlessingPopupWidget::_maxStats)
      .Optional("_items", &UpdateBlessingPopupWidget::_items)
      .Optional("_maxBlocks", &UpdateBlessingPopupWidget::_maxBlocks)
      .Optional("_upgBlocks", &UpdateBlessingPopupWidget::_upgBlocks)
      .Optional("_canUpgBlocks", &UpdateBlessingPopupWidget::_canUpgBlocks)
      .Optional("_upgradeButton", &UpdateBlessingPopupWidget::_upgradeButton)
      .Optional("_backButton", &UpdateBlessingPopupWidget::_backButton)
      .Optional("_resetButton", &UpdateBlessingPopupWidget::_resetButton);
}

}  // namespace orvik::features::heroes
