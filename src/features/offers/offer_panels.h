// The panels of the offers screen that sell a bonus or a bank offer, and those that show it taken.
// Each shows its offer's texts and pictures and reports its buttons; the screen shows one at a time.
#pragma once

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::gui {
class ImageBind;
}

namespace orvik::model {
struct OfferInfo;
}

namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::offers {

// What the four panels share: a root shown or hidden, their texts, pictures and buttons, each
// optional, and the events of the buttons.
class OfferPanel : public platform::Component {
 public:
  generic::Enevt<> OnBack;
  generic::Enevt<> OnBuy;
  generic::Enevt<> OnWatch;

  void Toggle(bool active);
  bool Shown() const;

  void OnBackClick() { OnBack.Dispatch(); }
  void OnBuyClick() { OnBuy.Dispatch(); }
  void OnWatchClick() { OnWatch.Dispatch(); }
  static void Describe(platform::Fields<OfferPanel>& f);

 protected:
  // The watch button and its separator where adverts are offered, the button held back once the
  // day's adverts are spent, and the count of those left.
  void SetupAdverts(const model::OfferInfo& info, bool adsSupported);
  // The buy button with its bottle price; none for an offer not sold for bottles.
  void SetupPrice(const model::OfferInfo& info);
  // The gold, abilities or hourglass picture of a bank offer's kind.
  void ShowKindPicture(const model::OfferInfo& info);

  generic::Ref<platform::Node> _root;
  generic::Ref<gui::ImageBind> _image;
  generic::Ref<platform::Label> _descriptionText;
  generic::Ref<platform::Label> _timerText;
  generic::Ref<platform::Label> _adsCountText;
  generic::Ref<platform::Node> _separator;
  generic::Ref<platform::Node> _goldPicture;
  generic::Ref<platform::Node> _skillsPicture;
  generic::Ref<platform::Node> _timePicture;
  generic::Ref<platform::Button> _watchButton;
  generic::Ref<platform::Button> _buyButton;
  generic::Ref<platform::Label> _buyText;
};

// A bonus offer not yet taken, with the time left of the bonus of its kind that runs.
class OffersBonusPopup final : public OfferPanel {
 public:
  void Setup(const model::OfferInfo& info, bool adsSupported);
  // Hides the timer for none or no time left.
  void UpdateBonusTimer(const model::OfferInfo* info, double seconds);
};

class OffersBonusCompletePopup final : public OfferPanel {
 public:
  void Setup(const model::OfferInfo& info);
};

// A time warp, cooldown reset or gold pack not yet taken.
class OffersBankPopup final : public OfferPanel {
 public:
  void Setup(const model::OfferInfo& info, bool adsSupported);
};

class OffersCompletePopup final : public OfferPanel {
 public:
  void Setup(const model::OfferInfo& info);
};

}  // namespace orvik::features::offers
