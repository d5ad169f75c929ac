#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/core/purchases.h"
#include "backend_sdk/core/task.h"
#include "generic/json/json.h"

namespace ostrel {

// A product of the backend's catalogue; every field may be read and written.
struct Product final : IProduct {
  std::string identifier;
  std::string title;
  std::string description;
  std::optional<std::string> localPrice;
  bool isConsumable = false;
  std::optional<std::string> currency;
  float price = 0;
  std::string platform;
  std::optional<std::string> platformId;
  std::optional<StringMap> content;
  std::optional<StringMap> providerData;

  std::string Identifier() const override { return identifier; }
  std::string Title() const override { return title; }
  std::string Description() const override { return description; }
  std::optional<std::string> LocalPrice() const override { return localPrice; }
  bool IsConsumable() const override { return isConsumable; }
  std::optional<std::string> Currency() const override { return currency; }
  float Price() const override { return price; }
  std::optional<std::string> PlatformID() const override { return platformId; }
  std::string Platform() const override { return platform; }
  std::optional<StringMap> Content() const override { return content; }
  std::optional<StringMap> ProviderData() const override { return providerData; }

  static std::shared_ptr<Product> CreateFromJson(const orvik::generic::Json& json);
  std::string ToString() const;
};

// A purchase that the outside store front made.
struct Purchase final : IPurchase {
  std::string orderId;
  std::string productId;
  float price = 0;
  std::string currency;
  std::string rawData;
  std::string signature;
  bool pending = false;

  std::string OrderId() const override { return orderId; }
  std::string ProductId() const override { return productId; }
  float Price() const override { return price; }
  std::string Currency() const override { return currency; }
  std::string RawData() const override { return rawData; }
  std::string Signature() const override { return signature; }
  bool Pending() const override { return pending; }
};

// The desktop purchase manager: the catalogue comes from the backend, the purchase is decided by the
// backend's store front, whose answer goes to the listener, and the backend validates and grants it.
// Paid orders that were never finished are delivered again after the catalogue and on the pending
// check.
class InAppPurchaseManager final : public IInAppPurchaseManager {
 public:
  bool Inited() override { return _inited; }
  bool PurchaseInProgress() const override { return false; }
  std::shared_ptr<ITask> Init(const std::string& publicKey, IPurchaseListener* listener,
                              const std::string& platform, const std::string& currency,
                              const std::string& language) override;
  std::shared_ptr<ITask> Init(const std::string& publicKey, InAppFlowScheme scheme,
                              IPurchaseListener* listener, const std::string& platform,
                              const std::string& currency, const std::string& language) override;
  void SetParam(const std::string&, const std::string&) override {}
  ProductList GetProducts() override { return _products; }
  std::shared_ptr<ITaskOf<ProductList>> GetProductList(const std::string& platform,
                                                       const std::string& currency,
                                                       const std::string& locale) override;
  ProductPtr GetProductById(const std::string& productId) override;
  ProductList GetPurchasedNonConsumables() override { return {}; }
  // Announces the purchase to the backend, then checks it out with the store front and tells the
  // listener its outcome; members of `customParams` named "platform" or "identifier" are left out,
  // as the body holds each name once.
  std::shared_ptr<ITask> MakePurchase(const ProductPtr& product,
                                      const orvik::generic::Json& customParams) override;
  // Has the backend validate and consume the purchase; a product outside the catalogue fails it.
  std::shared_ptr<ITask> FinishPurchase(const PurchasePtr& purchase) override;
  void RestorePurchases() override;
  std::string Platform() const override { return _platform; }
  void ProcessPendingPurchases() override;
  std::string GetCountry() override { return {}; }
  // Not offered by the desktop client: it throws.
  std::shared_ptr<ITaskOf<StringMap>> BeginPurchase(const ProductPtr& product,
                                                    const orvik::generic::Json& customParams) override;
  // The store front's record of the order, which holds "purchase_receipt" once it is paid; a text that
  // is no order id fails at once.
  std::shared_ptr<ITaskOf<std::string>> CheckPurchase(const std::string& externalId) override;
  // The store front's checkout, as MakePurchase, with the provider's name beside it.
  std::shared_ptr<ITask> PurchaseWebView(const ProductPtr& product, const std::string& provider,
                                         const std::string& userName, const std::string& locale,
                                         const std::string& sessionId) override;

  // Used by the request routines.
  void SetProducts(ProductList products) {
    _products = std::move(products);
    _inited = true;
  }
  IPurchaseListener* Listener() const { return _listener; }
  // An unfinished order handed to the listener waits for its finish: until then it is not handed over
  // again, however often the unfinished orders are read. False when it waits already.
  bool BeginDelivery(const std::string& orderId) { return _delivering.insert(orderId).second; }
  void EndDelivery(const std::string& orderId) { _delivering.erase(orderId); }

 private:
  IPurchaseListener* _listener = nullptr;
  ProductList _products;
  std::shared_ptr<ITask> _current;
  InAppFlowScheme _flowScheme = InAppFlowScheme::LocalConsumption;
  bool _inited = false;
  std::string _platform;
  std::set<std::string> _delivering;
};

}  // namespace ostrel
