/*
 * Ties component names to their classes in the given registry. When that is the global registry,
 * PopupRef can also resolve its popupType through these names.
 */
#include "ui/popups/popup_components.h"

#include "platform/templates/component_registry.h"
#include "ui/popups/bank_confirmation_popup.h"
#include "ui/popups/change_resolution_popup.h"
#include "ui/popups/clan_message_popup.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/exit_popup.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/loot_hint_component.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/rate_game_popup.h"
#include "ui/screens/base_view.h"
#include "ui/screens/update_game_view.h"

namespace orvik::ui {

void InstallPopupComponents(platform::ComponentRegistry& registry) {
  // The second type is an ancestor, not necessarily the direct base: ConfirmationPopup and its
  // neighbours name Popup, while MessagePopup, for one, reaches it through PopupOf.
  registry.Register<ConfirmationPopup, Popup>("ConfirmationPopup");
  registry.Register<BankConfirmationUIPopup>("BankConfirmationUIPopup");
  registry.Register<MessagePopup, Popup>("MessagePopup");
  registry.Register<MessageWithIconPopup, MessagePopup>("MessageWithIconPopup");
  // A plain component rather than a popup, so it names no popup ancestor.
  registry.Register<MessageLinkOpener>("MessageLinkOpener");
  registry.Register<ClanMessagePopup, Popup>("ClanMessagePopup");
  registry.Register<InfoPopup, Popup>("InfoPopup");
  registry.Register<RateGameUIPopup, Popup>("RateGameUIPopup");
  registry.Register<LootHintComponent>("LootHintComponent");
  registry.Register<ChangeResolutionUIPopup, Popup>("ChangeResolutionUIPopup");
  registry.Register<ExitPopup>("ExitPopup");
  registry.Register<UpdateGameView, InteractableView>("UpdateGameView");
}

}  // namespace orvik::ui
