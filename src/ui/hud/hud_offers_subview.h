#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/offers/offer_entry.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/offers/offers_helper.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/component.h"

namespace orvik::generic {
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

// One button of an offer slot; two take turns, so that a new offer slides in while the old one leaves.
struct OfferButtonEntry {
  generic::Ref<platform::Node> Root;
  generic::Ref<platform::Button> Button;
  generic::Ref<gui::ImageBind> Image;
  generic::Ref<platform::Label> Caption;
  bool InTransition = false;
  float TargetX = 0;
  bool ShouldBeEnabled = false;

  // An entry counts as shown while its button can be pressed.
  bool Enabled() const;
  void SetEnabled(bool value);
};

// One slot of the HUD's offer column: the offer it shows, on one of its two buttons.
struct OfferButtonPair {
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Node> _entry0, _entry1;
  generic::Ref<platform::Button> _button0, _button1;
  generic::Ref<gui::ImageBind> _image0, _image1;
  generic::Ref<platform::Label> _caption0, _caption1;

  OfferButtonEntry Entry0, Entry1;
  std::optional<model::OfferInfo> Info;

  std::int32_t Id() const { return Info && Info->Entry ? Info->Entry->ID : -1; }
  std::array<OfferButtonEntry*, 2> Entries() { return {&Entry0, &Entry1}; }
  static void Describe(platform::Fields<OfferButtonPair>& f);
};

// The column of buttons at the edge of the clicker screen: the clicker offers, the pending loot, the
// server's offers with their countdown and unseen badge, and the update and account-link reminders.
// It decides nothing; the HUD's mediator says what shows.
class HudOffersUISubview final : public platform::Component {
 public:
  static constexpr std::string_view ClaimSprite = "offers_ticket";
  static constexpr std::string_view OffersSprite = "offers_btn";
  // The offer buttons' slides, in units of local x a second.
  static constexpr float EntryShowSpeed = 400;
  static constexpr float EntryHideSpeed = 600;
  // The key of the word under an offer's button, which says what the offer gives, so that two offers of
  // the column read apart.
  static std::string_view CaptionKey(config::OfferType type);

  generic::Enevt<std::int32_t> OfferButtonClicked;
  generic::Enevt<> UpdateBtnClicked;
  generic::Enevt<> LinkBtnClicked;
  // The loot and server-offers buttons, which the HUD's view passes on as its own.
  generic::Enevt<> LootClicked;
  generic::Enevt<> ServerOffersClicked;

  // `now` is the server's time as the game keeps it, which the offers' ends are told in.
  void SetNeeded(generic::IRoutineExecutor* routines, std::function<generic::DateTime()> now);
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

  std::int32_t SlotOffer(std::size_t index) const {
    return index < _offers.size() ? _offers[index].Id() : -1;
  }
  // Where the slot's two buttons stand, and whether they are shown.
  float EntryX(std::size_t slot, int entry) const;
  bool EntryShown(std::size_t slot, int entry) const;
  // The word under the slot's button.
  std::string EntryCaption(std::size_t slot, int entry) const;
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
  bool SubviewActive() const;
  generic::Steps ShowOfferImpl(model::OfferInfo info, std::size_t index);
  generic::Steps ChangeButtons(OfferButtonEntry* toClear, OfferButtonEntry* toFill);
  generic::Steps HideEntry(OfferButtonEntry* entry);
  generic::Steps HideOffer(std::size_t index);
  generic::Steps TranslateAndDeactivate(OfferButtonEntry* entry, float target, float speed,
                                        bool shouldBeEnabled);
  static void PlaceOut(OfferButtonEntry& entry);
  void SwitchServerOffers(bool show);
  void OnUpdateClick() { UpdateBtnClicked.Dispatch(); }
  void OnLinkClick() { LinkBtnClicked.Dispatch(); }
  void OnLootButtonClick() { LootClicked.Dispatch(); }
  void OnOffersBtnClick() { ServerOffersClicked.Dispatch(); }
  void UpdateTimer();
  void AnimateLoot(float dt);
  void AnimateServerOffers(float dt);

  generic::Ref<platform::Node> _updRoot, _linkRoot, _lootRoot, _lootTarget, _lootIconRoot, _serverOffersRoot,
      _unseenNotification;
  generic::Ref<platform::Button> _updBtn, _linkBtn;
  generic::Ref<platform::CanvasGroup> _lootCanvasGroup, _serverOffersCanvasGroup;
  generic::Ref<platform::Label> _serverOfferTimer;
  generic::Ref<gui::ImageBind> _serverOfferImg;
  std::vector<OfferButtonPair> _offers;

  generic::IRoutineExecutor* _routines = nullptr;
  std::function<generic::DateTime()> _now;
  generic::DateTime _serverOfferTime;
  std::string _timerText;
  bool _updating = false;
  // The loot button's pop: -1 at rest; the wait before it, then its progress from 0 to 3.
  float _lootWait = 0;
  float _lootPhase = -1;
  // The server-offers button: shown or appearing; its pop or shrink, from 0 to 3, -1 at rest.
  bool _serverOffersShowing = false;
  float _serverOffersPhase = -1;
};

}  // namespace orvik::ui
