/*
 * Connects the portrait letter screen to the mail model in both directions. Initialize subscribes
 * to the view's events and the mail notifier's, then loads the list. From there the view's
 * LetterOpened marks a letter read, its button clicks go out as LetterActionButtonClick for
 * LetterActionsController to carry out, and the notifier's list, update and delete events flow
 * back into the view. Remove undoes the subscriptions while the view still exists.
 */
#include "features/mail/letter/letter_view_portrait_mediator.h"

#include "model/events/mail_events.h"
#include "model/loot/loot_describer.h"
#include "model/mail/mail_controller.h"
#include "model/mail/mail_list_data_provider.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::mail {

using model::LetterInfo;
using model::MailEvents;

void LetterViewPortraitMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  // Subscribing has to come before the first refresh: SetData selects a letter and dispatches
  // LetterOpened at once, and without a listener that first letter would not be marked read.
  Please(true);
  RefreshMail();
}

void LetterViewPortraitMediator::Remove() {
  if (!View.Get()) return;
  // The view's events are unsubscribed through View, so this runs before RemoveView.
  Please(false);
  RemoveView();
}

void LetterViewPortraitMediator::Please(bool subscribe) {
  if (LetterViewPortrait* view = View.Get()) {
    view->Close.Please(subscribe, this, &LetterViewPortraitMediator::OnClose);
    view->LetterOpened.Please(subscribe, this, &LetterViewPortraitMediator::OnLetterOpened);
    view->LetterButtonClick.Please(subscribe, this, &LetterViewPortraitMediator::OnLetterButtonClicked);
    view->LootClick.Please(subscribe, this, &LetterViewPortraitMediator::OnLootClicked);
  }
  MailNotifier->Please<MailEvents::MailListUpdated>(subscribe, this,
                                                    &LetterViewPortraitMediator::RefreshMail);
  MailNotifier->Please<MailEvents::LetterUpdated>(subscribe, this,
                                                  &LetterViewPortraitMediator::OnLetterUpdated);
  MailNotifier->Please<MailEvents::LetterDeleted>(subscribe, this,
                                                  &LetterViewPortraitMediator::OnLetterDeleted);
}

void LetterViewPortraitMediator::RefreshMail() {
  LetterViewPortrait* view = View.Get();
  if (view == nullptr) return;
  _mails.clear();
  _threads.clear();
  auto& provider = Mail->ViewDataProvider();
  provider.CalculateLetters(false, _mails, _threads);
  // The lambda captures the provider's pointer and not the mediator, so the view, which stores the
  // function, doesn't reach back through this object.
  const model::IDateTimeProvider* clock = DateTimeProvider;
  view->SetData(
      _mails, &User->CurrentPlayer(), [clock] { return clock->GetOnlineSyncTime(); },
      provider.ViewingLetter.value_or(""), provider.ViewingThread.has_value());
}

void LetterViewPortraitMediator::OnLetterOpened(std::string letterId) {
  // Remembering the letter lets the next RefreshMail pass its id back as the selected one, so a
  // list update keeps the reader on the same page.
  Mail->ViewDataProvider().ViewingLetter = letterId;
  Mail->ReadLetter(letterId);
}

void LetterViewPortraitMediator::OnLetterButtonClicked(std::shared_ptr<LetterInfo> letter,
                                                       ButtonType btnType) {
  if (!letter) return;
  MailNotifier->Notify<MailEvents::LetterActionButtonClick>(letter, btnType);
  if (btnType == ButtonType::PVP) OnClose();
}

void LetterViewPortraitMediator::OnClose() {
  ScreenManager->OpenPanelByView(model::ViewType::MailView, {}, true, true);
}

void LetterViewPortraitMediator::OnLootClicked(std::int32_t lootId) {
  LootDescriber->ShowLootHintPopup(lootId, true, false);
}

void LetterViewPortraitMediator::OnLetterUpdated(std::shared_ptr<LetterInfo> letter) {
  if (LetterViewPortrait* view = View.Get()) view->OnLetterUpdated(letter);
}

void LetterViewPortraitMediator::OnLetterDeleted(std::string letterId) {
  if (LetterViewPortrait* view = View.Get()) view->OnLetterDeleted(letterId);
}

}  // namespace orvik::features::mail
