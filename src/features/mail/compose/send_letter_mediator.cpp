/*
 * Carries a private letter from the composer view to the mail events and leaves the screen once
 * the letter is sent. SetData stores the addressee and asks for a reset, which the next Initialize
 * carries out after binding the view and subscribing. A send click becomes a SendLetter event
 * built from the stored ids. LetterSent then arms _readyToClose, and the next PopupClosed opens
 * the panel that follows.
 */
#include "features/mail/compose/send_letter_mediator.h"

#include "engine/orientation/orientation.h"
#include "engine/preferences/cached_preferences.h"
#include "localization/localization_interface.h"
#include "model/events/mail_events.h"
#include "model/events/ui_events.h"
#include "model/loot/loot_describer.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::mail {

using model::MailEvents;

void SendLetterMediator::SetData(std::string recipientId, std::string recipientNick,
                                 std::string prevLetterId) {
  _recipientId = std::move(recipientId);
  _recipientNick = std::move(recipientNick);
  _prevLetterId = std::move(prevLetterId);
  _reset = true;
}

// The account's right to send loot is tested before the level, so an account without it gets
// Disabled at any level. With the right, level 399 gives Locked and level 400 gives Enabled.
Attaching SendLetterMediator::AttachState() const {
  if (!UserProfile->Account().CanSendLoot) return Attaching::Disabled;
  if (ProgressProfile->MaxReachedLevel() < AttachLevel) return Attaching::Locked;
  return Attaching::Enabled;
}

// Subscribing and unsubscribing share one list, so a handler added here is also taken off by
// Remove. The view's events need a bound view, hence the call after InitializeView and before
// RemoveView.
void SendLetterMediator::Please(bool subscribe) {
  MailNotifier->Please<MailEvents::LetterSent>(subscribe, this, &SendLetterMediator::OnLetterSent);
  UINotifier->Please<model::UIEvents::PopupClosed>(subscribe, this, &SendLetterMediator::OnPopupClosed);
  if (SendLetterView* view = View.Get()) {
    view->SendLetterClick.Please(subscribe, this, &SendLetterMediator::OnSendLetterClick);
    view->Close.Please(subscribe, this, &SendLetterMediator::OnClose);
    view->SendLootClicked.Please(subscribe, this, &SendLetterMediator::OnSendLootClicked);
    view->LootAdded.Please(subscribe, this, &SendLetterMediator::OnLootAdded);
  }
}

void SendLetterMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  _readyToClose = false;
  _warned = false;
  // Without a SetData since the last reset, the message and loot in the view are left as they are.
  if (_reset) {
    View->Reset();
    _reset = false;
  }
  View->SetData(_recipientNick, AttachState());
}

void SendLetterMediator::Remove() {
  if (!View.Get()) return;
  Please(false);
  RemoveView();
  _readyToClose = false;
  _reset = false;
}

void SendLetterMediator::OnSendLetterClick(std::string message, std::vector<config::LootData> loot) {
  auto params = std::make_shared<model::SendLetterCommandParams>();
  params->ForClan = false;
  params->Message = std::move(message);
  params->Loot = std::move(loot);
  // The ids are copied, not moved, so a second send from the same opening still has its addressee.
  params->Recipients = {_recipientId};
  params->PrevLetter = _prevLetterId;
  MailNotifier->Notify<MailEvents::SendLetter>(std::shared_ptr<const model::SendLetterCommandParams>(params));
}

void SendLetterMediator::OnClose() {
  ScreenManager->OpenPanelByView(
      engine::OR::Portrait() ? model::ViewType::GameHUDView : model::ViewType::MailView, {}, true, true);
}

void SendLetterMediator::OnSendLootClicked() {
  if (SendLetterView* view = View.Get()) view->ShowLootAttach(LootDescriber->GetAdditions());
}

void SendLetterMediator::OnLootAdded() {
  if (_warned) return;
  // Set before the stored count is read, so later additions in this opening return at once.
  _warned = true;
  auto& preferences = engine::PlayerPrefsWithCache::Shared();
  const std::int32_t shown = preferences.GetInt(TradeInWarnKey, 0);
  // Stored counts 0, 1 and 2 show the popup and are raised by one; at 3 it no longer appears.
  if (shown > 2) return;
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->Title = Localization->Get("SUPPORT_WARNING_TITLE");
  args->Info = Localization->Get("SUPPORT_WARNING_TRADE_IN");
  args->AvatarIconName = "UI_hero_event_hero_03";
  PopupManager->ShowPopup<ui::InfoPopup>(args);
  preferences.SetInt(TradeInWarnKey, shown + 1);
}

void SendLetterMediator::OnLetterSent() { _readyToClose = true; }

void SendLetterMediator::OnPopupClosed() {
  if (!_readyToClose) return;
  // Cleared before closing, so one sent letter leads to one close; popups closed with the flag
  // down leave the composer open.
  _readyToClose = false;
  OnClose();
}

}  // namespace orvik::features::mail
