#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/offers/offers_helper.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/component.h"

namespace orvik::generic {
class IClock;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::platform {
class Button;
class CanvasGroup;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::ui {

// One slot of the HUD's offer column: the button that shows one clicker offer.
struct OfferButtonSlot {
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Button> _button;
  generic::Ref<gui::ImageBind> _image;
  std::int32_t Id = -1;

  static void Describe(platform::Fields<OfferButtonSlot>& f);
};

// The column of buttons at the edge of the clicker screen: the clicker offers, the pending loot, the
// server's offers with their countdown and unseen badge, and the update and account-link reminders.
// It decides nothing; the HUD's mediator says what shows.
class HudOffersUISubview final : public platform::Component {
 public:
  static constexpr std::string_view ClaimSprite = "offers_ticket";
  static constexpr std::string_view OffersSprite = "offers_btn";

  generic::Enevt<std::int32_t> OfferButtonClicked;
  generic::Enevt<> UpdateBtnClicked;
  generic::Enevt<> LinkBtnClicked;
  // The loot and server-offers buttons, which the HUD's view passes on as its own.
  generic::Enevt<> LootClicked;
  generic::Enevt<> ServerOffersClicked;

  void SetNeeded(generic::IRoutineExecutor* routines, const generic::IClock* clock);
  // A show or hide of the offer buttons is under way.
  bool Updating() const { return _updating; }
  platform::Node* LootTarget() const;

  // Shows the offers in the slots, a bonus offer first, and empties the other slots.
  generic::Steps ShowOffersRoutine(std::vector<model::OfferInfo> infos);
  generic::Steps HideAll();
  void ToggleLootButton(bool isEnabled);
  void ToggleUpdateBtn(bool active);
  void ToggleLinkBtn(bool value);
  void SetServerOffersState(bool hasOffers, generic::DateTime nearestEndingOfferTime, bool canClaim);
  void SetUnseenNotification(bool hasUnseen);

  std::int32_t SlotOffer(std::size_t index) const { return index < _offers.size() ? _offers[index].Id : -1; }
  bool LootButtonShown() const;
  bool ServerOffersShown() const;
  bool UnseenShown() const;
  bool UpdateShown() const;
  bool LinkShown() const;

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<HudOffersUISubview>& f);

 private:
  static bool Shown(const generic::Ref<platform::Node>& node);
  void FillSlot(OfferButtonSlot& slot, const model::OfferInfo* info);
  void OnUpdateClick() { UpdateBtnClicked.Dispatch(); }
  void OnLinkClick() { LinkBtnClicked.Dispatch(); }
  void OnLootButtonClick() { LootClicked.Dispatch(); }
  void OnOffersBtnClick() { ServerOffersClicked.Dispatch(); }
  void UpdateTimer();
  void AnimateLoot(float dt);

  generic::Ref<platform::Node> _updRoot, _linkRoot, _lootRoot, _lootTarget, _lootIconRoot, _serverOffersRoot,
      _unseenNotification;
  generic::Ref<platform::Button> _updBtn, _linkBtn;
  generic::Ref<platform::CanvasGroup> _lootCanvasGroup;
  generic::Ref<platform::Label> _serverOfferTimer;
  generic::Ref<gui::ImageBind> _serverOfferImg;
  std::vector<OfferButtonSlot> _offers;

  generic::IRoutineExecutor* _routines = nullptr;
  const generic::IClock* _clock = nullptr;
  generic::DateTime _serverOfferTime;
  std::string _timerText;
  bool _updating = false;
  // The loot button's pop: -1 at rest; the wait before it, then its progress from 0 to 3.
  float _lootWait = 0;
  float _lootPhase = -1;
};

}  // namespace orvik::ui
