#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/core/task.h"
#include "generic/json/json.h"

namespace ostrel {

// Text pairs in the order they were given.
using StringMap = std::vector<std::pair<std::string, std::string>>;

// Where a bought item is consumed: by the client, or by the backend.
enum class InAppFlowScheme : std::int32_t { LocalConsumption = 0, RemoteConsumption = 1 };
// What a failed purchase may still turn into.
enum class FailedPurchaseResolution : std::int32_t { Unknown = 0, ShouldWaitDelivery = 1 };

// A product of the store, with its price.
class IProduct {
 public:
  virtual ~IProduct() = default;
  virtual std::string Identifier() const = 0;
  virtual std::string Title() const = 0;
  virtual std::string Description() const = 0;
  // Ready for display, in the store's local format.
  virtual std::optional<std::string> LocalPrice() const = 0;
  virtual bool IsConsumable() const = 0;
  virtual std::optional<std::string> Currency() const = 0;
  virtual float Price() const = 0;
  // The product's id on its platform, where the platform has one.
  virtual std::optional<std::string> PlatformID() const = 0;
  virtual std::string Platform() const = 0;
  virtual std::optional<StringMap> Content() const = 0;
  virtual std::optional<StringMap> ProviderData() const = 0;
};
using ProductPtr = std::shared_ptr<const IProduct>;
using ProductList = std::vector<ProductPtr>;

// The store's record of one purchase.
class IPurchase {
 public:
  virtual ~IPurchase() = default;
  virtual std::string OrderId() const = 0;
  virtual std::string ProductId() const = 0;
  virtual float Price() const = 0;
  virtual std::string Currency() const = 0;
  // The store's record as the store wrote it, and its signature.
  virtual std::string RawData() const = 0;
  virtual std::string Signature() const = 0;
  virtual bool Pending() const = 0;
};
using PurchasePtr = std::shared_ptr<const IPurchase>;

// What the game hears of purchases, on the main thread. A product or purchase the store did not
// name is none.
class IPurchaseListener {
 public:
  virtual ~IPurchaseListener() = default;
  virtual void OnPurchaseCancelled(const ProductPtr& product) = 0;
  virtual void OnPurchaseFailed(const ProductPtr& product, std::optional<std::string> externalId,
                                const std::string& errorMessage, FailedPurchaseResolution resolution) = 0;
  virtual void OnPurchaseValidationFailed(const ProductPtr& product) = 0;
  virtual void OnPurchaseSucceeded(const ProductPtr& product, const PurchasePtr& purchase) = 0;
  virtual void OnPurchaseRestored(const ProductPtr& product, const PurchasePtr& purchase) = 0;
  virtual void OnRestoreFinishedSuccessfully() = 0;
  virtual void OnRestoreFailed(const std::string& errorMessage) = 0;
};

// The store's products, the launch of a purchase, and the closing of a delivered one. What a
// platform does not offer throws XelException.
class IInAppPurchaseManager {
 public:
  virtual ~IInAppPurchaseManager() = default;
  virtual bool Inited() = 0;
  virtual bool PurchaseInProgress() const = 0;
  // With LocalConsumption.
  virtual std::shared_ptr<ITask> Init(const std::string& publicKey, IPurchaseListener* listener,
                                      const std::string& platform, const std::string& currency,
                                      const std::string& language) = 0;
  virtual void SetParam(const std::string& key, const std::string& value) = 0;
  virtual std::shared_ptr<ITask> Init(const std::string& publicKey, InAppFlowScheme flowScheme,
                                      IPurchaseListener* listener, const std::string& platform,
                                      const std::string& currency, const std::string& language) = 0;
  // Starts a purchase on the backend; the result is the payment provider's data for it.
  virtual std::shared_ptr<ITaskOf<StringMap>> BeginPurchase(const ProductPtr& product,
                                                            const orvik::generic::Json& customParams) = 0;
  // The purchase's log as the backend keeps it.
  virtual std::shared_ptr<ITaskOf<std::string>> CheckPurchase(const std::string& externalId) = 0;
  virtual ProductList GetProducts() = 0;
  virtual std::shared_ptr<ITaskOf<ProductList>> GetProductList(const std::string& platform,
                                                               const std::string& currency,
                                                               const std::string& locale) = 0;
  // Compared exactly, letter case included.
  virtual ProductPtr GetProductById(const std::string& productId) = 0;
  virtual ProductList GetPurchasedNonConsumables() = 0;
  // `customParams` is an object whose members travel with the purchase where the platform sends any.
  virtual std::shared_ptr<ITask> MakePurchase(const ProductPtr& product,
                                              const orvik::generic::Json& customParams) = 0;
  virtual std::shared_ptr<ITask> PurchaseWebView(const ProductPtr& product, const std::string& provider,
                                                 const std::string& userName, const std::string& locale,
                                                 const std::string& sessionId) = 0;
  virtual void RestorePurchases() = 0;
  virtual std::shared_ptr<ITask> FinishPurchase(const PurchasePtr& purchase) = 0;
  virtual std::string Platform() const = 0;
  virtual void ProcessPendingPurchases() = 0;
  virtual std::string GetCountry() = 0;
};

// The content part of a product's text form: empty without content, else "{ " and the entries as
// key:value joined by ", ", then " }".
std::string ContentText(const std::optional<StringMap>& content);

}  // namespace ostrel
