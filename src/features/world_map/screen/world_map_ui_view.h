// The world map's screen: a tall strip of map blocks, five levels to a block, the first at the
// bottom and the newest at the top under the player's castle, with the shortcut bars, the hints that
// point to events out of sight, the auto-advance toggle and the back button. It holds no rule: the
// mediator fills it and handles what it raises.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/world_map/screen/world_map_records.h"
#include "features/world_map/screen/world_map_shortcuts.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/canvas/event_handlers.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::generic {
class IRoutine;
}

namespace orvik::platform {
class Button;
class Node;
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::realms {
class CastleRender;
struct CastleUIData;
struct CastleUserUIData;
}  // namespace orvik::features::realms

namespace orvik::features::world_map {

class WorldMapSettingUIItem;

// A sprite of the map by the id of a setting (or of a transition), and its form drawn for the wide
// screen's width, which the wide layout draws instead where it is given.
struct WorldMapSpriteBind {
  std::int32_t ID = 0;
  std::string SettingSprite;
  std::string WideSprite;

  static void Describe(platform::Fields<WorldMapSpriteBind>& f);
};

// Sits on the map's list and tells when the player starts dragging it.
class WorldMapScroller final : public platform::Component, public platform::IBeginDragHandler {
 public:
  generic::Enevt<> OnDragStarted;

  void OnBeginDrag(platform::PointerEventData& data) override;
};

class WorldMapUIView final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  generic::Ref<platform::RecyclingList> _list;
  std::vector<platform::TemplateRef> _blockTemplates;
  // The background of each setting and the image at the edge of each transition; an id at most once.
  std::vector<WorldMapSpriteBind> _backgroundSprites, _transitionSprites;
  generic::Ref<platform::Node> _castle, _panel, _bottomHint, _topHint;
  generic::Ref<platform::Button> _backButton, _bottomHintButton, _topHintButton;
  generic::Ref<platform::Toggle> _autoAdvance;
  generic::Ref<WorldMapShortcuts> _shortcuts, _castleCuts;
  // The realm's castles above the map, with their owners.
  generic::Ref<realms::CastleRender> _castleRender;
  float _castleHeight = 360;

  generic::Enevt<> HideButtonClicked, ScrollerWasScrolled, BottomHintButtonClicked, TopHintButtonClicked,
      LevelPacksButtonClicked, PVPButtonClicked, DailyBossButtonClicked, MinesListButtonClicked,
      CastleButtonClicked, CastleShieldClicked, CastleRulesClicked, CastlePretendentClicked;
  generic::Enevt<std::int32_t> NormalMarkerClicked, InfoMarkerClicked, AltarMarkerClicked,
      CastlePlayerClicked;
  generic::Enevt<std::int32_t, std::int32_t, std::int32_t> CustomMarkerClicked;
  generic::Enevt<bool> AutoAdvanceClicked;

  static bool IsUpdatable();

  void RefreshMap(std::map<std::int32_t, EventAndLockState> events,
                  std::map<std::int32_t, InfoMarkerState> infoMarkers,
                  std::map<std::int32_t, AltarMarkerState> altarMarkers, std::int32_t currentLevel,
                  std::int32_t reachedLevel, std::int32_t eventID, std::int32_t newLevel);
  void ClearItems();
  void AddItem(std::int32_t blockNumber, std::int32_t templateId, std::int32_t settingId,
               std::int32_t transitionId, WorldMapCloudsState cloudsState,
               std::optional<std::string> fortSpriteName, bool grayscale, bool grayscaleTransition,
               std::int32_t startLevel);
  void CenterOnBlock(std::int32_t index);
  // Where the map stands to show a block: the block centred, or the map's top when that keeps the castle
  // whole.
  float TargetOffset(std::int32_t listIndex);
  void SmoothCenterOnBlock(std::int32_t index, float speed, float stopDist);
  void SmoothCenterOnCastle(float speed, float stopDist);
  // 0 when the block is within half a view of the centre, -1 below the view, 1 above it.
  std::int32_t BlockRelativePosition(std::int32_t index) const;
  bool CenteredOnCastle() const;
  void SetScrollPosition(float position);
  // The owners in order (none: the realm's NPC owners), each castle's look in castle order (none: every
  // castle intact and at peace), and whether a shield runs.
  void SetCastleData(const std::vector<realms::CastleUserUIData>* users,
                     const std::vector<realms::CastleUIData>* castles, bool shield);
  void SetPanelPosition(float position);
  void SetAutoAdvanceState(bool value);
  void ToggleBottomHintButton(bool isEnabled);
  void ToggleTopHintButton(bool isEnabled);
  bool MapScrollEnabled() const;
  void SetMapScrollEnabled(bool enabled);
  WorldMapShortcuts* Shortcuts() const { return _shortcuts.Get(); }
  WorldMapShortcuts* CastleCuts() const { return _castleCuts.Get(); }

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void OnDestroy() override;
  static void Describe(platform::Fields<WorldMapUIView>& f);

  const std::vector<WorldMapSettingUIItemData>& Items() const { return _datas; }
  const WorldMapRefresh& LastRefresh() const { return _refresh; }
  // The list's offset from the top of its content.
  float ScrollOffset() const;
  bool Gliding() const { return static_cast<bool>(_glide); }

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  float CenteringOffset(std::int32_t listIndex) const;
  // Where the map stands to show the castle: the top block centred, or the map's top when that would
  // cut the castle at the view's top.
  float CastleOffset() const;
  float ViewHeight() const;
  void SetOffset(float offset);
  void StopGlide();
  generic::Steps Glide(float target, float speed, float stopDist);
  void OnShortcut(Shortcut type);
  void OnScrolled(glm::vec2);
  void OnAutoAdvance(bool on);
  void RaiseHide() { HideButtonClicked.Invoke(); }
  void RaiseBottomHint() { BottomHintButtonClicked.Invoke(); }
  void RaiseTopHint() { TopHintButtonClicked.Invoke(); }
  void UpdateCastleVisibility();
  void OnCastlePlayer(std::int32_t index) { CastlePlayerClicked.Dispatch(index); }
  const platform::TemplateRef* TemplateFor(std::int32_t id) const;

  std::map<std::int32_t, const platform::TemplateRef*> _templatesById;
  std::map<std::int32_t, float> _heightsById;
  std::map<std::int32_t, std::string> _backgroundById, _transitionById;
  std::vector<const platform::TemplateRef*> _items;
  std::vector<WorldMapSettingUIItemData> _datas;
  WorldMapRefresh _refresh;
  std::shared_ptr<generic::IRoutine> _glide;
  bool _applyingAutoAdvance = false;
};

}  // namespace orvik::features::world_map
