// The popup of one mine: its name, description, duration and reward, and by its state the picker of
// the four heroes to send, the heroes away with the time left, or the heroes back with the claim.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <array>

#include "generic/lifetime/ref.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/missions/missions_controller.h"
#include "platform/canvas/layout_follower.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"
#include "ui/popups/popup.h"

namespace orvik::config {
struct HeroConfigEntry;
}

namespace orvik::platform {
class Button;
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::heroes {
class MissionHeroItem;
}

namespace orvik::features::world_map {

// The inline sprite of what a mission pays: its reward item's small icon, or the green shard's for a
// reward the loot table does not know.
std::string RewardSprite(const model::IMissionData& mission);

class MissionUIPopupArgs final : public ui::PopupArgs {
 public:
  std::shared_ptr<const model::IMissionData> Info;
  std::function<bool(const model::MissionId&, const std::vector<std::int32_t>&)> OnSelected;
  std::function<bool(const model::MissionId&)> OnClaimReward;
  std::function<void(const model::MissionId&)> OnTimerExpired;
  // Seconds left: -1 without a finish time, 0 once it has passed.
  std::function<double(const model::MissionId&)> TimerFunc;
  // The candidates of an idle mine, or the heroes on it.
  std::vector<std::pair<std::shared_ptr<const config::HeroConfigEntry>, model::HeroFrameData>> HeroesData;
};

class MissionUIPopup final : public ui::PopupOf<MissionUIPopupArgs>, public platform::ILayoutFollower {
 public:
  static constexpr std::size_t SlotsCount = 4;

  generic::Ref<platform::Label> _title, _description, _time, _reward, _countdown, _finishedReward,
      _finishedRewardIcon;
  generic::Ref<platform::Node> _panel, _idleRoot, _inProgressRoot, _finishedRoot, _grid;
  generic::Ref<platform::ScrollRect> _scroll;
  generic::Ref<heroes::MissionHeroItem> _slot0, _slot1, _slot2, _slot3;
  platform::TemplateRef _heroItem;
  generic::Ref<platform::Button> _sendButton, _backButton, _backButton2, _claimButton;
  platform::Color _valueColor{1.0F, 0.84F, 0.38F, 1.0F};
  // The panel's height with the hero picker, and with the heroes away or back. The picker's panel is
  // then as tall as its heroes, at least `_idleMinHeight` (one line of them), at most the screen's
  // height, where more heroes scroll.
  float _idleHeight = 860, _shortHeight = 560, _idleMinHeight = 644;

  void Init() override;
  void Update(const platform::FrameTime& time) override;
  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;
  void OnEnable() override { Follow(*this, true); }
  void OnDisable() override { Follow(*this, false); }
  static void Describe(platform::Fields<MissionUIPopup>& f);

  // The hero picked into each slot, 0 for an empty one.
  const std::array<std::int32_t, SlotsCount>& Slots() const { return _slots; }
  void OnIdleHeroClick(std::int32_t heroId);
  void OnSlotClick(std::int32_t heroId);
  bool SendInteractable() const;
  const std::shared_ptr<const model::IMissionData>& Info() const { return _info; }

 protected:
  void OnShow(std::shared_ptr<MissionUIPopupArgs> args) override;
  void OnClose() override;

 private:
  heroes::MissionHeroItem* Slot(std::size_t index) const;
  void FillSlots(const MissionUIPopupArgs& args);
  void SetIdle(const MissionUIPopupArgs& args);
  void PutInSlot(std::size_t slot, std::int32_t heroId);
  void ClearSlot(std::size_t slot);
  void UpdateSendButton();
  void Countdown();
  void OnSend();
  void OnClaim();
  void OnBack() { Close(); }

  std::shared_ptr<const model::IMissionData> _info;
  std::function<bool(const model::MissionId&, const std::vector<std::int32_t>&)> _onSelected;
  std::function<bool(const model::MissionId&)> _onClaimReward;
  std::function<void(const model::MissionId&)> _onTimerExpired;
  std::function<double(const model::MissionId&)> _timerFunc;
  std::array<std::int32_t, SlotsCount> _slots{};
  std::vector<heroes::MissionHeroItem*> _idleItems;
  std::map<std::int32_t, heroes::MissionHeroItem*> _itemsByHero;
  std::map<std::int32_t, std::pair<std::shared_ptr<const config::HeroConfigEntry>, model::HeroFrameData>>
      _heroesById;
  bool _countdownEnabled = false;
  bool _wired = false;
};

}  // namespace orvik::features::world_map
