#include "backend_sdk/standalone/in_app_purchase_manager.h"

#include <algorithm>
#include <chrono>

#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/http_request_helper.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "generic/routines/wait.h"

namespace ostrel {

using orvik::generic::Json;
using orvik::generic::Steps;

namespace {

Steps DeliverUnfinished(InAppPurchaseManager* self);
Steps StatusFlow(InAppPurchaseManager* self, std::shared_ptr<IHttpRequest> request, ProductPtr product,
                 std::string logKind, std::string orderId, std::shared_ptr<AsyncTaskVoid> task);

Steps CatalogueFlow(InAppPurchaseManager* self, std::string platform, std::string currency,
                    std::shared_ptr<AsyncTaskVoid> task) {
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequest(
      HttpRequestHelper::HttpGet(Config::InAppListUrl(), {{"platform", platform}, {"currency", currency}}),
      SdkStub::GetMainAccount(), [reply](const HttpResponse& r) { *reply = r; });
  HttpArrayResponse json(*reply);
  if (!json.success) {
    task->FinishUnsuccessfully(json.error);
    co_return;
  }
  ProductList products;
  for (const Json& item : json.array.AsArray()) {
    if (!item.IsObject()) {
      task->FinishUnsuccessfully("A catalogue entry is not an object");
      co_return;
    }
    products.push_back(Product::CreateFromJson(item));
  }
  self->SetProducts(std::move(products));
  task->FinishSuccessfully(Nothing{});
  // An order paid before the last stop, but never finished, is delivered again now.
  co_yield DeliverUnfinished(self);
}

// A paid order as the store front describes it.
std::shared_ptr<Purchase> PurchaseOf(const Json& order, const ProductPtr& product) {
  auto purchase = std::make_shared<Purchase>();
  purchase->orderId = JsonUtils::GetString(order, "order_id").value_or("");
  purchase->productId =
      JsonUtils::GetString(order, "identifier").value_or(product ? product->Identifier() : "");
  purchase->rawData = JsonUtils::GetString(order, "raw_data").value_or("");
  purchase->signature = JsonUtils::GetString(order, "signature").value_or("");
  if (product) {
    purchase->price = product->Price();
    purchase->currency = product->Currency().value_or("");
  }
  return purchase;
}

// How often, and how far apart, the list of unfinished orders is asked for when the backend cannot
// answer it: a paid order is not to wait for the next start because of one failed request.
constexpr int kUnfinishedAttempts = 5;
constexpr std::chrono::seconds kUnfinishedPause{3};

// On the frame loop's real time, which a test that steps the frames moves with them.
Steps WaitFor(std::chrono::steady_clock::duration span) {
  co_yield orvik::generic::Wait::Seconds(std::chrono::duration<double>(span).count());
}

// Paid orders that were never finished: each goes to the listener again, as a fresh success, unless it
// went there already and waits for its finish.
Steps DeliverUnfinished(InAppPurchaseManager* self) {
  for (int attempt = 1;; ++attempt) {
    auto reply = std::make_shared<HttpResponse>();
    co_yield HttpRequestHelper::SendRequest(HttpRequestHelper::HttpGet(Config::InAppUnfinishedUrl()),
                                            SdkStub::GetMainAccount(),
                                            [reply](const HttpResponse& r) { *reply = r; });
    HttpArrayResponse json(*reply);
    if (json.success) {
      if (self->Listener() == nullptr) co_return;
      for (const Json& order : json.array.AsArray()) {
        if (!order.IsObject()) continue;
        ProductPtr product = self->GetProductById(JsonUtils::GetString(order, "identifier").value_or(""));
        if (!product) continue;
        auto purchase = PurchaseOf(order, product);
        if (!self->BeginDelivery(purchase->orderId)) continue;
        Log::Warning("Delivering the unfinished order " + purchase->orderId + " of " + product->Identifier());
        self->Listener()->OnPurchaseSucceeded(product, purchase);
      }
      co_return;
    }
    if (attempt >= kUnfinishedAttempts) {
      Log::Warning("The unfinished orders could not be read: " + json.error);
      co_return;
    }
    Log::Info("The unfinished orders could not be read, asking again: " + json.error);
    co_yield WaitFor(kUnfinishedPause);
  }
}

// The backend's validation of a purchase; the order may be delivered again once it has ended.
Steps ValidateFlow(InAppPurchaseManager* self, std::shared_ptr<IHttpRequest> request, ProductPtr product,
                   std::string orderId, std::shared_ptr<AsyncTaskVoid> task) {
  co_yield StatusFlow(self, std::move(request), product, "validate", orderId, task);
  self->EndDelivery(orderId);
}

// The checkout of the store front, after the backend has seen the purchase start: its answer goes to
// the listener as the store's result.
Steps CheckoutFlow(InAppPurchaseManager* self, ProductPtr product, Json body,
                   std::shared_ptr<AsyncTaskVoid> task) {
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequest(HttpRequestHelper::HttpPost(Config::InAppCheckoutUrl(), body),
                                          SdkStub::GetMainAccount(),
                                          [reply](const HttpResponse& r) { *reply = r; });
  HttpDictionaryResponse json(*reply);
  IPurchaseListener* listener = self->Listener();
  if (!json.success) {
    task->FinishUnsuccessfully(json.error);
    if (listener)
      listener->OnPurchaseFailed(product, std::nullopt, json.error, FailedPurchaseResolution::Unknown);
    co_return;
  }
  std::string state = JsonUtils::GetString(json.dictionary, "state").value_or("");
  task->FinishSuccessfully(Nothing{});
  if (listener == nullptr) co_return;
  if (state == "paid") {
    listener->OnPurchaseSucceeded(product, PurchaseOf(json.dictionary, product));
  } else if (state == "later") {
    // Paid later: the order's id lets the game check it, and the pending check delivers it.
    listener->OnPurchaseFailed(product, JsonUtils::GetString(json.dictionary, "order_id"),
                               "The payment is pending", FailedPurchaseResolution::ShouldWaitDelivery);
  } else if (state == "cancelled") {
    listener->OnPurchaseCancelled(product);
  } else {
    listener->OnPurchaseFailed(product, std::nullopt,
                               JsonUtils::GetString(json.dictionary, "error").value_or("The payment failed"),
                               FailedPurchaseResolution::Unknown);
  }
}

// The purchase-start and validation replies: "status" true, or the reason it is not.
Steps StatusFlow(InAppPurchaseManager* self, std::shared_ptr<IHttpRequest> request, ProductPtr product,
                 std::string logKind, std::string orderId, std::shared_ptr<AsyncTaskVoid> task) {
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequest(std::move(request), SdkStub::GetMainAccount(),
                                          [reply](const HttpResponse& r) { *reply = r; });
  if (!reply->success) {
    task->FinishUnsuccessfully(reply->error);
    co_return;
  }
  HttpDictionaryResponse json(*reply);
  if (logKind == "start") {
    Log::Warning("Product " + product->Identifier() + " purchase started on " + product->Platform() +
                 ", success = " + std::to_string(reply->statusCode.value_or(0)));
  } else {
    Log::Warning("Purchase " + orderId + " of " + product->Identifier() +
                 " consumed, success = " + (json.success ? "True" : "False"));
  }
  if (!json.success) {
    task->FinishUnsuccessfully(json.error);
    if (self->Listener())
      self->Listener()->OnPurchaseFailed(product, std::nullopt, json.error,
                                         FailedPurchaseResolution::Unknown);
    co_return;
  }
  std::string body(reply->Text());
  const Json* status = json.dictionary.Find("status");
  if (status == nullptr) {
    task->FinishUnsuccessfully("Can not found status in: " + body);
  } else if (status->IsNull()) {
    task->FinishUnsuccessfully("Status is NULL, data is: " + body);
  } else if (const bool* flag = status->IfBool()) {
    if (*flag) {
      task->FinishSuccessfully(Nothing{});
    } else {
      task->FinishUnsuccessfully("Status is false, data is: " + body);
    }
  } else if (const std::string* text = status->IfString()) {
    std::string lower = *text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") {
      task->FinishSuccessfully(Nothing{});
    } else {
      task->FinishUnsuccessfully("Status is false, data is: " + body);
    }
  } else {
    task->FinishUnsuccessfully("Status is unknown type, data is: " + body);
  }
}

// A purchase: the backend hears it start, then the store front's checkout decides it.
Steps PurchaseFlow(InAppPurchaseManager* self, std::shared_ptr<IHttpRequest> start, ProductPtr product,
                   Json checkout, std::shared_ptr<AsyncTaskVoid> task) {
  auto begun = std::make_shared<AsyncTaskVoid>();
  co_yield StatusFlow(self, std::move(start), product, "start", {}, begun);
  if (!begun->Success()) {
    task->FinishUnsuccessfully(begun->ErrorMessage());
    if (self->Listener())
      self->Listener()->OnPurchaseFailed(product, std::nullopt, begun->ErrorMessage(),
                                         FailedPurchaseResolution::Unknown);
    co_return;
  }
  co_yield CheckoutFlow(self, product, std::move(checkout), task);
}

// The store front's record of an order: paid ones carry their receipt.
Steps OrderFlow(std::string orderId, std::shared_ptr<AsyncTask<std::string>> task) {
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequest(HttpRequestHelper::HttpGet(Config::InAppOrderUrl(orderId)),
                                          SdkStub::GetMainAccount(),
                                          [reply](const HttpResponse& r) { *reply = r; });
  if (!reply->success) {
    task->FinishUnsuccessfully(reply->error);
    co_return;
  }
  task->FinishSuccessfully(std::string(reply->Text()));
}

}  // namespace

std::shared_ptr<Product> Product::CreateFromJson(const Json& json) {
  auto made = std::make_shared<Product>();
  Product& product = *made;
  product.platform = JsonUtils::GetString(json, "platform").value_or("");
  product.identifier = JsonUtils::GetString(json, "identifier").value_or("");
  product.title = JsonUtils::GetString(json, "title").value_or("");
  product.description = JsonUtils::GetString(json, "description").value_or("");
  product.isConsumable = JsonUtils::GetBool(json, "consumable");
  product.platformId = JsonUtils::GetOptString(json, "platform_id");
  product.currency = JsonUtils::GetOptString(json, "currency");
  product.price = JsonUtils::GetOptFloat(json, "price", 0);
  product.localPrice = JsonUtils::GetOptString(json, "local_price");
  const Json& content = json["content"];
  if (const auto* object = content.IfObject()) {
    StringMap map;
    for (const auto& [key, value] : *object) map.emplace_back(key, JsonUtils::TextOf(value).value_or(""));
    product.content = std::move(map);
  }
  return made;
}

std::string Product::ToString() const {
  std::string contentText = ContentText(content);
  return "Identifier:" + identifier + "\nTitle:" + title + "\nDescription:" + description +
         "\nIsConsumable:" + (isConsumable ? "True" : "False") + "\nLocalPrice:" + localPrice.value_or("") +
         "\nContent:" + contentText + "\n";
}

std::shared_ptr<ITask> InAppPurchaseManager::Init(const std::string& publicKey, IPurchaseListener* listener,
                                                  const std::string& platform, const std::string& currency,
                                                  const std::string& language) {
  return Init(publicKey, InAppFlowScheme::LocalConsumption, listener, platform, currency, language);
}

std::shared_ptr<ITask> InAppPurchaseManager::Init(const std::string&, InAppFlowScheme scheme,
                                                  IPurchaseListener* listener, const std::string& platform,
                                                  const std::string& currency, const std::string&) {
  Log::Debug(std::string("Init InAppPurchaseManager with flow scheme '") +
             (scheme == InAppFlowScheme::LocalConsumption ? "LocalConsumption" : "RemoteConsumption") + "'");
  _flowScheme = scheme;
  _listener = listener;
  _platform = platform;
  if (_listener == nullptr) {
    Log::Error("Purchase listener not set!");
    return std::make_shared<FailedTask<Nothing>>("Purchase listener not set!");
  }
  InAppPurchaseManager* self = this;
  _current = AsyncTaskVoid::Create(
      [self, platform, currency](AsyncTaskVoid& task) -> std::optional<Steps> {
        return CatalogueFlow(self, platform, currency, task.Self());
      },
      "Request products failed");
  return _current;
}

std::shared_ptr<ITaskOf<ProductList>> InAppPurchaseManager::GetProductList(const std::string&,
                                                                           const std::string&,
                                                                           const std::string&) {
  return std::make_shared<SuccessfulTask<ProductList>>();
}

ProductPtr InAppPurchaseManager::GetProductById(const std::string& productId) {
  for (const auto& product : _products) {
    if (product->Identifier() == productId) return product;
  }
  return nullptr;
}

std::shared_ptr<ITask> InAppPurchaseManager::MakePurchase(const ProductPtr& product,
                                                          const Json& customParams) {
  if (!product) throw XelException("MakePurchase needs a product");
  Log::Warning("Starting purchase");
  Json body = Json::MakeObject();
  body.Set("platform", product->Platform());
  body.Set("identifier", product->Identifier());
  if (const auto* params = customParams.IfObject()) {
    for (const auto& [key, value] : *params) {
      if (!body.Contains(key)) body.Set(key, value);
    }
  }
  InAppPurchaseManager* self = this;
  auto request = HttpRequestHelper::HttpPost(Config::InAppStartUrl(), body);
  _current =
      AsyncTaskVoid::Create([self, request, product, body](AsyncTaskVoid& task) -> std::optional<Steps> {
        return PurchaseFlow(self, request, product, body, task.Self());
      });
  return _current;
}

std::shared_ptr<ITask> InAppPurchaseManager::FinishPurchase(const PurchasePtr& purchase) {
  if (!purchase) throw XelException("FinishPurchase needs a purchase");
  Log::Warning("Starting finishing purchase");
  if (_flowScheme == InAppFlowScheme::LocalConsumption) {
    Log::Warning("Finishing purchase " + purchase->OrderId() + " of " + purchase->ProductId());
  }
  ProductPtr product = GetProductById(purchase->ProductId());
  if (!product) {
    _current = AsyncTaskVoid::CreateFailed("Product " + purchase->ProductId() + " is not in the catalogue");
    return _current;
  }
  Json body = Json::MakeObject();
  body.Set("platform", product->Platform());
  body.Set("identifier", product->Identifier());
  body.Set("order_id", purchase->OrderId());
  body.Set("consume", true);
  if (purchase->Pending()) body.Set("pending", true);
  InAppPurchaseManager* self = this;
  auto request = HttpRequestHelper::HttpPost(Config::InAppValidateUrl(), body);
  std::string orderId = purchase->OrderId();
  _current =
      AsyncTaskVoid::Create([self, request, product, orderId](AsyncTaskVoid& task) -> std::optional<Steps> {
        return ValidateFlow(self, request, product, orderId, task.Self());
      });
  return _current;
}

void InAppPurchaseManager::RestorePurchases() {
  Log::Warning("Sorry, this functional not yet supported in Standalone");
  IPurchaseListener* listener = _listener;
  if (listener)
    MessageQueue::Instance().PostAction([listener] { listener->OnRestoreFinishedSuccessfully(); });
}

void InAppPurchaseManager::ProcessPendingPurchases() {
  Log::Verbose("ProcessPendingPurchases");
  MessageQueue::Instance().StartRoutine(DeliverUnfinished(this));
}

std::shared_ptr<ITaskOf<StringMap>> InAppPurchaseManager::BeginPurchase(const ProductPtr&, const Json&) {
  throw XelException("BeginPurchase is not implemented in the standalone client");
}

std::shared_ptr<ITaskOf<std::string>> InAppPurchaseManager::CheckPurchase(const std::string& externalId) {
  if (externalId.empty() || externalId.size() > 64 ||
      externalId.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") !=
          std::string::npos)
    return AsyncTask<std::string>::CreateFailed("Not an order id of the store");
  return AsyncTask<std::string>::Create([externalId](AsyncTask<std::string>& task) -> std::optional<Steps> {
    return OrderFlow(externalId, task.Self());
  });
}

// The desktop's payment page is the store front's checkout, with the provider named beside it.
std::shared_ptr<ITask> InAppPurchaseManager::PurchaseWebView(const ProductPtr& product,
                                                             const std::string& provider, const std::string&,
                                                             const std::string&, const std::string&) {
  Json params = Json::MakeObject();
  params.Set("provider", provider);
  return MakePurchase(product, params);
}

}  // namespace ostrel
