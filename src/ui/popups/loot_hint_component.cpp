/*
 * Fills one of three panels from a shared argument object and turns a summon press into a count
 * for the caller's action. Show first clears what the last hint left, then picks the panel by loot
 * type; only the loot panel sets the held count and the summon action that the later clicks read.
 * The counts chosen on the slider outlive a single hint: HideCounter stores them by loot id, and
 * OnSummonClick offers them again. Because of that, HideCounter has to run while the arguments
 * still belong to the hint being left.
 */
#include "ui/popups/loot_hint_component.h"

#include <algorithm>

#include <fmt/format.h>

#include "config/enumerations/enumerations.h"
#include "generic/numbers/big_number.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/long_slider.h"
#include "model/loot/loot_popup_args.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/popups/popup_texts.h"

namespace orvik::ui {

using config::LootType;
using generic::Quad;
namespace texts = popup_texts;

namespace {

// A text of the game with its argument put in; the text as it stands when it takes none.
template <class T>
std::string WithArgument(std::string_view key, const T& value) {
  // The format text is known only at run time, so a bad placeholder in a translation shows up as
  // an exception here. The raw text is then shown instead of letting the exception leave the popup
  // code. For example, "Held: {}" with 5 gives "Held: 5".
  const std::string text = texts::Localized(key);
  try {
    return fmt::format(fmt::runtime(text), value);
  } catch (const fmt::format_error&) {
    return text;
  }
}

// The summon counter works in whole items; a count past the int range is as many as the counter offers.
std::int64_t WholeCount(const Quad& count) {
  // The upper bound is tested before the cast, so a value too large for the integer type never
  // reaches it. For example, 35 gives 20, 12 gives 12 and -3 gives 0.
  if (count >= Quad(LootHintComponent::CounterMax)) return LootHintComponent::CounterMax;
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(count));
}

}  // namespace

void LootHintComponent::Show(std::shared_ptr<const model::LootHintPopupArgs> args) {
  // This must come before _args is replaced: it stores the slider's value under the loot id of the
  // old hint, and afterwards the value would be filed under the new item.
  HideCounter();
  _args = std::move(args);
  _battler = nullptr;
  _runes.clear();
  _bossSiegeClicked = nullptr;
  if (!_args) return;
  if (_args->BattlerInfo) _battler = _args->BattlerInfo(_args->LootId, _args->Type);
  // The lookup is optional. Without it, or when it finds nothing, the list stays empty and a rune
  // is shown in the ordinary loot panel.
  if (_args->RuneAbilities) _runes = _args->RuneAbilities(_args->LootId, _args->Type);
  OwnerNode().SetActive(true);
  SetEnabled(true);
  // Shown by default, then hidden again by the unit and rune panels, and by the loot panel when it
  // offers a summon action. Setting it after the panel is chosen would undo that.
  platform::SetActive(_mainButton, true);
  switch (_args->Type) {
    case LootType::Unit:
    case LootType::SiegeGun:
    case LootType::Tower:
      ShowUnitPanel();
      break;
    case LootType::Rune:
      if (!_runes.empty()) {
        ShowRunePanel();
      } else {
        ShowLootPanel();
      }
      break;
    default:
      ShowLootPanel();
      break;
  }
}

void LootHintComponent::ShowPanel(Panel panel) {
  // Every panel is set on each call, so exactly one is left active whichever was shown before.
  platform::SetActive(_unitPanel, panel == Panel::Unit);
  platform::SetActive(_runePanel, panel == Panel::Rune);
  platform::SetActive(_lootPanel, panel == Panel::Loot);
}

void LootHintComponent::ShowUnitPanel() {
  ShowPanel(Panel::Unit);
  platform::SetText(_unitTitle, _args->Title);
  platform::SetText(_unitDescription, _args->Description);
  platform::SetActive(_mainButton, false);
}

void LootHintComponent::ShowRunePanel() {
  ShowPanel(Panel::Rune);
  platform::SetActive(_mainButton, false);
  platform::SetText(_runeTitle, _args->Title);
  platform::SetActive(_runeInfo, !_args->Description.empty());
  platform::SetText(_runeInfoText, _args->Description);
  if (auto* rarity = _runeRarity.Get()) {
    // Without a rarity the label is emptied and turned white, or it would keep the name and colour
    // of the previous rune.
    rarity->SetText(_args->Rarity ? texts::Localized(_args->Rarity->NameKey) : std::string());
    rarity->SetColor(_args->Rarity ? _args->Rarity->Color : generic::Color{1, 1, 1, 1});
  }
  platform::SetText(_runeCount,
                    WithArgument(_args->IsClanItem ? ClanCountKey : CountKey, _args->Count.ToString()));
}

void LootHintComponent::ShowLootPanel() {
  const model::LootHintPopupArgs& args = *_args;
  // Kept for OnSummonClick, which decides by it whether the counter is needed.
  _lootCount = args.Count;
  ShowPanel(Panel::Loot);
  if (auto* icon = _icon.Get()) icon->SetSpriteName(args.Icon);
  platform::SetText(_title, args.Title);

  const std::string rarityName = args.Rarity ? texts::Localized(args.Rarity->NameKey) : std::string();
  if (auto* rarity = _rarity.Get()) {
    rarity->SetText(rarityName);
    rarity->SetColor(args.Rarity ? args.Rarity->Color : generic::Color{1, 1, 1, 1});
  }
  if (auto* frame = _frame.Get())
    frame->SetColor(args.Rarity ? args.Rarity->GetColorise() : model::LootRarityEntry::DefaultColorise);
  // The row depends on the translated name, so a rarity whose name is blank hides it as well.
  platform::SetActive(_rarityRow, generic::IsNotBlank(rarityName));

  platform::SetActive(_descriptionRow, generic::IsNotBlank(args.Description));
  platform::SetText(_description, args.Description);

  // A negative count means that no amount is to be shown: -1 hides the row, 0 shows the "none"
  // text and 3 shows the count text with 3 put in.
  const bool counted = args.Count >= Quad(0);
  platform::SetActive(_countRow, counted);
  if (counted) {
    if (args.Count == Quad(0)) {
      platform::SetText(_count, texts::Localized(args.IsClanItem ? ClanNoneKey : NoneKey));
    } else {
      // Only these three types have their amounts shortened; the others are written out in full.
      const bool big =
          args.Type == LootType::Gold || args.Type == LootType::Soul || args.Type == LootType::InactiveSoul;
      const std::string amount =
          big ? generic::BigNumber::ShortenToString(args.Count, true) : args.Count.ToString();
      platform::SetText(_count, WithArgument(args.IsClanItem ? ClanCountKey : CountKey, amount));
    }
  }

  platform::SetActive(_bossSiegeRow, static_cast<bool>(args.BossSiegeClicked));
  if (args.BossSiegeClicked) {
    _bossSiegeClicked = args.BossSiegeClicked;
    platform::SetActive(_mainButton, false);
  }
}

void LootHintComponent::OnSummonClick() {
  if (!_args) return;
  // With 8 items, or with a type other than a boss summon, one is used at once. From 9 summon
  // items on, the counter opens first.
  if (_lootCount < Quad(CounterFrom) || _args->Type != LootType::SiegeBossSummon) {
    Submit(1);
    return;
  }
  const std::int64_t max = WholeCount(_lootCount);
  const std::int64_t* remembered = _counters.TryGetValue(_args->LootId);
  // The remembered choice is cut to what can be used now: 15 chosen earlier with 12 held gives 12.
  // An item without a remembered choice starts at 1.
  const std::int64_t value = remembered ? std::min(*remembered, max) : 1;
  if (auto* slider = _slider.Get()) slider->Set(value, max, 1, 1);
  platform::SetText(_counterDescription, WithArgument(CounterKey, max));
  platform::SetActive(_counterPanel, true);
}

void LootHintComponent::OnCounterSubmit() {
  auto* slider = _slider.Get();
  Submit(slider ? slider->Value() : 1);
}

void LootHintComponent::OnCounterBack() { HideCounter(); }

void LootHintComponent::Submit(std::int64_t count) {
  // The action may show another hint in this component: keep the one that was pressed.
  auto summon = _bossSiegeClicked;
  if (summon) summon(count);
  // Listeners are told even when there was no action to run. The counter is not hidden here, so
  // the chosen count is stored when HideCounter next runs, at the latest with the next Show.
  OnClose.Dispatch();
}

void LootHintComponent::OnCloseClick() {
  OnClose.Dispatch();
  HideCounter();
}

void LootHintComponent::HideCounter() {
  platform::Node* panel = _counterPanel.Get();
  // Read before the panel is switched off, since afterwards it would always look closed and no
  // count would be stored.
  const bool open = panel != nullptr && panel->ActiveSelf();
  if (panel) panel->SetActive(false);
  auto* slider = _slider.Get();
  // Only a counter that was really open is remembered. Otherwise a value left on the slider by
  // another item would be stored for this one.
  if (!open || !_args || !slider || _args->Type != LootType::SiegeBossSummon || slider->Value() <= 0) return;
  _counters.Set(_args->LootId, slider->Value());
}

std::optional<std::int64_t> LootHintComponent::RememberedCount(std::int32_t lootId) const {
  const std::int64_t* count = _counters.TryGetValue(lootId);
  return count ? std::optional<std::int64_t>(*count) : std::nullopt;
}

void LootHintComponent::Describe(platform::Fields<LootHintComponent>& f) {
  f.Optional("mainButton", &LootHintComponent::_mainButton)
      .Optional("unitPanel", &LootHintComponent::_unitPanel)
      .Optional("unitTitle", &LootHintComponent::_unitTitle)
      .Optional("unitDescription", &LootHintComponent::_unitDescription)
      .Optional("runePanel", &LootHintComponent::_runePanel)
      .Optional("runeTitle", &LootHintComponent::_runeTitle)
      .Optional("runeInfo", &LootHintComponent::_runeInfo)
      .Optional("runeInfoText", &LootHintComponent::_runeInfoText)
      .Optional("runeRarity", &LootHintComponent::_runeRarity)
      .Optional("runeCount", &LootHintComponent::_runeCount)
      .Optional("lootPanel", &LootHintComponent::_lootPanel)
      .Optional("icon", &LootHintComponent::_icon)
      .Optional("frame", &LootHintComponent::_frame)
      .Optional("rarityRow", &LootHintComponent::_rarityRow)
      .Optional("rarity", &LootHintComponent::_rarity)
      .Optional("title", &LootHintComponent::_title)
      .Optional("descriptionRow", &LootHintComponent::_descriptionRow)
      .Optional("description", &LootHintComponent::_description)
      .Optional("countRow", &LootHintComponent::_countRow)
      .Optional("count", &LootHintComponent::_count)
      .Optional("bossSiegeRow", &LootHintComponent::_bossSiegeRow)
      .Optional("counterPanel", &LootHintComponent::_counterPanel)
      .Optional("slider", &LootHintComponent::_slider)
      .Optional("counterDescription", &LootHintComponent::_counterDescription)
      .Method("OnCloseClick", &LootHintComponent::OnCloseClick)
      .Method("OnSummonClick", &LootHintComponent::OnSummonClick)
      .Method("OnCounterSubmit", &LootHintComponent::OnCounterSubmit)
      .Method("OnCounterBack", &LootHintComponent::OnCounterBack);
}

}  // namespace orvik::ui
