/*
 * Connects the battle's send-party panel to the shared send-party mediator. Please binds or
 * releases the panel's events here and in the base class, and Show opens the view before the base
 * fills in the entity. Messages and loot hints go to the view's own parts.
 */
#include "features/realms/battles/battle_send_party_mediator.h"

#include <utility>

#include "features/realms/battles/battle_send_party.h"
#include "features/realms/castles/castles_panels.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_popup_args.h"
#include "platform/scene/node.h"
#include "ui/popups/loot_hint_component.h"

namespace orvik::features::realms {

void BattleSendPartyMediator::Please(BattleSendParty* view, bool subscribe) {
  // When letting go, the `view` argument is ignored and the stored view is used. MainView is
  // therefore cleared only at the end, after its panel has been unsubscribed.
  if (subscribe) MainView = view;
  EntitySendPartyUIRoot* panel = MainView != nullptr ? MainView->SendParty() : nullptr;
  if (panel != nullptr) {
    panel->Back.Please(subscribe, this, &BattleSendPartyMediator::Close);
    panel->LootHintShow.Please(subscribe, this, &BattleSendPartyMediator::ShowLootHint);
    panel->LootHintHide.Please(subscribe, this, &BattleSendPartyMediator::HideLootHint);
  }
  EntitySendPartyMediator::Please(panel, subscribe);
  if (!subscribe) MainView = nullptr;
}

void BattleSendPartyMediator::Show(Entity entity) {
  if (MainView != nullptr) MainView->Show();
  EntitySendPartyMediator::Show(std::move(entity));
}

void BattleSendPartyMediator::ShowMessagePopup(const std::string& message) {
  if (CastleMessageRoot* line = MainView != nullptr ? MainView->Message() : nullptr) line->Show(&message);
}

void BattleSendPartyMediator::Close() {
  if (MainView != nullptr) MainView->Hide();
}

void BattleSendPartyMediator::ShowLootHint(std::int32_t lootId) {
  if (MainView == nullptr || LootDescriber == nullptr) return;
  std::shared_ptr<model::LootHintPopupArgs> args = LootDescriber->Describe(lootId);
  ui::LootHintComponent* hint = MainView->LootHint();
  // The blocker goes on only after this test. A loot without a description would otherwise block
  // the panel with no hint whose closing could free it.
  if (!args || hint == nullptr) return;
  if (EntitySendPartyUIRoot* panel = MainView->SendParty()) panel->SetBlocker(true);
  hint->OwnerNode().SetActive(true);
  hint->Show(std::move(args));
}

void BattleSendPartyMediator::HideLootHint() {
  if (MainView != nullptr) MainView->HideLoot();
}

}  // namespace orvik::features::realms
