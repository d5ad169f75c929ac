// The game server's mail requests: fetching new letters, marking letters read and favourite, deleting
// letters and threads through the batching remover, and the requests that send a private or a clan
// letter.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"
#include "model/events/global_events.h"
#include "model/mail/letters.h"
#include "net/requests/request_task.h"

namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class IMailController;
class IUserProfile;
class NetworkingException;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::mail {

class MailRemover;

using LetterTask = net::HashTask<std::shared_ptr<model::LetterData>>;

class INetMailReqs {
 public:
  virtual ~INetMailReqs() = default;
  // The time of the earliest deletion still waiting for the server; the latest date when none waits.
  virtual generic::DateTime UnconfirmedRemovedLetterTime() const = 0;
  virtual bool HasUnconfirmedRemovedLetters() const = 0;
  virtual void FlushDeleted() = 0;
  // Fetches what changed since the last fetch; a call during a fetch is dropped.
  virtual void RequestMail() = 0;
  // Each attachment goes to every recipient.
  virtual std::shared_ptr<net::RequestTask> CreateSendClanMessageReq(
      const std::string& clanId, const std::vector<std::string>& recipients,
      const std::vector<config::LootData>& loot, const std::string& msg, const std::string& prevLetterId) = 0;
  virtual std::shared_ptr<LetterTask> CreateSendPrivateMessageReq(const std::string& recipient,
                                                                  const std::vector<config::LootData>& loot,
                                                                  const std::string& msg,
                                                                  const std::string& prevLetterId) = 0;
};

class NetMailReqs final : public INetMailReqs, public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IMailEvent>, MailNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IMailController, MailController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);
  // Told when the clan refuses the player its letters, the news that he is no longer of it.
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  NetMailReqs();
  ~NetMailReqs() override;

  void OnInjected() override;
  void OnDispose() override;

  generic::DateTime UnconfirmedRemovedLetterTime() const override;
  bool HasUnconfirmedRemovedLetters() const override;
  void FlushDeleted() override;
  void RequestMail() override;
  std::shared_ptr<net::RequestTask> CreateSendClanMessageReq(const std::string& clanId,
                                                             const std::vector<std::string>& recipients,
                                                             const std::vector<config::LootData>& loot,
                                                             const std::string& msg,
                                                             const std::string& prevLetterId) override;
  std::shared_ptr<LetterTask> CreateSendPrivateMessageReq(const std::string& recipient,
                                                          const std::vector<config::LootData>& loot,
                                                          const std::string& msg,
                                                          const std::string& prevLetterId) override;

  // The fetch's path: the whole mail the first time, what changed since `since` after.
  static std::string MailPath(generic::DateTime since);
  // The fetch reply's letters, handed to the mailbox; false when the reply lacks its lists.
  bool ApplyMail(const generic::Json& reply);

 private:
  void Please(bool subscribe);
  void OnLetterRead(std::shared_ptr<model::LetterInfo> letter);
  void OnLetterDeleted(std::string letterId);
  void OnFavSwitched(std::shared_ptr<model::LetterInfo> letter, bool favourite);
  void OnThreadDeleted(std::string threadId);
  void OnGameStopped(model::StopArgs args);
  generic::Steps FetchRoutine();
  generic::Steps WaitFor(std::shared_ptr<net::RequestTask> task);
  void ShowNotFound();

  std::unique_ptr<MailRemover> _remover;
  bool _requestingMail = false;
};

}  // namespace orvik::features::mail
