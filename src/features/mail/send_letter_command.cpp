/*
 * Checks a composed letter, sends it and brings the player's own data in line with the result.
 * Execute does the checks that need no server and then starts SendLetterImpl, which builds a clan
 * or a private request and waits for it frame by frame. Only a success leads to the sent event,
 * the popup, the lower loot counts and the filed letter. Refusals of a private letter go through
 * ProcessSendMessageError, those of a clan letter through the handling attached when its request
 * was built.
 */
#include "features/mail/send_letter_command.h"

#include <algorithm>
#include <cctype>

#include "config/constants/global_config.h"
#include "features/mail/requests/mail_requests.h"
#include "generic/routines/routine_executor.h"
#include "generic/text/string_extensions.h"
#include "localization/localization_interface.h"
#include "model/clans/science_controller.h"
#include "model/loot/loot_aggregator.h"
#include "model/mail/mail_controller.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "net/requests/request_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::mail {

using model::MailEvents;

// Characters are counted in UTF-8 by skipping continuation bytes (10xxxxxx). The cut falls on the
// first byte of character 1501, so none is split: 1501 two-byte letters take 3002 bytes and are
// cut to 3000. Removal comes first, so removed characters do not use up the limit.
std::string SendLetterCommand::SentText(std::string_view message) {
  std::string text = generic::RemoveSurrogatePairs(message);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++characters > MaxMessageLength) {
      text.resize(i);
      break;
    }
  }
  return text;
}

void SendLetterCommand::Execute(std::shared_ptr<const model::SendLetterCommandParams> param) {
  if (!param) return;
  if (!param->Loot.empty()) {
    // Without the right to send loot the command ends silently; too little influence is explained
    // in a popup. The limit itself is enough: with 50 needed, 50 points pass and 49 do not. A
    // letter without loot skips both checks.
    if (!UserProfile->Account().CanSendLoot) return;
    const std::int32_t needed = GlobalConfig->InfluenceForAttach();
    if (InfluenceController->Points() < needed) {
      auto args = std::make_shared<ui::InfoPopupArgs>();
      args->HideTitle = true;
      args->Info = Localization->Format("CLAN_MAIL_POPUP_ATTACH_DISABLED", {std::to_string(needed)});
      PopupManager->ShowPopup<ui::InfoPopup>(args);
      return;
    }
  }
  RoutineExecutor->StartRoutine(Retained(SendLetterImpl(std::move(param))));
}

generic::Steps SendLetterCommand::SendLetterImpl(
    std::shared_ptr<const model::SendLetterCommandParams> param) {
  const std::string text = SentText(param->Message);
  std::shared_ptr<LetterTask> letterTask;
  std::shared_ptr<net::RequestTask> task;
  if (param->ForClan) {
    task = MailReqs->CreateSendClanMessageReq(UserProfile->ClanId().value_or(""), param->Recipients,
                                              param->Loot, text, param->PrevLetter);
  } else {
    // A private letter goes to the first recipient, so an empty list has to end here, before
    // front() is called.
    if (param->Recipients.empty()) co_return;
    letterTask = MailReqs->CreateSendPrivateMessageReq(param->Recipients.front(), param->Loot, text,
                                                       param->PrevLetter);
    letterTask->AddErrorHandler(net::RequestTask::ErrorHandler::Closure(
        this, [this](const model::NetworkingException& error) { ProcessSendMessageError(error); }));
    task = letterTask;
  }
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  // On failure the error handlers have already run, so the routine just ends and the loot counts
  // stay untouched.
  if (!task->Success()) co_return;

  MailNotifier->Notify<MailEvents::LetterSent>();
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->Title = Localization->Get("CLAN_MAIL_SUCCESS_INFO_TITLE");
  args->Info = Localization->Get("CLAN_MAIL_SUCCESS_INFO_MSG");
  PopupManager->ShowPopup<ui::InfoPopup>(args, {}, true);
  // The player's own count follows what the server took, until the next session brings the real one.
  const generic::Quad recipients(static_cast<std::int64_t>(param->Recipients.size()));
  for (const auto& item : param->Loot) {
    const generic::Quad held = LootProfile->Count(item.Id(), model::LootStorageType::Default);
    // Each recipient gets the full attachment: a clan letter with 2 of an item to 3 members takes
    // 6, so 10 held become 4. The count is read anew for every entry, so an item listed twice is
    // taken twice.
    LootProfile->Set(item.Id(), held - item.Count() * recipients, model::LootStorageType::Default);
  }
  // For a clan letter letterTask is null, so nothing is filed here; clan letters come in with the
  // mail fetch, under "clan_sent".
  if (letterTask && letterTask->Result && *letterTask->Result)
    MailController->AddSentLetter(*letterTask->Result);
}

void SendLetterCommand::ProcessSendMessageError(const model::NetworkingException& error) {
  auto args = std::make_shared<ui::InfoPopupArgs>();
  auto restricted = [&](const char* text) {
    args->Title = Localization->Get("SEND_LETTER_RESTRICTED_TITLE");
    args->Info = Localization->Get(text);
  };
  std::string message = error.ServerErrorMessage.value_or("");
  // Lowercased because the comparison below is exact, so "Blacklisted" is recognised too.
  std::ranges::transform(message, message.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  switch (error.StatusCode) {
    case 402:
      args->HideTitle = true;
      args->Info = Localization->Get("SEND_LETTER_LVL_RESTRICTED_TEXT");
      break;
    case 403:
      if (message != "blacklisted") {
        // Cases that call Abort return at once, so the popup at the end is shown only for refusals
        // that have a text.
        RequestController->Abort(error, true);
        return;
      }
      restricted("SEND_LETTER_RESTRICTED_TEXT");
      break;
    case 409:
      restricted("SEND_LETTER_RESTRICTED_TEXT");
      break;
    case 410:
      args->Title = Localization->Get("SUPPORT_WARNING_TITLE");
      args->Info = Localization->Get("SUPPORT_WARNING_TRADE_IN_BLOCK");
      args->AvatarIconName = "UI_hero_event_hero_03";
      args->ShowTerms = true;
      break;
    case 429:
      restricted("SEND_LETTER_COUNT_RESTRICTED_TEXT");
      break;
    default:
      RequestController->Abort(error, true);
      return;
  }
  PopupManager->ShowPopup<ui::InfoPopup>(args, {}, true);
}

}  // namespace orvik::features::mail
