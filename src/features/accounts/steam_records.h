// The desktop store's records: the answer of a sign-in with its session ticket, a purchase as the
// store reports it, and an achievement kept in step with the store's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend_sdk/core/purchases.h"

namespace orvik::config {
struct AchievementEntry;
struct SteamAchievementEntry;
}  // namespace orvik::config

namespace orvik::features::accounts {

class ISteamAuthResult {
 public:
  virtual ~ISteamAuthResult() = default;
  virtual std::uint32_t ApplicationID() const = 0;
  // Whether the game must quit because the store refused the sign-in.
  virtual bool QuitApplication() const = 0;
  virtual const std::string& SessionTicket() const = 0;
  virtual std::uint32_t SessionTicketNumber() const = 0;
  virtual std::uint64_t UserID() const = 0;
};

struct SteamAuthResult final : ISteamAuthResult {
  std::uint32_t applicationId = 0;
  bool quitApplication = true;
  std::string sessionTicket;
  std::uint32_t sessionTicketNumber = 0;
  std::uint64_t userId = 0;

  std::uint32_t ApplicationID() const override { return applicationId; }
  bool QuitApplication() const override { return quitApplication; }
  const std::string& SessionTicket() const override { return sessionTicket; }
  std::uint32_t SessionTicketNumber() const override { return sessionTicketNumber; }
  std::uint64_t UserID() const override { return userId; }
};

// A purchase of the store's overlay; the store settles it before telling, so it is never pending.
struct SteamPurchase final : ostrel::IPurchase {
  std::string orderId;
  std::string productId;
  float price = 0;
  std::string currency;
  std::string rawData;
  std::string signature;

  std::string OrderId() const override { return orderId; }
  std::string ProductId() const override { return productId; }
  float Price() const override { return price; }
  std::string Currency() const override { return currency; }
  std::string RawData() const override { return rawData; }
  std::string Signature() const override { return signature; }
  bool Pending() const override { return false; }
};

// One of the game's achievements beside the store's entry for it, and whether the store has it yet.
struct SteamAchievement {
  std::shared_ptr<const config::AchievementEntry> AEntry;
  std::shared_ptr<const config::SteamAchievementEntry> SEntry;
  bool Completed = false;
  std::int32_t Stat = 0;
  bool Synced = false;
};

}  // namespace orvik::features::accounts
