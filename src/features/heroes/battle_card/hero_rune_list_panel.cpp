/*
 * Binds rune records to a row of cells by position and turns presses into one event carrying a
 * slot index and a rune id. Start hooks the socket buttons once, while SetData gives each filled
 * cell a callback of its own. Both routes end in ItemClicked. Records past the last cell are not
 * shown.
 */
#include "features/heroes/battle_card/hero_rune_list_panel.h"

#include "features/loot/craft_loot_ui_item.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/big_number.h"
#include "gui/widgets/action_button.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/loot/loot_ui_data.h"
#include "platform/templates/fields.h"

namespace orvik::features::heroes {

void HeroRuneListPanel::Start() {
  if (_wired) return;
  _wired = true;
  for (std::size_t k = 0; k < _sockets.size(); ++k) {
    auto* socket = _sockets[k].Get();
    if (socket == nullptr) continue;
    const auto slot = static_cast<std::int32_t>(k);
    // The handler looks the panel up through its Ref on each press, so a press that no longer
    // finds it does nothing.
    socket->Subscribe(generic::Handler<>::Closure([self = generic::Ref<HeroRuneListPanel>(this), slot] {
      if (auto* panel = self.Get()) panel->ItemClicked.Dispatch(slot, 0);
    }));
  }
}

void HeroRuneListPanel::Toggle(bool value) { OwnerNode().SetActive(value); }

void HeroRuneListPanel::SetData(const model::BattlerHeroRunesInfo* runes) {
  // A null argument leaves the row as it was; it does not clear it.
  if (runes != nullptr) SetData(runes->LootDatas);
}

void HeroRuneListPanel::SetData(const std::vector<std::shared_ptr<const model::LootUIItemData>>& datas) {
  for (std::size_t i = 0; i < _loot.size(); ++i) {
    auto* cell = _loot[i].Get();
    if (cell == nullptr) continue;
    // A null entry is treated like a slot past the end of the list.
    const auto& data = i < datas.size() ? datas[i] : nullptr;
    if (data) {
      const auto slot = static_cast<std::int32_t>(i);
      cell->SetData(data,
                    [self = generic::Ref<HeroRuneListPanel>(this), slot](std::int32_t id, config::LootType) {
                      if (auto* panel = self.Get()) panel->ItemClicked.Dispatch(slot, id);
                    });
      cell->SetText(_showCount ? generic::BigNumber::ShortenToString(data->Count) : "");
      cell->SetDesaturated(!data->Enabled);
      cell->OwnerNode().SetActive(true);
    } else {
      // With _showInvisible set, an empty slot stays in view as a cleared, desaturated cell.
      // Otherwise it is hidden with its old contents.
      if (_showInvisible) {
        cell->SetData(nullptr, nullptr);
        cell->SetText("");
      }
      cell->SetDesaturated(true);
      cell->OwnerNode().SetActive(_showInvisible);
    }
  }
}

void HeroRuneListPanel::Describe(platform::Fields<HeroRuneListPanel>& f) {
  f.Optional("_loot", &HeroRuneListPanel::_loot)
      .Optional("_sockets", &HeroRuneListPanel::_sockets)
      .Optional("_showCount", &HeroRuneListPanel::_showCount)
      .Optional("_showInvisible", &HeroRuneListPanel::_showInvisible);
}

}  // namespace orvik::features::heroes
