// The list of every mission the player sees: the player's mines with their level, reward, time,
// heroes away and state, the clan's mines once the realm has sent them, and the two bulk buttons
// that a perfect miner brings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/missions/missions_controller.h"
#include "model/realm/realm_entities.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/popups/popup.h"

namespace orvik::config {
struct HeroConfigEntry;
}

namespace orvik::generic {
class IRoutine;
}

namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::heroes {
class MissionHeroItem;
}

namespace orvik::ui {
class ClanLogoImage;
}

namespace orvik::features::world_map {

using MissionHeroes =
    std::vector<std::pair<std::shared_ptr<const config::HeroConfigEntry>, model::HeroFrameData>>;

// The kind of a row of the list.
enum class MissionType : std::int32_t { Undefined = 0, Mine = 1, ClanMine = 2 };

// One row: a mission with the heroes away on it; a clan mine also with its entity and each side's
// share; the empty clan-mine row has no mission.
struct MissionArgs {
  std::shared_ptr<const model::IMissionData> MissionInfo;
  std::shared_ptr<const model::RealmEntityData> ClanMineData;
  std::vector<std::pair<std::string, std::int64_t>> ClanMineRewards;
  std::string SelfClanId;
  MissionHeroes HeroesData;
  bool Spinner = false;

  MissionType Type() const;
};

class MissionsListUIPopupArgs final : public ui::PopupArgs {
 public:
  std::vector<MissionArgs> MissionsArgs;
  std::function<void(const model::MissionId&)> OnActionButtonClicked;
  std::function<void(const std::string&)> OnClanButtonClicked;
  std::function<generic::DateTime()> CurrentTime;
  bool RealmHasClanMine = false;
  bool ClanMinesRequested = false;
  // No value: the button is left out; else it shows, enabled when true.
  std::optional<bool> CanAutoLootMines, CanAutoSendMines;
  std::function<void()> OnAutoLootMines, OnAutoSendMines;
};

// A row of the list.
class MissionListBaseItem : public platform::RecyclingCell {
 public:
  virtual MissionType Type() const = 0;
  virtual void SetData(const MissionArgs& args, std::function<void(const model::MissionId&)> onButton,
                       std::function<void(const std::string&)> onClan) = 0;
  // Seconds until the row's mission ends; nothing for rows without a countdown.
  virtual void UpdateTimer(const generic::DateTime& now) { (void)now; }
  static void Describe(platform::Fields<MissionListBaseItem>&) {}
};

// A mine of the player's: name, level, reward, time, the heroes away and the state's own part.
class MineListItem final : public MissionListBaseItem {
 public:
  generic::Ref<platform::Label> _name, _level, _totalTime, _reward, _rewardIcon, _timer;
  generic::Ref<heroes::MissionHeroItem> _slot0, _slot1, _slot2, _slot3;
  generic::Ref<platform::Node> _idleRoot, _inProgressRoot, _finishedRoot;
  // The mine's picture, in the heroes' place while none is away there.
  generic::Ref<platform::Node> _minePicture;
  generic::Ref<platform::Button> _sendButton, _claimButton;

  MissionType Type() const override { return MissionType::Mine; }
  void SetData(const MissionArgs& args, std::function<void(const model::MissionId&)> onButton,
               std::function<void(const std::string&)> onClan) override;
  void UpdateTimer(const generic::DateTime& now) override;
  void SetTimer(double seconds);
  const std::shared_ptr<const model::IMissionData>& Mission() const { return _mission; }
  void Awake() override;
  static void Describe(platform::Fields<MineListItem>& f);

 private:
  void Clicked();
  std::shared_ptr<const model::IMissionData> _mission;
  std::function<void(const model::MissionId&)> _onButton;
};

// A mine of the player's clan: its countdown and title, the player's clan and its opponent with the
// share each has earned, and the button that opens the mine's own screen.
class ClanMineListItem final : public MissionListBaseItem {
 public:
  static constexpr const char* TimerKey = "CLAN_MINE_TIME";
  static constexpr const char* TitleKey = "CLAN_MINE_TITLE";

  // One side of the mine: the clan's name, emblem and reward, what marks the holder, and what shows
  // while the side is known or not; a tap names the clan.
  class ClanObject final : public platform::Component {
   public:
    static constexpr const char* RewardKey = "CLAN_MINE_REWARD_TEXT";

    generic::Ref<platform::Label> _name, _reward;
    generic::Ref<ui::ClanLogoImage> _logo;
    std::vector<generic::Ref<platform::Node>> _ownerElements, _knownElements, _unknownElements;
    generic::Ref<platform::Button> _button;

    void Initialize(std::function<void(const std::string&)> onClanClick);
    // `reward`: the side's share; none leaves the reward empty.
    void SetupData(const model::RealmSide* side, bool owner, bool known, std::optional<std::int64_t> reward);
    const std::optional<std::string>& ClanId() const { return _clanId; }
    static void Describe(platform::Fields<ClanObject>& f);

   private:
    void Clicked();
    std::function<void(const std::string&)> _onClanClick;
    std::optional<std::string> _clanId;
    std::int64_t _rewardCount = -1;
    std::string _language;
    bool _initialized = false;
  };

  generic::Ref<platform::Label> _timer, _title;
  generic::Ref<ClanObject> _ownClan, _opponentClan;
  generic::Ref<platform::Button> _infoButton;

  MissionType Type() const override { return MissionType::ClanMine; }
  void SetData(const MissionArgs& args, std::function<void(const model::MissionId&)> onButton,
               std::function<void(const std::string&)> onClan) override;
  void UpdateTimer(const generic::DateTime& now) override;
  // Nothing at zero or below, with the info button hidden; else the time left after its prefix.
  void SetTimer(double seconds);
  void Awake() override;
  static void Describe(platform::Fields<ClanMineListItem>& f);

 private:
  void InfoClicked();
  void ClanClicked(const std::string& clanId);
  std::shared_ptr<const model::IMissionData> _mission;
  std::shared_ptr<const model::RealmEntityData> _entity;
  std::function<void(const model::MissionId&)> _onButton;
  std::function<void(const std::string&)> _onClan;
  std::string _timerPrefix;
};

// The row that stands for the clan's mines until they have come: a spinner while they are asked for.
class ClanMineEmptyListItem final : public MissionListBaseItem {
 public:
  // The turning mark while the clan's mines are asked for with the line that says so, and the line that
  // says none has come.
  generic::Ref<platform::Node> _spinner, _asking, _noMines;

  MissionType Type() const override { return MissionType::Undefined; }
  void SetData(const MissionArgs& args, std::function<void(const model::MissionId&)>,
               std::function<void(const std::string&)>) override;
  // The mark turns as the game's waiting mark does, so that it reads as a wait.
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ClanMineEmptyListItem>& f);
};

class MissionListUIPopup final : public ui::PopupOf<MissionsListUIPopupArgs>,
                                 public platform::IRecyclingListSource {
 public:
  generic::Ref<platform::RecyclingList> _list;
  platform::TemplateRef _mineItem, _clanMineItem, _emptyItem;
  generic::Ref<platform::Button> _backButton, _sendButton, _lootButton;
  float _itemHeight = 170, _bigItemHeight = 340;

  void Init() override;
  static void Describe(platform::Fields<MissionListUIPopup>& f);

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;
  void CellHidden(platform::RecyclingList& list, platform::RecyclingCell& cell) override;

  const std::vector<MissionArgs>& Rows() const { return _rows; }
  // Every visible row's countdown at `now`.
  void UpdateTimers(const generic::DateTime& now);

 protected:
  void OnShow(std::shared_ptr<MissionsListUIPopupArgs> args) override;
  void OnClose() override;

 private:
  void OnBack() { Close(); }
  void OnSend();
  void OnLoot();

  std::vector<MissionArgs> _rows;
  std::set<MissionListBaseItem*> _visible;
  std::function<generic::DateTime()> _clock;
  std::function<void(const model::MissionId&)> _onButton;
  std::function<void(const std::string&)> _onClan;
  std::function<void()> _onSend, _onLoot;
  bool _withEmptyRow = false;
  bool _wired = false;
  generic::Steps TimersRoutine();
  std::shared_ptr<generic::IRoutine> _timersRoutine;
};

}  // namespace orvik::features::world_map
