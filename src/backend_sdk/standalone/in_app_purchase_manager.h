#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/core/task.h"
#include "generic/json/json.h"

namespace ostrel {

using StringMap = std::vector<std::pair<std::string, std::string>>;

// A product of the backend's catalogue.
struct Product {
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

  static Product CreateFromJson(const orvik::generic::Json& json);
  std::string ToString() const;
};

// A purchase that the outside store front made.
struct Purchase {
  std::string orderId;
  std::string productId;
  float price = 0;
  std::string currency;
  std::string rawData;
  std::string signature;
  bool pending = false;
};

enum class InAppFlowScheme : std::uint8_t { LocalConsumption = 0, RemoteConsumption = 1 };
enum class FailedPurchaseResolution : std::uint8_t { Unknown = 0, ShouldWaitDelivery = 1 };

// What the game hears of purchases.
class IPurchaseListener {
 public:
  virtual ~IPurchaseListener() = default;
  virtual void OnPurchaseCancelled(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product, std::optional<std::string> externalId,
                                const std::string& errorMessage, FailedPurchaseResolution resolution) = 0;
  virtual void OnPurchaseValidationFailed(const Product& product) = 0;
  virtual void OnPurchaseSucceeded(const Product& product, const Purchase& purchase) = 0;
  virtual void OnPurchaseRestored(const Product& product, const Purchase& purchase) = 0;
  virtual void OnRestoreFinishedSuccessfully() = 0;
  virtual void OnRestoreFailed(const std::string& errorMessage) = 0;
};

// The desktop purchase manager: the catalogue comes from the backend, the purchase itself happens in
// an outside store front, and the backend records and validates it.
class InAppPurchaseManager {
 public:
  bool Inited() const { return _inited; }
  bool PurchaseInProgress() const { return false; }
  std::shared_ptr<ITask> Init(const std::string& publicKey, IPurchaseListener* listener,
                              const std::string& platform, const std::string& currency,
                              const std::string& language);
  std::shared_ptr<ITask> Init(const std::string& publicKey, InAppFlowScheme scheme,
                              IPurchaseListener* listener, const std::string& platform,
                              const std::string& currency, const std::string& language);
  void SetParam(const std::string&, const std::string&) {}
  std::vector<Product> GetProducts() const { return _products; }
  std::shared_ptr<ITaskOf<std::vector<Product>>> GetProductList(const std::string& platform,
                                                                const std::string& currency,
                                                                const std::string& locale);
  const Product* GetProductById(const std::string& productId) const;
  std::vector<Product> GetPurchasedNonConsumables() const { return {}; }
  std::shared_ptr<ITask> MakePurchase(const Product& product, const StringMap& customParams);
  std::shared_ptr<ITask> FinishPurchase(const Purchase& purchase);
  void RestorePurchases();
  const std::string& Platform() const { return _platform; }
  void ProcessPendingPurchases();
  std::string GetCountry() const { return {}; }
  // Not offered by the desktop client: each throws.
  void BeginPurchase(const Product& product, const StringMap& customParams);
  void CheckPurchase(const std::string& externalId);
  void PurchaseWebView(const Product& product, const std::string& provider, const std::string& userName,
                       const std::string& locale, const std::string& sessionId);

  // Used by the request routines.
  void SetProducts(std::vector<Product> products) {
    _products = std::move(products);
    _inited = true;
  }
  IPurchaseListener* Listener() const { return _listener; }

 private:
  IPurchaseListener* _listener = nullptr;
  std::vector<Product> _products;
  std::shared_ptr<ITask> _current;
  InAppFlowScheme _flowScheme = InAppFlowScheme::LocalConsumption;
  bool _inited = false;
  std::string _platform;
};

}  // namespace ostrel
