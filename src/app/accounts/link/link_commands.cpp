/*
 * Builds and runs the link attempts. The panel's runners make a command, fill its dependencies and
 * execute it; InitializeRoutine then flushes progress, runs the tasks that CreateTasks supplied in
 * the sequence that RunOrder gives, and reports the outcome. The tasks of one attempt share a
 * single LinkArguments: a failing step leaves its error there, which StopExecution reads. A
 * provider's type stands on both sides of the account choice in most lists, so one task object
 * serves the first link and the forced one.
 */
#include "app/accounts/link/link_commands.h"

#include <cctype>
#include <utility>

#include "app/accounts/link/link_social_tasks.h"
#include "app/accounts/link/link_task.h"
#include "app/accounts/link/link_tasks.h"
#include "app/accounts/user_profile_task.h"
#include "app/bootstrap/bootstrap_config.h"
#include "app/content/game_content.h"
#include "app/startup/session_tasks.h"
#include "backend_sdk/standalone/config.h"
#include "engine/split/platform_split.h"
#include "features/accounts/link_panel/link_account_mediator.h"
#include "features/accounts/login_sources.h"
#include "framework/container/container.h"
#include "framework/container/factory_container.h"
#include "framework/events/notifier.h"
#include "model/events/networking_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/players/link_account_panel.h"
#include "net/sync/validation_controller.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::app {

using model::Source;

namespace {

// One flag for all link commands, raised by RunStep around each task and read through
// IsRunningTask.
bool gRunningTask = false;

template <class T, class... Args>
void Add(TaskList& tasks, Args&&... args) {
  tasks.push_back(std::make_unique<T>(std::forward<Args>(args)...));
}

// Returns a reference, so the default case needs the static `none`: a temporary would be gone
// before the caller reads it.
const std::optional<std::string>& ClientId(Source source) {
  static const std::optional<std::string> none;
  const SocialSettings& social = GameBootstrapConfig().Social;
  switch (source) {
    case Source::Fb:
      return social.FacebookId;
    case Source::Vk:
      return social.VkontakteId;
    case Source::Ok:
      return social.OkId;
    case Source::MailRu:
      return social.MailruId;
    case Source::Discord:
      return social.DiscordId;
    default:
      return none;
  }
}

// The path and query before the client id of each provider's authorize page.
const char* AuthorizePath(Source source) {
  switch (source) {
    case Source::Fb:
      return "/v13.0/dialog/oauth?client_id=";
    case Source::Vk:
      return "/authorize?display=page&scope=offline&client_id=";
    case Source::Ok:
    case Source::MailRu:
      return "/oauth/authorize?client_id=";
    case Source::Discord:
      return "/api/oauth2/authorize?scope=identify&client_id=";
    // Null is how AuthorizeUrl recognizes a source without an authorize page.
    default:
      return nullptr;
  }
}

// Percent-encodes whatever is not a letter, a digit or one of - _ . ~ for use as a query value. A
// colon, byte 0x3A, has the high half 3 and the low half 10 and becomes "%3A".
std::string Escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    // std::isalnum is undefined for negative values, and a signed char would also give a negative
    // index below; bytes from 128 up need the cast.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

}  // namespace

bool LinkBaseCommand::IsRunningTask() { return gRunningTask; }

// Stopped ends the list as an error does, but leaves Error at None, so InitializeRoutine reports
// such an attempt as link_finished.
bool LinkBaseCommand::StopExecution() const {
  return Arguments->Stopped || Arguments->Error != model::LinkTaskError::None;
}

void LinkBaseCommand::Execute() {
  // ClearInstance, the last step of InitializeRoutine, is the counterpart of this check; a path
  // that skipped it would leave the guard set.
  if (CheckInstance()) return;
  Container = GlobalContainer;
  RoutineExecutor->StartRoutine(Retained(InitializeRoutine()));
}

namespace {

// Both argument sets come by value, so the coroutine's frame holds them while the task is
// suspended. The task is a bare pointer and must outlive the step.
generic::Steps RunStep(InitializationTask* task, std::shared_ptr<LinkArguments> link,
                       std::shared_ptr<TaskArguments> startup) {
  gRunningTask = true;
  // Link tasks take the attempt's LinkArguments. The session tasks come from start-up and know
  // only TaskArguments, so the type of the task decides which set it gets.
  if (auto* step = dynamic_cast<LinkTask*>(task))
    co_yield step->Run(std::move(link));
  else
    co_yield task->Run(std::move(startup));
  gRunningTask = false;
}

}  // namespace

generic::Steps LinkBaseCommand::RunTask(InitializationTask& task) {
  return RunStep(&task, Arguments, Raguments);
}

void LinkBaseCommand::AddSessionTasks(TaskList& tasks) {
  Add<StartSessionTask>(tasks);
  Add<ProcessSaveTask>(tasks);
  Add<UserProfileTask>(tasks);
}

// Input and spinner are taken before the first wait and given back on both branches. A new early
// exit would have to release them, notify the listeners and clear the instance too.
generic::Steps LinkBaseCommand::InitializeRoutine() {
  LinkTask::TrackEvent("link_started");
  RegisterTasks();
  // The address of the arguments serves as the owner's key. The calls that release input and
  // spinner must pass the same pointer as those that took them.
  const generic::Tracked* owner = Arguments.get();
  GameplayController->ToggleInteraction(false, owner);
  Spinner->Toggle(true, owner);
  co_yield ValidationController->Flush(true, nullptr, false);
  // Without a connection no task runs and AfterTasks is not called; the clean-up below still
  // happens.
  if (!ValidationController->Connected()) {
    LinkTask::TrackEvent("link_failed", "Flush validation error");
  } else {
    std::vector<generic::Steps> list;
    // Each entry becomes a routine of its own, so a type that RunOrder names twice runs twice.
    for (TaskType type : RunOrder()) list.push_back(Run(type));
    co_yield Execute(std::move(list));
    // RunStep lowers the flag only when its task returns to it; this covers a list that ends
    // inside a step.
    gRunningTask = false;
    if (Arguments->Error != model::LinkTaskError::None)
      LinkTask::TrackEvent("link_failed", {}, Arguments->ToString());
    else
      LinkTask::TrackEvent("link_finished");
    AfterTasks();
  }
  GameplayController->ToggleInteraction(true, owner);
  Spinner->Toggle(false, owner);
  NetworkingNotifier->Notify<model::NetworkingEvents::AccountLinksUpdated>();
  if (LinkAccountMediator) LinkAccountMediator->Update();
  ClearInstance();
}

void LinkDeviceCommand::Execute(std::string code) {
  // The code has to be in the arguments before the start, since the tasks read it from there.
  Arguments->LinkData = std::move(code);
  Execute();
}

TaskList LinkDeviceCommand::CreateTasks() {
  TaskList tasks;
  Add<LinkTokenTask>(tasks);
  Add<SelectAccountTask>(tasks);
  Add<LinkDeviceTask>(tasks);
  Add<LinkForceTask>(tasks);
  Add<LinkCheckSessionTask>(tasks);
  AddSessionTasks(tasks);
  return tasks;
}

// No entry repeats here: the code is handled once at the front, and LinkForce takes the place of a
// provider's second run.
std::vector<TaskType> LinkDeviceCommand::RunOrder() const {
  return {TaskType::LinkToken,    TaskType::SelectAccount, TaskType::LinkDevice,  TaskType::LinkForce,
          TaskType::CheckSession, TaskType::StartSession,  TaskType::ProcessSave, TaskType::UserProfile};
}

TaskList LinkFacebookCommand::CreateTasks() {
  TaskList tasks;
  Add<LinkFacebookTask>(tasks);
  Add<SelectAccountTask>(tasks);
  Add<LinkDeviceTask>(tasks);
  Add<LinkCheckSessionTask>(tasks);
  AddSessionTasks(tasks);
  return tasks;
}

// The provider step stands twice: its second run links by force when an account was chosen between.
std::vector<TaskType> LinkFacebookCommand::RunOrder() const {
  return {TaskType::LinkFacebook, TaskType::SelectAccount, TaskType::LinkDevice,  TaskType::LinkFacebook,
          TaskType::CheckSession, TaskType::StartSession,  TaskType::ProcessSave, TaskType::UserProfile};
}

namespace {

// The steps that every provider's list shares after its own: the account choice, the device move and
// the check whether the other account's session starts.
void AddAfterProvider(TaskList& tasks) {
  Add<SelectAccountTask>(tasks);
  Add<LinkDeviceTask>(tasks);
  Add<LinkCheckSessionTask>(tasks);
}

}  // namespace

TaskList LinkAppleCommand::CreateTasks() {
  TaskList tasks;
  Add<LinkAppleTask>(tasks);
  AddAfterProvider(tasks);
  AddSessionTasks(tasks);
  return tasks;
}

std::vector<TaskType> LinkAppleCommand::RunOrder() const {
  return {TaskType::LinkApple,    TaskType::SelectAccount, TaskType::LinkDevice,  TaskType::LinkApple,
          TaskType::CheckSession, TaskType::StartSession,  TaskType::ProcessSave, TaskType::UserProfile};
}

TaskList LinkHuaweiCommand::CreateTasks() {
  TaskList tasks;
  Add<LinkHuaweiTask>(tasks);
  AddAfterProvider(tasks);
  AddSessionTasks(tasks);
  return tasks;
}

std::vector<TaskType> LinkHuaweiCommand::RunOrder() const {
  return {TaskType::LinkHuawei,   TaskType::SelectAccount, TaskType::LinkDevice,  TaskType::LinkHuawei,
          TaskType::CheckSession, TaskType::StartSession,  TaskType::ProcessSave, TaskType::UserProfile};
}

TaskList LinkGameServiceCommand::CreateTasks() {
  TaskList tasks;
  Add<LinkGameCenterTask>(tasks);
  Add<LinkPlayGamesTask>(tasks);
  AddAfterProvider(tasks);
  AddSessionTasks(tasks);
  return tasks;
}

// Both services stand on each side of the account choice, and Supported decides which one runs. On
// Apple that leaves LinkGameCenter, SelectAccount, LinkDevice, LinkGameCenter and the session
// steps; on GPlay, LinkPlayGames takes the two places.
std::vector<TaskType> LinkGameServiceCommand::RunOrder() const {
  return {TaskType::LinkPlayGames, TaskType::LinkGameCenter, TaskType::SelectAccount, TaskType::LinkDevice,
          TaskType::LinkPlayGames, TaskType::LinkGameCenter, TaskType::CheckSession,  TaskType::StartSession,
          TaskType::ProcessSave,   TaskType::UserProfile};
}

void LinkWebCommand::Execute(std::string platform) {
  // The search finds nothing both for an empty string and for one of blanks alone, so the two
  // return here before the arguments are touched.
  if (platform.find_first_not_of(" \t\r\n") == std::string::npos) return;
  Arguments->LinkData = std::move(platform);
  Execute();
}

TaskList LinkWebCommand::CreateTasks() {
  TaskList tasks;
  Add<LinkWebTask>(tasks);
  Add<SelectAccountTask>(tasks);
  Add<LinkDeviceTask>(tasks);
  Add<LinkForceTask>(tasks);
  Add<LinkCheckSessionTask>(tasks);
  AddSessionTasks(tasks);
  return tasks;
}

// LinkForce follows the second provider run here, unlike in the lists of Apple, Huawei and the
// game services.
std::vector<TaskType> LinkWebCommand::RunOrder() const {
  return {TaskType::LinkWeb,      TaskType::SelectAccount, TaskType::LinkDevice,
          TaskType::LinkWeb,      TaskType::LinkForce,     TaskType::CheckSession,
          TaskType::StartSession, TaskType::ProcessSave,   TaskType::UserProfile};
}

std::string LinkOauthCommand::Endpoint(Source source) {
  const std::string wire = features::accounts::source_extensions::ToLink(source);
  return wire.empty() ? std::string() : ostrel::Config::MainUrl() + "/oauth/" + wire;
}

// For Discord the result is the endpoint, "/api/oauth2/authorize?scope=identify&client_id=", the
// escaped id and "&response_type=token". An unset client id leaves that value blank but still
// yields an address, so an empty result stands for a source without a page.
std::string LinkOauthCommand::AuthorizeUrl(Source source) {
  const char* path = AuthorizePath(source);
  if (path == nullptr) return {};
  std::string url = Endpoint(source) + path + Escaped(ClientId(source).value_or("")) + "&response_type=token";
  // The sign-in's listener on this machine adds its own loopback address as the redirect; one given by
  // the bootstrap goes first only where the sign-in watches for that one.
  if (const auto& redirect = GameBootstrapConfig().Social.OauthRedirectUrl; redirect && !redirect->empty())
    url += "&redirect_uri=" + Escaped(*redirect);
  return url;
}

TaskList LinkOauthCommand::CreateTasks() {
  TaskList tasks;
  std::string url = AuthorizeUrl(_source);
  // A source without an authorize page links nothing: every step of the list is skipped.
  if (url.empty()) return tasks;
  Add<LinkOauthTask>(tasks, std::move(url), _source);
  Add<SelectAccountTask>(tasks);
  Add<LinkDeviceTask>(tasks);
  Add<LinkForceTask>(tasks);
  Add<LinkCheckSessionTask>(tasks);
  AddSessionTasks(tasks);
  return tasks;
}

std::vector<TaskType> LinkOauthCommand::RunOrder() const {
  return {TaskType::LinkOauth,    TaskType::SelectAccount, TaskType::LinkDevice,
          TaskType::LinkOauth,    TaskType::LinkForce,     TaskType::CheckSession,
          TaskType::StartSession, TaskType::ProcessSave,   TaskType::UserProfile};
}

// Sent after failed and stopped attempts as well, and while input is still held, because
// InitializeRoutine releases it only afterwards.
void LinkOauthCommand::AfterTasks() {
  NetworkingNotifier->Notify<model::NetworkingEvents::LinkOauthCommandFinished>();
}

// The command comes back without its dependencies; the caller has to pass it through BuildUp
// before Execute.
std::shared_ptr<LinkBaseCommand> MakeLinkCommand(Source source) {
  switch (source) {
    // The social network's login is there on every platform.
    case Source::Fb:
      return std::make_shared<LinkFacebookCommand>();
    case Source::Apple:
      return std::make_shared<LinkAppleCommand>();
    case Source::Vk:
    case Source::Ok:
    case Source::MailRu:
    case Source::Discord:
      return std::make_shared<LinkOauthCommand>(source);
    case Source::Huawei:
      return std::make_shared<LinkHuaweiCommand>();
    case Source::GameCenter:
    case Source::PlayGames:
      return std::make_shared<LinkGameServiceCommand>();
    default:
      return nullptr;
  }
}

void InstallLinkRunners(framework::IFactoryContainer& container) {
  // The runners keep this bare pointer for as long as they are installed, so the container must
  // outlive them.
  framework::IFactoryContainer* made = &container;
  features::accounts::LinkAccountMediator::SetLinkRunner([made](Source source) {
    // Off the Apple platform its sign-in is one the web portal offers.
    if (source == Source::Apple && engine::SplitBase::CurrentPlatform() != engine::Platform::Apple) {
      auto web = std::make_shared<LinkWebCommand>();
      made->BuildUp(*web);
      web->Execute(std::string("appleid"));
      return;
    }
    std::shared_ptr<LinkBaseCommand> command = MakeLinkCommand(source);
    if (!command) return;
    // BuildUp comes first because Execute reads the injected GlobalContainer at once.
    made->BuildUp(*command);
    command->Execute();
  });
  features::accounts::LinkAccountMediator::SetCodeRunner([made](const std::string& code) {
    auto command = std::make_shared<LinkDeviceCommand>();
    made->BuildUp(*command);
    command->Execute(code);
  });
}

}  // namespace orvik::app
