// Completes the purchases of lots paid in a game currency: it sends the lot's consume request, applies
// the server's reply and announces the purchase. It also grants the lots of finished store purchases,
// and turns the "server_offers" of any reply into the server's offers.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/formulas/bank_item_params.h"

namespace ostrel {
class IProduct;
class IPurchase;
}  // namespace ostrel
namespace orvik::config {
class IBankConfig;
class IBankItemInfo;
class ILootConfig;
struct BankEntry;
}  // namespace orvik::config

namespace orvik::framework {
class ICommandRunner;
}  // namespace orvik::framework

namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IBankHelper;
class IGameplayController;
class ILootController;
class ILootHelper;
class IProgressProfile;
class ITimeWarpHelper;
class IUserProfile;
class IssuedLootCollection;
class NetworkingException;
class NetworkingParams;
}  // namespace orvik::model

namespace orvik::net {
class ICommonSessionController;
class IRequestController;
struct RequestCallbackData;
}  // namespace orvik::net

namespace orvik::ui {
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::bank {

class BankController final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::IServerOfferEvent>, ServerOfferNotifier);
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::ITimeWarpHelper, TimeWarpHelper);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(net::ICommonSessionController, CommonSessionController);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(model::NetworkingParams, NetworkingParams);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  static constexpr const char* ConsumePath = "/bank_lots/{}/consume";

  // "task" and "stat" of the lot, with a fresh random split each call.
  static generic::Json CreateParams(std::int32_t id, std::string_view sessionId, std::int32_t seed);
  generic::Json CreateParams(std::int32_t id) const;

  void OnInjected() override;
  void OnDispose() override;

  void PurchaseBankLot(std::int32_t lotId, bool showPopup);
  void IssueInapp(std::int32_t id, bool popup);
  // A paid order of an earlier run, delivered at this start, is issued as its purchase would have been.
  void OnInAppPurchased(const std::shared_ptr<const ostrel::IProduct>& product,
                        const std::shared_ptr<const ostrel::IPurchase>& purchase);
  void UpdateServerOffers(const generic::Json& reply);
  // A consume the server turned down spent nothing there: the price the tap took comes back, and the
  // refusal is told.
  void Refused(const model::NetworkingException& error, std::int32_t currency, std::int64_t price);

 private:
  using Entry = std::shared_ptr<const config::BankEntry>;
  using Info = std::shared_ptr<const config::IBankItemInfo>;

  void Please(bool subscribe);
  void OnItemPurchased(Info info);
  void OnServerOffers(const net::RequestCallbackData& data);
  void Lock(bool locked);
  void Popup(const Info& info, bool showPopup);
  generic::Steps WarpAndRelease(std::int32_t id, bool showPopup);
  void PurchaseLootPack(const Entry& entry, bool showPopup);
  void PurchaseVip(const Entry& entry, bool showPopup);
  void PurchaseBrightRitual(const Entry& entry, bool showPopup);
  void PurchaseCooldownsReset(const Entry& entry, bool showPopup);
  void PurchaseGold(const Entry& entry, bool showPopup);
  void RaiseVip(const config::BankEntry& entry);
  void ShowCustomLootIssued(const Info& info, const model::IssuedLootCollection& issued);
  generic::Json ConsumeParams(const config::BankEntry& entry) const;
};

}  // namespace orvik::features::bank
