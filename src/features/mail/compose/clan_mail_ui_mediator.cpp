/*
 * Connects the clan mail view with the mail events. PreloadClan, registered as a preload step,
 * fetches the clan and hands over a closure that stores it in the mediator, where Initialize reads
 * it through Data(). Initialize fills the view and then subscribes to the message tab and to
 * LetterSent; the handlers turn the tab's signals into notifications, popups or calls back into
 * the tab. Remove undoes the subscriptions while the view still exists.
 */
#include "features/mail/compose/clan_mail_ui_mediator.h"

#include <utility>

#include "engine/preferences/cached_preferences.h"
#include "features/clans/requests/clan_requests.h"
#include "generic/routines/instructions.h"
#include "localization/localization_interface.h"
#include "model/clans/clan.h"
#include "model/events/mail_events.h"
#include "model/loot/loot_describer.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/requests/request_task.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/view_data_preloader.h"

namespace orvik::features::mail {

void ClanMailUIMediator::SetPreData(std::vector<std::string> recipientIds, std::string prevLetterId) {
  _recipientIds = std::move(recipientIds);
  _prevLetterId = std::move(prevLetterId);
}

// The account's permission is tested first, so an account that may not send loot reads Disabled at
// any level. With the permission, level 399 gives Locked and 400 gives Enabled.
Attaching ClanMailUIMediator::AttachState() const {
  if (!UserProfile->Account().CanSendLoot) return Attaching::Disabled;
  if (ProgressProfile->MaxReachedLevel() < AttachLevel) return Attaching::Locked;
  return Attaching::Enabled;
}

void ClanMailUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  // Without a clan or its member list this stays empty, and the view is still filled. The player
  // is left out of the recipients.
  std::vector<model::ClanMember> members;
  if (const std::shared_ptr<const model::IClan>& clan = Data()) {
    if (auto list = clan->Members()) {
      for (const model::ClanMemberExtended& member : list->List)
        if (member.ID != UserProfile->Id()) members.push_back(member);
    }
  }
  Avatars avatars;
  if (!members.empty()) {
    std::vector<std::string> addresses;
    addresses.reserve(members.size());
    for (const auto& member : members) addresses.push_back(member.Avatar);
    // One lookup covers all the portraits. A member whose address is not in the result takes the
    // placeholder entry, or null when there is none.
    const auto byAddress = ProfileHelper->AvatarInfos(addresses, true, true);
    const auto placeholder = byAddress.find("");
    for (const auto& member : members) {
      auto found = byAddress.find(member.Avatar);
      if (found == byAddress.end()) found = placeholder;
      avatars[member.ID] = found != byAddress.end() ? found->second : nullptr;
    }
  }
  View->SetData(avatars, members, AttachState(), _recipientIds, _prevLetterId);
  // The view receives both by reference, so they are cleared only after SetData has returned.
  _recipientIds.clear();
  _prevLetterId.clear();
  Please(true);
}

void ClanMailUIMediator::Remove() {
  // Please reads the view without a check, so it must not run without one, and it has to come
  // before RemoveView.
  if (!View.Get()) return;
  Please(false);
  RemoveView();
}

void ClanMailUIMediator::Please(bool subscribe) {
  MailNotifier->Please<model::MailEvents::LetterSent>(subscribe, this, &ClanMailUIMediator::OnMessageSent);
  if (ClanMailMessageTab* tab = View->MessageTab()) {
    tab->SendMessageClicked.Please(subscribe, this, &ClanMailUIMediator::OnSendMessages);
    tab->SendLootClicked.Please(subscribe, this, &ClanMailUIMediator::OnSendLootClick);
    tab->LootAdded.Please(subscribe, this, &ClanMailUIMediator::OnLootAdded);
  }
}

void ClanMailUIMediator::OnSendMessages(std::shared_ptr<const ClanLetterData> data) {
  if (!data) return;
  auto params = std::make_shared<model::SendLetterCommandParams>();
  params->ForClan = true;
  params->Message = data->Text;
  params->Loot = data->Loot;
  params->PrevLetter = data->PrevLetterId;
  params->Recipients = data->Receivers;
  MailNotifier->Notify<model::MailEvents::SendLetter>(
      std::shared_ptr<const model::SendLetterCommandParams>(params));
}

void ClanMailUIMediator::OnMessageSent() {
  // OnSendMessages leaves the form alone. It is cleared here, on LetterSent, so the text stays
  // until the mail reports the letter as sent.
  if (View.Get()) View->Reset();
}

void ClanMailUIMediator::OnSendLootClick() {
  if (!View.Get()) return;
  if (ClanMailMessageTab* tab = View->MessageTab()) tab->ShowLootAttach(LootDescriber->GetAdditions());
}

void ClanMailUIMediator::OnLootAdded() {
  if (_warnShowedOnce) return;
  auto& preferences = engine::PlayerPrefsWithCache::Shared();
  const std::int32_t shown = preferences.GetInt(TradeInKey, 0);
  // The stored count starts at 0 and the warning shows at 0, 1 and 2, three times in all. The flag
  // set below limits it to once for this mediator and also spares further reads of the preference.
  if (shown <= 2) {
    auto args = std::make_shared<ui::InfoPopupArgs>();
    args->Title = Localization->Get("SUPPORT_WARNING_TITLE");
    args->Info = Localization->Get("SUPPORT_WARNING_TRADE_IN");
    args->AvatarIconName = "UI_hero_event_hero_03";
    PopupManager->ShowPopup<ui::InfoPopup>(args);
    preferences.SetInt(TradeInKey, shown + 1);
  }
  _warnShowedOnce = true;
}

namespace {

generic::Steps PreloadClan(generic::Ref<ClanMailPreload> self, std::shared_ptr<ui::PreloadSession> session) {
  // Missing dependencies or an empty item id stop the session at once, before a request is made.
  ClanMailPreload* live = self.Get();
  if (live == nullptr || !live->ClanRequests || !live->RequestController || session->ItemId().empty()) {
    session->Stop();
    co_return;
  }
  auto task = live->ClanRequests->RequestClanInfo(session->ItemId(), nullptr);
  net::Send(task, *live->RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The preload object may have been destroyed during the wait, so the reference is resolved again
  // before use.
  live = self.Get();
  if (live == nullptr || !task->Success() || !task->Result || !*task->Result) {
    session->Stop();
    co_return;
  }
  std::shared_ptr<const model::IClan> clan = *task->Result;
  session->Hand([live, clan] { live->Mediator->SetData(clan); });
}

}  // namespace

void ClanMailPreload::OnInjected() {
  if (!Steps) return;
  // The step is kept by the table, so it holds a tracked reference that PreloadClan can find
  // empty.
  generic::Ref<ClanMailPreload> self(this);
  Steps->Add(model::ViewType::ClanMailView, true, [self](std::shared_ptr<ui::PreloadSession> session) {
    return PreloadClan(self, std::move(session));
  });
}

}  // namespace orvik::features::mail
