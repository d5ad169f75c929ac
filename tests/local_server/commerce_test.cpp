/*
 * Plays a device against a local server and checks what the shop, content and reachability
 * services report back. Shop results come by two roads: the task a call returns, and the listener
 * given to Init, which only records what it is told. The tests drive a checkout to a chosen end,
 * wait until the listener's records show it, then finish the purchase themselves. Until that
 * finish an order stays open, and the tests on later starts rest on this. Each test signs in
 * before it asks for anything else.
 */
#include "backend_fixture.h"
#include "backend_sdk/standalone/content_manager.h"
#include "backend_sdk/standalone/in_app_purchase_manager.h"
#include "backend_sdk/standalone/reachability_manager.h"
#include "local_server/server/database.h"
#include "platform/storage/atomic_file.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using ostrel::ProductPtr;
using ostrel::Purchase;
using ostrel::PurchasePtr;

// Keeps what the shop reports and never acts on it. In particular it does not finish a paid
// purchase, so an order stays unfinished until the test calls Finish.
class RecordingListener final : public ostrel::IPurchaseListener {
 public:
  void OnPurchaseCancelled(const ProductPtr&) override { ++cancelled; }
  void OnPurchaseFailed(const ProductPtr&, std::optional<std::string> externalId, const std::string& error,
                        ostrel::FailedPurchaseResolution resolution) override {
    // Every failure lands here, also one that only means the payment is still to come; such an
    // order adds an entry to both failures and waiting.
    failures.push_back(error);
    if (resolution == ostrel::FailedPurchaseResolution::ShouldWaitDelivery)
      waiting.push_back(externalId.value_or(""));
  }
  void OnPurchaseValidationFailed(const ProductPtr&) override {}
  void OnPurchaseSucceeded(const ProductPtr&, const PurchasePtr& purchase) override {
    // The shared pointer is kept, so a test can finish the very purchase that was delivered, even
    // after the callback has returned.
    paid.push_back(purchase);
  }
  void OnPurchaseRestored(const ProductPtr&, const PurchasePtr&) override {}
  void OnRestoreFinishedSuccessfully() override { ++restored; }
  void OnRestoreFailed(const std::string&) override {}
  std::vector<std::string> failures;
  std::vector<std::string> waiting;
  std::vector<PurchasePtr> paid;
  int cancelled = 0;
  int restored = 0;
};

class StoreTest : public BackendTest {
 protected:
  ostrel::IInAppPurchaseManager& Shop() { return ostrel::SdkStub::Instance().GetInAppPurchaseManager(); }
  // Returns nothing because the ASSERT macros can stand only in a void function; Buy is void for
  // the same reason.
  void Open() {
    StartDevice("phone");
    Wait(Authenticate());
    auto init =
        Shop().Init("key", ostrel::InAppFlowScheme::RemoteConsumption, &listener, "standalone", "USD", "en");
    Wait(init);
    ASSERT_TRUE(init->Success()) << init->ErrorMessage();
  }
  // A checkout that ends as `outcome` chooses.
  void Buy(const std::string& id, const std::string& outcome) {
    ProductPtr product = Shop().GetProductById(id);
    ASSERT_NE(product, nullptr) << id;
    Json params;
    params.Set("outcome", outcome);
    auto started = Shop().MakePurchase(product, params);
    Wait(started);
    ASSERT_TRUE(started->Success()) << started->ErrorMessage();
    // MakePurchase succeeding means only that the checkout began; its end comes through the
    // listener. A payment put off for later counts as an end too, since it arrives as a failure.
    RunUntil([&] { return !listener.paid.empty() || !listener.failures.empty() || listener.cancelled > 0; });
  }
  // Hands back the verdict instead of asserting it, because some tests expect a refusal.
  bool Finish(const PurchasePtr& purchase) {
    auto finished = Shop().FinishPurchase(purchase);
    Wait(finished);
    return finished->Success();
  }
  // Init gets its address and callbacks come long after that call, so it has to outlive every wait
  // in a test; as a fixture member it does.
  RecordingListener listener;
};

TEST_F(StoreTest, AnOrderIsPaidByTheCheckoutAndValidatedOnceForItsAccount) {
  Open();
  ProductPtr gems = Shop().GetProductById("gems_small");
  ASSERT_NE(gems, nullptr);
  EXPECT_FLOAT_EQ(gems->Price(), 0.99f);
  EXPECT_TRUE(gems->IsConsumable());

  // An order the store front never took is no purchase.
  auto invented = std::make_shared<Purchase>();
  invented->orderId = "order-1001";
  invented->productId = "gems_small";
  EXPECT_FALSE(Finish(invented));

  Buy("gems_small", "pay");
  ASSERT_EQ(listener.paid.size(), 1U);
  PurchasePtr paid = listener.paid[0];
  EXPECT_EQ(paid->ProductId(), "gems_small");
  EXPECT_FALSE(paid->RawData().empty());
  EXPECT_TRUE(Finish(paid));
  EXPECT_TRUE(Finish(paid)) << "a second validation answers as the first";

  // The same order presented for another product is refused.
  auto replay = std::make_shared<Purchase>();
  replay->orderId = paid->OrderId();
  replay->productId = "gems_large";
  EXPECT_FALSE(Finish(replay));
  // The two refused finishes above were told through their own tasks, not through the listener.
  EXPECT_TRUE(listener.failures.empty());

  Shop().RestorePurchases();
  RunUntil([&] { return listener.restored > 0; });
  EXPECT_EQ(listener.restored, 1);
}

TEST_F(StoreTest, ACancelledOrDeclinedCheckoutBuysNothing) {
  Open();
  Buy("gems_small", "cancel");
  EXPECT_EQ(listener.cancelled, 1);
  Buy("gems_small", "fail");
  // One entry from two checkouts: the cancelled one raised the counter and left nothing among the
  // failures.
  ASSERT_EQ(listener.failures.size(), 1U);
  EXPECT_TRUE(listener.paid.empty());
}

TEST_F(StoreTest, APaymentMadeLaterIsCheckedAndDeliveredWhenPaid) {
  Open();
  Buy("gems_small", "later");
  ASSERT_EQ(listener.waiting.size(), 1U);
  std::string order = listener.waiting[0];
  auto check = Shop().CheckPurchase(order);
  Wait(check);
  ASSERT_TRUE(check->Success()) << check->ErrorMessage();
  // An unpaid order is no error: the check succeeds, and only the absent receipt tells that
  // nothing was paid yet.
  EXPECT_EQ(check->Result().find("purchase_receipt"), std::string::npos);
  // The clock is moved instead of slept through. Nothing else happens to the order between the two
  // checks, so the receipt in the second answer comes from the time passed.
  _clock.Advance(generic::TimeSpan::FromSeconds(61));
  auto again = Shop().CheckPurchase(order);
  Wait(again);
  EXPECT_NE(again->Result().find("purchase_receipt"), std::string::npos);
  auto badId = Shop().CheckPurchase("../x");
  // No Wait comes first: a malformed id has to be failed already when the call returns.
  EXPECT_TRUE(badId->IsFailed());
  Shop().ProcessPendingPurchases();
  RunUntil([&] { return !listener.paid.empty(); });
  ASSERT_EQ(listener.paid.size(), 1U);
  EXPECT_EQ(listener.paid[0]->OrderId(), order);
  EXPECT_TRUE(Finish(listener.paid[0]));
}

TEST_F(StoreTest, APaidOrderNeverFinishedIsDeliveredAtTheNextStart) {
  Open();
  Buy("gems_small", "pay");
  ASSERT_EQ(listener.paid.size(), 1U);
  std::string order = listener.paid[0]->OrderId();
  // Emptied so that the wait below sees a new delivery and not the one just recorded.
  listener.paid.clear();
  auto init =
      Shop().Init("key", ostrel::InAppFlowScheme::RemoteConsumption, &listener, "standalone", "USD", "en");
  Wait(init);
  RunUntil([&] { return !listener.paid.empty(); });
  ASSERT_EQ(listener.paid.size(), 1U);
  EXPECT_EQ(listener.paid[0]->OrderId(), order);
  EXPECT_TRUE(Finish(listener.paid[0]));
  listener.paid.clear();
  Shop().ProcessPendingPurchases();
  // A missing delivery gives nothing to wait for, so a round trip to the server gives a wrong one
  // time to show.
  auto ping = ostrel::SdkStub::Instance().GetReachabilityManager().XelPing();
  Wait(ping);
  EXPECT_TRUE(listener.paid.empty()) << "a finished order is not delivered again";
}

// The backend cannot list the unfinished orders at the start: the list is asked for again until it
// can, and a paid order is delivered in the same run, once while it waits for its finish.
TEST_F(StoreTest, AnUnfinishedOrderIsAskedForAgainUntilTheBackendCanAnswer) {
  Open();
  Buy("gems_small", "pay");
  ASSERT_EQ(listener.paid.size(), 1U);
  std::string order = listener.paid[0]->OrderId();
  listener.paid.clear();
  // Opens the server's own store file through a second connection, which closes again when the
  // statement ends.
  auto orders = [&](const char* sql) { Database(_root / "server" / "server.sqlite").Exec(sql); };
  // With the table renamed, queries for store_orders fail while its rows, the paid order among
  // them, are kept for the rename back.
  orders("ALTER TABLE store_orders RENAME TO store_orders_away");
  auto init =
      Shop().Init("key", ostrel::InAppFlowScheme::RemoteConsumption, &listener, "standalone", "USD", "en");
  Wait(init);
  RunUntil([&] { return _log->Contains("asking again"); });
  ASSERT_TRUE(_log->Contains("asking again")) << "the failed list is asked for again";
  EXPECT_TRUE(listener.paid.empty());

  orders("ALTER TABLE store_orders_away RENAME TO store_orders");
  RunUntil([&] { return !listener.paid.empty(); }, std::chrono::seconds(20));
  ASSERT_EQ(listener.paid.size(), 1U);
  EXPECT_EQ(listener.paid[0]->OrderId(), order);
  Shop().ProcessPendingPurchases();
  auto ping = ostrel::SdkStub::Instance().GetReachabilityManager().XelPing();
  Wait(ping);
  // Expected to run out its two seconds: the condition would hold only after a second delivery.
  // RunUntil does not fail the test at its limit, so the size is checked after it.
  RunUntil([&] { return listener.paid.size() > 1; }, std::chrono::seconds(2));
  EXPECT_EQ(listener.paid.size(), 1U) << "an order waiting for its finish is not handed over again";
  EXPECT_TRUE(Finish(listener.paid[0]));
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
  // The task can be done before its progress notice is handed over, hence a wait of its own.
  RunUntil([&] { return !progress.empty(); });
  EXPECT_EQ(progress, std::vector<float>{1.0f});
  EXPECT_TRUE(item->LatestInCache());

  // A damaged copy does not count as current, whatever the record says.
  auto path = std::dynamic_pointer_cast<ostrel::Content>(item)->FilePath();
  // The file is changed behind the service's back, so only a look at its contents can reveal it.
  ASSERT_TRUE(platform::WriteFileAtomically(path, std::string("garbage")).Ok());
  EXPECT_FALSE(item->LatestInCache());
  // Taken as a baseline because the first download is logged as well: if it reads 1 here, the
  // repaired copy makes it 2, and the texture attempt must leave it at 2.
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
  // Exact equality works because the server answers from the fixture's clock, which this test
  // never advances.
  EXPECT_EQ(ping->Result().time, _clock.UtcNow());
}

}  // namespace
}  // namespace orvik::local_server::testing
