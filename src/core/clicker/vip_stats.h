// Turns the player's VIP rank into stat modifiers, and renews them when a VIP lot is bought or the
// session is authenticated.
#pragma once

#include <memory>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IBankConfig;
class IBankItemInfo;
}  // namespace orvik::config

namespace orvik::model {
class IClickerStats;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::core {

class VipStats final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(config::IBankConfig, BankConfig);

  static constexpr const char* VipAccountModifiersKey = "vip_account";
  static constexpr const char* DpsKey = "vip_account_dps";
  static constexpr const char* CritChanceKey = "vip_account_crit_chance";
  static constexpr const char* HeroSoulsMultiplierKey = "vip_account_hero_souls_multiplier";

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  // Takes off every VIP modifier, then sets those of the current rank.
  void Refresh();

 private:
  void Please(bool subscribe);
  void OnItemPurchased(std::shared_ptr<const config::IBankItemInfo> info);
};

}  // namespace orvik::core
