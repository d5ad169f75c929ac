// The rows of the league's battle history: a battle as a row of the loaded list, the date and
// freshness rows, the battle row with its result's look and its replay, reward and revenge buttons,
// and the panel that holds the list.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/battler/battle_logs.h"
#include "platform/canvas/layout_follower.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "ui/loaded_list/loaded_ui_data.h"
#include "ui/loaded_list/loaded_ui_item.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::model {
class IAvatar;
}
namespace orvik::platform {
class Button;
class Graphic;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class LoadedUIList;
class PictureUnderList;
class PlayerPortrait;
}  // namespace orvik::ui

namespace orvik::features::battler {

using BattleAction = std::function<void(const model::BattlerLogPtr&)>;

// One battle of the history: an attack row when the history's owner attacked, else a defence row.
class BattlerBattleLogData final : public ui::ILoadedUIData {
 public:
  static constexpr std::int32_t AttackType = 1;
  static constexpr std::int32_t DefenceType = 2;

  model::BattlerLogPtr BattleData;
  std::shared_ptr<const model::IAvatar> RivalUserAvatar;
  std::string SelfUserId;
  bool ShowLocation = false;
  BattleAction Reward, Revenge, Replay;

  std::int32_t GetPrefabType() const override {
    return BattleData && BattleData->UserId == BattleData->Attacker.ID ? AttackType : DefenceType;
  }
  generic::DateTime GetSortOrder() const override {
    return BattleData ? BattleData->CreatedDate : generic::DateTime::MinValue();
  }
};

// The cells of the history: their type comes from their cell identifier.
class BattlerBattlesLogItemBase : public ui::LoadedUIItem {
 public:
  // "date" -2, "time" -1, "def" 2, anything else (the attack cell's "attack") 1.
  std::int32_t GetPrefabType() const override;
  // The cell's own height, whatever it shows.
  float GetHeight(const ui::ILoadedUIData& data) const override;

  static void Describe(platform::Fields<BattlerBattlesLogItemBase>& f);

 private:
  std::string _cellIdentifier;
};

// A date row (older battles) or a freshness row (battles of the last day).
class BattlerBattleLogDateGroupItem final : public BattlerBattlesLogItemBase {
 public:
  void SetData(const std::shared_ptr<ui::ILoadedUIData>& data, generic::DateTime currentTime) override;
  platform::Label* Text() const { return _text.Get(); }
  static void Describe(platform::Fields<BattlerBattleLogDateGroupItem>& f);

 private:
  generic::Ref<platform::Label> _text;
};

// One battle: the rival with clan tag, avatar and flag, the points won or lost, both new scores, the
// result, the battle's short id, and the replay, reward and revenge buttons.
class BattlerBattlesLogItem final : public BattlerBattlesLogItemBase {
 public:
  // The look of one result: its text, its colours and the objects shown only with it.
  struct Theme {
    std::string ResultKey;
    std::vector<generic::Ref<platform::Node>> ActiveObjects;
    platform::Color ScoresDiffColor = platform::colors::White;
    platform::Color NameBackgroundColor = platform::colors::White;
  };

  void SetData(const std::shared_ptr<ui::ILoadedUIData>& data, generic::DateTime currentTime) override;
  const std::shared_ptr<BattlerBattleLogData>& Data() const { return _data; }

  void Awake() override;
  static void Describe(platform::Fields<BattlerBattlesLogItem>& f);

  // "+12", "-12"; no change is "0" on a defeat and "+0" otherwise.
  static std::string ScoreDifference(std::int32_t difference, model::BattlerBattleResult result);
  // "Id: " and the first four characters of the id.
  static std::string ShortId(const std::string& id);

  generic::Ref<ui::PlayerPortrait> _avatar;
  generic::Ref<platform::Label> _name, _result, _scoreDif, _rivalScore, _ownScore, _battleId;
  generic::Ref<platform::Node> _flagRoot;
  generic::Ref<gui::ImageBind> _flag;
  generic::Ref<platform::Graphic> _nameBackground;
  generic::Ref<platform::Button> _rewardButton, _revengeButton, _replayButton;

 private:
  const Theme* ThemeOf(model::BattlerBattleResult result);
  void Invoke(const BattleAction BattlerBattleLogData::* action);
  void OnRewardClick() { Invoke(&BattlerBattleLogData::Reward); }
  void OnReplayClick() { Invoke(&BattlerBattleLogData::Replay); }
  void OnRevengeClick() { Invoke(&BattlerBattleLogData::Revenge); }
  void ApplyTheme(const Theme* theme);

  // Each result's look as the template sets it: its text key, objects and colours.
  std::string _winKey, _drawKey, _defeatKey;
  std::vector<generic::Ref<platform::Node>> _winObjects, _drawObjects, _defeatObjects;
  platform::Color _winScoreColor = platform::colors::White, _drawScoreColor = platform::colors::White,
                  _defeatScoreColor = platform::colors::White;
  platform::Color _winNameColor = platform::colors::White, _drawNameColor = platform::colors::White,
                  _defeatNameColor = platform::colors::White;
  // Built from the fields on first use, by result; a result without a theme keeps the last look.
  std::map<model::BattlerBattleResult, Theme> _themesDict;
  bool _themesBuilt = false;
  const Theme* _currentTheme = nullptr;
  std::shared_ptr<BattlerBattleLogData> _data;
};

// The history panel of the card battler's screen: the list and its back button.
class BattlerHistoryPanel final : public platform::LayoutFollower {
 public:
  generic::Enevt<> CloseClicked;

  ui::LoadedUIList* List() const { return _list.Get(); }
  void Show();
  // Clears the list and hides the panel.
  void Hide();
  bool IsShown() const;

  void Awake() override;
  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;
  static void Describe(platform::Fields<BattlerHistoryPanel>& f);

 private:
  generic::Ref<ui::LoadedUIList> _list;
  generic::Ref<gui::ActionButton> _backButton;
  generic::Ref<platform::Node> _root;
  generic::Ref<ui::PictureUnderList> _underList;
  // The line, under its picture, that says the history holds no battle.
  generic::Ref<platform::Node> _emptyText;
  std::optional<glm::vec2> _fullOffsetMin;
};

}  // namespace orvik::features::battler
