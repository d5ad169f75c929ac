// One attempt to link the player's backend account to a login source, from the button press to the
// end: the account stays, gains the identity, or gives way on this device to the account that carries
// it already, whose session then starts. The tasks do the talking; the command guards, flushes the
// progress first, holds input behind the spinner, stops the list on an error and reports the attempt.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/accounts/link/link_arguments.h"
#include "app/startup/abstract_command.h"
#include "app/startup/task_arguments.h"
#include "framework/commands/command.h"
#include "model/players/login_sources.h"

namespace orvik::framework {
class IFactoryContainer;
class IGlobalContainer;
template <class T>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
class IGameplayController;
class ILinkAccountMediator;
struct INetworkingEvent;
}  // namespace orvik::model
namespace orvik::net {
class IValidationController;
}
namespace orvik::ui {
class ISpinner;
}

namespace orvik::app {

class LinkBaseCommand : public AbstractCommand, public framework::ICommand<> {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::IGlobalContainer, GlobalContainer);
  DEPENDENCY(model::ILinkAccountMediator, LinkAccountMediator);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(net::IValidationController, ValidationController);

  // True while a task of any link command runs: coming back from a provider's sign-in then does not
  // start the reconnect that a long absence would.
  static bool IsRunningTask();

  std::shared_ptr<LinkArguments> Arguments = std::make_shared<LinkArguments>();
  // The arguments of the start-up tasks that restart the session for another account.
  std::shared_ptr<TaskArguments> Raguments = std::make_shared<TaskArguments>();

  using AbstractCommand::Execute;
  void Execute() override;

 protected:
  bool StopExecution() const override;
  generic::Steps RunTask(InitializationTask& task) override;
  // The task types in the order they run.
  virtual std::vector<TaskType> RunOrder() const = 0;
  // Runs after the list, whatever its end.
  virtual void AfterTasks() {}

  // The start-up tasks that open the other account's session.
  static void AddSessionTasks(TaskList& tasks);

 private:
  generic::Steps InitializeRoutine();
};

// The link by a code made on another device.
class LinkDeviceCommand final : public LinkBaseCommand {
 public:
  using LinkBaseCommand::Execute;
  void Execute(std::string code);

 protected:
  TaskList CreateTasks() override;
  std::vector<TaskType> RunOrder() const override;
  std::string_view ClassName() const override { return "LinkDeviceCommand"; }
};

// The link through the social network's own login.
class LinkFacebookCommand final : public LinkBaseCommand {
 protected:
  TaskList CreateTasks() override;
  std::vector<TaskType> RunOrder() const override;
  std::string_view ClassName() const override { return "LinkFacebookCommand"; }
};

// The link through the Apple sign-in.
class LinkAppleCommand final : public LinkBaseCommand {
 protected:
  TaskList CreateTasks() override;
  std::vector<TaskType> RunOrder() const override;
  std::string_view ClassName() const override { return "LinkAppleCommand"; }
};

// The link through the Huawei account services.
class LinkHuaweiCommand final : public LinkBaseCommand {
 protected:
  TaskList CreateTasks() override;
  std::vector<TaskType> RunOrder() const override;
  std::string_view ClassName() const override { return "LinkHuaweiCommand"; }
};

// The link through the platform's game service: Play Games or Game Center, whichever the platform
// supports; the other's steps are skipped.
class LinkGameServiceCommand final : public LinkBaseCommand {
 protected:
  TaskList CreateTasks() override;
  std::vector<TaskType> RunOrder() const override;
  std::string_view ClassName() const override { return "LinkGameServiceCommand"; }
};

// The link through the web portal that hosts the game, or a sign-in it offers by its wire name.
class LinkWebCommand final : public LinkBaseCommand {
 public:
  using LinkBaseCommand::Execute;
  // A blank platform starts nothing.
  void Execute(std::string platform);

 protected:
  TaskList CreateTasks() override;
  std::vector<TaskType> RunOrder() const override;
  std::string_view ClassName() const override { return "LinkWebCommand"; }
};

// The link through an OAuth provider's sign-in page.
class LinkOauthCommand final : public LinkBaseCommand {
 public:
  explicit LinkOauthCommand(model::Source source) : _source(source) {}

  // Where each provider's authorize page lies: a setting of the build, here the local server's
  // stand-in page for each provider under its wire name.
  static std::string Endpoint(model::Source source);
  // The authorize address of a source: its endpoint, path and client id, the token response type and
  // the escaped redirect address; empty for a source that has none.
  static std::string AuthorizeUrl(model::Source source);

 protected:
  TaskList CreateTasks() override;
  std::vector<TaskType> RunOrder() const override;
  void AfterTasks() override;
  std::string_view ClassName() const override { return "LinkOauthCommand"; }

 private:
  model::Source _source;
};

// The command that links a source pressed on the link panel; null for a source this build cannot link.
std::shared_ptr<LinkBaseCommand> MakeLinkCommand(model::Source source);
// Hands the link panel's pressed sources and typed codes to their commands, built up from `container`.
void InstallLinkRunners(framework::IFactoryContainer& container);

}  // namespace orvik::app
