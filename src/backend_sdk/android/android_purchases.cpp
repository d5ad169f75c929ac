#include "backend_sdk/android/android_purchases.h"

#include "backend_sdk/android/android_helper.h"

#include "backend_sdk/android/listener_proxies.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "platform/system/log.h"

namespace ostrel::android {

namespace {

// inapp.PurchaseListener: each callback ends the running purchase and reaches the game's listener on
// the main thread.
class PurchaseListenerProxy final : public OstrelJavaProxy {
 public:
  PurchaseListenerProxy(IPurchaseListener* listener, AndroidPurchaseManager* manager)
      : OstrelJavaProxy("inapp.PurchaseListener", true), _listener(listener), _manager(manager) {}

 protected:
  std::string Name() const override { return "PurchaseListenerProxy"; }
  std::optional<std::function<void()>> GetCallback(const std::string& method, const JavaArgs& args) override {
    Log::Verbose("PurchaseListenerProxy GetCallback: " + method);
    _manager->ClearPurchaseInProgress();
    JavaRef javaProduct = args.empty() ? nullptr : ObjectOf(args[0]);
    Product product = javaProduct ? AndroidPurchaseManager::ReadProduct(javaProduct).product : Product{};
    IPurchaseListener* listener = _listener;
    if (!listener) return [] {};
    if (method == "onPurchaseCancelled")
      return [listener, product] { listener->OnPurchaseCancelled(product); };
    if (method == "onPurchaseValidationFailed") {
      return [listener, product] { listener->OnPurchaseValidationFailed(product); };
    }
    if (method == "onPurchaseFailed") {
      std::optional<std::string> externalId;
      if (args.size() > 1 && ObjectOf(args[1]))
        externalId = TextOf(Bridge().Call(ObjectOf(args[1]), "toString", {}));
      std::string error = args.size() > 2 && ObjectOf(args[2])
                              ? TextOf(Bridge().Call(ObjectOf(args[2]), "toString", {}))
                              : (args.size() > 2 ? TextOf(args[2]) : std::string());
      auto resolution = static_cast<FailedPurchaseResolution>(
          args.size() > 3 && ObjectOf(args[3]) ? IntOf(Bridge().Call(ObjectOf(args[3]), "intValue", {}))
                                               : (args.size() > 3 ? IntOf(args[3]) : 0));
      return [listener, product, externalId, error, resolution] {
        listener->OnPurchaseFailed(product, externalId, error, resolution);
      };
    }
    if (method == "onPurchaseSucceeded") {
      auto purchase = AndroidPurchaseManager::ReadPurchase(args.size() > 1 ? ObjectOf(args[1]) : nullptr);
      if (!purchase) return [] {};
      Purchase value = purchase->purchase;
      return [listener, product, value] { listener->OnPurchaseSucceeded(product, value); };
    }
    return std::nullopt;
  }

 private:
  IPurchaseListener* _listener;
  AndroidPurchaseManager* _manager;
};

std::string Text(const JavaRef& object, const char* method) {
  return TextOf(Bridge().Call(object, method, {}));
}

}  // namespace

AndroidProduct AndroidPurchaseManager::ReadProduct(const JavaRef& java) {
  AndroidProduct read;
  read.java = java;
  Product& product = read.product;
  product.identifier = Text(java, "getProductId");
  product.title = Text(java, "getTitle");
  product.description = Text(java, "getDescription");
  product.localPrice = Text(java, "getLocalPrice");
  product.isConsumable = BoolOf(Bridge().Call(java, "isConsumable", {}));
  product.currency = Text(java, "getCurrency");
  JavaValue price = Bridge().Call(java, "getPrice", {});
  if (const float* value = std::get_if<float>(&price)) product.price = *value;
  product.platform = Text(java, "getPlatform");
  product.platformId = Text(java, "getPlatformId");
  return read;
}

std::optional<AndroidPurchase> AndroidPurchaseManager::ReadPurchase(const JavaRef& java) {
  if (!java) {
    orvik::platform::LogError("Error get Purchase: java object null");
    return std::nullopt;
  }
  JavaRef product = ObjectOf(Bridge().Call(java, "getProduct", {}));
  if (!product) {
    orvik::platform::LogError("Error get Purchase: product is null");
    return std::nullopt;
  }
  AndroidPurchase read;
  read.java = java;
  read.purchase.orderId = Text(java, "getOrderId");
  read.purchase.signature = Text(java, "getSignature");
  read.purchase.rawData = Text(java, "getOriginalJson");
  read.purchase.productId = Text(product, "getProductId");
  read.purchase.currency = Text(product, "getCurrency");
  JavaValue price = Bridge().Call(product, "getPrice", {});
  if (const float* value = std::get_if<float>(&price)) read.purchase.price = *value;
  return read;
}

bool AndroidPurchaseManager::Inited() { return BoolOf(Bridge().Call(_manager, "isInited", {})); }

std::shared_ptr<ITask> AndroidPurchaseManager::Init(const std::string& publicKey, InAppFlowScheme scheme,
                                                    IPurchaseListener* listener,
                                                    const std::string& platform) {
  Log::Debug("InAppPurchaseManagerAndroid calling init");
  _listener = listener;
  auto proxy = std::make_shared<PurchaseListenerProxy>(listener, this);
  _proxies.push_back(proxy);
  JavaRef manager = _manager;
  std::string schemeName =
      scheme == InAppFlowScheme::LocalConsumption ? "LocalConsumption" : "RemoteConsumption";
  return AndroidTask<Nothing>::Create([=](AndroidTask<Nothing>& task) {
    JavaValue javaScheme = AndroidHelper::ToAndroidEnum("inapp.InAppFlowScheme", schemeName);
    Bridge().Call(manager, "init",
                  {platform, publicKey, javaScheme, Bridge().MakeProxy(proxy), task.VoidListener()});
  });
}

void AndroidPurchaseManager::SetParam(const std::string& key, const std::string& value) {
  if (_manager) Bridge().Call(_manager, "setParam", {key, value});
}

const std::vector<AndroidProduct>& AndroidPurchaseManager::GetProducts() {
  if (_products) return *_products;
  JavaValue array = Bridge().Call(_manager, "getProducts", {});
  std::vector<AndroidProduct> products;
  if (const auto* objects = std::get_if<std::vector<JavaRef>>(&array)) {
    Log::Debug("Received: " + std::to_string(objects->size()) + " products");
    for (const auto& object : *objects) products.push_back(ReadProduct(object));
  } else {
    Log::Debug("No products received");
  }
  _products = std::move(products);
  return *_products;
}

const AndroidProduct* AndroidPurchaseManager::GetProductById(const std::string& productId) {
  for (const auto& product : GetProducts()) {
    if (product.product.identifier == productId) return &product;
  }
  return nullptr;
}

std::shared_ptr<ITask> AndroidPurchaseManager::MakePurchase(const AndroidProduct& product) {
  if (_inProgress) {
    Log::Error("Purchase already started");
    return std::make_shared<FailedTask<Nothing>>("");
  }
  Log::Debug("InAppPurchaseManagerAndroid calling launchPurchaseFlow");
  _inProgress = true;
  JavaRef manager = _manager;
  JavaRef javaProduct = product.java;
  AndroidPurchaseManager* self = this;
  // The task ends once the flow is launched; a launch that fails ends it failed and does not leave
  // the manager refusing every later purchase.
  return AndroidTask<Nothing>::Create([=](AndroidTask<Nothing>& task) {
    try {
      Bridge().Call(manager, "launchPurchaseFlow", {javaProduct, std::string()});
    } catch (...) {
      self->ClearPurchaseInProgress();
      throw;
    }
    task.FinishSuccessfully(Nothing{});
  });
}

std::shared_ptr<ITask> AndroidPurchaseManager::FinishPurchase(const AndroidPurchase* purchase) {
  if (purchase) {
    Log::Debug("Calling finishPurchase for " + purchase->purchase.productId +
               "; order id: " + purchase->purchase.orderId);
    Bridge().Call(_manager, "finishPurchase", {purchase->java});
  }
  return std::make_shared<SuccessfulTask<Nothing>>();
}

void AndroidPurchaseManager::RestorePurchases() {
  IPurchaseListener* listener = _listener;
  if (listener)
    MessageQueue::Instance().PostAction([listener] { listener->OnRestoreFinishedSuccessfully(); });
}

}  // namespace ostrel::android
