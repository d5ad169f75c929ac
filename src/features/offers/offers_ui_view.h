// The offers screen: one clicker offer at a time over the game, on the panel of its kind, before and
// after it was taken. The offline-gold panel shows the gold earned while the game was closed, with the
// advert that would multiply it where adverts exist.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "features/offers/offer_panels.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "ui/screens/base_view.h"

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

// The panel of an offer that multiplies the offline gold, before and after it was taken.
class OffersGoldPopup final : public platform::Component {
 public:
  static constexpr const char* FaceSprite = "abe_face";
  static constexpr const char* SmilingFaceSprite = "abe_face_smile";

  generic::Enevt<> OnBack;
  generic::Enevt<> OnWatch;

  void Toggle(bool active);
  bool Shown() const;
  void Setup(const model::OfferInfo& info, bool isComplete, bool adsAvailable);
  void UpdateOfflineGoldButton(bool isVideoAvailable);

  void OnCloseClick() { OnBack.Dispatch(); }
  void OnGetClick() { OnBack.Dispatch(); }
  void OnWatchClick() { OnWatch.Dispatch(); }
  static void Describe(platform::Fields<OffersGoldPopup>& f);

 private:
  generic::Ref<platform::Node> _root;
  generic::Ref<gui::ImageBind> _faceIcon;
  generic::Ref<platform::Label> _messageText;
  generic::Ref<platform::Label> _valueText;
  generic::Ref<platform::Node> _doubleTextRoot;
  generic::Ref<platform::Node> _doubleIcon;
  generic::Ref<platform::Node> _spinner;
  generic::Ref<platform::Button> _closeButton;
  generic::Ref<platform::Button> _watchButton;
  generic::Ref<platform::Button> _getButton;
};

class OffersUIView final : public ui::InteractableView {
 public:
  generic::Enevt<> BuyButtonClicked;
  generic::Enevt<> WatchAdClicked;
  generic::Enevt<> BackButtonClicked;

  // Fills the panel of the offer's kind and shows it; none hides every panel.
  void SetData(std::shared_ptr<const model::OfferInfo> info, bool complete);
  void UpdateVisibility(bool complete);
  void HideAll();

  const std::shared_ptr<const model::OfferInfo>& Info() const { return _info; }
  bool IsComplete() const { return _isComplete; }
  OffersGoldPopup* Gold() const { return _gold.Get(); }
  OffersBonusPopup* Bonus() const { return _bonus.Get(); }
  static void Describe(platform::Fields<OffersUIView>& f);

 protected:
  void OnInitialize() override;

 private:
  void OnPanelBack() { BackButtonClicked.Dispatch(); }
  void OnPanelWatch() { WatchAdClicked.Dispatch(); }
  void OnPanelBuy() { BuyButtonClicked.Dispatch(); }
  // The bonus, bank and taken panels, which the offline-gold one is not.
  std::array<OfferPanel*, 4> Panels() const;

  generic::Ref<OffersGoldPopup> _gold;
  generic::Ref<OffersCompletePopup> _bankComplete;
  generic::Ref<OffersBankPopup> _bank;
  generic::Ref<OffersBonusCompletePopup> _bonusComplete;
  generic::Ref<OffersBonusPopup> _bonus;
  std::shared_ptr<const model::OfferInfo> _info;
  bool _isComplete = false;
};

}  // namespace orvik::features::offers
