#include "backend_sdk/android/android_purchases.h"

#include "backend_sdk/android/android_helper.h"
#include "backend_sdk/android/listener_proxies.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "platform/system/log.h"

namespace ostrel::android {

namespace {

std::string Text(const JavaRef& object, const char* method) {
  return TextOf(Bridge().Call(object, method, {}));
}

std::optional<std::string> OptionalText(const JavaRef& object, const char* method) {
  JavaValue value = Bridge().Call(object, method, {});
  if (std::holds_alternative<std::string>(value)) return TextOf(value);
  return std::nullopt;
}

float FloatOf(const JavaValue& value) {
  if (const float* number = std::get_if<float>(&value)) return *number;
  return 0;
}

void Release(const JavaValue& value) {
  if (JavaRef object = ObjectOf(value); object && HasBridge()) Bridge().Release(object);
}

// The text form of a Java argument; a Java null stays none.
std::optional<std::string> ArgumentText(const JavaArgs& args, std::size_t index) {
  if (index >= args.size()) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&args[index])) return *text;
  if (JavaRef object = ObjectOf(args[index])) return TextOf(Bridge().Call(object, "toString", {}));
  return std::nullopt;
}

// inapp.PurchaseListener: each callback ends the running purchase and reaches the game's listener on
// the main thread. The product and the purchase keep their Java objects, so only the other
// arguments are released here.
class PurchaseListenerProxy final : public OstrelJavaProxy {
 public:
  PurchaseListenerProxy(IPurchaseListener* listener, AndroidPurchaseManager* manager)
      : OstrelJavaProxy("inapp.PurchaseListener", false), _listener(listener), _manager(manager) {}

 protected:
  std::string Name() const override { return "PurchaseListenerProxy"; }
  std::optional<std::function<void()>> GetCallback(const std::string& method, const JavaArgs& args) override {
    Log::Verbose("PurchaseListenerProxy GetCallback: " + method);
    _manager->ClearPurchaseInProgress();
    JavaRef javaProduct = args.empty() ? nullptr : ObjectOf(args[0]);
    ProductPtr product = javaProduct ? std::make_shared<AndroidProduct>(javaProduct) : nullptr;
    Log::Verbose("PurchaseListenerProxy GetCallback product: " + (product ? product->Identifier() : "null"));
    IPurchaseListener* listener = _listener;
    std::optional<std::function<void()>> callback;
    if (method == "onPurchaseCancelled") {
      callback = [listener, product] { listener->OnPurchaseCancelled(product); };
    } else if (method == "onPurchaseValidationFailed") {
      callback = [listener, product] { listener->OnPurchaseValidationFailed(product); };
    } else if (method == "onPurchaseFailed") {
      std::optional<std::string> externalId = ArgumentText(args, 1);
      std::string error = ArgumentText(args, 2).value_or("");
      std::int32_t code = 0;
      if (args.size() > 3) {
        if (JavaRef boxed = ObjectOf(args[3])) {
          code = IntOf(Bridge().Call(boxed, "intValue", {}));
        } else {
          code = IntOf(args[3]);
        }
      }
      auto resolution = static_cast<FailedPurchaseResolution>(code);
      for (std::size_t i = 1; i < args.size(); ++i) Release(args[i]);
      callback = [listener, product, externalId, error, resolution] {
        listener->OnPurchaseFailed(product, externalId, error, resolution);
      };
    } else if (method == "onPurchaseSucceeded") {
      PurchasePtr purchase = AndroidPurchase::Read(args.size() > 1 ? ObjectOf(args[1]) : nullptr);
      if (!purchase && args.size() > 1) Release(args[1]);
      callback = [listener, product, purchase] { listener->OnPurchaseSucceeded(product, purchase); };
    } else {
      for (std::size_t i = 1; i < args.size(); ++i) Release(args[i]);
    }
    if (callback && !listener) return [] {};
    return callback;
  }

 private:
  IPurchaseListener* _listener;
  AndroidPurchaseManager* _manager;
};

}  // namespace

AndroidProduct::AndroidProduct(JavaRef java) : _java(std::move(java)) {
  _identifier = Text(_java, "getProductId");
  _title = Text(_java, "getTitle");
  _description = Text(_java, "getDescription");
  _localPrice = OptionalText(_java, "getLocalPrice");
  _isConsumable = BoolOf(Bridge().Call(_java, "isConsumable", {}));
  _currency = OptionalText(_java, "getCurrency");
  _price = FloatOf(Bridge().Call(_java, "getPrice", {}));
  if (JavaRef content = ObjectOf(Bridge().Call(_java, "getContent", {}))) {
    StringMap entries;
    JavaRef keys = ObjectOf(Bridge().Call(content, "keySet", {}));
    JavaValue array = keys ? Bridge().Call(keys, "toArray", {}) : JavaValue();
    if (const auto* objects = std::get_if<std::vector<JavaRef>>(&array)) {
      for (const JavaRef& key : *objects) {
        JavaRef value = ObjectOf(Bridge().Call(content, "get", {key}));
        entries.emplace_back(TextOf(Bridge().Call(key, "toString", {})),
                             value ? TextOf(Bridge().Call(value, "toString", {})) : std::string());
      }
    }
    _content = std::move(entries);
  }
}

AndroidProduct::~AndroidProduct() {
  if (_java && HasBridge()) Bridge().Release(_java);
}

std::string AndroidProduct::ToString() const {
  return "Identifier:" + _identifier + "\nTitle:" + _title + "\nDescription:" + _description +
         "\nLocalPrice:" + _localPrice.value_or("") + "\nIsConsumable:" + (_isConsumable ? "True" : "False") +
         "\nCurrency:" + _currency.value_or("") + "\nPrice:" + std::to_string(_price) +
         "\nContent: " + ContentText(_content) + "\n";
}

std::shared_ptr<AndroidPurchase> AndroidPurchase::Read(const JavaRef& java) {
  if (!java) {
    orvik::platform::LogError("Error get Purchase: java object null");
    return nullptr;
  }
  JavaRef product = ObjectOf(Bridge().Call(java, "getProduct", {}));
  if (!product) {
    orvik::platform::LogError("Error get Purchase: product is null");
    return nullptr;
  }
  auto read = std::make_shared<AndroidPurchase>(java);
  read->_orderId = Text(java, "getOrderId");
  read->_signature = Text(java, "getSignature");
  read->_rawData = Text(java, "getOriginalJson");
  read->_productId = Text(product, "getProductId");
  read->_currency = Text(product, "getCurrency");
  read->_price = FloatOf(Bridge().Call(product, "getPrice", {}));
  Bridge().Release(product);
  return read;
}

AndroidPurchase::~AndroidPurchase() {
  if (_java && HasBridge()) Bridge().Release(_java);
}

bool AndroidPurchaseManager::Inited() { return BoolOf(Bridge().Call(_manager, "isInited", {})); }

std::shared_ptr<ITask> AndroidPurchaseManager::Init(const std::string& publicKey, IPurchaseListener* listener,
                                                    const std::string& platform, const std::string& currency,
                                                    const std::string& language) {
  return Init(publicKey, InAppFlowScheme::LocalConsumption, listener, platform, currency, language);
}

std::shared_ptr<ITask> AndroidPurchaseManager::Init(const std::string& publicKey, InAppFlowScheme scheme,
                                                    IPurchaseListener* listener, const std::string& platform,
                                                    const std::string&, const std::string&) {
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

std::shared_ptr<ITaskOf<StringMap>> AndroidPurchaseManager::BeginPurchase(const ProductPtr&,
                                                                          const orvik::generic::Json&) {
  throw XelException("BeginPurchase is not implemented on Android");
}

std::shared_ptr<ITaskOf<std::string>> AndroidPurchaseManager::CheckPurchase(const std::string& externalId) {
  JavaValue log = Bridge().Call(_manager, "checkPurchaseLog", {externalId});
  return std::make_shared<SuccessfulTask<std::string>>(TextOf(log));
}

ProductList AndroidPurchaseManager::ReadProducts(const JavaValue& array) {
  ProductList products;
  const auto* objects = std::get_if<std::vector<JavaRef>>(&array);
  if (objects == nullptr) {
    Log::Debug("No products received");
    return products;
  }
  Log::Debug("Received: " + std::to_string(objects->size()) + " products");
  for (const auto& object : *objects) products.push_back(std::make_shared<AndroidProduct>(object));
  return products;
}

ProductList AndroidPurchaseManager::GetProducts() {
  if (!_products) _products = ReadProducts(Bridge().Call(_manager, "getProducts", {}));
  return *_products;
}

std::shared_ptr<ITaskOf<ProductList>> AndroidPurchaseManager::GetProductList(const std::string& platform,
                                                                             const std::string& currency,
                                                                             const std::string& locale) {
  ProductList products =
      ReadProducts(Bridge().Call(_manager, "getProductsList", {platform, currency, locale}));
  return std::make_shared<SuccessfulTask<ProductList>>(std::move(products));
}

ProductPtr AndroidPurchaseManager::GetProductById(const std::string& productId) {
  for (const auto& product : GetProducts()) {
    if (product->Identifier() == productId) return product;
  }
  return nullptr;
}

ProductList AndroidPurchaseManager::GetPurchasedNonConsumables() {
  return ReadProducts(Bridge().Call(_manager, "getPurchasedNonConsumables", {}));
}

const AndroidProduct& AndroidPurchaseManager::OwnProduct(const ProductPtr& product) {
  const auto* own = dynamic_cast<const AndroidProduct*>(product.get());
  if (own == nullptr) throw XelException("The product is not one of the store's");
  return *own;
}

std::shared_ptr<ITask> AndroidPurchaseManager::MakePurchase(const ProductPtr& product,
                                                            const orvik::generic::Json&) {
  JavaRef javaProduct = OwnProduct(product).Object();
  if (_inProgress) {
    Log::Error("Purchase already started");
    return std::make_shared<FailedTask<Nothing>>("");
  }
  Log::Debug("InAppPurchaseManagerAndroid calling launchPurchaseFlow");
  _inProgress = true;
  JavaRef manager = _manager;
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

std::shared_ptr<ITask> AndroidPurchaseManager::PurchaseWebView(const ProductPtr& product,
                                                               const std::string& provider,
                                                               const std::string& userName,
                                                               const std::string& locale,
                                                               const std::string& sessionId) {
  JavaRef javaProduct = OwnProduct(product).Object();
  Bridge().Call(_manager, "purchaseWeb", {javaProduct, provider, userName, locale, sessionId});
  return std::make_shared<SuccessfulTask<Nothing>>();
}

std::shared_ptr<ITask> AndroidPurchaseManager::FinishPurchase(const PurchasePtr& purchase) {
  if (const auto* own = dynamic_cast<const AndroidPurchase*>(purchase.get())) {
    Log::Debug("Calling finishPurchase for " + own->ProductId() + "; order id: " + own->OrderId());
    Bridge().Call(_manager, "finishPurchase", {own->Object()});
  }
  return std::make_shared<SuccessfulTask<Nothing>>();
}

void AndroidPurchaseManager::RestorePurchases() {
  IPurchaseListener* listener = _listener;
  if (listener)
    MessageQueue::Instance().PostAction([listener] { listener->OnRestoreFinishedSuccessfully(); });
}

void AndroidPurchaseManager::ProcessPendingPurchases() {
  if (_manager) Bridge().Call(_manager, "processPendingPurchases", {});
}

std::string AndroidPurchaseManager::GetCountry() { return TextOf(Bridge().Call(_manager, "getCountry", {})); }

}  // namespace ostrel::android
