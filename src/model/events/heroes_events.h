/*
 * The nested structs tag hero events by type: the first argument of framework::Event names the
 * group, IHeroesEvent, and the rest list the payload in order. None adds a member, so the type
 * alone tells apart events with equal payloads, such as HeroActivated and HeroActivatedFirstTime;
 * turning them into aliases of the same Event would merge them. Requests and announcements sit
 * side by side in one group. A changed payload has to be followed by the code that raises the
 * event and the code that handles it.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "framework/events/event.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The fixed underlying type makes this a complete type without its enumerators, so DoHeroUpgrade
// can carry it by value. The full definition must keep std::int32_t, or the two declarations
// conflict.
enum class HeroUpgradeStep : std::int32_t;

// The events of the HeroesEvents family.
struct HeroesEvents {
  struct HeroAutogilded : framework::Event<IHeroesEvent, std::int32_t, std::int32_t> {};
  struct HeroActivated : framework::Event<IHeroesEvent, std::int32_t> {};
  struct HeroActivatedFirstTime : framework::Event<IHeroesEvent, std::int32_t> {};
  struct HeroLevelUpgraded : framework::Event<IHeroesEvent, HeroLevelUpgradeData> {};
  // With no payload, a handler cannot tell from the event which hero changed and has to read the
  // current state itself.
  struct HeroStatsIncreased : framework::Event<IHeroesEvent> {};
  struct HeroRarityIncreased : framework::Event<IHeroesEvent, std::int32_t> {};
  struct HeroShardsChanged : framework::Event<IHeroesEvent, std::int32_t> {};
  // A whole batch travels in one event, and the type also allows an empty vector.
  struct NewHeroesJoined : framework::Event<IHeroesEvent, std::vector<std::int32_t>> {};
  struct HeroesAreChanged : framework::Event<IHeroesEvent, std::vector<std::int32_t>> {};
  struct HeroLootIssued : framework::Event<IHeroesEvent, std::int32_t> {};
  struct HeroesRecycled : framework::Event<IHeroesEvent, std::vector<std::int32_t>> {};
  struct DoBlessingUpgrade : framework::Event<IHeroesEvent, std::int32_t> {};
  struct DoBlessingReset : framework::Event<IHeroesEvent, std::int32_t> {};
  struct DoTalentsReset : framework::Event<IHeroesEvent, std::int32_t> {};
  struct DoStarsUpgrade : framework::Event<IHeroesEvent, std::int32_t> {};
  struct DoInfinityGem : framework::Event<IHeroesEvent, std::int32_t> {};
  struct DoGildsReset : framework::Event<IHeroesEvent, std::int32_t> {};
  struct DoHeroActivation : framework::Event<IHeroesEvent, std::int32_t> {};
  struct CreateBaseHero : framework::Event<IHeroesEvent, std::int32_t> {};
  struct CreateShardHero : framework::Event<IHeroesEvent, std::int32_t> {};
  struct DoRevive : framework::Event<IHeroesEvent, std::int32_t> {};
  struct DoTalentsUpgrade : framework::Event<IHeroesEvent, std::int32_t, std::int32_t> {};
  struct DoValorUpgrade : framework::Event<IHeroesEvent, std::int32_t, std::int32_t> {};
  struct DoRarityUpgrade : framework::Event<IHeroesEvent, std::int32_t, std::int32_t> {};
  // Three integers of one type: the compiler cannot catch swapped positions, so sender and handler
  // must agree on the order.
  struct DoRuneInsertion : framework::Event<IHeroesEvent, std::int32_t, std::int32_t, std::int32_t> {};
  // The last value is a bool where DoRuneInsertion has a third integer, so a handler cannot treat
  // the two payloads alike.
  struct DoRuneRemoval : framework::Event<IHeroesEvent, std::int32_t, std::int32_t, bool> {};
  struct CreateClanHero : framework::Event<IHeroesEvent> {};
  struct CreateDiscordHero : framework::Event<IHeroesEvent> {};
  struct DoHeroUpgrade : framework::Event<IHeroesEvent, std::int32_t, HeroUpgradeStep> {};
  struct DoGildsUpgrade : framework::Event<IHeroesEvent, std::int32_t, std::int32_t> {};
  struct ProccessHiddedGilds : framework::Event<IHeroesEvent, std::int32_t, std::int32_t, std::int32_t> {};
  struct RequestPending : framework::Event<IHeroesEvent> {};
  struct HeroActivating : framework::Event<IHeroesEvent, std::int32_t> {};
};

}  // namespace orvik::model
