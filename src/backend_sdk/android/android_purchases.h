#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/standalone/in_app_purchase_manager.h"

namespace ostrel::android {

// A store product with the Java object it was read from.
struct AndroidProduct {
  Product product;
  JavaRef java;
};

// A store purchase with its Java object.
struct AndroidPurchase {
  Purchase purchase;
  JavaRef java;
};

// Purchases through the Android library's in-app manager; outcomes arrive at the purchase listener.
class AndroidPurchaseManager {
 public:
  explicit AndroidPurchaseManager(JavaRef manager) : _manager(std::move(manager)) {}

  bool Inited();
  bool PurchaseInProgress() const { return _inProgress; }
  void ClearPurchaseInProgress() { _inProgress = false; }
  std::shared_ptr<ITask> Init(const std::string& publicKey, InAppFlowScheme scheme,
                              IPurchaseListener* listener, const std::string& platform);
  void SetParam(const std::string& key, const std::string& value);
  const std::vector<AndroidProduct>& GetProducts();
  const AndroidProduct* GetProductById(const std::string& productId);
  // Launches the store's flow on the UI thread; the task says whether the flow could be launched.
  std::shared_ptr<ITask> MakePurchase(const AndroidProduct& product);
  std::shared_ptr<ITask> FinishPurchase(const AndroidPurchase* purchase);
  void RestorePurchases();

  static AndroidProduct ReadProduct(const JavaRef& java);
  static std::optional<AndroidPurchase> ReadPurchase(const JavaRef& java);

 private:
  JavaRef _manager;
  IPurchaseListener* _listener = nullptr;
  std::optional<std::vector<AndroidProduct>> _products;
  std::atomic<bool> _inProgress{false};
  std::vector<std::shared_ptr<IJavaProxy>> _proxies;
};

}  // namespace ostrel::android
