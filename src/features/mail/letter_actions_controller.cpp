/*
 * Carries out what the reader asks of a letter. LetterActionButtonClick arrives from the mail
 * notifier, and OnLetterAction turns it into a direct action, a confirmation popup or a network
 * routine. Deletions with loot meet in Delete and OnDeleteThread, which remove letters through
 * MailController and issue their loot locally through TryAccrueLoot. Clan requests run as routines
 * because they span several frames. Popup callbacks may fire after the controller is gone, so they
 * check Life() before touching it.
 */
#include "features/mail/letter_actions_controller.h"

#include <algorithm>

#include "engine/preferences/cached_preferences.h"
#include "features/clans/requests/clan_requests.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization_interface.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_services.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_describer.h"
#include "model/mail/mail_controller.h"
#include "model/players/user_profile.h"
#include "net/features/profile_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::mail {

using model::LetterButtonType;
using model::LetterInfo;
using model::LootIssueSource;
using model::MailEvents;
using model::MailType;

void LetterActionsController::Please(bool subscribe) {
  MailNotifier->Please<MailEvents::LetterActionButtonClick>(subscribe, this,
                                                            &LetterActionsController::OnLetterAction);
  // The controller hears its own event: DeleteThreadWithConfirmation sends DeleteThread once the
  // player agrees, and OnDeleteThread does the work. The same event from another sender takes
  // effect without a popup.
  MailNotifier->Please<MailEvents::DeleteThread>(subscribe, this, &LetterActionsController::OnDeleteThread);
}

void LetterActionsController::OnLetterAction(std::shared_ptr<LetterInfo> letter,
                                             LetterButtonType actionType) {
  if (!letter) return;
  switch (actionType) {
    case LetterButtonType::Loot:
      // Taking the loot is a deletion without the question: Delete removes the letter and issues
      // what it held.
      Delete(letter, true);
      break;
    case LetterButtonType::Reply:
      Reply(*letter);
      break;
    case LetterButtonType::Delete:
      DeleteWithConfirmation(letter);
      break;
    case LetterButtonType::DeleteThread:
      DeleteThreadWithConfirmation(*letter);
      break;
    case LetterButtonType::SwitchFavourite:
      MailController->SwitchFavourite(letter->ID);
      break;
    case LetterButtonType::LeaveClan:
      LeaveClan(letter);
      break;
    case LetterButtonType::KickFromClan:
      KickFromClan(*letter);
      break;
    case LetterButtonType::ConfirmLeadershipChange:
      ConfirmLeadershipChange(letter);
      break;
    default:
      // Fighting back, battle logs, replays, profiles and the store page reach
      // screens that the game does not have yet: their buttons do nothing until then.
      break;
  }
}

// An empty optional tells TryAccrueLoot to issue nothing, while types not listed here get Default
// and are issued.
std::optional<LootIssueSource> LetterActionsController::IssueSource(const LetterInfo& letter) {
  switch (letter.Type) {
    case MailType::PVPMail:
      return LootIssueSource::PVP;
    case MailType::WeeklyRatingsMail:
      return LootIssueSource::Ratings;
    case MailType::DailyTasksMail:
      return LootIssueSource::DailyTask;
    case MailType::LevelRewardMail:
      return LootIssueSource::LevelReward;
    case MailType::BattlerRatingsMail:
      return LootIssueSource::BattlerRatings;
    case MailType::ClanMine:
      return letter.Subtype == 0 ? LootIssueSource::ClanMineStarted : LootIssueSource::ClanMineFinished;
    case MailType::DarkCastle:
      return letter.Subtype == 1 ? LootIssueSource::DarkCastleHorseshoes : LootIssueSource::DarkCastleReturn;
    case MailType::Realm:
      // Subtype 1 gives RealmReturn, any other an empty optional. The explicit std::optional gives
      // both branches of the conditional a common type.
      return letter.Subtype == 1 ? std::optional(LootIssueSource::RealmReturn) : std::nullopt;
    default:
      return LootIssueSource::Default;
  }
}

// The result tells whether this counts as a loot letter, not whether anything was issued: with the
// addition present, an empty list or a missing source still gives true. The exception is a
// GildedHeroMail without items, which gives false.
bool LetterActionsController::TryAccrueLoot(const LetterInfo& letter) {
  const auto* loot = letter.GetAddition<model::LootLetterAddition>();
  if (loot == nullptr) return false;
  // What is issued is the letter's own loot, as the server will grant it on the deletion.
  const auto& items = letter.Data->Loot;
  if (letter.Type == MailType::GildedHeroMail) {
    if (items.empty()) return false;
    LootController->Issue(items, LootIssueSource::Default);
    // The points come from the first item's count alone, though the whole list is issued.
    const generic::Quad first = items.front().Count();
    // The count is clamped before it is narrowed to 32 bits: 3000000000 becomes 2147483647, -5
    // becomes 0, and 1200 passes unchanged.
    const std::int32_t points = first > generic::Quad(INT32_MAX) ? INT32_MAX
                                : first < generic::Quad(0)
                                    ? 0
                                    : static_cast<std::int32_t>(static_cast<std::int64_t>(first));
    HeroGildController->ProcessHiddenGildPoints(static_cast<std::int32_t>(letter.EntityId), points);
    return true;
  }
  auto source = IssueSource(letter);
  if (source && !items.empty()) LootController->Issue(items, *source);
  return true;
}

void LetterActionsController::Delete(const std::shared_ptr<LetterInfo>& letter, bool sendToServer) {
  MailController->RemoveLetter(letter->ID, sendToServer);
  // TryAccrueLoot has to stay on the left: it issues the loot as a side effect, also for letters
  // without a correspondent, which then skip the warning.
  if (!TryAccrueLoot(*letter) || !letter->Correspondent) return;
  auto& preferences = engine::PlayerPrefsWithCache::Shared();
  const std::int32_t shown = preferences.GetInt(TradeOutKey, 0);
  // The count is kept in the preferences. At 0, 1 and 2 the popup appears; the third showing
  // stores 3, which ends it.
  if (shown > 2) return;
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->Title = Localization->Get("SUPPORT_WARNING_TITLE");
  args->Info = Localization->Get("SUPPORT_WARNING_TRADE_OUT");
  args->AvatarIconName = "UI_hero_event_hero_03";
  PopupManager->ShowPopup<ui::InfoPopup>(args);
  preferences.SetInt(TradeOutKey, shown + 1);
}

void LetterActionsController::DeleteWithConfirmation(const std::shared_ptr<LetterInfo>& letter) {
  if (!letter->NeedConfirmation) {
    Delete(letter, true);
    return;
  }
  auto args = std::make_shared<ui::ConfirmationPopupArgs>();
  args->Title = Localization->Get("CONFIRM_POPUP_LETTER_TITLE");
  const auto* loot = letter->GetAddition<model::LootLetterAddition>();
  if (loot != nullptr) {
    args->Loot = std::make_shared<std::vector<std::shared_ptr<model::LootUIItemData>>>();
    for (const auto& item : loot->Loot) args->Loot->push_back(std::make_shared<model::LootUIItemData>(item));
  }
  // Loot decides the wording first, then a bank lot, then the plain text, so a letter with both
  // speaks of the loot.
  args->Text = Localization->Get(loot != nullptr ? "CONFIRM_POPUP_LETTER_TEXT_RECEIVE"
                                 : letter->GetAddition<model::BankLotAddition>() != nullptr
                                     ? "CONFIRM_POPUP_LETTER_TEXT_BANK"
                                     : "CONFIRM_POPUP_LETTER_TEXT");
  // The callback holds the item list and not args: args owns the callback, so capturing it would
  // make a cycle of shared pointers that is never freed. The list is null for a letter without
  // loot, hence the check inside.
  auto items = args->Loot;
  args->OnLootClick = [this, life = Life(), items](int index) {
    if (life.IsAlive() && items && index >= 0 && static_cast<std::size_t>(index) < items->size())
      LootDescriber->ShowLootHintPopup((*items)[static_cast<std::size_t>(index)]->Id, true, false);
  };
  // Capturing the shared pointer keeps the letter alive until the player answers.
  args->OnConfirm = [this, life = Life(), letter] {
    if (life.IsAlive()) Delete(letter, true);
  };
  PopupManager->ShowPopup<ui::ConfirmationPopup>(args);
}

void LetterActionsController::DeleteThreadWithConfirmation(const LetterInfo& letter) {
  auto args = std::make_shared<ui::ConfirmationPopupArgs>();
  args->Title = Localization->Get("MAIL_THREAD_RM_CONFIRM_TITLE");
  args->Text = Localization->Get("MAIL_THREAD_RM_CONFIRM_DESCR");
  // The thread id is copied, because the letter is only a reference here and may be gone by the
  // time the player confirms.
  args->OnConfirm = [this, life = Life(), thread = letter.ThreadId] {
    if (life.IsAlive()) MailNotifier->Notify<MailEvents::DeleteThread>(thread);
  };
  PopupManager->ShowPopup<ui::ConfirmationPopup>(args);
}

void LetterActionsController::OnDeleteThread(std::string threadId) {
  // The matches are gathered first, so the removals don't run inside the loop over the
  // controller's list, and this vector keeps the letters alive meanwhile. Letters that fail
  // CanDelete stay.
  std::vector<std::shared_ptr<LetterInfo>> letters;
  for (const auto& letter : MailController->IncomeLetters())
    if (letter->ThreadId == threadId && letter->CanDelete()) letters.push_back(letter);
  bool unread = false;
  for (const auto& letter : letters) {
    TryAccrueLoot(*letter);
    // The call stands left of || so that it runs for each letter; the other way round, the first
    // true result would skip the later removals.
    unread = MailController->RemoveLetterReturnRead(*letter) || unread;
  }
  if (unread) MailNotifier->Notify<MailEvents::UnreadCountChanged>();
  MailNotifier->Notify<MailEvents::ThreadDeleted>(threadId);
  // Sent after the removals, because listeners such as LetterViewPortraitMediator::RefreshMail
  // recalculate their list on this event.
  MailNotifier->Notify<MailEvents::MailListUpdated>();
}

void LetterActionsController::Reply(const LetterInfo& letter) {
  if (!letter.Correspondent) return;
  auto dto = std::make_shared<model::ShowSendLetterCommandDto>();
  dto->PrevLetterId = letter.ID;
  dto->ClanLetter = letter.Type == MailType::ClanMail;
  dto->Recipients.push_back(letter.Correspondent->ID);
  // A letter to several players is answered to all of them: one from A to the player and B gives
  // A, then B. The player's own id is left out.
  if (const auto* recipients = letter.GetAddition<model::LetterRecipientsAddition>()) {
    for (const auto& player : recipients->Recipients)
      if (player.ID != UserProfile->Id()) dto->Recipients.push_back(player.ID);
  }
  UINotifier->Notify<model::UIEvents::ShowSendLetterView>(
      std::shared_ptr<const model::ShowSendLetterCommandDto>(dto));
}

void LetterActionsController::LeaveClan(const std::shared_ptr<LetterInfo>& letter) {
  const auto* inactive = letter->GetAddition<model::InactiveClanAddition>();
  std::optional<std::string> dead =
      inactive && inactive->Clan ? std::optional(inactive->Clan->ID) : std::nullopt;
  // The letter must name an inactive clan that is still the player's own, so an old letter about a
  // former clan can't make him leave his present one.
  if (!dead || dead != UserProfile->ClanId()) return;
  MailController->RemoveLetter(letter->ID, true);
  RoutineExecutor->StartRoutine(LeaveClanRoutine());
}

generic::Steps LetterActionsController::LeaveClanRoutine() {
  Spinner->Toggle(true, this);
  co_yield generic::NextFrame();
  co_yield ClanRequests->SendLeaveClanRequest();
  co_yield generic::NextFrame();
  Spinner->Toggle(false, this);
}

void LetterActionsController::KickFromClan(const LetterInfo& letter) {
  // The correspondent comes first; a letter without one may still name the player in its
  // UserInfoLetterAddition. With neither, no request is sent.
  std::string player;
  if (letter.Correspondent) {
    player = letter.Correspondent->ID;
  } else if (const auto* info = letter.GetAddition<model::UserInfoLetterAddition>()) {
    player = info->Id;
  } else {
    return;
  }
  RoutineExecutor->StartRoutine(KickRoutine(std::move(player)));
}

// The id is taken by value because a coroutine keeps such parameters in its own frame, while a
// reference could dangle once the caller has returned.
generic::Steps LetterActionsController::KickRoutine(std::string playerId) {
  co_yield ClanRequests->SendKickFromClanRequest(std::move(playerId));
}

void LetterActionsController::ConfirmLeadershipChange(const std::shared_ptr<LetterInfo>& letter) {
  const auto& clan = UserProfile->Clan();
  // One keyword feeds both ConfirmationText and the prompt in Text2, so the two agree. Without a
  // clan or a clan name it falls back to a fixed word and is not left empty by the missing name.
  const std::string keyword = clan && !clan->Name.empty() ? clan->Name : NamelessClanKeyword;
  auto args = std::make_shared<ui::ConfirmationPopupArgs>();
  args->Title = Localization->Get("CONFIRM_POPUP_CLAN_OWNER_CHANGE_TITLE");
  args->Text = Localization->Get("CONFIRM_POPUP_CLAN_OWNER_CHANGE_TEXT");
  args->ConfirmationText = keyword;
  args->Text2 = Localization->Format("CONFIRM_POPUP_ENTER_CLAN_NAME_TEXT", {ui::UIHelper::Literal(keyword)});
  args->Error = Localization->Get("CONFIRM_POPUP_ENTER_CLAN_NAME_ERROR");
  args->OnConfirm = [this, life = Life(), letter] {
    if (life.IsAlive()) RoutineExecutor->StartRoutine(ChangeLeadership(letter));
  };
  PopupManager->ShowPopup<ui::ConfirmationPopup>(args, {}, true);
}

generic::Steps LetterActionsController::ChangeLeadership(std::shared_ptr<LetterInfo> letter) {
  // writer points into the letter, which the routine's own shared pointer keeps alive across the
  // waits.
  const auto* writer = letter->GetAddition<model::UserInfoLetterAddition>();
  if (writer == nullptr) co_return;
  auto change = ClanRequests->ChangePlayerClanRankRequest(writer->Id, model::ClanRank::Leader);
  net::Send(change, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!change->IsDone) co_yield generic::NextFrame();
  // When the change fails, nothing is altered locally: no popup, no event, and CanManageChanges
  // stays as it was.
  if (!change->Success()) co_return;
  // The player is an admin now: the profile brings the rank the server gave him.
  auto profile = ProfileRequests->RequestPlayerProfile();
  // The lead has passed: a refused read of the new rank is told, and the change's news still follows.
  if (NetworkingNotifier) net::GoOnWhenRefused(*profile, *RequestController, *NetworkingNotifier);
  net::Send(profile, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!profile->IsDone) co_yield generic::NextFrame();
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->HideTitle = true;
  args->Info = Localization->Get("CLAN_LEADER_CHANGED_POPUP_TEXT");
  PopupManager->ShowPopup<ui::InfoPopup>(args);
  // The flag is cleared before the event goes out, because listeners redraw from the letter: the
  // portrait view refreshes its page on LetterUpdated.
  if (auto* ownership = letter->GetAddition<model::ChangeClanOwnershipAddition>())
    ownership->CanManageChanges = false;
  MailNotifier->Notify<MailEvents::LetterUpdated>(letter);
}

}  // namespace orvik::features::mail
