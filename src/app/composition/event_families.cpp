#include "app/composition/event_families.h"

#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/ads_events.h"
#include "model/events/event_groups.h"
#include "model/events/scene_events.h"
#include "model/events/ui_events.h"

namespace orvik::app::composition {

namespace {

template <class... Families>
void RegisterFamilies(framework::Container& container) {
  (container.RegisterSingleton<framework::INotifier<Families>, framework::Notifier<Families>>(), ...);
}

}  // namespace

// The global family's notifier is the framework's own. Families whose features are not built yet
// join the list in their place when they come.
void RegisterEvents(framework::Container& container) {
  using namespace model;
  RegisterFamilies<IUIEvent, IPVPItemsEvent, IOffersEvent, ISceneEvent, IMissionEvent, IDailyBossEvent,
                   IPlayerBlockingEvent, ISiegeEvent, IBattlerEvent, IChessEvent, IRatingEvent, IRealmEvent,
                   IQuestEvent, IDailyBonusesEvent, IBankEvent, IWorldMapEvent, IValidationEvent,
                   IMarketplaceEvent, IMobsEvent, ICraftEvent, ISoundEvent, INetworkingEvent, ILootEvent,
                   IHeroesEvent, IGameplayEvent, IClickerEvent, IPVPEvent, ICurrencyEvent, IArtifactEvent,
                   IScienceEvent, IAchievementEvent, ISettingsEvent, IServerOfferEvent, IAbilityEvent,
                   IStatEvent, IMailEvent, IAdsEvent>(container);
}

}  // namespace orvik::app::composition
