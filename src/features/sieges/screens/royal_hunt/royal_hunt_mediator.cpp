/*
 * Feeds the royal hunt view from the realm entities and the player's profile, and turns its clicks
 * into state switches, panel changes or calls on child mediators. A lair is addressed by its place
 * in GetCurrentLairs, so an index has meaning only together with the realm page kept in
 * _realmIndex. Please(true) binds the handlers and starts the refresh loop; Remove runs
 * Please(false) while the view is still attached. Lair news enters through OnMissionsChanged and
 * reaches the view a frame later through PopupRoutine.
 */
#include "features/sieges/screens/royal_hunt/royal_hunt_mediator.h"

#include <algorithm>
#include <set>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/realms/realms_config.h"
#include "config/royal_hunt/lair_entries.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "features/battler/realm/realm_battle_data.h"
#include "features/realms/battles/switch_to_realm_battle_command.h"
#include "features/realms/castles/castle_root.h"
#include "framework/container/factory_container.h"
#include "framework/core/facade.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "localization/localization_interface.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/clans/science_controller.h"
#include "model/events/missions_events.h"
#include "model/loot/loot_describer.h"
#include "model/players/clan_permissions.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entities_controller.h"
#include "model/realm/realm_entity_extensions.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::sieges {

namespace {

constexpr const char* kEmptyGuid = "00000000-0000-0000-0000-000000000000";

// Leader, Admin, Warrior and Elder may fight for the clan's lairs.
bool IsRoyalHuntAttackRank(model::ClanRank rank) {
  // Both the overall gate and GetMainData's HasRank use this test, so what the view is told about
  // rank agrees with what the gate lets through.
  return rank == model::ClanRank::Leader || rank == model::ClanRank::Admin ||
         rank == model::ClanRank::Warrior || rank == model::ClanRank::Elder;
}

// ShowClan treats a blank id and the empty GUID alike: neither names a clan, so it falls back to
// the sides of the open lair.
bool RealClanId(const std::string& id) { return !generic::IsBlank(id) && id != kEmptyGuid; }

}  // namespace

// The child mediators receive this before the fields declared after them exist, so their
// constructors may store the pointer but must not call through it. A default _bossesIndex means
// that no lair is waiting to be opened on its bosses.
RoyalHuntMediator::RoyalHuntMediator()
    : _bosses(this), _economy(this), _bossesIndex(model::MissionId::Default()) {}

RoyalHuntMediator::~RoyalHuntMediator() = default;

// The children are plain members, not objects the container made, so BuildUp is what fills their
// dependencies. With no factory they stay empty, which is why later code tests one dependency of
// _send, _parties and _battles before using them.
void RoyalHuntMediator::OnInjected() {
  if (!FactoryContainer) return;
  FactoryContainer->BuildUp(_bosses);
  FactoryContainer->BuildUp(_economy);
  FactoryContainer->BuildUp(_send);
  FactoryContainer->BuildUp(_parties);
  FactoryContainer->BuildUp(_battles);
  // The callback captures the command runner alone, not this mediator, so the runner has to
  // outlive _battles' use of it.
  if (framework::ICommandRunner* runner = CommandRunner)
    _battles.WatchBattle = [runner](const battler::RealmBattleData& data, std::int32_t fromStep) {
      realms::WatchRealmBattle(*runner, data, fromStep);
    };
}

// The key is the realm the player is on and the value is the realm page being looked at, so each
// own realm remembers its own page. A player of realm 3 browsing realm 5 has _realmIndex[3] = 5.
// The result -1 means no page has been chosen yet, which DetectRealmId relies on.
std::int32_t RoyalHuntMediator::RealmIndex() const {
  const auto found = _realmIndex.find(UserProfile ? UserProfile->RealmId() : 0);
  return found == _realmIndex.end() ? -1 : found->second;
}

void RoyalHuntMediator::SetRealmIndex(std::int32_t value) {
  _realmIndex[UserProfile ? UserProfile->RealmId() : 0] = value;
}

// Sorting by id gives the same lairs the same places whatever order the controller lists them in.
// A lair that appears or vanishes shifts the ones after it, so an index should be resolved anew
// through GetLair and not kept with an old list.
std::vector<RoyalHuntMediator::Entity> RoyalHuntMediator::GetCurrentLairs() const {
  std::vector<Entity> lairs;
  if (!RealmEntitiesController) return lairs;
  const std::int32_t realm = RealmIndex();
  // Elements are moved out of the list, which is right only while SelfEntities hands back a vector
  // of its own.
  for (Entity& lair : RealmEntitiesController->SelfEntities(config::RealmEntityType::Lair))
    if (lair && lair->LairAddition && lair->LairAddition->RealmId == realm) lairs.push_back(std::move(lair));
  // Lower-case hyphenated GUIDs of one length order as their groups do, unsigned.
  std::ranges::sort(lairs, [](const Entity& a, const Entity& b) { return a->Id.Guid() < b->Id.Guid(); });
  return lairs;
}

// Gives null for an index outside the current page, for instance after a lair has gone, so callers
// test the result. The shared pointer keeps the entity alive for the caller even if the controller
// replaces it meanwhile.
RoyalHuntMediator::Entity RoyalHuntMediator::GetLair(std::int32_t lairIndex) const {
  const std::vector<Entity> lairs = GetCurrentLairs();
  if (lairIndex < 0 || static_cast<std::size_t>(lairIndex) >= lairs.size()) return nullptr;
  return lairs[static_cast<std::size_t>(lairIndex)];
}

// A missing profile and a player without a clan both give an empty string, so callers test for
// blank before treating the result as an owner.
std::string RoyalHuntMediator::GetSelfClanId() const {
  return UserProfile ? UserProfile->ClanId().value_or(std::string()) : std::string();
}

// All conditions must hold, and a missing dependency counts as disabled. The realm asked about is
// the player's own, not the page shown. The account's SendSquadsDisabled flag is not part of this
// gate; GetLairData adds it separately.
bool RoyalHuntMediator::IsRoyalHuntEnabled() const {
  if (!ScienceController || !RealmsController || !UserProfile) return false;
  const model::Player& player = UserProfile->CurrentPlayer();
  return ScienceController->IsHuntEnabled() && RealmsController->RoyalHuntEnabled(UserProfile->RealmId()) &&
         !player.ClanNewbie && IsRoyalHuntAttackRank(player.Rank);
}

// Chooses the opening page. With none remembered it starts from the player's realm, then prefers
// the clan's highest lair there, then its highest lair anywhere. If the player is on realm 2 and
// the clan holds a level 3 lair there and a level 7 one in realm 5, the page is 2; without the
// lair in realm 2 it is 5.
void RoyalHuntMediator::DetectRealmId(const std::vector<Entity>& lairs) {
  if (RealmIndex() == -1) {
    const std::int32_t current = UserProfile ? UserProfile->RealmId() : 0;
    // Set before the search, so a player without a clan, or whose clan holds nothing, still gets a
    // page.
    SetRealmIndex(current);
    const std::string clan = GetSelfClanId();
    if (!generic::IsBlank(clan)) {
      std::vector<Entity> owned;
      for (const Entity& lair : lairs)
        if (lair && lair->OwnerId == clan) owned.push_back(lair);
      std::vector<Entity> home;
      for (const Entity& lair : owned)
        if (lair->LairAddition && lair->LairAddition->RealmId == current) home.push_back(lair);
      // best points into whichever vector pool refers to, so both vectors must stay unchanged
      // until the realm is read from it.
      const std::vector<Entity>& pool = home.empty() ? owned : home;
      const Entity* best = nullptr;
      for (const Entity& lair : pool) {
        const std::int32_t level = lair->LairAddition ? lair->LairAddition->Level : 0;
        // The comparison is strict, so among equal levels the first lair listed wins: levels 4, 6,
        // 6 choose the second one.
        if (!best || level > ((*best)->LairAddition ? (*best)->LairAddition->Level : 0)) best = &lair;
      }
      if (best) SetRealmIndex((*best)->LairAddition ? (*best)->LairAddition->RealmId : 0);
    }
  }
  // Read again because the block above may just have changed it.
  const std::int32_t realm = RealmIndex();
  const bool any = std::ranges::any_of(lairs, [realm](const Entity& lair) {
    return lair && lair->LairAddition && lair->LairAddition->RealmId == realm;
  });
  // A remembered page can lose its lairs between openings. Moving to the first known lair's realm
  // keeps the map from opening empty while lairs exist elsewhere.
  if (!any && !lairs.empty() && lairs.front())
    SetRealmIndex(lairs.front()->LairAddition ? lairs.front()->LairAddition->RealmId : 0);
}

// The set removes duplicates and keeps the realms ascending, and SwitchRealm needs both.
std::set<std::int32_t> RoyalHuntMediator::LairRealms() const {
  std::set<std::int32_t> realms;
  if (RealmEntitiesController)
    for (const Entity& lair : RealmEntitiesController->SelfEntities(config::RealmEntityType::Lair))
      if (lair && lair->LairAddition) realms.insert(lair->LairAddition->RealmId);
  return realms;
}

// Steps to the nearest realm that has lairs and wraps at the ends. With realms 1, 4 and 6, next
// goes from 4 to 6 and from 6 to 1, and previous goes from 1 to 6. The current page need not be in
// the set: from 5, next gives 6 and previous gives 4.
void RoyalHuntMediator::SwitchRealm(bool next) {
  const std::set<std::int32_t> realms = LairRealms();
  // With no realms, the wrap-around below would dereference the end of an empty set.
  if (realms.empty()) return;
  const std::int32_t current = RealmIndex();
  std::int32_t chosen = 0;
  if (next) {
    auto above = realms.upper_bound(current);
    chosen = above != realms.end() ? *above : *realms.begin();
  } else {
    // lower_bound finds the first realm not below the current one, so the element before it is
    // strictly smaller. If there is none, the search wraps to the largest; a single realm
    // therefore leads back to itself.
    auto below = realms.lower_bound(current);
    chosen = below != realms.begin() ? *std::prev(below) : *realms.rbegin();
  }
  SetRealmIndex(chosen);
  if (View) View->UpdateData();
}

// Builds the map's snapshot, one slot per lair in GetCurrentLairs order, so a slot's position is
// also the index the view can pass back.
std::optional<RoyalHuntMainRoot::Data> RoyalHuntMediator::GetMainData() const {
  if (!UserProfile || !RealmsController || !RoyalHuntConfig) return std::nullopt;
  RoyalHuntMainRoot::Data data;
  for (const Entity& lair : GetCurrentLairs()) {
    RoyalHuntMainRoot::LairData slot;
    if (auto entry = lair->LairAddition ? RoyalHuntConfig->GetLair(lair->LairAddition->ConfigId) : nullptr)
      slot.Icon = entry->IconID;
    slot.Battling = lair->Battle.has_value();
    const model::RealmSide* attacker = model::RealmEntityDataExtensions::AttackerSide(lair.get());
    // A battle takes precedence: a lair counts as walked upon only when no battle runs there and
    // the attacking side has some power.
    slot.Walking = !slot.Battling && attacker && attacker->Power > 0;
    if (const model::RealmSide* owner = model::RealmEntityDataExtensions::OwnerSide(lair.get());
        owner && owner->Data)
      slot.ClanTag = generic::IsBlank(owner->Data->Prefix) ? std::string() : "[" + owner->Data->Prefix + "]";
    slot.Level = lair->LairAddition ? lair->LairAddition->Level : 0;
    slot.Portal = lair->LairAddition && lair->LairAddition->HasPortal;
    data.Lairs.push_back(std::move(slot));
  }
  const auto& timeline = RealmEntitiesController->LairTimelineData();
  // The minimum date stands for a timeline that is absent or has no expiry.
  data.NextTime = timeline && timeline->ExpiresAt ? *timeline->ExpiresAt : generic::DateTime::MinValue();
  const std::int32_t realm = RealmIndex();
  std::string name;
  if (RealmsConfig)
    if (std::optional<config::RealmConfig> row = RealmsConfig->FindConfig(realm)) name = Text(row->NameKey);
  // Realm numbers are shown one higher than their ids, so realm 0 reads as its name followed by
  // (1). Without a config row the name part stays empty.
  const std::string realmText = name + " (" + std::to_string(realm + 1) + ")";
  data.RealmName = Localization ? Localization->Format("ROYAL_HUNT_LAIR_WAR_DESCR", {realmText}) : realmText;
  data.Own = UserProfile->RealmId() == realm;
  // Sending within the player's own realm takes no time; only a foreign page carries the
  // configured timeout.
  data.SendTime = data.Own ? 0 : RoyalHuntConfig->LairSendTimeout();
  const model::Player& player = UserProfile->CurrentPlayer();
  data.IsNewbie = player.ClanNewbie;
  data.HasRank = IsRoyalHuntAttackRank(player.Rank);
  data.HasClan = !generic::IsBlank(GetSelfClanId());
  // The realm, rank and newbie conditions are reported one by one besides the combined result. The
  // science condition shows only in RoyalHuntEnabled.
  data.HuntEnabledOnRealm = RealmsController->RoyalHuntEnabled(UserProfile->RealmId());
  data.RoyalHuntEnabled = IsRoyalHuntEnabled();
  data.SendPartyDisabled = UserProfile->Account().SendSquadsDisabled;
  data.Realms = static_cast<std::int32_t>(LairRealms().size());
  return data;
}

std::optional<RoyalHuntView::LairViewData> RoyalHuntMediator::GetLairData(std::int32_t index) const {
  Entity lair = GetLair(index);
  if (!lair) return std::nullopt;
  RoyalHuntView::LairViewData data;
  data.Data = lair;
  const std::int32_t configId = lair->LairAddition ? lair->LairAddition->ConfigId : 0;
  data.Level = lair->LairAddition ? lair->LairAddition->Level : 0;
  if (RoyalHuntConfig) {
    data.Entry = RoyalHuntConfig->GetLair(configId);
    if (BattlerConfig)
      if (auto tree = BattlerConfig->TryHeroEntry(RoyalHuntConfig->Level2Tree(configId, data.Level)))
        data.TreePower = tree->Power;
  }
  const auto& timeline = RealmEntitiesController->LairTimelineData();
  if (timeline && timeline->ExpiresAt) data.BattleTime = timeline->ExpiresAt;
  // Narrower than RoyalHuntEnabled on the map, since an account barred from sending squads is also
  // refused here.
  data.Enabled = IsRoyalHuntEnabled() && UserProfile && !UserProfile->Account().SendSquadsDisabled;
  return data;
}

// The marker needs both a finished battle and logs not yet watched, so a lair that has seen no
// finished battle stays unmarked.
bool RoyalHuntMediator::GetMarkerState(std::int32_t index) const {
  Entity lair = GetLair(index);
  return lair && lair->LastFinishedBattle && RealmEntitiesController->HasUnwatchedLogs(lair->Id);
}

// Opens a clan's profile. A real id is used directly; otherwise ally selects a side of the lair in
// the open Lair state. The history passes no ally value, so a click there without a real id does
// nothing.
void RoyalHuntMediator::ShowClan(const std::string& clanId, std::optional<bool> ally) {
  if (!View || !ScreenManager) return;
  std::string id = clanId;
  if (!RealClanId(id)) {
    if (!ally || View->CurrentState.state != State::Lair) return;
    Entity lair = GetLair(View->CurrentState.param);
    if (!lair) return;
    const std::string self = GetSelfClanId();
    if (*ally) {
      // The ally side resolves to the player's clan only while that clan owns the lair; an
      // attacking clan gets no profile from this fallback.
      if (generic::IsBlank(self) || lair->OwnerId != self) return;
      id = self;
    } else {
      const model::RealmSide* enemy = model::RealmEntityDataExtensions::EnemySide(lair.get(), self);
      if (!enemy || !enemy->ID() || !RealClanId(*enemy->ID())) return;
      id = *enemy->ID();
    }
  }
  ScreenManager->HideView(model::ViewType::RoyalHunt, false);
  ScreenManager->ClearHistory(model::ViewType::ClansMenuView);
  ScreenManager->OpenPanelByView(model::ViewType::ClanProfileView, id, true, true);
}

// Not const, because the first request for a lair records which level its page shows.
std::optional<RoyalHuntRewardsRoot::Data> RoyalHuntMediator::GetRewardsData(std::int32_t lairIndex) {
  Entity lair = GetLair(lairIndex);
  if (!lair || !lair->LairAddition || !RoyalHuntConfig) return std::nullopt;
  std::shared_ptr<const config::LairConfigEntry> entry =
      RoyalHuntConfig->GetLair(lair->LairAddition->ConfigId);
  if (!entry) return std::nullopt;
  const std::string key = lair->Id.Guid();
  auto found = _rewardLevels.find(key);
  // The lair's present level only seeds the page. Later visits keep the stored level, even if the
  // lair has since gained one.
  if (found == _rewardLevels.end()) found = _rewardLevels.emplace(key, lair->LairAddition->Level).first;
  RoyalHuntRewardsRoot::Data data;
  data.Level = found->second;
  data.NameKey = entry->NameID;
  data.Icon = entry->IconID;
  if (BankMediatorHelper)
    data.Rewards = BankMediatorHelper
                       ->GetPackPreview(&RoyalHuntConfig->Level2Reward(entry->ID, data.Level),
                                        "rohunt_" + std::to_string(entry->ID), true)
                       .Items;
  const std::string self = GetSelfClanId();
  // True only when the page shows the level the lair has now and the player's clan holds it. For
  // an owned level 5 lair, paging to 6 turns this off.
  data.Own = data.Level == lair->LairAddition->Level && !generic::IsBlank(self) && lair->OwnerId == self;
  data.Levels = RoyalHuntConfig->MaxLevel();
  return data;
}

// Steps the shown level and wraps within 1 to MaxLevel. With a maximum of 10, next from 10 gives
// 11 and becomes 1, and previous from 1 gives 0 and becomes 10. Only the page moves; the lair's
// own level is untouched.
void RoyalHuntMediator::SwitchRewards(bool next) {
  if (!View || !RoyalHuntConfig) return;
  Entity lair = GetLair(View->CurrentState.param);
  if (!lair || !lair->LairAddition) return;
  const std::string key = lair->Id.Guid();
  const auto found = _rewardLevels.find(key);
  const std::int32_t level = found != _rewardLevels.end() ? found->second : lair->LairAddition->Level;
  std::int32_t shown = next ? level + 1 : level - 1;
  if (shown <= 0) shown = RoyalHuntConfig->MaxLevel();
  if (shown > RoyalHuntConfig->MaxLevel()) shown = 1;
  _rewardLevels[key] = shown;
  View->UpdateData();
}

void RoyalHuntMediator::ShowLootHint(std::int32_t id, config::LootType type) {
  if (!LootDescriber) return;
  if (type == config::LootType::Chest)
    LootDescriber->ShowChestInfoPopup(id);
  else
    LootDescriber->ShowLootHintPopup(id, true, false);
}

void RoyalHuntMediator::ShowSendParty(std::int32_t lairIndex) {
  // A filled NetworkingNotifier shows that the container has built _send up, the same test Please
  // makes before binding it.
  if (!IsRoyalHuntEnabled() || !_send.NetworkingNotifier || !_send.View) return;
  if (Entity lair = GetLair(lairIndex)) _send.Show(lair);
}

// The last argument of ShowParties is true exactly when the side asked for is not the lair's
// owner. If the player's clan owns the lair, ally gives false and enemy gives true; if another
// clan owns it, the two are reversed.
void RoyalHuntMediator::ShowBattleParties(std::int32_t lairIndex, bool ally) {
  Entity lair = GetLair(lairIndex);
  if (!lair || !_parties.RealmRequests) return;
  const bool differs = GetSelfClanId() != lair->OwnerId.value_or(std::string());
  _parties.ShowParties(lair->Id, lair->LairAddition ? lair->LairAddition->RealmId : -1,
                       ally ? differs : !differs);
}

void RoyalHuntMediator::OnPartiesShown() {
  // The lair's index travels along as the parameter, so the lair stays known while its parties are
  // shown.
  if (View) View->Switch(State::Parties, View->CurrentState.param);
}

void RoyalHuntMediator::OnPartiesClosed() {
  if (View) View->Switch(View->PreviousState.state, View->PreviousState.param);
}

// Watches the battle now running at the lair. Nothing opens if there is no battle or the data
// built from the entity has no battle id.
void RoyalHuntMediator::ShowBattle(std::int32_t lairIndex) {
  Entity lair = GetLair(lairIndex);
  if (!lair || !lair->Battle || !CommandRunner) return;
  battler::RealmBattleData data = battler::RealmBattleData::FromEntityData(
      *lair, lair->LairAddition ? lair->LairAddition->RealmId : -1, GetSelfClanId());
  if (generic::IsBlank(data.BattleId)) return;
  // This can only withdraw the permission; while the hunt is enabled, the value set by
  // FromEntityData stands.
  if (!IsRoyalHuntEnabled()) data.CanSendToAttackers = false;
  realms::WatchRealmBattle(*CommandRunner, data);
}

void RoyalHuntMediator::ShowBattles(std::int32_t lairIndex) {
  Entity lair = GetLair(lairIndex);
  if (lair && _battles.RealmEntitiesController) _battles.ShowHistory(lair->Id);
}

void RoyalHuntMediator::OnBattlesShown() {
  if (View) View->Switch(State::Battles, View->CurrentState.param);
}

// Serves the close button and also Initialize when no lairs are known. The view is hidden even
// without a screen manager, but only the manager can bring the game's main panel back.
void RoyalHuntMediator::ClosePanel() {
  if (View) View->Hide();
  if (!ScreenManager) return;
  ScreenManager->HideView(model::ViewType::RoyalHunt, false);
  ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
}

void RoyalHuntMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  // Handlers are bound before the first Switch, so the view's data requests already have answers
  // when a state is shown.
  Please(true);
  // The clock is copied into a local so that the callback holds no reference to this mediator.
  model::IDateTimeProvider* clock = DateTimeProvider;
  View->Initialize([clock] { return clock ? clock->OnlineSyncTime() : generic::DateTime::MinValue(); });
  const std::vector<Entity> lairs = RealmEntitiesController
                                        ? RealmEntitiesController->SelfEntities(config::RealmEntityType::Lair)
                                        : std::vector<Entity>{};
  if (lairs.empty()) {
    ClosePanel();
    return;
  }
  if (!_bossesIndex.IsDefault()) {
    const auto found = std::ranges::find_if(lairs, [this](const Entity& lair) {
      return lair && lair->Id.Like(_bossesIndex) && lair->LairAddition;
    });
    if (found != lairs.end()) {
      // The realm page has to change first: GetCurrentLairs filters by it, and the index computed
      // below is a place in that filtered, sorted list, not in lairs.
      SetRealmIndex((*found)->LairAddition->RealmId);
      const std::vector<Entity> current = GetCurrentLairs();
      const auto at =
          std::ranges::find_if(current, [&found](const Entity& lair) { return lair->Id.Like((*found)->Id); });
      const auto param = static_cast<std::int32_t>(at - current.begin());
      // The request is used once, so the next opening starts on the map again.
      _bossesIndex = model::MissionId::Default();
      View->Switch(State::Main, 0);
      View->Switch(State::Lair, param);
      View->Switch(State::Bosses, param);
      _bosses.UpdateView(found->get());
      return;
    }
  }
  // An id that matched no known lair is dropped too, instead of taking effect at some later
  // opening.
  _bossesIndex = model::MissionId::Default();
  DetectRealmId(lairs);
  View->Switch(State::Main, 0);
}

// Binds or unbinds everything with one flag, so each pair stays together. A new request handler
// needs a line in both branches; an event needs just one, as its Please takes the flag.
void RoyalHuntMediator::Please(bool subscribe) {
  RoyalHuntView* view = View.Get();
  if (view) {
    if (subscribe) {
      view->RequestMainData = [this] { return GetMainData(); };
      view->RequestSelfClanId = [this] { return GetSelfClanId(); };
      view->RequestLairData = [this](std::int32_t index) { return GetLairData(index); };
      view->RequestMarkerState = [this](std::int32_t index) { return GetMarkerState(index); };
      view->RequestRewardsData = [this](std::int32_t index) { return GetRewardsData(index); };
      view->RequestRounds = [this] { return BattlerConfig ? BattlerConfig->RoundsLimit() : 0; };
    } else {
      // The handlers capture this, so leaving them set would let the view keep calling a mediator
      // that has detached from it.
      view->RequestMainData = nullptr;
      view->RequestSelfClanId = nullptr;
      view->RequestLairData = nullptr;
      view->RequestMarkerState = nullptr;
      view->RequestRewardsData = nullptr;
      view->RequestRounds = nullptr;
    }
    view->OnClan.Please(subscribe, this, &RoyalHuntMediator::ShowClan);
    view->OnClose.Please(subscribe, this, &RoyalHuntMediator::ClosePanel);
    if (auto* main = view->MainRoot())
      main->OnArrowClick.Please(subscribe, this, &RoyalHuntMediator::SwitchRealm);
    view->OnShowParties.Please(subscribe, this, &RoyalHuntMediator::ShowBattleParties);
    view->OnSendParty.Please(subscribe, this, &RoyalHuntMediator::ShowSendParty);
    view->OnShowBattles.Please(subscribe, this, &RoyalHuntMediator::ShowBattles);
    view->OnShowBattle.Please(subscribe, this, &RoyalHuntMediator::ShowBattle);
    if (auto* history = view->HistoryRoot())
      history->ShowClan.Please(subscribe, this, &RoyalHuntMediator::OnHistoryClan);
    if (auto* rewards = view->RewardsRoot()) {
      rewards->OnLoot.Please(subscribe, this, &RoyalHuntMediator::ShowLootHint);
      rewards->OnSwitch.Please(subscribe, this, &RoyalHuntMediator::SwitchRewards);
    }
    // Mediators the container has not built up have nothing to ask with.
    if (_parties.RealmRequests) {
      _parties.Please(view->PartiesRoot(), subscribe);
      _parties.OnShow.Please(subscribe, this, &RoyalHuntMediator::OnPartiesShown);
      _parties.OnClose.Please(subscribe, this, &RoyalHuntMediator::OnPartiesClosed);
    }
    if (_send.NetworkingNotifier) _send.Please(view, subscribe);
    if (_battles.RealmEntitiesController) {
      _battles.Please(view->BattlesRoot(), subscribe);
      _battles.ActivateView.Please(subscribe, this, &RoyalHuntMediator::OnBattlesShown);
    }
  }
  // Kept outside the view check, so the news subscription ends even if the view is already gone.
  if (MissionNotifier)
    MissionNotifier->Please<model::MissionsEvents::MissionsChanged>(subscribe, this,
                                                                    &RoyalHuntMediator::OnMissionsChanged);
  _bosses.Please(view, subscribe);
  _economy.Please(view, subscribe);
  // Runs for both flag values: binding twice then still leaves a single refresh loop.
  StopRoutines();
  if (subscribe && RoutineExecutor) _refreshRoutine = RoutineExecutor->StartRoutine(RefreshRoutine());
}

void RoyalHuntMediator::StopRoutines() {
  // Without an executor there is nothing to stop, since both places that start a routine require
  // one.
  if (!RoutineExecutor) return;
  generic::RoutineExtensions::Stop(*RoutineExecutor, _refreshRoutine);
  generic::RoutineExtensions::Stop(*RoutineExecutor, _popupRoutine);
}

// Re-reads what is on screen until the view goes. The view is tested again after waiting because
// it can be removed while the routine sleeps.
generic::Steps RoyalHuntMediator::RefreshRoutine() {
  while (View) {
    co_yield generic::NextFrame();
    if (!View) co_return;
    const RoyalHuntView::StatePair remembered = View->CurrentState;
    const bool often = remembered.state == State::Main || remembered.state == State::Lair;
    // The wait ends early when the state or its parameter changes, so a newly opened lair is read
    // after the short settling pause and not after the rest of the old interval.
    co_yield generic::Wait::Timeout(often ? MapRefreshSeconds : OtherRefreshSeconds,
                                    [this, remembered] { return !View || View->CurrentState != remembered; });
    // Added to the interval above: 9.5 s plus 0.5 s gives 10 s on the map or a lair, and 30.5 s
    // elsewhere. The state is read again afterwards, so quick clicks through several states lead
    // to a request for the last one.
    co_yield generic::Wait::Seconds(SettleSeconds);
    if (!View) co_return;
    const RoyalHuntView::StatePair now = View->CurrentState;
    // The map asks for all lairs, a lair's own states for that lair alone. Other states, such as
    // parties or battles, request nothing and simply go round again.
    if (now.state == State::Main) {
      RealmEntitiesController->Request(config::RealmEntityType::Lair);
    } else if (now.state == State::Lair || now.state == State::Economy || now.state == State::Bosses) {
      if (Entity lair = GetLair(now.param)) RealmEntitiesController->Request(lair->Id);
    }
  }
}

// Redraws only for news about what is shown: any lair of the page on the map, or the single open
// lair in its own states. In the remaining states the news is ignored here.
void RoyalHuntMediator::OnMissionsChanged(std::vector<model::MissionId> ids) {
  if (!View || std::ranges::none_of(ids, [](const model::MissionId& id) { return id.IsLair(); })) return;
  const RoyalHuntView::StatePair current = View->CurrentState;
  bool refresh = false;
  if (current.state == State::Main) {
    for (const Entity& lair : GetCurrentLairs())
      refresh = refresh ||
                std::ranges::any_of(ids, [&lair](const model::MissionId& id) { return id.Like(lair->Id); });
  } else if (current.state == State::Lair || current.state == State::Economy ||
             current.state == State::Bosses) {
    if (Entity lair = GetLair(current.param))
      refresh = std::ranges::any_of(ids, [&lair](const model::MissionId& id) { return id.Like(lair->Id); });
  }
  if (refresh) UpdatePopup();
}

void RoyalHuntMediator::UpdatePopup() {
  // While a redraw is pending, further news adds no second one: three changes arriving within one
  // frame lead to one update.
  if (generic::RoutineExtensions::IsWorking(_popupRoutine.get()) || !RoutineExecutor) return;
  _popupRoutine = RoutineExecutor->StartRoutine(PopupRoutine());
}

generic::Steps RoyalHuntMediator::PopupRoutine() {
  // This one-frame delay is what lets UpdatePopup merge bursts of news.
  co_yield generic::NextFrame();
  if (!View) co_return;
  View->UpdateData();
  if (View->CurrentState.state == State::Bosses) {
    // The local shared pointer keeps the lair alive while _bosses works with the raw pointer.
    Entity lair = GetLair(View->CurrentState.param);
    _bosses.UpdateView(lair.get());
  }
}

// Unbinding comes first because Please reaches the handlers through View, which RemoveView gives
// up. The realm pages and reward pages are kept, so the next opening finds them as they were.
void RoyalHuntMediator::Remove() {
  Please(false);
  if (View) View->Hide();
  RemoveView();
  _bossesIndex = model::MissionId::Default();
}

// Without localization the key itself is shown, so the text is never empty for a non-empty key on
// that path.
std::string RoyalHuntMediator::Text(const std::string& key) const {
  return Localization ? Localization->Get(key) : key;
}

}  // namespace orvik::features::sieges
