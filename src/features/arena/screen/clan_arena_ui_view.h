// The clan arena screen: the member's league, round, record, influence and victories, the cooldown
// between fights with its paid reset, the league table, the prize chests and the attack button.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/clans/chest_info.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
struct ArenaChestEntry;
struct ArenaLeagueEntry;
}  // namespace orvik::config
namespace orvik::gui {
class ImageBind;
}
namespace orvik::model {
class ClanArenaSnapshot;
}
namespace orvik::platform {
class Button;
class CanvasGroup;
class Graphic;
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::arena {

class ClanArenaChest;
class ClanArenaChestPopup;
class ClanArenaSpecialChest;

using LeagueTable = std::map<std::int32_t, std::shared_ptr<const config::ArenaLeagueEntry>>;

// The offer to end the cooldown between fights early, for bottles.
class ClanArenaInfoPopup final : public platform::Component {
 public:
  generic::Enevt<> ResetClick;

  void Show();
  void Hide();
  void SetPrice(std::int32_t resetPrice);
  bool Shown() const;
  std::string PriceText() const;

  void Awake() override;
  static void Describe(platform::Fields<ClanArenaInfoPopup>& f);

 private:
  void Reset() { ResetClick.Dispatch(); }

  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Button> _resetButton, _backButton, _fadeBack;
};

// One row of the league table: its icon, greyed until the points reach it, its name, the points it
// needs and its bonus.
class LeagueInfoUIItem final : public platform::Component {
 public:
  static constexpr platform::Color ReachedColor{1, 1, 1, 1};
  static constexpr platform::Color NotReachedColor{0.5F, 0.5F, 0.5F, 1};

  void SetData(const config::ArenaLeagueEntry& league, bool isReached);
  std::int32_t LeagueId() const { return _leagueId; }
  bool Reached() const { return _reached; }
  std::string BonusText() const;

  static void Describe(platform::Fields<LeagueInfoUIItem>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::Graphic> _iconGraphic;
  generic::Ref<platform::Label> _title, _points, _bonus;
  std::int32_t _leagueId = 0;
  bool _reached = false;
};

// The league table, which reopens where the player left it.
class ClanArenaLeaguesInfoPopup final : public platform::Component {
 public:
  void Initialize(const std::vector<std::int32_t>& leagues);
  void SetData(const LeagueTable& leagues, std::int64_t currentPoints);
  void ShowLeaguesInfo(bool savePosition);
  void Hide();
  bool IsLeaguesInfoVisible() const;
  const std::vector<generic::Ref<LeagueInfoUIItem>>& Items() const { return _items; }
  float ScrollPosition() const;
  void SetScrollPosition(float position);

  void Awake() override;
  static void Describe(platform::Fields<ClanArenaLeaguesInfoPopup>& f);

 private:
  generic::Ref<platform::Node> _root, _list;
  generic::Ref<platform::ScrollRect> _scroll;
  generic::Ref<platform::Button> _backButton, _fadeBack;
  platform::TemplateRef _itemPrefab;
  std::vector<generic::Ref<LeagueInfoUIItem>> _items;
  std::optional<float> _savedPosition = 1.0F;
  bool _initialized = false;
};

class ClanArenaUIView final : public ui::InteractableView {
 public:
  // How far the attack button rises while a cooldown runs.
  static constexpr float AttackButtonRise = 30;

  generic::Enevt<> AttackButtonClicked;
  generic::Enevt<> LeaguesInfoButtonClicked;
  generic::Enevt<> ResetCooldown;
  generic::Enevt<> ShowResetPopupClicked;
  generic::Enevt<std::int32_t> ChestClicked;

  void SetData(const model::ClanArenaSnapshot& info, std::int32_t victories,
               const config::ArenaLeagueEntry& league, std::int64_t influencePoints,
               std::int64_t nextLeaguePointsRequired);
  void SetTimerHintVisible(bool isVisible);
  void FadeOutTimerTexts(float alpha, float duration);
  void SetBattleTimerState(double battleTimer, bool canStartBattle, double animState);
  void ShowResetPopup(std::int32_t resetCooldownPrice);
  void HideInfoPopup();
  void SetupSpecialChest(const config::ArenaChestEntry* specialChest, std::int32_t wins);
  void UpdateChests(const std::vector<std::optional<model::ChestInfo>>& chests);

  ClanArenaLeaguesInfoPopup* LeaguesInfo() const;
  ClanArenaChestPopup* ChestPopup() const;
  ClanArenaSpecialChest* SpecialChest() const;
  ClanArenaInfoPopup* InfoPopup() const;
  std::vector<ClanArenaChest*> Chests() const;

  // What the screen shows, for its callers and tests.
  std::string InfluenceText() const;
  std::string RoundText() const;
  std::string TimerText() const;
  platform::Color TimerColor() const;
  float TimerTextsAlpha() const;
  // Whether the rest's texts stand in the screen, taking their room over the attack button.
  bool TimerShown() const;
  bool TimerHintVisible() const;
  bool AttackInteractable() const;
  float AttackButtonY() const;
  platform::Button* AttackButton() const;

  void OnAttackClick() { AttackButtonClicked.Dispatch(); }
  void OnLeaguesClick() { LeaguesInfoButtonClicked.Dispatch(); }
  void OnTimerResetClick() { ShowResetPopupClicked.Dispatch(); }

  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ClanArenaUIView>& f);

 protected:
  void OnInitialize() override;

 private:
  void Wire();
  void OnPopupReset() { ResetCooldown.Dispatch(); }
  void OnSlotClick(std::int32_t index) { ChestClicked.Dispatch(index); }
  void ApplyTimerAlpha(float alpha);

  generic::Ref<gui::ImageBind> _arenaIcon;
  generic::Ref<platform::Label> _arenaName, _round, _roundRecord, _influencePoints, _totalVictory, _timerText,
      _timeHint;
  generic::Ref<platform::Button> _attackButton, _timerResetButton, _leagueButton;
  generic::Ref<platform::Node> _attackCarrier;
  generic::Ref<platform::CanvasGroup> _timerGroup;
  generic::Ref<ClanArenaInfoPopup> _infoPopup;
  generic::Ref<ClanArenaLeaguesInfoPopup> _leaguesPopup;
  generic::Ref<ClanArenaChestPopup> _chestPopup;
  generic::Ref<ClanArenaSpecialChest> _specialChest;
  std::vector<generic::Ref<ClanArenaChest>> _chests;
  std::optional<float> _carrierY;
  // The timer texts' fade: from, to, seconds gone and seconds it takes.
  float _fadeFrom = 0, _fadeTo = 0, _fadeTime = 0, _fadeDuration = 0;
  bool _wired = false;
};

}  // namespace orvik::features::arena
