// The steps of an account-link attempt that no login provider owns: the link by a code from another
// device, the choice between two accounts, the move of this device to the chosen one and the test
// whether the session must start again.
#pragma once

#include <memory>

#include "app/accounts/link/link_task.h"

namespace orvik::framework {
class IGlobalContainer;
template <class T>
class INotifier;
struct IGlobalEvent;
}  // namespace orvik::framework
namespace orvik::model {
class ILinkAccountMediator;
class ISelectAccountController;
class ISteamController;
class IUserProfile;
class IWebController;
struct INetworkingEvent;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::app {

// Links the account that a code typed on this device names (a code made on another device).
class LinkTokenTask final : public LinkTask {
 public:
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::ILinkAccountMediator, LinkAccountMediator);

  // The longest wait for the backend's answer, in seconds of real time.
  static constexpr double Timeout = 60;

  TaskType Type() const override { return TaskType::LinkToken; }
  using LinkTask::Run;
  generic::Steps Run(std::shared_ptr<LinkArguments> args) override;
};

// Asks the player which of two accounts to keep when the identity belongs to another one already.
class SelectAccountTask final : public LinkTask {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(model::ISelectAccountController, SelectAccountController);
  DEPENDENCY(framework::IGlobalContainer, GlobalContainer);

  TaskType Type() const override { return TaskType::SelectAccount; }
  using LinkTask::Run;
  generic::Steps Run(std::shared_ptr<LinkArguments> args) override;
};

// Moves this device to the account the player took; tries again after each failure until it is moved.
class LinkDeviceTask final : public LinkTask {
 public:
  DEPENDENCY(model::IUserProfile, UserProfile);

  TaskType Type() const override { return TaskType::LinkDevice; }
  using LinkTask::Run;
  generic::Steps Run(std::shared_ptr<LinkArguments> args) override;
};

// Links the platform's own identity (the web portal's, or the desktop store's through a session
// ticket) to the main account by force once an account choice was made; only where the platform cannot
// sign in by itself. Tries again after each failure until the link holds.
class LinkForceTask final : public LinkTask {
 public:
  DEPENDENCY(model::ISteamController, SteamController);
  DEPENDENCY(model::IWebController, WebController);

  // The longest wait for the backend's answer, in seconds of real time.
  static constexpr double Timeout = 60;

  TaskType Type() const override { return TaskType::LinkForce; }
  bool Supported() const override;
  using LinkTask::Run;
  generic::Steps Run(std::shared_ptr<LinkArguments> args) override;

 private:
  // Asks the store's client for a session ticket until one comes.
  generic::Steps RequestTicket(std::shared_ptr<LinkArguments> args);
};

// Ends the attempt here unless the player took the other account, whose session then starts.
class LinkCheckSessionTask final : public LinkTask {
 public:
  TaskType Type() const override { return TaskType::CheckSession; }
  using LinkTask::Run;
  generic::Steps Run(std::shared_ptr<LinkArguments> args) override;
};

// Waits for a backend task until it finishes or `seconds` of real time pass, then one more frame.
generic::Steps WaitForBackend(std::shared_ptr<ostrel::ITask> task, double seconds);

}  // namespace orvik::app
