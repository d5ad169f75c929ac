#pragma once

#include <cstdint>

namespace orvik::model {

// The one way the game buys a bank lot for real money: it launches the store's purchase and reports
// its end through the bank events; it grants nothing itself.
class IInAppController {
 public:
  virtual ~IInAppController() = default;
  // A purchase has been launched and has not ended.
  virtual bool OnTransaction() const = 0;
  // Takes the store's prices and starts hearing its results; once, after the save is applied.
  virtual void Initialize() = 0;
  // Buys the lot; `altPayments` sends it through the payment web view.
  virtual void PurchaseBankItem(std::int32_t itemID, bool altPayments) = 0;
};

}  // namespace orvik::model
