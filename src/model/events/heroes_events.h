#pragma once

#include <cstdint>

#include "framework/events/event.h"

namespace orvik::model {

struct IHeroesEvent : framework::IEventGroup {};

// The events of the heroes family.
struct HeroesEvents {
  struct HeroActivatedFirstTime : framework::Event<IHeroesEvent, std::int32_t> {};
  struct HeroesAreChanged : framework::Event<IHeroesEvent> {};
};

}  // namespace orvik::model
