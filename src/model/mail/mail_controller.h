// The player's mailbox: the received and sent letters, the thread index, and what is read, removed
// and favoured on this device, as the screens, the letter actions, the mail requests and the HUD reach it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "generic/time/date_time.h"
#include "model/mail/letters.h"

namespace orvik::model {

class MailListDataProvider;

class IMailController {
 public:
  using Letter = std::shared_ptr<LetterInfo>;

  virtual ~IMailController() = default;
  // Newest first.
  virtual const std::vector<Letter>& IncomeLetters() const = 0;
  virtual std::vector<Letter> GetMail(const std::function<bool(const LetterInfo&)>& predicate) const = 0;
  virtual bool HasMail() const = 0;
  virtual bool HasUnreadMail() const = 0;
  virtual const std::vector<Letter>& SentLetters() const = 0;
  // When the last fetch was started: the next one asks from then on.
  virtual generic::DateTime LatestMailRequestTime() const = 0;
  virtual void SetLatestMailRequestTime(generic::DateTime time) = 0;
  virtual bool HasUnloadedUnreadMail() const = 0;
  virtual bool MailRequestedOnce() const = 0;
  virtual void SetMailRequestedOnce(bool requested) = 0;
  virtual const std::map<std::string, std::set<std::string>>& LetterThreads() const = 0;
  virtual MailListDataProvider& ViewDataProvider() = 0;
  virtual void RemoveLetter(const std::string& id, bool sendToServer) = 0;
  virtual void ReadLetter(const std::string& id) = 0;
  virtual void SwitchFavourite(const std::string& id) = 0;
  virtual void UpdateMail(const std::optional<LetterData::List>& inbox,
                          const std::optional<LetterData::List>& sent) = 0;
  virtual void AddSentLetter(const std::shared_ptr<LetterData>& data) = 0;
  virtual void UpdateLetter(const std::shared_ptr<LetterData>& data) = 0;
  virtual void Clear() = 0;
  // Removes a received letter without raising events; true when it was unread.
  virtual bool RemoveLetterReturnRead(const LetterInfo& letter) = 0;
};

// The tracked PvP letters of the inbox, which the fight-back screens count.
namespace mail_controller_extensions {
std::int32_t GetPVPTrackedMailCount(const IMailController& controller);
std::vector<IMailController::Letter> GetPVPTrackedMailList(const IMailController& controller);
}  // namespace mail_controller_extensions

}  // namespace orvik::model
