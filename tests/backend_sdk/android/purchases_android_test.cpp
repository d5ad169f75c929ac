/*
 * Tests the purchase manager through the whole Android SDK object, with a scripted in-app manager
 * behind it. The fixture installs the bridge, builds the SDK and keeps the purchase listener that
 * Init hands to the library, so a test can later play the library and report a purchase. Launching
 * a flow and completing a purchase are separate events: the task ends with the launch, while the
 * flow counts as running until the listener hears of the outcome. Everything reaches the test's
 * thread by stepping the message queue.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "backend_sdk/android/android_purchases.h"
#include "backend_sdk/android/sdk_android.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/in_app_purchase_manager.h"
#include "scripted_bridge.h"

namespace ostrel::android::testing {
namespace {

// Records successful purchases only; the other events are accepted and ignored.
struct Listener final : IPurchaseListener {
  void OnPurchaseCancelled(const ProductPtr&) override {}
  void OnPurchaseFailed(const ProductPtr&, std::optional<std::string>, const std::string&,
                        FailedPurchaseResolution) override {}
  void OnPurchaseValidationFailed(const ProductPtr&) override {}
  void OnPurchaseSucceeded(const ProductPtr& product, const PurchasePtr& purchase) override {
    succeeded.push_back(product->Identifier() + "/" + purchase->OrderId());
    // Kept so that a test can compare it with its own thread, as the library reports from another
    // one.
    thread = std::this_thread::get_id();
  }
  void OnPurchaseRestored(const ProductPtr&, const PurchasePtr&) override {}
  void OnRestoreFinishedSuccessfully() override {}
  void OnRestoreFailed(const std::string&) override {}
  std::vector<std::string> succeeded;
  std::thread::id thread;
};

// Each call makes a new Java object, so products with the same id are equal by id and not by
// reference. Getters without a script answer with an empty value.
std::shared_ptr<FakeObject> JavaProduct(const std::string& id) {
  auto product = MakeObject("inapp.Product");
  product->On("getProductId", [id](const JavaArgs&) { return JavaValue(id); })
      .On("getPrice", [](const JavaArgs&) { return JavaValue(1.99f); })
      .On("isConsumable", [](const JavaArgs&) { return JavaValue(true); });
  return product;
}

// The SDK is built after the bridge and the scripted manager are in place. Teardown goes the other
// way: the SDK first, then the messages still queued, then the bridge.
class PurchasesAndroidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBridge(&bridge);
    manager = MakeObject("inapp.InAppManager");
    manager
        ->On("getProducts",
             [](const JavaArgs&) { return JavaValue(std::vector<JavaRef>{JavaProduct("gems")}); })
        .On("init", [this](const JavaArgs& args) {
          // The fourth argument is the lasting purchase listener, the fifth the listener for this
          // one call. The first is stored before the second is answered, so it is ready once Init
          // has finished.
          purchaseListener = args[3];
          bridge.Fire(args[4], "onTaskSucceeded", {});
          return JavaValue();
        });
    bridge.Static("SdkMain.getInAppManager", [this](const JavaArgs&) { return JavaValue(JavaRef(manager)); });
    sdk = std::make_unique<SdkAndroid>();
  }
  void TearDown() override {
    sdk.reset();
    MessageQueue::Instance().Clear();
    SetBridge(nullptr);
  }
  template <class Done>
  void StepUntil(Done done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
      MessageQueue::Instance().Step(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Declared first and so destroyed last, after the objects that use it; its destructor joins the
  // threads that were still calling listeners.
  ScriptedBridge bridge;
  std::shared_ptr<FakeObject> manager;
  std::unique_ptr<SdkAndroid> sdk;
  // Empty until a test calls Init.
  JavaValue purchaseListener;
};

TEST_F(PurchasesAndroidTest, APurchaseReachesTheListenerOnTheMainThreadAndEndsTheRunningFlow) {
  auto& shop = sdk->GetInAppPurchaseManager();
  Listener listener;
  auto init = shop.Init("key", InAppFlowScheme::RemoteConsumption, &listener, "google", "USD", "en");
  StepUntil([&] { return init->Finished(); });
  ASSERT_TRUE(init->Success()) << init->ErrorMessage();
  ProductPtr gems = shop.GetProductById("gems");
  ASSERT_NE(gems, nullptr);
  EXPECT_FLOAT_EQ(gems->Price(), 1.99f);
  EXPECT_EQ(gems->Platform(), "android");
  // Product ids are matched with their case.
  EXPECT_EQ(shop.GetProductById("GEMS"), nullptr);

  const orvik::generic::Json none;
  // The script has no launchPurchaseFlow here, so the call returns an empty value, which counts as
  // a successful launch.
  auto launched = shop.MakePurchase(gems, none);
  StepUntil([&] { return launched->Finished(); });
  EXPECT_TRUE(launched->Success());
  EXPECT_TRUE(shop.PurchaseInProgress());
  // This refusal is immediate: the task has failed before the queue is stepped again.
  EXPECT_TRUE(shop.MakePurchase(gems, none)->IsFailed()) << "a second flow while one runs is refused";

  auto purchase = MakeObject("inapp.Purchase");
  purchase->On("getOrderId", [](const JavaArgs&) { return JavaValue(std::string("GPA.1")); })
      .On("getProduct", [](const JavaArgs&) { return JavaValue(JavaRef(JavaProduct("gems"))); });
  // The product comes as a new Java object with the same id, as the library may send it.
  bridge.Fire(purchaseListener, "onPurchaseSucceeded", {JavaRef(JavaProduct("gems")), JavaRef(purchase)});
  StepUntil([&] { return !listener.succeeded.empty(); });
  EXPECT_EQ(listener.succeeded, (std::vector<std::string>{"gems/GPA.1"}));
  EXPECT_EQ(listener.thread, std::this_thread::get_id());
  EXPECT_FALSE(shop.PurchaseInProgress());
}

// A plain product or purchase has no Java object behind it. Starting a purchase with one throws,
// while finishing one, or a null, succeeds at once; in neither case is the library called, as the
// counts of 0 show.
TEST_F(PurchasesAndroidTest, ProductsAndPurchasesOfAnotherKindNeverReachTheLibrary) {
  auto& shop = sdk->GetInAppPurchaseManager();
  auto desktop = std::make_shared<Product>();
  desktop->identifier = "gems";
  EXPECT_THROW(shop.MakePurchase(desktop, orvik::generic::Json()), XelException);
  EXPECT_THROW(shop.PurchaseWebView(desktop, "xsolla", "me", "en", "s1"), XelException);
  auto delivered = std::make_shared<Purchase>();
  delivered->productId = "gems";
  EXPECT_TRUE(shop.FinishPurchase(delivered)->Success());
  EXPECT_TRUE(shop.FinishPurchase(nullptr)->Success());
  EXPECT_EQ(bridge.Count("inapp.InAppManager#launchPurchaseFlow"), 0);
  EXPECT_EQ(bridge.Count("inapp.InAppManager#purchaseWeb"), 0);
  EXPECT_EQ(bridge.Count("inapp.InAppManager#finishPurchase"), 0);
  EXPECT_THROW(shop.BeginPurchase(desktop, orvik::generic::Json()), XelException);
}

TEST_F(PurchasesAndroidTest, AFlowThatFailsToLaunchDoesNotBlockTheNextPurchase) {
  // Stands for a Java exception thrown by the launch itself, before any listener is called.
  manager->On("launchPurchaseFlow", [](const JavaArgs&) -> JavaValue {
    throw std::runtime_error("android.content.ActivityNotFoundException");
  });
  auto& shop = sdk->GetInAppPurchaseManager();
  // Products can be looked up without calling Init first.
  ProductPtr gems = shop.GetProductById("gems");
  ASSERT_NE(gems, nullptr);
  const orvik::generic::Json none;
  auto failed = shop.MakePurchase(gems, none);
  StepUntil([&] { return failed->Finished(); });
  EXPECT_TRUE(failed->IsFailed());
  // The failed launch has to clear the running state, or the next purchase would be refused as a
  // second flow.
  EXPECT_FALSE(shop.PurchaseInProgress());
  // Setting the method again replaces the throwing one.
  manager->On("launchPurchaseFlow", [](const JavaArgs&) { return JavaValue(); });
  auto next = shop.MakePurchase(gems, none);
  StepUntil([&] { return next->Finished(); });
  EXPECT_TRUE(next->Success());
}

}  // namespace
}  // namespace ostrel::android::testing
