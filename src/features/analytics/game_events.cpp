/*
 * Translates what happens in the game into named analytics events with a bag of properties.
 * MakeSubscriptions connects the notifiers to the handlers; a handler filters, builds its bag with
 * Bag or PurchaseBag and calls Track, which passes name, bag and mask on to model::analytics.
 * Purchase events start from a common bag with the platform data, and the nb_ events are sent for
 * players whose profile is marked Newbie or FirstProfile. A few handlers also update the player's
 * statistics, so there the order of reading, updating and sending matters.
 */
#include "features/analytics/game_events.h"

#include <fmt/format.h>

#include "backend_sdk/core/purchases.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/pvp/pvp_items_config.h"
#include "engine/split/platform_split.h"
#include "generic/numbers/double_text.h"
#include "model/achievements/achievements_controller.h"
#include "model/events/achievement_events.h"
#include "model/events/artifacts_events.h"
#include "model/events/clicker_events.h"
#include "model/events/event_args.h"
#include "model/events/heroes_events.h"
#include "model/events/loot_events.h"
#include "model/events/networking_events.h"
#include "model/events/pvp_chests_events.h"
#include "model/events/pvp_events.h"
#include "model/events/request_events.h"
#include "model/events/science_events.h"
#include "model/events/siege_events.h"
#include "model/events/stat_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/pvp/versus_outcome.h"
#include "model/stats/analytics.h"
#include "model/time/client_consts.h"
#include "model/time/date_time_provider.h"
#include "net/session/common_session_controller.h"

namespace orvik::features::analytics {

using generic::Json;
using model::BankEvents;

namespace {

// Handlers with nothing to add pass an empty Json, which is null; it is turned into an empty
// object here so that what follows gets an object from them too. The mask is handed on as it is.
void Track(std::string_view name, const Json& props, std::int32_t mask) {
  model::analytics::TrackEvent(name, props.IsNull() ? Json::MakeObject() : props, mask);
}

Json Bag(std::initializer_list<std::pair<const char*, Json>> values) {
  Json bag = Json::MakeObject();
  for (const auto& [key, value] : values) bag.Set(key, value);
  return bag;
}

// An absent text becomes null under its key, so the key stays in the bag.
// FirebaseEventTracker::Parameters would write such a value as "unparsed" and MakeStringDict as an
// empty text.
Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(); }

// The default purchase bag with more values after it.
Json PurchaseBag(std::initializer_list<std::pair<const char*, Json>> values) {
  // Begins with the platform and webdatas values, so they come with each event built through here.
  Json bag = GameAnalyticsEvents::MakeDefaultPurchaseData();
  for (const auto& [key, value] : values) bag.Set(key, value);
  return bag;
}

}  // namespace

// Bank entry ids, not product ids: OnInAppPurchased compares them with entry->ID(). An id listed
// here sends the top event in addition to the common one.
const std::set<std::int32_t>& GameAnalyticsEvents::TopFirstInapps() {
  static const std::set<std::int32_t> ids{11, 13, 770321, 770710, 770900};
  return ids;
}

// Also bank entry ids. This set is tested first, so an id put into both sets would count as low
// and send neither the common nor the top event.
const std::set<std::int32_t>& GameAnalyticsEvents::LowFirstInapps() {
  static const std::set<std::int32_t> ids{41, 53, 93, 110, 2000, 2005, 770620, 770720};
  return ids;
}

void GameAnalyticsEvents::OnInjected() { MakeSubscriptions(true); }

void GameAnalyticsEvents::OnDispose() { MakeSubscriptions(false); }

// Runs with true on injection and with false on disposal. Both directions use the same event and
// handler pairs, so a subscription made elsewhere would not be undone by OnDispose.
void GameAnalyticsEvents::MakeSubscriptions(bool subscribe) {
  using Self = GameAnalyticsEvents;
  NetworkingNotifier->Please<model::RequestEvents::NetworkingError>(subscribe, this,
                                                                    &Self::OnNetworkingError);
  using H = model::HeroesEvents;
  HeroesNotifier->Please<H::HeroActivated>(subscribe, this, &Self::OnHeroPurchased);
  HeroesNotifier->Please<H::HeroActivatedFirstTime>(subscribe, this, &Self::OnHeroPurchasedFirstTime);
  HeroesNotifier->Please<H::NewHeroesJoined>(subscribe, this, &Self::OnNewHeroesReceived);
  HeroesNotifier->Please<H::HeroesRecycled>(subscribe, this, &Self::OnHeroesRecycled);
  using B = model::BankEvents;
  BankNotifier->Please<B::InAppsInitialized>(subscribe, this, &Self::OnPurchasesInitialized);
  BankNotifier->Please<B::InAppPurchaseStarted>(subscribe, this, &Self::OnInAppStarted);
  BankNotifier->Please<B::InAppPurchaseAborted>(subscribe, this, &Self::OnInAppAborted);
  BankNotifier->Please<B::InAppPurchaseLaunched>(subscribe, this, &Self::OnInAppLaunched);
  BankNotifier->Please<B::InAppPurchaseWaiting>(subscribe, this, &Self::OnInAppWaiting);
  BankNotifier->Please<B::InAppPurchaseBrokeFinished>(subscribe, this, &Self::OnInAppBroken);
  BankNotifier->Please<B::InAppBankItemPurchased>(subscribe, this, &Self::OnInAppPurchased);
  BankNotifier->Please<B::InitializePurchaseRestoring>(subscribe, this, &Self::OnRestorePurchaseClicked);
  BankNotifier->Please<B::InAppPurchaseFailed>(subscribe, this, &Self::OnInAppPurchaseFailed);
  BankNotifier->Please<B::InAppRestoreStatus>(subscribe, this, &Self::OnInAppRestoreStatus);
  BankNotifier->Please<B::InAppHelperStatus>(subscribe, this, &Self::OnBankInAppHelperStatus);
  BankNotifier->Please<B::InAppPurchaseCancelled>(subscribe, this, &Self::OnInAppCancelled);
  ClickerNotifier->Please<model::ClickerEvents::NewMaxLevelReached>(subscribe, this,
                                                                    &Self::OnNewMaxLevelReached);
  UINotifier->Please<model::UIEvents::BankTabOpened>(subscribe, this, &Self::OnLanscapeBankTabOpened);
  UINotifier->Please<model::UIEvents::PortraitBankTabOpened>(subscribe, this, &Self::OnPortraitBankTabOpened);
  using S = model::StatEvents;
  StatNotifier->Please<S::ViewBankLotClick>(subscribe, this, &Self::OnBankLotOpened);
  StatNotifier->Please<S::LeagueAttacked>(subscribe, this, &Self::OnLeagueAttack);
  StatNotifier->Please<S::CaveCompleted>(subscribe, this, &Self::OnCaveCompleted);
  StatNotifier->Please<S::RateGame>(subscribe, this, &Self::OnRateGamePopup);
  LootNotifier->Please<model::LootEvents::CertainLootChanged>(subscribe, this, &Self::OnLootChanged);
  SiegeNotifier->Please<model::SiegeResponseEvents::AttackSiegeResult>(subscribe, this,
                                                                       &Self::OnBossSiegeBattleReceived);
  ScienceNotifier->Please<model::ScienceEvents::ScienceUpgraded>(subscribe, this,
                                                                 &Self::OnScienceUpgradePerformed);
  AchievementNotifier->Please<model::AchievementEvents::AchievementWatched>(subscribe, this,
                                                                            &Self::OnAchievementWatched);
  using A = model::ArtifactsEvents;
  ArtifactsNotifier->Please<A::PurchaseArtifact>(subscribe, this, &Self::OnArtifactPurchased);
  ArtifactsNotifier->Please<A::UpgradeArtifact>(subscribe, this, &Self::OnArtifactUpgraded);
  ArtifactsNotifier->Please<A::ResetArtifacts>(subscribe, this, &Self::OnArtifactReset);
  using P = model::PVPEvents;
  PVPNotifier->Please<P::ArenaPVPBattleStarted>(subscribe, this, &Self::OnArenaPVPStarted);
  PVPNotifier->Please<P::ArenaPVPFinished>(subscribe, this, &Self::OnArenaPVPFinished);
  PVPNotifier->Please<P::PVPExpendableUsed>(subscribe, this, &Self::OnPvpExpendableUsed);
  PVPNotifier->Please<model::PVPChestsEvents::ChestOpened>(subscribe, this, &Self::OnChestOpened);
  using N = model::NetworkingEvents;
  NetworkingNotifier->Please<N::PlayerJoinedClan>(subscribe, this, &Self::OnPlayerJoinedClan);
  NetworkingNotifier->Please<N::PlayerLeftClan>(subscribe, this, &Self::OnPlayerLeftClan);
  NetworkingNotifier->Please<N::PlayerCreatedClan>(subscribe, this, &Self::OnPlayerCreatedClan);
  NetworkingNotifier->Please<N::DarkRitualOccured>(subscribe, this, &Self::OnDarkRitual);
}

bool GameAnalyticsEvents::Newbie() const { return UserProfile->Data().Newbie; }

// The age of the player's profile in seconds, measured against the synchronised online time and
// written as text with one decimal: two minutes after creation ts is "120.0".
Json GameAnalyticsEvents::RetentionBag() const {
  const double seconds = (DateTimeProvider->OnlineSyncTime() - PlayerProfile->CreatedAt).TotalSeconds();
  return Bag({{"ts", Json(generic::FormatDouble(seconds, "F1"))}});
}

void GameAnalyticsEvents::SendNbRetentionTargetEvt(const std::string& evtNm) {
  Track(evtNm, RetentionBag(), 1);
}

// The platform goes as the enum's number, the web platform as its name followed by a colon and the
// provider. Without a provider the text ends with the colon.
Json GameAnalyticsEvents::MakeDefaultPurchaseData() {
  const std::string provider = net::CommonDataProfile::WebProviderName().value_or("");
  return Bag({{"platform", Json(static_cast<std::int64_t>(engine::SplitBase::CurrentPlatform()))},
              {"webdatas", Json(std::string(generic::EnumToString(engine::SplitBase::CurrentWebPlatform())) +
                                ":" + provider)}});
}

// A missing entry and the mock product both give an empty object, so the "config" key is still
// sent but holds nothing. A real entry without a product id is marked "n/a".
Json GameAnalyticsEvents::MakeBankEntryData(const BankEvents::Entry& entry) {
  if (!entry || entry->ProductID() == BankEvents::MockProductKey) return Json::MakeObject();
  return Bag({{"id", Json(entry->ID())},
              {"config_price", Json(entry->Price())},
              {"product_id", Json(entry->ProductID().empty() ? std::string("n/a") : entry->ProductID())}});
}

// Follows the same rule for a missing or mock product as the bank entry data. The local price,
// currency and platform id may be absent and are then null.
Json GameAnalyticsEvents::MakeProductData(const BankEvents::Product& product) {
  if (!product || product->Identifier() == BankEvents::MockProductKey) return Json::MakeObject();
  return Bag({{"id", Json(product->Identifier())},
              {"local_price", TextOrNull(product->LocalPrice())},
              {"is_consumable", Json(product->IsConsumable())},
              {"currency", TextOrNull(product->Currency())},
              {"price", Json(static_cast<double>(product->Price()))},
              {"platform_id", TextOrNull(product->PlatformID())},
              {"platform", Json(product->Platform())}});
}

// A null purchase gives an empty object, so handlers can pass on what they received without
// testing it.
Json GameAnalyticsEvents::MakePurchaseData(const BankEvents::Purchase& purchase) {
  if (!purchase) return Json::MakeObject();
  return Bag({{"order_id", Json(purchase->OrderId())},
              {"product_id", Json(purchase->ProductId())},
              {"price", Json(static_cast<double>(purchase->Price()))},
              {"currency", Json(purchase->Currency())},
              {"pending", Json(purchase->Pending())}});
}

// The range is tested before the last digit: 1010 is mythical although it ends in 0, while 20 is
// small and 21 is large.
std::string GameAnalyticsEvents::ChestName(std::int32_t configId) {
  if (configId > 999) return "mythical";
  return configId % 10 == 0 ? "small" : "large";
}

std::string GameAnalyticsEvents::CurrencyName(std::int32_t lootId) const {
  namespace names = model::client_consts::currency_names;
  // A loot id that the config does not know is no currency.
  const auto entry = (*LootConfig)[lootId];
  // An empty name tells OnLootChanged not to report the change; an unknown id and a loot type
  // without a name here both end that way.
  if (!entry) return {};
  switch (entry->Type()) {
    case config::LootType::Bottle:
      return names::Bottles;
    case config::LootType::Soul:
      return names::ActiveSouls;
    case config::LootType::GreenShard:
      return names::GreenShards;
    case config::LootType::GildPoint:
      return names::Guildoints;
    case config::LootType::Heart:
      return names::Hearts;
    case config::LootType::Trash:
      // This type is no currency as a whole; just the star elixir's id has a name, and other ids
      // of the type give an empty one.
      return lootId == model::client_consts::loot::StarElixir.ID ? names::StarElixir : "";
    default:
      return {};
  }
}

// An id that the heroes config does not know is skipped, here and in the first-time handler.
void GameAnalyticsEvents::OnHeroPurchased(std::int32_t id) {
  if (HeroesConfig->GetHeroEntry(id)) Track("hero_activated", Bag({{"hero_id", Json(id)}}), 128);
}

void GameAnalyticsEvents::OnHeroPurchasedFirstTime(std::int32_t id) {
  // The id is part of the event's name, so a hero has an event of its own: hero 12 sends
  // nb_hero_12_activated.
  if (Newbie() && HeroesConfig->GetHeroEntry(id)) Track(fmt::format("nb_hero_{}_activated", id), Json(), 64);
}

// Calls both handlers directly for each hero. For a newbie, known ids 3 and 4 send hero_activated
// and nb_hero_3_activated, then hero_activated and nb_hero_4_activated.
void GameAnalyticsEvents::OnNewHeroesReceived(std::vector<std::int32_t> ids) {
  for (std::int32_t id : ids) {
    OnHeroPurchased(id);
    OnHeroPurchasedFirstTime(id);
  }
}

void GameAnalyticsEvents::OnHeroesRecycled(std::vector<std::int32_t> ids) {
  for (std::int32_t id : ids) Track("hero_recycle", Bag({{"hero_id", Json(id)}}), 128);
}

void GameAnalyticsEvents::OnPurchasesInitialized(
    std::vector<std::shared_ptr<const config::BankItemPriceInfo>>) {
  Track("purchases_initialized", MakeDefaultPurchaseData(), 14);
}

// The entry's data is nested under "config" as an object of its own, as "product" and "purchase"
// are in the handlers below. MakeStringDict writes such an object as JSON text, while the Firebase
// parameters hold "unparsed" for it.
void GameAnalyticsEvents::OnInAppStarted(BankEvents::Entry entry) {
  Track("purchases_started", PurchaseBag({{"config", MakeBankEntryData(entry)}}), 14);
}

void GameAnalyticsEvents::OnInAppAborted(BankEvents::Entry entry, BankEvents::Product product,
                                         std::string message) {
  Track("purchases_aborted",
        PurchaseBag({{"config", MakeBankEntryData(entry)},
                     {"product", MakeProductData(product)},
                     {"message", Json(message)}}),
        14);
}

void GameAnalyticsEvents::OnInAppLaunched(BankEvents::Entry entry, BankEvents::Product product,
                                          std::string message) {
  Track("purchases_launched",
        PurchaseBag({{"config", MakeBankEntryData(entry)},
                     {"product", MakeProductData(product)},
                     {"message", Json(message)}}),
        14);
}

void GameAnalyticsEvents::OnInAppWaiting(BankEvents::Product product, BankEvents::Purchase purchase) {
  Track("purchases_waiting",
        PurchaseBag({{"product", MakeProductData(product)}, {"purchase", MakePurchaseData(purchase)}}), 14);
}

void GameAnalyticsEvents::OnInAppBroken(BankEvents::Product product, BankEvents::Purchase purchase,
                                        std::string message) {
  Track("purchases_broken",
        PurchaseBag({{"product", MakeProductData(product)},
                     {"purchase", MakePurchaseData(purchase)},
                     {"message", Json(message)}}),
        14);
}

// Reports the purchase first, so a product missing from the bank config still sends
// purchases_purchased; the steps after it need the config entry. A null product sends nothing at
// all.
void GameAnalyticsEvents::OnInAppPurchased(BankEvents::Product product, BankEvents::Purchase purchase) {
  if (!product) return;
  Track("purchases_purchased",
        PurchaseBag({{"product", MakeProductData(product)}, {"purchase", MakePurchaseData(purchase)}}), 14);
  const auto entry = BankConfig->FindEntryByProductID(product->Identifier());
  if (!entry) return;
  model::PlayerServerStatistics& stats = UserProfile->Stats();
  // Must be read before stats.OnInAppPurchased is given the price below, because zero spending
  // marks the first payment. On a first payment entry 41 sends the low event alone, 11 sends
  // common and top, and an id in neither set sends common.
  if (stats.CashSpent == 0) {
    if (LowFirstInapps().contains(entry->ID())) {
      Track("payment_first_time_low", Json(), 160);
    } else {
      Track("payment_first_time_common", Json(), 160);
      if (TopFirstInapps().contains(entry->ID())) Track("payment_first_time_top", Json(), 160);
    }
    // Depends on FirstProfile and not on Newbie, and is still part of the first-payment case.
    if (UserProfile->Data().FirstProfile) SendNbRetentionTargetEvt("nb_first_purchase");
  }
  stats.OnInAppPurchased(entry->Price());
  // The count comes from PlayerProfile and is used as it stands: at 10 a newbie still sends
  // nb_10_purchase, at 11 nothing.
  const std::int32_t count = PlayerProfile->InappPurchasesCount;
  if (Newbie() && count <= 10) {
    const std::string productId = entry->ProductID().empty() ? "n/a" : entry->ProductID();
    Track(fmt::format("nb_{}_purchase", count), Bag({{"product_id", Json(productId)}}), 64);
  }
}

void GameAnalyticsEvents::OnRestorePurchaseClicked() {
  Track("purchases_restore_clicked", MakeDefaultPurchaseData(), 14);
}

void GameAnalyticsEvents::OnInAppPurchaseFailed(BankEvents::Product product, std::string message) {
  Track("purchases_failed", PurchaseBag({{"product", MakeProductData(product)}, {"message", Json(message)}}),
        14);
}

void GameAnalyticsEvents::OnInAppRestoreStatus(bool status, std::string message) {
  Track("purchases_restore_status", PurchaseBag({{"status", Json(status)}, {"message", Json(message)}}), 14);
}

void GameAnalyticsEvents::OnBankInAppHelperStatus(BankEvents::Entry entry, std::string message) {
  Track("purchases_helper_status",
        PurchaseBag({{"config", MakeBankEntryData(entry)}, {"message", Json(message)}}), 14);
}

void GameAnalyticsEvents::OnInAppCancelled(BankEvents::Product product, std::string message) {
  Track("purchases_cancelled",
        PurchaseBag({{"product", MakeProductData(product)}, {"message", Json(message)}}), 14);
}

// The level_up event goes out for all players, the retention event for newbies alone.
void GameAnalyticsEvents::OnNewMaxLevelReached(std::int32_t level) {
  Track("level_up", Bag({{"level", Json(level)}}), 128);
  if (!Newbie()) return;
  // Reaching a level means that the one before it is passed. Levels passed up to 25 are reported
  // one by one, then 30, 35, 40, 45 and 50: reaching 31 sends nb_30_lvl_passed, reaching 28 sends
  // nothing more.
  const std::int32_t n = level - 1;
  if (n < 26 || (n <= 50 && n % 5 == 0)) SendNbRetentionTargetEvt(fmt::format("nb_{}_lvl_passed", n));
}

// The landscape and portrait banks have separate tab enums but share one event; the category is
// the tab's name in its own enum.
void GameAnalyticsEvents::OnLanscapeBankTabOpened(model::BankTab tab) {
  Track("view_item_list", Bag({{"item_category", Json(std::string(generic::EnumToString(tab)))}}), 128);
}

void GameAnalyticsEvents::OnPortraitBankTabOpened(model::VerticalBankTab tab) {
  Track("view_item_list", Bag({{"item_category", Json(std::string(generic::EnumToString(tab)))}}), 128);
}

void GameAnalyticsEvents::OnBankLotOpened(std::shared_ptr<const config::BankEntry> entry) {
  if (!entry) return;
  // The config entry's tab is cast to BankTab to get a name, so its values must follow that enum's
  // numbering.
  const auto tab = static_cast<model::BankTab>(entry->Tab);
  Track("view_item",
        Bag({{"item_id", Json(entry->Id)}, {"item_category", Json(std::string(generic::EnumToString(tab)))}}),
        128);
}

// Training fights leave both the statistics and the analytics untouched. For the others the count
// is read after OnLeagueOpponentAttacked, so the event carries the number as that call leaves it.
void GameAnalyticsEvents::OnLeagueAttack(bool training) {
  if (training) return;
  model::PlayerServerStatistics& stats = UserProfile->Stats();
  stats.OnLeagueOpponentAttacked();
  Track("battler_league_atk", Bag({{"value", Json(stats.LeagueBattlesCount)}}), 128);
}

// One cave matters here; completing others, or this one when the player is no newbie, sends
// nothing.
void GameAnalyticsEvents::OnCaveCompleted(std::int32_t caveId) {
  if (caveId == model::client_consts::KhadurFinalCaveId && Newbie())
    SendNbRetentionTargetEvt("nb_khadur_passed");
}

// The event's name is supplied by whoever raises RateGame, so it is not fixed here; the player's
// highest level is added to it.
void GameAnalyticsEvents::OnRateGamePopup(std::string evt, std::string location, std::int32_t variant) {
  Track(evt,
        Bag({{"level", Json(ProgressProfile->MaxReachedLevel())},
             {"rate_location", Json(location)},
             {"rate_popup", Json(variant)}}),
        174);
}

void GameAnalyticsEvents::OnLootChanged(model::LootChangeData change) {
  const std::string name = CurrencyName(change.LootId);
  if (name.empty()) return;
  // The direction is told by the event's name and the value is made positive: a change of -250
  // sends spend_virtual_currency with 250. A change of 0 goes out as earned.
  const std::int64_t amount = change.Delta < 0 ? -change.Delta : change.Delta;
  Track(change.Delta >= 0 ? "earn_virtual_currency" : "spend_virtual_currency",
        Bag({{"virtual_currency_name", Json(name)}, {"value", Json(amount)}}), 160);
}

// Neither argument is used, so a null result is harmless. As with league attacks, the statistics
// are updated first and the count is read afterwards.
void GameAnalyticsEvents::OnBossSiegeBattleReceived(std::shared_ptr<const model::SiegeAttackData>,
                                                    std::int32_t) {
  model::PlayerServerStatistics& stats = UserProfile->Stats();
  stats.OnBossSiegeAttacked();
  Track("battler_siege_atk", Bag({{"value", Json(stats.BossSiegeBattlesCount)}}), 128);
}

void GameAnalyticsEvents::OnScienceUpgradePerformed(std::int32_t scienceId, std::int64_t points) {
  Track("clan_science_upgrade", Bag({{"item_id", Json(scienceId)}, {"value", Json(points)}}), 128);
}

void GameAnalyticsEvents::OnAchievementWatched(std::shared_ptr<const model::AchievementData> achievement) {
  // The insert both tests and remembers: its second is false for an id already in the set, so
  // watching the same achievement again sends no second event.
  if (!achievement || !_completedAchievements.insert(achievement->id).second) return;
  Track("unlock_achievement", Bag({{"achievement_id", Json(achievement->id)}}), 128);
}

// Buying an artifact is reported as an upgrade to level 1, which puts purchases and later upgrades
// into one series of levels.
void GameAnalyticsEvents::OnArtifactPurchased(std::int32_t id) {
  Track("artifact_upgrade", Bag({{"item_id", Json(id)}, {"level", Json(1)}}), 128);
}

void GameAnalyticsEvents::OnArtifactUpgraded(std::int32_t id, std::int32_t level) {
  Track("artifact_upgrade", Bag({{"item_id", Json(id)}, {"level", Json(level)}}), 128);
}

void GameAnalyticsEvents::OnArtifactReset() { Track("artifact_reset", Json(), 128); }

void GameAnalyticsEvents::OnArenaPVPStarted() { Track("clan_arena_start", Json(), 128); }

void GameAnalyticsEvents::OnArenaPVPFinished(model::VersusOutcome outcome) {
  Track("clan_arena_end", Bag({{"result", Json(std::string(generic::EnumToString(outcome)))}}), 128);
}

void GameAnalyticsEvents::OnPvpExpendableUsed(config::PVPExpendableType type) {
  // Use outside the arena mode is not reported. In the arena the type is looked up in the config
  // to send the entry's numeric id; a type without an entry sends nothing.
  if (GameplayController->CurrentMode() != model::GameMode::Arena) return;
  if (const auto entry = (*PVPItemsConfig)[type])
    Track("clan_arena_spend_items", Bag({{"value", Json(entry->ID)}}), 128);
}

// A cracked chest sends two events with the same bag, so clan_arena_chest counts all openings and
// the cooldown event counts the cracked ones among them.
void GameAnalyticsEvents::OnChestOpened(std::int32_t configId, bool cracked, model::IIssuedLootCollection*) {
  const Json bag = Bag({{"name", Json(ChestName(configId))}});
  if (cracked) Track("clan_arena_chest_cooldown", bag, 128);
  Track("clan_arena_chest", bag, 128);
}

// The clan's id is read from the user profile and not from the event's clan, so the profile must
// already hold the new clan when the event is raised; without one the id is an empty text.
void GameAnalyticsEvents::SendJoinGroup() {
  Track("join_group", Bag({{"group_id", Json(UserProfile->ClanId().value_or(""))}}), 160);
}

void GameAnalyticsEvents::OnPlayerJoinedClan(model::IClan*) { SendJoinGroup(); }

void GameAnalyticsEvents::OnPlayerLeftClan() { Track("left_group", Json(), 160); }

// Founding a clan also counts as joining it: create_group goes first and join_group follows with
// the same source for the id.
void GameAnalyticsEvents::OnPlayerCreatedClan(model::IClan*) {
  Track("create_group", Bag({{"group_id", Json(UserProfile->ClanId().value_or(""))}}), 160);
  SendJoinGroup();
}

// The restart count is expected to include the ritual just done, so 1 marks the first. A newbie's
// count of 7 sends maingame_ritual alone, and 10 adds nb_10_dark_ritual.
void GameAnalyticsEvents::OnDarkRitual(std::shared_ptr<const model::DarkRitualData>) {
  const std::int32_t r = UserProfile->RestartsCount();
  if (r == 1) {
    Track("first_ascension", Json::MakeObject(), 32);
    // Bypasses Track: the startup event goes straight to model::analytics, and just for a player's
    // first profile.
    if (UserProfile->Data().FirstProfile) model::analytics::TrackStartupEvent("first_ascension");
  }
  Track("maingame_ritual", Json(), 128);
  if (Newbie() && (r < 6 || r == 10)) {
    SendNbRetentionTargetEvt(fmt::format("nb_{}_dark_ritual", r));
    // A newbie's first ritual sends this name twice, above with mask 1 and here with mask 256, so
    // the two calls reach model::analytics as separate events.
    if (r == 1) Track("nb_1_dark_ritual", RetentionBag(), 256);
  }
}

void GameAnalyticsEvents::OnNetworkingError(std::shared_ptr<const model::NetworkingException> error) {
  // The bag is whatever the exception's own dictionary holds; a null error is ignored.
  if (error) Track("networking_error", error->ToDictionary(), 14);
}

}  // namespace orvik::features::analytics
