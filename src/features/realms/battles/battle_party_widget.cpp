/*
 * Shows one party of a battle and passes its taps on. Awake wires the parts that stay bound for
 * the widget's lifetime, while Show fills the row and the round labels from the data of one party.
 * Taps on a hero or a rune ask the owner for their text through RequestTitle and RequestLoot. Hide
 * tells the OnClose subscribers and then drops them and those of OnRecall, so an owner has to
 * subscribe again for the next showing.
 */
#include "features/realms/battles/battle_party_widget.h"

#include <utility>

#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/parties/battler_party_ui_item.h"
#include "features/heroes/battle_card/hero_rune_list_panel.h"
#include "features/realms/castles/castles_panels.h"
#include "features/realms/parties/entity_parties_root.h"
#include "model/battler/battler_party_card_data.h"
#include "model/loot/loot_popup_args.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/popups/loot_hint_component.h"

namespace orvik::features::realms {

using battler::BattlerPartyUIItem;

std::string BattlePartyWidget::RoundText(const std::optional<model::BattlerPartyCardData>& card,
                                         std::int32_t uniqueId,
                                         const std::map<std::int32_t, std::int32_t>& rounds,
                                         std::int32_t maxRounds) {
  // No rounds at all, an empty place and a card with a count of zero all read as not fought.
  if (rounds.empty() || !card || card->Count == 0) return NoRound;
  auto found = rounds.find(uniqueId);
  if (found == rounds.end()) return NoRound;
  // Rounds are stored from 0 and shown from 1. With a most of 5, a stored 2 gives "3/5" and a
  // stored 5 becomes 6, which is past the most and gives "-". Widening before the addition keeps
  // the largest 32-bit value from overflowing.
  const std::int64_t round = static_cast<std::int64_t>(found->second) + 1;
  if (round > maxRounds) return NoRound;
  if (model::IsTowerOrTree(card)) return std::to_string(round);
  return std::to_string(round) + "/" + std::to_string(maxRounds);
}

void BattlePartyWidget::Show(battler::EntityPartyData edata,
                             const std::map<std::int32_t, std::int32_t>& rounds, std::int32_t maxRounds,
                             bool canRecall) {
  SetBlocker(false);
  _partyId = edata.Data.Id.value_or(std::string());
  // The row and the loop below read _info without a null test, so a party without item data gets
  // an empty one.
  _info = edata.Info ? edata.Info : std::make_shared<battler::BattlerPartyUIItemData>();
  EntityPartiesUIRoot::UpdateTitle(edata.Data, *_info, edata.CustomTitle);
  generic::Ref<BattlePartyWidget> self(this);
  // The callback lives in shared item data that may outlive the widget, so it holds a Ref and
  // tests it on each tap.
  _info->HeroClicked = [self](const std::optional<model::BattlerHeroUIInfo>& info, std::int64_t count) {
    if (auto* widget = self.Get()) widget->OnHeroClicked(info, count);
  };
  if (BattlerPartyUIItem* row = _party.Get()) {
    row->SetData(_info, canRecall ? BattlerPartyUIItem::State::Recall : BattlerPartyUIItem::State::None,
                 false);
    row->Id = _partyId;
  }
  // Two card lists are read by the same index: _info->Cards decides whether a place is filled, and
  // the party's own Cards give the unique id that finds its round.
  for (std::size_t i = 0; i < kPlaces; ++i) {
    platform::Node* back = i < _rbacks.size() ? _rbacks[i].Get() : nullptr;
    const bool filled = i < _info->Cards.size() && _info->Cards[i].has_value();
    if (back != nullptr) back->SetActive(filled);
    if (!filled) continue;
    const auto& cards = edata.Data.Party.Cards;
    // A place missing from the party's own list looks up id 0, which gives "-" unless the map has
    // that key.
    const std::int32_t unique = i < cards.size() && cards[i] ? cards[i]->UniqueId : 0;
    if (i < _rtexts.size())
      platform::SetText(_rtexts[i], RoundText(_info->Cards[i], unique, rounds, maxRounds));
  }
  if (BattlerPartyUIItem* row = _party.Get())
    row->RecallClicked.Please(true, this, &BattlePartyWidget::OnRecallClicked);
  // The root is switched on last, once the row and the labels hold the new party.
  if (auto* root = _root.Get()) root->SetActive(true);
}

void BattlePartyWidget::Hide() {
  CloseCard();
  HideLoot();
  if (auto* root = _root.Get()) root->SetActive(false);
  // Dispatch has to come before Dispose, or nobody would hear of this closing. The root is already
  // off by then, so a subscriber that asks IsShown gets false.
  OnClose.Dispatch();
  OnClose.Dispose();
  OnRecall.Dispose();
  if (CastleMessageRoot* message = _message.Get()) message->Hide();
  SetBlocker(false);
}

bool BattlePartyWidget::Blocker() const {
  auto* blocker = _blocker.Get();
  // This asks for the hierarchy, so a blocker under an inactive parent counts as off even if its
  // own flag is on.
  return blocker != nullptr && blocker->ActiveInHierarchy();
}

void BattlePartyWidget::SetBlocker(bool active) { platform::SetActive(_blocker, active); }

bool BattlePartyWidget::IsShown() const {
  auto* root = _root.Get();
  return root != nullptr && root->ActiveInHierarchy();
}

void BattlePartyWidget::OnHeroClicked(const std::optional<model::BattlerHeroUIInfo>& info, std::int64_t) {
  battler::BattlerAddCardPanel* panel = _addCard.Get();
  if (!info || panel == nullptr) return;
  // Without a RequestTitle, or when it returns none, the panel opens with an empty title.
  std::optional<std::string> title = RequestTitle ? RequestTitle(*info) : std::nullopt;
  panel->Show(*info, title.value_or(std::string()), battler::BattlerSliderLimit{}, false);
}

void BattlePartyWidget::OnRuneClicked(std::int32_t, std::int32_t lootId) {
  if (lootId < 1 || !RequestLoot) return;
  std::shared_ptr<model::LootHintPopupArgs> args = RequestLoot(lootId);
  ui::LootHintComponent* hint = _lootHint.Get();
  // Without arguments the hint stays as it was, so an empty hint is not opened.
  if (!args || hint == nullptr) return;
  hint->OwnerNode().SetActive(true);
  hint->Show(std::move(args));
}

void BattlePartyWidget::OnRecallClicked(std::string partyId) {
  (void)partyId;
  // The id sent is the one kept by Show; the row's argument is ignored.
  OnRecall.Dispatch(_partyId);
}

void BattlePartyWidget::HideLoot() {
  if (ui::LootHintComponent* hint = _lootHint.Get()) hint->OwnerNode().SetActive(false);
}

void BattlePartyWidget::CloseCard() {
  if (battler::BattlerAddCardPanel* panel = _addCard.Get()) panel->HideAddHero();
}

void BattlePartyWidget::Awake() {
  platform::WireClick(_closeButton, true, this, &BattlePartyWidget::Hide);
  platform::WireClick(_closeButton2, true, this, &BattlePartyWidget::Hide);
  if (battler::BattlerAddCardPanel* panel = _addCard.Get()) {
    panel->AddHeroCloseClicked.Please(true, this, &BattlePartyWidget::CloseCard);
    if (auto* runes = panel->RuneList())
      runes->ItemClicked.Please(true, this, &BattlePartyWidget::OnRuneClicked);
  }
  if (ui::LootHintComponent* hint = _lootHint.Get())
    hint->OnClose.Please(true, this, &BattlePartyWidget::HideLoot);
}

void BattlePartyWidget::Describe(platform::Fields<BattlePartyWidget>& f) {
  using W = BattlePartyWidget;
  // Only the root and the row are required. The other parts may be absent, which is why the
  // methods test them before use, and the two lists may be shorter than kPlaces.
  f.Required("_root", &W::_root)
      .Required("_party", &W::_party)
      .Optional("_closeButton", &W::_closeButton)
      .Optional("_closeButton2", &W::_closeButton2)
      .Optional("_rbacks", &W::_rbacks)
      .Optional("_rtexts", &W::_rtexts)
      .Optional("_addCard", &W::_addCard)
      .Optional("_lootHint", &W::_lootHint)
      .Optional("_message", &W::_message)
      .Optional("_blocker", &W::_blocker);
}

}  // namespace orvik::features::realms
