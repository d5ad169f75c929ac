// The list of letters that the mail screens show, computed from the mailbox, and the viewing state
// (filter tab, letter and thread being viewed) that outlives the screens.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "model/mail/letters.h"

namespace orvik::model {

class IMailController;

// The mail screen's filter tabs.
ORVIK_ENUM(MailFilterType, std::int32_t, None = 0, Clan = 1, Ingame = 2, Private = 3, New = 4, Sent = 5,
           Favourite = 6, Chain = 7)

class MailListDataProvider {
 public:
  explicit MailListDataProvider(IMailController& mailController) : _mailController(mailController) {}

  std::optional<std::string> ViewingLetter;
  std::optional<std::string> ViewingThread;
  MailFilterType Filter = MailFilterType::None;

  static bool IsClanMail(MailType type);
  static bool IsPrivateMail(MailType type);
  // Fills `list` (each thread once, by its newest letter that the filter keeps) and the summaries of
  // the threads shown; in a thread view, the thread's received and sent letters, newest first.
  void CalculateLetters(bool includeViewingLetter, std::vector<std::shared_ptr<LetterInfo>>& list,
                        std::map<std::string, ThreadInfo>& threads) const;

 private:
  IMailController& _mailController;
};

}  // namespace orvik::model
