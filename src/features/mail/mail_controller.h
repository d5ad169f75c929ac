// The mailbox of the running game: the letters that the mail requests bring, turned into letters to
// show, their threads, what is read and removed on this device, the server's unread counts, and the
// removal of letters whose time has run out.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/events/global_events.h"
#include "model/mail/mail_controller.h"
#include "model/mail/mail_list_data_provider.h"

namespace orvik::config {
class IGlobalConfig;
}
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::mail {

class MailInfoFactory;

// Usable between OnInjected and OnDispose. The expiry routine runs on this object's members, so
// OnDispose has to come before destruction.
class MailController final : public model::IMailController,
                             public framework::IDependent,
                             public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IMailEvent>, MailNotifier);
  DEPENDENCY(MailInfoFactory, MailFactory);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);

  MailController();
  ~MailController() override;

  void OnInjected() override;
  void OnDispose() override;

  // This is the live list, so a loop over it must not call anything that fetches or removes
  // letters. GetMail returns a vector of its own and suits such loops.
  const std::vector<Letter>& IncomeLetters() const override { return _inboxMail; }
  std::vector<Letter> GetMail(const std::function<bool(const model::LetterInfo&)>& predicate) const override;
  bool HasMail() const override { return !_inboxMail.empty(); }
  bool HasUnreadMail() const override;
  const std::vector<Letter>& SentLetters() const override { return _sentMail; }
  generic::DateTime LatestMailRequestTime() const override { return _latestMailRequestTime; }
  // The time is set from outside; UpdateMail does not touch it, and Clear puts it back to the
  // minimum date.
  void SetLatestMailRequestTime(generic::DateTime time) override { _latestMailRequestTime = time; }
  bool HasUnloadedUnreadMail() const override;
  bool MailRequestedOnce() const override { return _mailRequestedOnce; }
  void SetMailRequestedOnce(bool requested) override { _mailRequestedOnce = requested; }
  const std::map<std::string, std::set<std::string>>& LetterThreads() const override {
    return _letterThreads;
  }
  // The provider is created in OnInjected, and calling this earlier would dereference a null
  // pointer.
  model::MailListDataProvider& ViewDataProvider() override { return *_viewDataProvider; }
  void RemoveLetter(const std::string& id, bool sendToServer) override;
  void ReadLetter(const std::string& id) override;
  void SwitchFavourite(const std::string& id) override;
  void UpdateMail(const std::optional<model::LetterData::List>& inbox,
                  const std::optional<model::LetterData::List>& sent) override;
  void AddSentLetter(const std::shared_ptr<model::LetterData>& data) override;
  void UpdateLetter(const std::shared_ptr<model::LetterData>& data) override;
  void Clear() override;
  // True means the letter was unread before it was removed. No event is raised here, so a caller
  // that does not go through RemoveLetter has to announce the change itself.
  bool RemoveLetterReturnRead(const model::LetterInfo& letter) override;

  void OnUnreadMailCountReceived(std::int32_t count);
  void OnNewMailCountReceived(std::int32_t count);
  void OnProfileUpdated();
  void OnGameStopped(model::StopArgs args);
  void OnLanguageUpdated(std::string language);
  // One pass of the expiry walk at the server's time; the routine runs it twice a second.
  void ExpireLetters();

 private:
  void Please(bool subscribe);
  // The inbox flag has to match the list passed in: it is handed to the parser and decides whether
  // unchanged letters are skipped.
  bool ReceiveMail(const model::LetterData::List& data, std::vector<Letter>& curLettersList, bool inbox);
  void ParseAgain(std::vector<Letter>& list, bool inbox);
  void TryAddToThread(const model::LetterInfo& letter);
  void MakeExpiringLettersList();
  // Searches the list from front to back and returns null when no letter has the id.
  Letter FindIn(const std::vector<Letter>& list, const std::string& id) const;
  generic::Steps ExpireRoutine();

  bool _mailRequestedOnce = false;
  generic::DateTime _latestMailRequestTime;
  std::unique_ptr<model::MailListDataProvider> _viewDataProvider;
  // Thread id to the ids of its letters, received and sent alike. Letters without a thread id are
  // not entered.
  std::map<std::string, std::set<std::string>> _letterThreads;
  std::vector<Letter> _inboxMail;
  std::vector<Letter> _sentMail;
  // Ids taken out of the inbox. ReceiveMail and UpdateLetter ignore them, so server data that
  // still carries such a letter cannot restore it.
  std::set<std::string> _deleted;
  // Ids read on this device or removed while unread; ReceiveMail turns their unread state into
  // read.
  std::set<std::string> _read;
  // Latest expiry first and soonest last; ExpireLetters relies on this order to stop early. It
  // holds ids, so a letter replaced by a fetch is looked up afresh.
  std::vector<std::string> _expiringLetters;
  // Both counts come from the server and go back to zero with each UpdateMail. Either one above
  // zero makes HasUnreadMail true.
  std::int32_t _unloadedUnreadMailCount = 0;
  std::int32_t _unloadedNewMailCount = 0;
  // Kept so that the routine can be stopped; empty before injection and after disposal.
  std::shared_ptr<generic::IRoutine> _expireRoutine;
};

}  // namespace orvik::features::mail
