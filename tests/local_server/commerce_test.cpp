#include "backend_fixture.h"
#include "backend_sdk/standalone/content_manager.h"
#include "backend_sdk/standalone/in_app_purchase_manager.h"
#include "backend_sdk/standalone/reachability_manager.h"
#include "platform/storage/atomic_file.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using ostrel::ProductPtr;
using ostrel::Purchase;
using ostrel::PurchasePtr;

class RecordingListener final : public ostrel::IPurchaseListener {
 public:
  void OnPurchaseCancelled(const ProductPtr&) override {}
  void OnPurchaseFailed(const ProductPtr&, std::optional<std::string>, const std::string& error,
                        ostrel::FailedPurchaseResolution) override {
    failures.push_back(error);
  }
  void OnPurchaseValidationFailed(const ProductPtr&) override {}
  void OnPurchaseSucceeded(const ProductPtr&, const PurchasePtr&) override {}
  void OnPurchaseRestored(const ProductPtr&, const PurchasePtr&) override {}
  void OnRestoreFinishedSuccessfully() override { ++restored; }
  void OnRestoreFailed(const std::string&) override {}
  std::vector<std::string> failures;
  int restored = 0;
};

TEST_F(BackendTest, APurchaseIsValidatedOnceForItsAccount) {
  StartDevice("phone");
  Wait(Authenticate());
  // The game holds the service by its interface.
  ostrel::IInAppPurchaseManager& shop = ostrel::SdkStub::Instance().GetInAppPurchaseManager();
  RecordingListener listener;
  auto init = shop.Init("key", &listener, "standalone", "USD", "en");
  Wait(init);
  ASSERT_TRUE(init->Success()) << init->ErrorMessage();
  ASSERT_TRUE(shop.Inited());
  ProductPtr gems = shop.GetProductById("gems_small");
  ASSERT_NE(gems, nullptr);
  EXPECT_FLOAT_EQ(gems->Price(), 0.99f);
  EXPECT_TRUE(gems->IsConsumable());

  Json params;
  params.Set("store_user", "player-1");
  auto started = shop.MakePurchase(gems, params);
  Wait(started);
  EXPECT_TRUE(started->Success()) << started->ErrorMessage();

  auto purchase = std::make_shared<Purchase>();
  purchase->orderId = "order-1001";
  purchase->productId = "gems_small";
  auto validated = shop.FinishPurchase(purchase);
  Wait(validated);
  EXPECT_TRUE(validated->Success()) << validated->ErrorMessage();

  // The same order presented for another product is refused.
  auto replay = std::make_shared<Purchase>();
  replay->orderId = "order-1001";
  replay->productId = "gems_large";
  auto refused = shop.FinishPurchase(replay);
  Wait(refused);
  EXPECT_FALSE(refused->Success());
  EXPECT_EQ(refused->ErrorMessage().rfind("Status is false, data is: ", 0), 0u) << refused->ErrorMessage();
  EXPECT_TRUE(listener.failures.empty());

  shop.RestorePurchases();
  RunUntil([&] { return listener.restored > 0; });
  EXPECT_EQ(listener.restored, 1);
}

TEST_F(BackendTest, RemoteContentDownloadsOnceAndAgainWhenDamaged) {
  std::string notes = R"({"motd":"The crypt doors open at dusk"})";
  ASSERT_TRUE(
      platform::WriteFileAtomically(_root / "server" / "remote_resources" / "notes.json", notes).Ok());
  StartDevice("phone");
  Wait(Authenticate());
  // The game holds the service by its interface.
  ostrel::IContentManager& content = ostrel::SdkStub::Instance().GetContentManager();
  auto list = content.RequestContentList(std::nullopt);
  Wait(list);
  ASSERT_TRUE(list->Success()) << list->ErrorMessage();
  EXPECT_EQ(content.GetContentById("Notes.json", std::nullopt), nullptr);  // exact, letter case included
  auto item = content.GetContentById("notes.json", std::nullopt);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Type(), ostrel::ContentType::Text);
  EXPECT_FALSE(item->LatestInCache());

  auto download = item->DownloadAsText();
  std::vector<float> progress;
  const std::thread::id testThread = std::this_thread::get_id();
  download->NotifyProgressChanged([&](ostrel::IProgressTask<std::string>& task) {
    EXPECT_EQ(std::this_thread::get_id(), testThread);
    progress.push_back(task.Progress());
  });
  Wait(download);
  ASSERT_TRUE(download->Success()) << download->ErrorMessage();
  EXPECT_EQ(download->Result(), notes);
  EXPECT_FLOAT_EQ(download->Progress(), 1.0f);
  RunUntil([&] { return !progress.empty(); });
  EXPECT_EQ(progress, std::vector<float>{1.0f});
  EXPECT_TRUE(item->LatestInCache());

  // A damaged copy does not count as current, whatever the record says.
  auto path = std::dynamic_pointer_cast<ostrel::Content>(item)->FilePath();
  ASSERT_TRUE(platform::WriteFileAtomically(path, std::string("garbage")).Ok());
  EXPECT_FALSE(item->LatestInCache());
  int fetched = _log->Count("GET /files/notes.json 200");
  auto again = item->DownloadAsText();
  Wait(again);
  ASSERT_TRUE(again->Success()) << again->ErrorMessage();
  EXPECT_EQ(again->Result(), notes);
  EXPECT_EQ(_log->Count("GET /files/notes.json 200"), fetched + 1);

  auto cached = item->ReadTextFromCache();
  EXPECT_EQ(cached->Result(), notes);

  // Text is no picture: both texture paths end, as failures, and the current copy is not fetched again.
  auto picture = item->DownloadAsTexture();
  Wait(picture);
  EXPECT_TRUE(picture->IsFailed());
  EXPECT_EQ(_log->Count("GET /files/notes.json 200"), fetched + 1);
  auto cachedPicture = item->ReadTextureFromCache();
  Wait(cachedPicture);
  EXPECT_TRUE(cachedPicture->IsFailed());
}

TEST_F(BackendTest, APingReportsTheServersTime) {
  StartDevice("phone");
  auto& reach = ostrel::SdkStub::Instance().GetReachabilityManager();
  Authenticate();
  auto ping = reach.XelPing();
  Wait(ping);
  ASSERT_TRUE(ping->Success()) << ping->ErrorMessage();
  EXPECT_TRUE(ping->Result().ok);
  EXPECT_EQ(ping->Result().time, _clock.UtcNow());
}

}  // namespace
}  // namespace orvik::local_server::testing
