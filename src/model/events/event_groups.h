/*
 * Gives each event family a distinct empty type to be grouped by. An event names its marker as the
 * first template argument, and INotifier takes the same marker, so INotifier<IBankEvent> and
 * INotifier<IClickerEvent> are unrelated types. The markers hold no data and work only at compile
 * time.
 */
#pragma once

#include "framework/events/event.h"

namespace orvik::framework {
// This marker belongs to the framework and is only declared here; the using-declaration below lets
// GlobalEvents name it like the model's own.
struct IGlobalEvent;
}  // namespace orvik::framework

// The marker of each event family; one notifier serves each.
namespace orvik::model {

using framework::IGlobalEvent;
struct IAbilityEvent : framework::IEventGroup {};
struct IAchievementEvent : framework::IEventGroup {};
struct IArtifactEvent : framework::IEventGroup {};
struct IBankEvent : framework::IEventGroup {};
struct IBattlerEvent : framework::IEventGroup {};
struct IClickerEvent : framework::IEventGroup {};
struct ICurrencyEvent : framework::IEventGroup {};
struct IGameplayEvent : framework::IEventGroup {};
struct IHeroesEvent : framework::IEventGroup {};
struct ILootEvent : framework::IEventGroup {};
struct IMailEvent : framework::IEventGroup {};
struct IMissionEvent : framework::IEventGroup {};
// ChatEvents has no marker of its own: its events use this one and so share its notifier.
struct INetworkingEvent : framework::IEventGroup {};
struct IPVPEvent : framework::IEventGroup {};
struct IPVPItemsEvent : framework::IEventGroup {};
struct IQuestEvent : framework::IEventGroup {};
struct IRatingEvent : framework::IEventGroup {};
struct IRealmEvent : framework::IEventGroup {};
struct ISceneEvent : framework::IEventGroup {};
struct IScienceEvent : framework::IEventGroup {};
struct IServerOfferEvent : framework::IEventGroup {};
struct ISettingsEvent : framework::IEventGroup {};
struct IChessEvent : framework::IEventGroup {};
struct ICraftEvent : framework::IEventGroup {};
struct IDailyBonusesEvent : framework::IEventGroup {};
struct IDailyBossEvent : framework::IEventGroup {};
struct IMarketplaceEvent : framework::IEventGroup {};
struct IMobsEvent : framework::IEventGroup {};
struct IOffersEvent : framework::IEventGroup {};
struct IPlayerBlockingEvent : framework::IEventGroup {};
struct ISiegeEvent : framework::IEventGroup {};
struct ISoundEvent : framework::IEventGroup {};
struct IStatEvent : framework::IEventGroup {};
struct IValidationEvent : framework::IEventGroup {};
struct IWorldMapEvent : framework::IEventGroup {};

}  // namespace orvik::model
