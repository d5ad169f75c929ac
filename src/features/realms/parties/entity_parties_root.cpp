/*
 * Draws a list of parties from data handed in by its owner and passes taps back as events. Setup
 * fills a pool of row items that grows but is never shrunk, Remove hides a single row, and Hide
 * empties the data while keeping the items for the next Setup. Recall taps go out through
 * RecallParty, rune taps through ShowRune and the back button through OnClose, while a card tap
 * opens the details panel here, with a title asked from CardTitle.
 */
#include "features/realms/parties/entity_parties_root.h"

#include <algorithm>
#include <utility>

#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/parties/battler_party_ui_item.h"
#include "features/heroes/battle_card/hero_rune_list_panel.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::realms {

using battler::BattlerPartyUIItem;

namespace {

// An empty text falls back to the key itself, so a label never stays blank.
std::string Localized(std::string_view key) {
  const std::string& text = localization::Localization::Shared().Get(key);
  return text.empty() ? std::string(key) : text;
}

}  // namespace

void EntityPartiesUIRoot::Awake() {
  if (auto* back = _backButton.Get())
    back->Subscribe(generic::Handler<>::Closure(this, [this] { OnBack(); }));
  if (auto* panel = _cardPanel.Get()) {
    // The card panel is optional and so is its rune list; without them the rows still work and a
    // card tap shows nothing.
    panel->AddHeroCloseClicked.Please(true, this, &EntityPartiesUIRoot::OnCardClose);
    if (auto* runes = panel->RuneList())
      runes->ItemClicked.Please(true, this, &EntityPartiesUIRoot::OnRuneClick);
  }
}

void EntityPartiesUIRoot::Show() {
  if (auto* root = _root.Get()) root->SetActive(true);
}

// Clears the data but keeps the items, so a recall that finishes after closing finds no matching
// party in Remove and changes nothing.
void EntityPartiesUIRoot::Hide() {
  Datas.clear();
  for (auto& item : Items)
    if (auto* row = item.Get()) row->OwnerNode().SetActive(false);
  if (auto* panel = _cardPanel.Get()) panel->HideAddHero();
  if (auto* root = _root.Get()) root->SetActive(false);
}

bool EntityPartiesUIRoot::IsShown() const {
  auto* root = _root.Get();
  return root && root->ActiveInHierarchy();
}

void EntityPartiesUIRoot::UpdateTitle(const model::RealmPartyData& party,
                                      battler::BattlerPartyUIItemData& info, const std::string& customTitle) {
  // Empty slots are allowed beside structures, but at least one structure must be there. A tower,
  // an empty slot and a tree count as structures; a list with nothing but empty slots passes the
  // first test and fails the second. One ordinary card is enough to make it a normal party.
  const bool structures = !party.Party.Cards.empty() && std::ranges::all_of(info.Cards, [](const auto& card) {
    return !card || model::IsTowerOrTree(card);
  }) && std::ranges::any_of(info.Cards, [](const auto& card) { return model::IsTowerOrTree(card); });
  // A player's party made of towers alone still gets the owner's title, since the custom title
  // needs the user id to be missing as well.
  if (!party.UserId && structures) {
    info.Title = customTitle;
    return;
  }
  // Other players' names and tags show as they were written.
  const std::string name =
      ui::UIHelper::FormattedPlayerName(ui::UIHelper::Literal(party.UserName), party.UserType);
  info.Title = ui::UIHelper::AppendFormattedClanPrefix(Localized(OwnerKey) + " " + name,
                                                       ui::UIHelper::Literal(party.Prefix));
}

void EntityPartiesUIRoot::Setup(std::vector<battler::EntityPartyData> rows,
                                std::function<generic::DateTime()> clock, bool ally,
                                const std::string& userId) {
  if (auto* title = _title.Get()) title->SetText(Localized(ally ? AllyKey : EnemyKey));
  Datas = std::move(rows);
  // Rows are reused. With 3 items and 5 parties two are created; with 5 items and 3 parties the
  // last two are hidden further down. Recall is subscribed at creation only, so a reused row does
  // not report one tap twice.
  if (auto* parent = _partiesRoot.Get())
    while (Items.size() < Datas.size() && _itemPrefab) {
      platform::Node& node = _itemPrefab.Instantiate(parent);
      auto* row = node.GetComponent<BattlerPartyUIItem>();
      // Stored even when the component is missing: the loop runs until Items is as long as Datas,
      // and skipping the entry would keep it from ending.
      Items.emplace_back(row);
      if (row) row->RecallClicked.Please(true, this, &EntityPartiesUIRoot::OnRecall);
    }
  // The row data is shared and may outlive the panel, so its click handler goes through this
  // reference and does nothing once the panel is gone.
  generic::Ref<EntityPartiesUIRoot> self(this);
  for (std::size_t i = 0; i < Items.size(); ++i) {
    BattlerPartyUIItem* row = Items[i].Get();
    if (!row) continue;
    if (i >= Datas.size()) {
      row->OwnerNode().SetActive(false);
      continue;
    }
    battler::EntityPartyData& party = Datas[i];
    if (!party.Info) party.Info = std::make_shared<battler::BattlerPartyUIItemData>();
    // All three must hold: an allied side, a party with an owner, and that owner being the player.
    // On the enemy side no row gets a recall button.
    const bool recallable = ally && party.Data.UserId && *party.Data.UserId == userId;
    UpdateTitle(party.Data, *party.Info, party.CustomTitle);
    if (party.Data.ArrivesAt) {
      party.Info->Timer = clock;
      party.Info->ArrivesAt = party.Data.ArrivesAt;
    }
    party.Info->HeroClicked = [self](const std::optional<model::BattlerHeroUIInfo>& info, std::int64_t) {
      if (auto* panel = self.Get()) panel->OnCardClick(info);
    };
    // The states combine: the player's own allied party still on its way shows both the countdown
    // and the recall, and one that has arrived without a time shows the recall alone.
    auto state = party.Data.ArrivesAt ? BattlerPartyUIItem::State::Time : BattlerPartyUIItem::State::None;
    if (recallable) state = state | BattlerPartyUIItem::State::Recall;
    row->OwnerNode().SetActive(true);
    row->SetData(party.Info, state, std::nullopt);
    // Remove finds the row by this id and not by its position.
    row->Id = party.Data.Id.value_or(std::string());
  }
  if (auto* empty = _empty.Get()) empty->SetActive(Datas.empty());
  if (auto* panel = _cardPanel.Get()) panel->HideAddHero();
}

// Hides the row in place and moves no other. After removing B from A, B, C the data holds A, C
// while rows 0 and 2 stay visible, so positions in Items and Datas no longer match until the next
// Setup. An unknown id changes nothing.
void EntityPartiesUIRoot::Remove(const std::string& partyId) {
  const auto before = Datas.size();
  std::erase_if(Datas, [&](const battler::EntityPartyData& row) { return row.Data.Id == partyId; });
  if (Datas.size() == before) return;
  for (auto& item : Items)
    if (BattlerPartyUIItem* row = item.Get(); row && row->Id == partyId) {
      // Cleared so that the hidden item no longer answers to the recalled party's id.
      row->Id.clear();
      row->OwnerNode().SetActive(false);
    }
  if (auto* empty = _empty.Get()) empty->SetActive(Datas.empty());
}

void EntityPartiesUIRoot::OnCardClick(const std::optional<model::BattlerHeroUIInfo>& info) {
  auto* panel = _cardPanel.Get();
  if (!panel || !info) return;
  // Without a CardTitle, as after the mediator has unsubscribed, the card opens with an empty
  // title.
  panel->Show(*info, CardTitle ? CardTitle(*info) : std::string(), battler::BattlerSliderLimit{}, false);
}

void EntityPartiesUIRoot::OnRuneClick(std::int32_t, std::int32_t lootId) {
  // Zero and negative ids name no rune to show and are dropped.
  if (lootId > 0) ShowRune.Dispatch(lootId);
}

void EntityPartiesUIRoot::OnCardClose() {
  if (auto* panel = _cardPanel.Get()) panel->HideAddHero();
}

void EntityPartiesUIRoot::Describe(platform::Fields<EntityPartiesUIRoot>& f) {
  using P = EntityPartiesUIRoot;
  f.Required("_root", &P::_root)
      .Required("_partiesRoot", &P::_partiesRoot)
      .Required("_itemPrefab", &P::_itemPrefab)
      .Optional("_cardPanel", &P::_cardPanel)
      .Optional("_title", &P::_title)
      .Optional("_scroller", &P::_scroller)
      .Optional("_backButton", &P::_backButton)
      .Optional("_empty", &P::_empty);
}

}  // namespace orvik::features::realms
