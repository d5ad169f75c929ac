/*
 * Forwards static calls to the one SdkStub instance and keeps a single piece of state of its own,
 * the last login task. Several status questions can be asked before that instance exists and then
 * get false or none, whereas the manager getters go straight to it.
 */
#include "backend_sdk/sdk_main.h"

#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "backend_sdk/standalone/sdk_utils_stub.h"

namespace ostrel {

namespace {

// The desktop build binds the standalone client's root.
SdkStub& Sdk() { return SdkStub::Instance(); }

// Returned by reference, so that Authenticate can replace the task and Reset can clear it in
// place.
std::shared_ptr<ITask>& KeptAuthentication() {
  static std::shared_ptr<ITask> task;
  return task;
}

}  // namespace

void SdkMain::Init(IEventListener* listener, int buildNumber, const std::string& storageKey) {
  MessageQueue::Instance();
  Sdk().Init(listener, buildNumber, storageKey);
}

std::shared_ptr<ITask> SdkMain::Authenticate(const std::string& apiToken, const std::string& url,
                                             bool forceNewAccount) {
  // A second login replaces the kept task; the earlier one lives on just as long as someone else
  // holds it.
  KeptAuthentication() = Sdk().Authenticate(apiToken, url, forceNewAccount);
  return KeptAuthentication();
}

const std::shared_ptr<ITask>& SdkMain::AuthenticationTask() { return KeptAuthentication(); }

// HasInstance is tested first, so the question is answered without calling Instance() when there
// is no root.
bool SdkMain::Initialized() { return SdkStub::HasInstance() && Sdk().Initialized(); }
bool SdkMain::Authenticated() { return SdkStub::HasInstance() && Sdk().Authenticated(); }

bool SdkMain::IsNotReady() {
  // This test stands before the account manager is fetched, so the lines below run with an
  // initialised root.
  if (!Initialized() || !Authenticated()) return true;
  AccountManager& accounts = Sdk().GetAccountManager();
  if (!accounts.MainAccount()) return true;
  return !accounts.IsAuthenticated();
}

float SdkMain::Timeout() { return Root().Timeout(); }
void SdkMain::SetTimeout(float seconds) { Root().SetTimeout(seconds); }
std::optional<Guid> SdkMain::DeviceId() { return SdkStub::HasInstance() ? Sdk().DeviceId() : std::nullopt; }
bool SdkMain::AccountJustCreated() { return SdkStub::HasInstance() && Sdk().AccountJustCreated(); }

void SdkMain::ProcessLink(const std::string& link) {
  if (Initialized()) Sdk().ProcessLink(link);
}

IAccountManager& SdkMain::Accounts() { return Sdk().GetAccountManager(); }
ISdk& SdkMain::Root() { return Sdk(); }
IEventTracker& SdkMain::Events() { return Sdk().GetEventTracker(); }
IInAppPurchaseManager& SdkMain::IAP() { return Sdk().GetInAppPurchaseManager(); }
IUsersManager& SdkMain::Users() { return Sdk().GetUsersManager(); }
IChatsManager& SdkMain::Chats() { return Sdk().GetChatsManager(); }
ICloudSaveManager& SdkMain::CloudSaves() { return Sdk().GetCloudSaveManager(); }
IReachabilityManager& SdkMain::Reachability() { return Sdk().GetReachabilityManager(); }
ISdkUtils& SdkMain::Utils() { return SdkUtilsStub::Instance(); }

// Callers that hold the task keep it, and the SDK root stays as it is.
void SdkMain::Reset() { KeptAuthentication().reset(); }

}  // namespace ostrel
