#include "features/realms/battles/battle_send_party.h"

#include "features/realms/castles/castles_panels.h"
#include "features/realms/parties/entity_send_party_root.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/popups/loot_hint_component.h"

namespace orvik::features::realms {

namespace {

void ShowHint(ui::LootHintComponent* hint, bool active) {
  if (hint != nullptr) hint->OwnerNode().SetActive(active);
}

}  // namespace

void BattleSendParty::Show() {
  OwnerNode().SetActive(true);
  if (EntitySendPartyUIRoot* panel = SendParty()) panel->Show();
  ShowHint(LootHint(), false);
}

void BattleSendParty::Hide() {
  OwnerNode().SetActive(false);
  if (EntitySendPartyUIRoot* panel = SendParty()) panel->Hide();
  ShowHint(LootHint(), false);
  HideMessage();
}

void BattleSendParty::Toggle(bool active) { OwnerNode().SetActive(active); }

void BattleSendParty::ToggleSendParty(bool active) {
  if (EntitySendPartyUIRoot* panel = SendParty()) {
    if (active) {
      panel->Show();
    } else {
      panel->Hide();
    }
  }
}

void BattleSendParty::HideLoot() {
  if (EntitySendPartyUIRoot* panel = SendParty()) panel->SetBlocker(false);
  ShowHint(LootHint(), false);
}

void BattleSendParty::HideMessage() {
  if (CastleMessageRoot* message = Message()) message->Hide();
}

bool BattleSendParty::IsActive() const { return OwnerNode().ActiveInHierarchy(); }

void BattleSendParty::Awake() {
  if (ui::LootHintComponent* hint = LootHint()) hint->OnClose.Please(true, this, &BattleSendParty::HideLoot);
}

void BattleSendParty::Describe(platform::Fields<BattleSendParty>& f) {
  f.Required("_sendParty", &BattleSendParty::_sendParty)
      .Optional("_lootHint", &BattleSendParty::_lootHint)
      .Optional("_message", &BattleSendParty::_message);
}

}  // namespace orvik::features::realms
