// The altar's recycle popup: up to four heroes or complete shard sets picked from the candidates into
// slots, the packs they are worth, a confirmation with the chosen portraits and the gild points lost,
// and, while the altar is closed, only the level it opens at.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/heroes/hero_recycle.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/popups/popup.h"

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

class RecycleUIPopupArgs final : public ui::PopupArgs {
 public:
  std::vector<model::HeroRecycleUIItemData> HeroesData;
  std::function<void(const std::vector<model::HeroRecycleUIItemData>&)> AcceptClicked;
  std::function<void()> InfoClicked;
  std::int32_t AltarMapLevel = 0;
  std::int32_t CurrentLevel = 0;
  bool Closed = false;
};

// One candidate: a hero slot with the stock of the hero's shards under it.
class RecycleHeroItem final : public platform::Component {
 public:
  static constexpr std::string_view recycleIcon = "UI_Hero_Recycling";

  generic::Ref<MissionHeroItem> _item;
  generic::Ref<platform::Node> _shardCounterRoot;
  generic::Ref<platform::Label> _shardCounterText;

  void SetData(const model::HeroRecycleUIItemData& data, bool selected);
  MissionHeroItem* Item() const { return _item.Get(); }
  const model::HeroRecycleUIItemData& Data() const { return _data; }
  static void Describe(platform::Fields<RecycleHeroItem>& f);

 private:
  model::HeroRecycleUIItemData _data;
};

// The second step: the chosen portraits and the gild points the heroes take with them.
class RecycleConfirmationPopup final : public platform::Component {
 public:
  static constexpr std::string_view gildPointsKey = "POPUP_RECYCLE_GILDPOINTS";

  std::vector<generic::Ref<MissionHeroItem>> _portraits;
  generic::Ref<platform::Node> _gildPointsRoot;
  generic::Ref<platform::Label> _gildPointsText;
  generic::Ref<platform::Button> _okButton, _backButton;
  generic::Enevt<> OnOkClick, OnCloseClick;

  void Show();
  void Hide();
  void SetPortraitData(const std::vector<model::HeroRecycleUIItemData>& datas);
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<RecycleConfirmationPopup>& f);

 private:
  void Ok() { OnOkClick.Dispatch(); }
  void Back() { OnCloseClick.Dispatch(); }
};

// The notice of a closed altar: the level it opens at and the player's own.
class RecycleDisabledPopup final : public platform::Component {
 public:
  static constexpr std::string_view ClosedInfoKey = "POPUP_RECYCLE_CLOSE_INFO";
  static constexpr std::string_view ClosedProgressKey = "POPUP_RECYCLE_CLOSE_INFO_PROGRESS";

  generic::Ref<platform::Label> _infoText, _progressText;
  generic::Ref<platform::Button> _okButton;
  generic::Enevt<> OnOkClick;

  void Show(const RecycleUIPopupArgs& args);
  void Hide();
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<RecycleDisabledPopup>& f);

 private:
  void Ok() { OnOkClick.Dispatch(); }
};

class RecycleUIPopup final : public ui::PopupOf<RecycleUIPopupArgs> {
 public:
  static constexpr std::string_view ModeKey = "RECYCLE_MODE";
  static constexpr std::size_t SlotCount = 4;
  static constexpr std::size_t Capacity = 3;

  generic::Ref<platform::Label> _packsCount;
  std::vector<generic::Ref<MissionHeroItem>> _slots;
  generic::Ref<platform::Node> _grid;
  generic::Ref<platform::ScrollRect> _scroller;
  // The line that stands in the candidates' box while none can be given up.
  generic::Ref<platform::Label> _noCandidatesText;
  platform::TemplateRef _cellPrefab;
  generic::Ref<platform::Button> _sendButton, _closeButton, _infoButton, _modeToggle;
  generic::Ref<RecycleDisabledPopup> _disabledPopup;
  generic::Ref<RecycleConfirmationPopup> _confirmationPopup;

  void Init() override;
  void OnDestroy() override;

  // Shards only, kept in the preferences.
  bool ShardsOnly() const;
  void SetShardsOnly(bool value);
  bool IsSelected(std::int32_t heroId) const;
  void OnIdleHeroClick(std::int32_t heroId);
  void OnSlotClick(std::int32_t slot);
  void OnModeChanged();
  void OnSend();
  void OnConfirmed();
  void Close() override;

  const std::array<std::int32_t, SlotCount>& SlotStates() const { return _slotStates; }
  const std::vector<model::HeroRecycleUIItemData>& Candidates() const { return _datas; }
  std::int32_t RewardCount() const;
  RecycleHeroItem* Cell(std::size_t index) const;
  static void Describe(platform::Fields<RecycleUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<RecycleUIPopupArgs> args) override;
  void OnClose() override;

 private:
  void EmptySlots();
  void Refresh();
  void RedrawCells();
  void SelectSlot(std::size_t slot, const model::HeroRecycleUIItemData* entry);
  void UpdateSendButton();
  void UpdateReward();
  const model::HeroRecycleUIItemData* Find(std::int32_t heroId) const;
  void OnClosePressed() { Close(); }
  void OnInfoPressed();
  void OnConfirmBack();
  void OnCellClicked(std::int32_t index);

  std::array<std::int32_t, SlotCount> _slotStates{};
  std::vector<model::HeroRecycleUIItemData> _originalDatas, _datas;
  std::map<bool, float> _positions{{false, 1.0F}, {true, 1.0F}};
  std::function<void(const std::vector<model::HeroRecycleUIItemData>&)> _acceptClicked;
  std::function<void()> _infoClicked;
  std::vector<generic::Ref<RecycleHeroItem>> _cells;
  bool _wired = false;
};

}  // namespace orvik::features::heroes
