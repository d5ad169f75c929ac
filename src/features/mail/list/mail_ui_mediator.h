// The mail screen: fetches the mail every 15 seconds while it is open, shows the letters of the chosen
// tab with their avatars and the tabs' unread marks, opens threads and letters (the letter screen in
// portrait, the side panel in landscape) and turns every button into a mail event.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/mail/list/mail_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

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
class ILootDescriber;
class IMailController;
class IProfileHelper;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
}
namespace orvik::ui {
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::mail {

class INetMailReqs;

// The virtual destructor lets the mediator be destroyed through this interface.
class IMailUIMediator {
 public:
  virtual ~IMailUIMediator() = default;
};

class MailUIMediator final : public ui::BaseMediator<MailUIView>, public IMailUIMediator {
 public:
  // Works both ways: list and letter changes come in through it, and button actions and confirmed
  // thread deletions go out.
  DEPENDENCY(framework::INotifier<model::IMailEvent>, MailNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(model::IMailController, MailController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(INetMailReqs, Reqs);
  DEPENDENCY(config::IGlobalConfig, GlobalConf);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);

  // Seconds between two requests of the running loop; the wait before the first one is worked out
  // separately in RequestMailRoutine.
  static constexpr double MailReqInterval = 15;

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  // Pass true when the list changed under the player, false when the screen has just opened and
  // should start from the top.
  void RefreshMail(bool preserveScrollPosition);
  void SetUnreadIconsTogglesState();

  void OnMailUIItemButtonClicked(std::shared_ptr<model::LetterInfo> info);
  void OnLootClicked(std::int32_t lootId);
  void OnFilterToggle(FilterType filter);
  void OnLetterBtnClick(std::shared_ptr<model::LetterInfo> letter, ButtonType btnType);
  void OnViewThread(std::shared_ptr<model::LetterInfo> letter);
  void OnExitThreadView();
  void OnDeleteThread(std::string threadId);

 private:
  // Covers model events and thread and letter-button events; ViewEvents covers row, loot and tab
  // clicks. Initialize and Remove must call both.
  void Please(bool subscribe);
  void ViewEvents(bool subscribe);
  void InitAvatars(const std::vector<std::shared_ptr<model::LetterInfo>>& letters);
  void Calculate();
  // True only with a view present and the connection up.
  bool Usable() const;
  generic::Steps RequestMailRoutine();

  void OnMailListUpdated();
  void OnMailListUpdatedWithNoChanges();
  void OnLetterUpdated(std::shared_ptr<model::LetterInfo> letter);
  void OnLetterDeleted(std::string id);
  void OnGameStopped(model::StopArgs args);

  // Result of the last Calculate for the current filter and thread, replaced as a whole each time.
  std::vector<std::shared_ptr<model::LetterInfo>> _mails;
  // Threads by their ID, filled together with _mails.
  std::map<std::string, model::ThreadInfo> _threads;
  // The running request loop; null when the screen has been removed.
  std::shared_ptr<generic::IRoutine> _mailRequestRoutine;
  // True while no mail request has been made yet, as seen by the last refresh.
  bool _waitingUpdate = false;
  // False only between opening a letter in portrait and the next Initialize, unless the game stops
  // first.
  bool _resetViewingStateOnInit = true;
  // Unscaled time of the last pass of the request loop; 0 means there has been none. It outlives
  // Remove, so a quick reopening can be held back.
  double _latestMailReqTime = 0;
};

}  // namespace orvik::features::mail
