#pragma once

#include "framework/events/event.h"

namespace orvik::model {

// The marker of the adverts' event family.
struct IAdsEvent : framework::IEventGroup {};

// The events of the AdsEvents family: the moments other features would show an interstitial advert
// (which this game never shows), the advert network's start, and a request to block or give back the
// game around an advert.
struct AdsEvents {
  struct CockInterstitial : framework::Event<IAdsEvent> {};
  struct TryShowInterstitial : framework::Event<IAdsEvent> {};
  struct SdkInitialized : framework::Event<IAdsEvent> {};
  struct SwitchAdShowing : framework::Event<IAdsEvent, bool> {};
};

}  // namespace orvik::model
