// The hub's reading of the game: some forty game events turned into analytics events, with the
// purchase funnel, first payments and the newbie retention targets, and the server statistics
// counters that two of them keep.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "model/events/bank_events.h"
#include "model/events/event_groups.h"
#include "model/ui/view_type.h"

namespace orvik::config {
// Forward declarations are enough for types that the class names only behind pointers, shared_ptr
// or dependency members. A handler that took one of these classes by value would need its full
// definition.
class IBankConfig;
class IHeroesConfig;
class ILootConfig;
class IPVPItemsConfig;
struct BankEntry;
struct BankItemPriceInfo;
// The fixed underlying type makes this a complete enum type, so OnPvpExpendableUsed can take it by
// value without the definition. The definition must name the same underlying type, or a source
// file that sees both will not compile.
enum class PVPExpendableType : std::int32_t;
}  // namespace orvik::config
namespace orvik::model {
struct IUIEvent;
class IClan;
class IGameplayController;
class IIssuedLootCollection;
class IProgressProfile;
class IDateTimeProvider;
class IUserProfile;
class NetworkingException;
struct AchievementData;
struct DarkRitualData;
struct LootChangeData;
struct PlayerProfile;
struct SiegeAttackData;
enum class VersusOutcome : std::int32_t;
}  // namespace orvik::model

namespace orvik::features::analytics {

// Game events come in through the injected notifiers and end in the private handlers; configs and
// profiles are injected as well. The one plain field is the set of achievement ids at the end.
class GameAnalyticsEvents final : public framework::IDependent, public generic::Tracked {
 public:
  // Each notifier is typed by its event group, so a handler for an event of a further group needs
  // that group's notifier declared here first.
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IStatEvent>, StatNotifier);
  DEPENDENCY(framework::INotifier<model::ILootEvent>, LootNotifier);
  DEPENDENCY(framework::INotifier<model::ISiegeEvent>, SiegeNotifier);
  DEPENDENCY(framework::INotifier<model::IScienceEvent>, ScienceNotifier);
  DEPENDENCY(framework::INotifier<model::IAchievementEvent>, AchievementNotifier);
  DEPENDENCY(framework::INotifier<model::IArtifactEvent>, ArtifactsNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(config::IPVPItemsConfig, PVPItemsConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  // The member has the name of its type, so inside the class a plain PlayerProfile means the
  // member. The type has to be written with model:: in front, as
  // StatsCollectionController::AddCommonProps does.
  DEPENDENCY(model::PlayerProfile, PlayerProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IGameplayController, GameplayController);

  // The bank lots whose first purchase counts as a low and as a top first payment.
  static const std::set<std::int32_t>& TopFirstInapps();
  // Returned by reference, so the set must outlive the call. A std::set holds an id once even if
  // it is listed twice.
  static const std::set<std::int32_t>& LowFirstInapps();

  void OnInjected() override;
  void OnDispose() override;
  // The flag chooses between attaching and detaching, so one list of handlers can serve both
  // directions and the two cannot drift apart.
  void MakeSubscriptions(bool subscribe);

  // A retention target to every tracker, with the seconds since the profile was made.
  void SendNbRetentionTargetEvt(const std::string& evtNm);

  // "platform" and "webdatas".
  static generic::Json MakeDefaultPurchaseData();
  // Static, so the data is built from the argument and needs no hub. Entry, Product and Purchase
  // are nested in BankEvents, and nested types cannot be forward declared, which is why
  // bank_events.h is included above.
  static generic::Json MakeBankEntryData(const model::BankEvents::Entry& entry);
  static generic::Json MakeProductData(const model::BankEvents::Product& product);
  static generic::Json MakePurchaseData(const model::BankEvents::Purchase& purchase);
  // The name of the clan arena chest by its config id.
  static std::string ChestName(std::int32_t configId);
  // The currency name of a loot change; empty for loot that is not one of the six.
  std::string CurrencyName(std::int32_t lootId) const;

 private:
  bool Newbie() const;
  generic::Json RetentionBag() const;

  void OnHeroPurchased(std::int32_t id);
  void OnHeroPurchasedFirstTime(std::int32_t id);
  void OnNewHeroesReceived(std::vector<std::int32_t> ids);
  void OnHeroesRecycled(std::vector<std::int32_t> ids);
  // The elements point to const: the handler can read the prices but not change them, and its own
  // copy of the list keeps them alive while it runs.
  void OnPurchasesInitialized(std::vector<std::shared_ptr<const config::BankItemPriceInfo>> prices);
  void OnInAppStarted(model::BankEvents::Entry entry);
  void OnInAppAborted(model::BankEvents::Entry entry, model::BankEvents::Product product,
                      std::string message);
  void OnInAppLaunched(model::BankEvents::Entry entry, model::BankEvents::Product product,
                       std::string message);
  void OnInAppWaiting(model::BankEvents::Product product, model::BankEvents::Purchase purchase);
  void OnInAppBroken(model::BankEvents::Product product, model::BankEvents::Purchase purchase,
                     std::string message);
  void OnInAppPurchased(model::BankEvents::Product product, model::BankEvents::Purchase purchase);
  void OnRestorePurchaseClicked();
  void OnInAppPurchaseFailed(model::BankEvents::Product product, std::string message);
  void OnInAppRestoreStatus(bool status, std::string message);
  void OnBankInAppHelperStatus(model::BankEvents::Entry entry, std::string message);
  void OnInAppCancelled(model::BankEvents::Product product, std::string message);
  void OnNewMaxLevelReached(std::int32_t level);
  void OnLanscapeBankTabOpened(model::BankTab tab);
  void OnPortraitBankTabOpened(model::VerticalBankTab tab);
  void OnBankLotOpened(std::shared_ptr<const config::BankEntry> entry);
  void OnLeagueAttack(bool training);
  void OnCaveCompleted(std::int32_t caveId);
  void OnRateGamePopup(std::string evt, std::string location, std::int32_t variant);
  void OnLootChanged(model::LootChangeData change);
  void OnBossSiegeBattleReceived(std::shared_ptr<const model::SiegeAttackData> data, std::int32_t index);
  void OnScienceUpgradePerformed(std::int32_t scienceId, std::int64_t points);
  void OnAchievementWatched(std::shared_ptr<const model::AchievementData> achievement);
  void OnArtifactPurchased(std::int32_t id);
  void OnArtifactUpgraded(std::int32_t id, std::int32_t level);
  void OnArtifactReset();
  void OnArenaPVPStarted();
  void OnArenaPVPFinished(model::VersusOutcome outcome);
  void OnPvpExpendableUsed(config::PVPExpendableType type);
  // The loot is a raw pointer, unlike the shared_ptr arguments of the siege, achievement and
  // ritual handlers, so this signature keeps nothing alive and the pointer must not be stored past
  // the call. The same goes for the clan pointers below.
  void OnChestOpened(std::int32_t configId, bool cracked, model::IIssuedLootCollection* loot);
  void OnPlayerJoinedClan(model::IClan* clan);
  void OnPlayerLeftClan();
  void OnPlayerCreatedClan(model::IClan* clan);
  void OnDarkRitual(std::shared_ptr<const model::DarkRitualData> data);
  void OnNetworkingError(std::shared_ptr<const model::NetworkingException> error);

  void SendJoinGroup();
  // Belongs to the object and is empty at construction; adding an id twice leaves one entry.
  std::set<std::int32_t> _completedAchievements;
};

}  // namespace orvik::features::analytics
