/*
 * Tests the Android users manager, which keeps one C++ proxy for each user id and fills it from
 * Java user objects. A fake library answers single and list queries through listeners, and a
 * recording avatars manager shows which picture addresses were passed on. The first test uses the
 * manager alone. The second reaches it through the SDK root and checks that the same manager and
 * proxies come back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "backend_sdk/android/android_users.h"
#include "backend_sdk/android/sdk_android.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "scripted_bridge.h"

namespace ostrel::android::testing {
namespace {

// Keeps the addresses it is told and answers with the placeholder.
class RecordingAvatars final : public IUsersAvatarsManager {
 public:
  AvatarTexture GetUserAvatar(const std::string&, const AvatarTexture& placeholder) override {
    return placeholder;
  }
  AvatarTexture GetLocalUserAvatar(const std::optional<std::string>&,
                                   const AvatarTexture& placeholder) override {
    return placeholder;
  }
  void RegisterUserAvatarUrl(const std::string& uid, const std::optional<std::string>& url,
                             orvik::generic::DateTime) override {
    // A missing address is stored too, so an id counts as registered even when its url is empty.
    // The timestamp is ignored here.
    urls[uid] = url;
  }
  void RegisterLocalUserAvatarUrl(const std::string&, const std::optional<std::string>&,
                                  orvik::generic::DateTime) override {}
  bool IsUserAvatarUrlRegistred(const std::string& uid) const override { return urls.contains(uid); }
  void ReleaseUserAvatar(const AvatarTexture&) override {}
  std::map<std::string, std::optional<std::string>> urls;
};

// An absent id is answered with a Java null, which is different from an empty string.
std::shared_ptr<FakeObject> JavaUser(std::optional<std::string> id, std::string url) {
  auto user = MakeObject("users.User");
  user->On("getId", [id](const JavaArgs&) { return id ? JavaValue(*id) : JavaValue(); })
      .On("getAvatarUrl", [url](const JavaArgs&) { return JavaValue(url); });
  return user;
}

// Waits on a free condition because an avatar query gives the caller no task to watch. On a
// timeout it simply returns, and the checks after it fail.
void StepUntil(const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < until) {
    MessageQueue::Instance().Step(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(AndroidUsersTest, OneProxyAnIdThatLaterAnswersUpdateAndOneQueryForAnUnknownAvatar) {
  ScriptedBridge bridge;
  SetBridge(&bridge);
  Log::SetSink([](LogLevel, const std::string&) {});
  int queries = 0;
  // Differs from the address first given to the proxy, so the query's answer is a real change.
  std::string url = "https://cdn.example/a1.png";
  auto library = MakeObject("users.UsersManager");
  library
      ->On("queryUser",
           [&](const JavaArgs& args) {
             ++queries;
             // The first argument is the id asked for and the third is the listener. The id is
             // echoed back so that the answer matches its proxy.
             bridge.Fire(args[2], "onTaskSucceeded",
                         {JavaRef(JavaUser(std::get<std::string>(args[0]), url))});
             return JavaValue();
           })
      .On("queryUsers", [&](const JavaArgs& args) {
        auto list = MakeObject("java.util.List");
        std::vector<JavaRef> users;
        for (const auto& id : std::get<std::vector<std::string>>(args[0])) users.push_back(JavaUser(id, url));
        // A list query answers with a Java list, which is read through toArray.
        list->On("toArray", [users](const JavaArgs&) { return JavaValue(users); });
        bridge.Fire(args[2], "onTaskSucceeded", {JavaRef(list)});
        return JavaValue();
      });
  RecordingAvatars avatars;
  {
    auto users = std::make_shared<AndroidUsersManager>(library, &avatars);
    auto proxy = users->UpdateUser(JavaUser("u1", "https://cdn.example/old.png"));
    int updates = 0;
    // Registered after the proxy was created, so the count covers later changes and not the first
    // values.
    proxy->OnUpdated([&](IUser&) { ++updates; });
    // This is a new Java object with the same id and address, so matching goes by id and not by
    // Java object.
    EXPECT_EQ(users->UpdateUser(JavaUser("u1", "https://cdn.example/old.png")), proxy);
    EXPECT_EQ(updates, 0) << "the same values keep the record";

    // Two asks before the answer send one query; the answer updates the proxy already handed out.
    users->GetUserAvatar("u1");
    users->GetUserAvatar("u1");
    // The avatar address is registered once the answer has been handled, which makes it a usable
    // end signal.
    StepUntil([&] { return avatars.urls.contains("u1"); });
    EXPECT_EQ(queries, 1);
    // The proxy moved from old.png to a1.png, which is the one update counted below.
    EXPECT_EQ(proxy->AvatarURL(), std::optional<std::string>(url));
    EXPECT_EQ(updates, 1);
    users->GetUserAvatar("u1");
    EXPECT_EQ(queries, 1) << "a known address asks nothing";

    auto one = users->RequestUser("u3");
    StepUntil([&] { return one->Finished(); });
    EXPECT_TRUE(one->Success()) << one->ErrorMessage();
    auto many = users->RequestUsers({"u1", "u2"});
    StepUntil([&] { return many->Finished(); });
    ASSERT_TRUE(many->Success()) << many->ErrorMessage();
    ASSERT_EQ(many->Result().size(), 2u);
    // Results follow the order of the ids asked for, and u1 gives the proxy made at the start.
    EXPECT_EQ(many->Result()[0], proxy);
    EXPECT_TRUE(avatars.urls.contains("u2"));

    // A user without an id gets the text form of an empty Guid instead of a null.
    EXPECT_EQ(users->UpdateUser(JavaUser(std::nullopt, ""))->Id(), Guid().ToString());
  }
  Log::SetSink({});
  MessageQueue::Instance().Clear();
  SetBridge(nullptr);
}

TEST(AndroidUsersTest, TheRootHandsOutOneUsersManagerWhoseProxiesTheAccountsShare) {
  ScriptedBridge bridge;
  SetBridge(&bridge);
  Log::SetSink([](LogLevel, const std::string&) {});
  auto library = MakeObject("users.UsersManager");
  bridge.Static("SdkMain.getUsersManager", [&](const JavaArgs&) { return JavaValue(JavaRef(library)); });
  {
    SdkAndroid sdk;
    sdk.Init(nullptr, 7);
    ISdk& root = sdk;
    IUsersManager& users = root.GetUsersManager();
    EXPECT_EQ(&users, &root.GetUsersManager());
    // Two reads of the manager led to one request to the library, so it is kept after the first.
    EXPECT_EQ(bridge.Count("SdkMain.getUsersManager"), 1);
    EXPECT_NE(sdk.GetAvatarsManager(), nullptr);
    auto proxy = sdk.GetUsersManager().UpdateUser(JavaUser("u9", ""));
    // The second object has the same id but a new address, so the proxy stays and its address
    // changes.
    EXPECT_EQ(sdk.GetUsersManager().UpdateUser(JavaUser("u9", "https://cdn.example/9.png")), proxy);
    EXPECT_EQ(proxy->AvatarURL(), std::optional<std::string>("https://cdn.example/9.png"));
  }
  Log::SetSink({});
  // By now the SDK is gone, so clearing the queue drops what it left behind before the bridge is
  // removed.
  MessageQueue::Instance().Clear();
  SetBridge(nullptr);
}

}  // namespace
}  // namespace ostrel::android::testing
