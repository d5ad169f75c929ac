#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

class IServerOfferDto;
class IRealServerOfferDto;
class LegacyServerOfferDto;

// The events of the ServerOffersEvents family: the offers the server pushes, and the player's part.
struct ServerOffersEvents {
  // From the session reply, a progress-sync answer or the bank.
  struct OffersReceived : framework::Event<IServerOfferEvent, std::vector<std::shared_ptr<IServerOfferDto>>> {
  };
  struct LegacyLotsChanged
      : framework::Event<IServerOfferEvent, std::vector<std::shared_ptr<LegacyServerOfferDto>>> {};
  struct OffersChanged
      : framework::Event<IServerOfferEvent, std::vector<std::shared_ptr<IRealServerOfferDto>>> {};
  struct ShowOffers : framework::Event<IServerOfferEvent> {};
  struct ViewOffer : framework::Event<IServerOfferEvent, std::string> {};
  struct BuyOffer : framework::Event<IServerOfferEvent, std::shared_ptr<IRealServerOfferDto>> {};
  struct OffersViewed
      : framework::Event<IServerOfferEvent, std::vector<std::shared_ptr<IRealServerOfferDto>>> {};
  struct SwitchInterstitialAd : framework::Event<IServerOfferEvent, bool> {};
};

}  // namespace orvik::model
