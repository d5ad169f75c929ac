/*
 * Picks the PvP letters of subtype 3 out of the mailbox through its predicate query; the count
 * builds that whole list and takes its size.
 */
#include "model/mail/mail_controller.h"

namespace orvik::model::mail_controller_extensions {

std::int32_t GetPVPTrackedMailCount(const IMailController& controller) {
  return static_cast<std::int32_t>(GetPVPTrackedMailList(controller).size());
}

std::vector<IMailController::Letter> GetPVPTrackedMailList(const IMailController& controller) {
  return controller.GetMail(
      [](const LetterInfo& letter) { return letter.Type == MailType::PVPMail && letter.Subtype == 3; });
}

}  // namespace orvik::model::mail_controller_extensions
