#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/purchases.h"
#include "backend_sdk/core/task.h"

namespace ostrel::android {

// A store product read once from the library's Java product, which it keeps and releases.
class AndroidProduct final : public IProduct {
 public:
  explicit AndroidProduct(JavaRef java);
  ~AndroidProduct() override;
  AndroidProduct(const AndroidProduct&) = delete;
  AndroidProduct& operator=(const AndroidProduct&) = delete;

  std::string Identifier() const override { return _identifier; }
  std::string Title() const override { return _title; }
  std::string Description() const override { return _description; }
  std::optional<std::string> LocalPrice() const override { return _localPrice; }
  bool IsConsumable() const override { return _isConsumable; }
  std::optional<std::string> Currency() const override { return _currency; }
  float Price() const override { return _price; }
  std::optional<std::string> PlatformID() const override { return std::nullopt; }
  std::string Platform() const override { return "android"; }
  std::optional<StringMap> Content() const override { return _content; }
  std::optional<StringMap> ProviderData() const override { return std::nullopt; }

  const JavaRef& Object() const { return _java; }
  // Eight lines, "Identifier:" to "Content: ", for logs.
  std::string ToString() const;

 private:
  JavaRef _java;
  std::string _identifier;
  std::string _title;
  std::string _description;
  std::optional<std::string> _localPrice;
  bool _isConsumable = false;
  std::optional<std::string> _currency;
  float _price = 0;
  std::optional<StringMap> _content;
};

// A store purchase read from the library's Java purchase, which it keeps and releases.
class AndroidPurchase final : public IPurchase {
 public:
  // None, logged, for no Java purchase or one without a product.
  static std::shared_ptr<AndroidPurchase> Read(const JavaRef& java);
  explicit AndroidPurchase(JavaRef java) : _java(std::move(java)) {}
  ~AndroidPurchase() override;
  AndroidPurchase(const AndroidPurchase&) = delete;
  AndroidPurchase& operator=(const AndroidPurchase&) = delete;

  std::string OrderId() const override { return _orderId; }
  std::string ProductId() const override { return _productId; }
  float Price() const override { return _price; }
  std::string Currency() const override { return _currency; }
  std::string RawData() const override { return _rawData; }
  std::string Signature() const override { return _signature; }
  bool Pending() const override { return false; }
  const JavaRef& Object() const { return _java; }

 private:
  JavaRef _java;
  std::string _orderId;
  std::string _productId;
  float _price = 0;
  std::string _currency;
  std::string _rawData;
  std::string _signature;
};

// Purchases through the Android library's in-app manager; outcomes arrive at the purchase listener.
class AndroidPurchaseManager final : public IInAppPurchaseManager {
 public:
  explicit AndroidPurchaseManager(JavaRef manager) : _manager(std::move(manager)) {}

  bool Inited() override;
  bool PurchaseInProgress() const override { return _inProgress; }
  void ClearPurchaseInProgress() { _inProgress = false; }
  std::shared_ptr<ITask> Init(const std::string& publicKey, IPurchaseListener* listener,
                              const std::string& platform, const std::string& currency,
                              const std::string& language) override;
  // The currency and the language do not travel to the library.
  std::shared_ptr<ITask> Init(const std::string& publicKey, InAppFlowScheme scheme,
                              IPurchaseListener* listener, const std::string& platform,
                              const std::string& currency, const std::string& language) override;
  void SetParam(const std::string& key, const std::string& value) override;
  // Not offered on Android: throws.
  std::shared_ptr<ITaskOf<StringMap>> BeginPurchase(const ProductPtr& product,
                                                    const orvik::generic::Json& customParams) override;
  std::shared_ptr<ITaskOf<std::string>> CheckPurchase(const std::string& externalId) override;
  // The first answer, an empty one included, is kept for good.
  ProductList GetProducts() override;
  std::shared_ptr<ITaskOf<ProductList>> GetProductList(const std::string& platform,
                                                       const std::string& currency,
                                                       const std::string& locale) override;
  ProductPtr GetProductById(const std::string& productId) override;
  ProductList GetPurchasedNonConsumables() override;
  // Launches the store's flow on the UI thread; the task says whether the flow could be launched.
  // The product must be one of this manager's; `customParams` is not used.
  std::shared_ptr<ITask> MakePurchase(const ProductPtr& product,
                                      const orvik::generic::Json& customParams) override;
  std::shared_ptr<ITask> PurchaseWebView(const ProductPtr& product, const std::string& provider,
                                         const std::string& userName, const std::string& locale,
                                         const std::string& sessionId) override;
  // A purchase this manager did not read succeeds without reaching the library.
  std::shared_ptr<ITask> FinishPurchase(const PurchasePtr& purchase) override;
  void RestorePurchases() override;
  std::string Platform() const override { return "Google Play"; }
  void ProcessPendingPurchases() override;
  std::string GetCountry() override;

 private:
  ProductList ReadProducts(const JavaValue& array);
  static const AndroidProduct& OwnProduct(const ProductPtr& product);

  JavaRef _manager;
  IPurchaseListener* _listener = nullptr;
  std::optional<ProductList> _products;
  std::atomic<bool> _inProgress{false};
  std::vector<std::shared_ptr<IJavaProxy>> _proxies;
};

}  // namespace ostrel::android
