/*
 * Adapts two shared party panels to the royal hunt screen. For sending, opening the panel moves
 * the screen to its send-party state before the base class shows the entity, and closing it
 * restores the state the view remembers. For listing, the rows of a lair may gain one more party
 * at the front, built from configuration, before the base class lays them out.
 */
#include "features/sieges/screens/royal_hunt/lair_party_mediators.h"

#include <utility>

#include "config/royal_hunt/royal_hunt_config.h"
#include "features/battler/decks/battler_deck_helper.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_view.h"
#include "model/loot/loot_describer.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entities_controller.h"

namespace orvik::features::sieges {

// ----- sending -----

void LairSendPartyMediator::Please(RoyalHuntView* mainView, bool subscribe) {
  // The view is kept until the base class has unsubscribed too, so both directions work on the
  // same panel; on unsubscribing, the mainView argument is ignored.
  if (subscribe) MainView = mainView;
  realms::EntitySendPartyUIRoot* panel = MainView ? MainView->SendPartyRoot() : nullptr;
  if (panel) {
    panel->Back.Please(subscribe, this, &LairSendPartyMediator::Close);
    panel->LootHintShow.Please(subscribe, this, &LairSendPartyMediator::ShowLootInfo);
  }
  EntitySendPartyMediator::Please(panel, subscribe);
  if (!subscribe) MainView = nullptr;
}

void LairSendPartyMediator::Show(Entity entity) {
  if (MainView) MainView->Switch(model::RoyalHuntViewState::SendParty, MainView->CurrentState.param);
  EntitySendPartyMediator::Show(std::move(entity));
}

void LairSendPartyMediator::Close() {
  if (!MainView) return;
  const RoyalHuntView::StatePair previous = MainView->PreviousState;
  MainView->Switch(previous.state, previous.param);
}

void LairSendPartyMediator::ShowLootInfo(std::int32_t lootId) {
  if (LootDescriber) LootDescriber->ShowLootHintPopup(lootId, false, false);
}

// ----- the parties -----

void LairPartiesMediator::Setup(std::vector<battler::EntityPartyData> rows, bool allies,
                                const std::string& userId) {
  auto lair =
      MissionId.IsLair() && RealmEntitiesController ? RealmEntitiesController->Search(MissionId) : nullptr;
  if (lair && lair->LairAddition && RoyalHuntConfig && PartySelector && BattlerUIFormer) {
    const std::optional<std::string> clan = UserProfile->ClanId();
    // An absent or empty clan holds nothing: the lair then counts as foreign even if its owner
    // compares equal, and the tree goes to the opposing list.
    const bool hasClan = clan.has_value() && !clan->empty();
    // The lair's own tree stands with its holders.
    const bool tree = lair->OwnerId == clan ? (hasClan ? allies : !allies) : !allies;
    const std::int32_t treeId =
        RoyalHuntConfig->Level2Tree(lair->LairAddition->ConfigId, lair->LairAddition->Level);
    // A tree id of zero or less adds no row.
    if (tree && treeId > 0) {
      model::BattlerCardData card;
      card.Id = treeId;
      card.Count = 1;
      rows.insert(rows.begin(),
                  battler::BattlerDeckHelper::PrepareParty(model::RealmPartyData::Create(card),
                                                           *PartySelector, *BattlerUIFormer, true));
    }
  }
  EntityPartiesMediator::Setup(std::move(rows), allies, userId);
}

}  // namespace orvik::features::sieges
