// The labyrinth's main page and its saving popup: the floor, points and time of the week's run, the
// panel of the state it stands in (the start, three paths, a chest, a boss, the end), the boss of the
// floor as a siege row, and what a floor costs to save in void shards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/heroes/hero_frame_data.h"
#include "model/realm/labyrinth_data.h"
#include "platform/scene/component.h"

namespace orvik::config {
struct BattlerHeroEntry;
struct LabyrinthBossEntry;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutine;
}
namespace orvik::gui {
class ActionButton;
}
namespace orvik::platform {
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::sieges {

class BossSiegeUIItem;
class SiegeDeckButtonWidget;

// One state's panel of the main page: the root shown in that state, the second root shown instead
// before a boss that has its siege, and the button that acts on the state.
class LabyrinthStatePanel final : public platform::Component {
 public:
  bool Matches(model::LabyrinthState state) const;
  void Show(bool main, bool second);

  generic::Ref<gui::ActionButton> _button;
  static void Describe(platform::Fields<LabyrinthStatePanel>& f);

 private:
  std::vector<model::LabyrinthState> _states;
  generic::Ref<platform::Node> _mainRoot, _secondRoot;
};

class LabyrinthMainUIView final : public platform::Component {
 public:
  static constexpr float TickSeconds = 0.5f;
  static constexpr float ExpiredPauseSeconds = 5;

  generic::Enevt<std::int32_t> OnButtonClicked;
  generic::Enevt<> OnSaveClicked, OnBossExpired, ShowSummonItems;
  // The server's time; set while the page is bound.
  std::function<generic::DateTime()> CurrentTime;

  void Show(const std::string& subtitle, generic::DateTime finishTime, std::int32_t level,
            std::int64_t scores, std::int32_t saved);
  void Setup(model::LabyrinthState state, std::shared_ptr<const model::SiegeBaseData> siege,
             std::shared_ptr<const config::LabyrinthBossEntry> bossEntry,
             std::shared_ptr<const config::BattlerHeroEntry> bossHero, const model::HeroFrameData& frame,
             bool hasSummonItems);
  void Hide(bool force);
  bool IsShown() const;
  SiegeDeckButtonWidget* DeckButton() const { return _deckButton.Get(); }
  BossSiegeUIItem* BossItem() const { return _bossItem.Get(); }

  void Awake() override;
  static void Describe(platform::Fields<LabyrinthMainUIView>& f);

 private:
  generic::Steps TimerRoutine();
  void Tick();
  std::string Colored(const std::string& value) const;
  void StopTimer();

  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _subtitle, _points, _floor, _savedFloor, _choiceHint, _savedInfo, _timer;
  // The room of a guard called up as a siege draws the guard itself, its boss's own picture, in place
  // of the helm that marks a guard not called up yet.
  generic::Ref<platform::CanvasImage> _guardPicture, _bossPicture;
  std::string _pointsColor = "#ffffff", _floorColor = "#ffffff";
  std::vector<generic::Ref<LabyrinthStatePanel>> _statePanels;
  std::vector<generic::Ref<gui::ActionButton>> _choiceButtons, _summonButtons;
  generic::Ref<BossSiegeUIItem> _bossItem;
  generic::Ref<gui::ActionButton> _saveButton;
  generic::Ref<SiegeDeckButtonWidget> _deckButton;

  model::LabyrinthState _state = model::LabyrinthState::Inited;
  std::int32_t _level = 0;
  generic::DateTime _finishTime = generic::DateTime::MinValue();
  generic::DateTime _bossTime = generic::DateTime::MinValue();
  std::shared_ptr<generic::IRoutine> _timerRoutine;
};

class LabyrinthSavingPopup final : public platform::Component {
 public:
  generic::Enevt<> OnCloseClicked, OnSaveClicked;

  void Show(std::int32_t level, std::int32_t savedLevel, std::int32_t possibleSaveLevel,
            std::int32_t nextSavedLevel, std::int32_t possiblePrice, std::int32_t count,
            std::int32_t possibleCost);
  void Hide(bool force);
  bool IsShown() const;

  void Awake() override;
  static void Describe(platform::Fields<LabyrinthSavingPopup>& f);

 private:
  std::string Colored(const std::string& value) const;

  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _floor, _savedFloor, _nextSave, _possibleFloor, _info, _price, _balance;
  std::string _valueColor = "#ffffff";
  generic::Ref<gui::ActionButton> _backButton, _saveButton;
};

}  // namespace orvik::features::sieges
