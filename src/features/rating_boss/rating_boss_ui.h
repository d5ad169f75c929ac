// The rating boss's screen: one popup with four panels, the choice of the boss variant, the
// preparation with the attack or pay button, the heroes lost, and the victory. The mediator picks the
// panel from the player's climb and the fight's results, and turns the choice into a fight.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/events/notifier.h"
#include "generic/lifetime/ref.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "model/ratings/rating_services.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_mediator.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
class IHeroesConfig;
class IRatingBossConfig;
class IWeeklyRatingsConfig;
struct HeroConfigEntry;
struct RatingBossEntry;
}  // namespace orvik::config

namespace orvik::gui {
class ImageBind;
}

namespace orvik::model {
class IGameplayController;
class IMagicBottlesHelper;
class IProgressProfile;
class IRatingBossClickerController;
class IRatingBossController;
class IRealmsController;
}  // namespace orvik::model

namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {
class BackKeyTable;
class HeroAvatarSetter;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::rating_boss {

using BossEntry = std::shared_ptr<const config::RatingBossEntry>;
using HeroEntry = std::shared_ptr<const config::HeroConfigEntry>;

// What a panel is handed: the rating's icon and what its buttons do.
struct RatingBossPopupArgs {
  enum class Type : std::int32_t { SelectBoss = 0, StartFight = 1, HeroesLost = 2, BossDefeated = 3 };
  virtual ~RatingBossPopupArgs() = default;
  virtual Type PopupType() const = 0;

  std::string RatingIcon;
  std::function<void()> OnOkClicked;
  std::function<void()> OnBackClicked;
};

// A panel about one variant.
struct RatingBossSpecificPopupArgs : RatingBossPopupArgs {
  BossEntry Boss;
};

struct RatingBossCanChooseArgs final : RatingBossPopupArgs {
  Type PopupType() const override { return Type::SelectBoss; }
  std::function<void(BossEntry)> OnBossSelected;
  std::vector<BossEntry> AvailableBosses;
};

struct RatingBossUnfinishedFightArgs final : RatingBossSpecificPopupArgs {
  Type PopupType() const override { return Type::StartFight; }
};

struct RatingBossKilledHeroesArgs final : RatingBossSpecificPopupArgs {
  Type PopupType() const override { return Type::HeroesLost; }
  std::vector<HeroEntry> LostHeroes;
  std::string TitleKey;
  std::string DescKey;
};

struct RatingBossDefeatedPopupArgs final : RatingBossSpecificPopupArgs {
  Type PopupType() const override { return Type::BossDefeated; }
};

// The base of the panels: the ok and back buttons, whose handlers a hidden panel forgets.
class RatingBossPopupBase : public platform::Component {
 public:
  void Show(const std::shared_ptr<const RatingBossPopupArgs>& args);
  void Hide();
  void OnOkClick();
  void OnBackClick();

  static void Describe(platform::Fields<RatingBossPopupBase>& f);

 protected:
  virtual void OnShow(const RatingBossPopupArgs& args) = 0;

 private:
  std::function<void()> _onOk;
  std::function<void()> _onBack;
};

// The fields every panel about a variant shows: its points, the rating's icon, its name, its
// difficulty and what is known of the chance to win.
class RatingBossCommonFields : public RatingBossPopupBase {
 public:
  static void Describe(platform::Fields<RatingBossCommonFields>& f);

 protected:
  void ShowBoss(const config::RatingBossEntry* boss, const std::string& ratingIcon);

 private:
  generic::Ref<platform::Label> _points;
  generic::Ref<gui::ImageBind> _ratingIcon;
  generic::Ref<platform::Label> _bossName;
  generic::Ref<platform::Label> _chance;
  generic::Ref<platform::Label> _difficulty;
};

// One variant in the choice list.
class RatingBossListUiItem final : public platform::Component {
 public:
  std::int32_t Index = 0;
  std::function<void(std::int32_t)> Clicked;

  void SetAvatar(const std::string& sprite);
  void SetSelected(bool selected);
  void OnClick() {
    if (Clicked) Clicked(Index);
  }
  bool Selected() const;

  static void Describe(platform::Fields<RatingBossListUiItem>& f);

 private:
  generic::Ref<gui::ImageBind> _avatar;
  generic::Ref<platform::Node> _selected;
  generic::Ref<platform::Node> _unselected;
};

class RatingBossChooseBossPopup final : public RatingBossCommonFields {
 public:
  void Awake() override;
  // Position `index` becomes the chosen variant; below 0 counts as 0; beyond the list nothing changes.
  void Select(std::int32_t index);
  // The ok event, then the choice of the selected variant.
  void OnSelectClick();

  const std::vector<BossEntry>& Bosses() const { return _bosses; }
  const BossEntry& SelectedBoss() const { return _selected; }
  std::vector<RatingBossListUiItem*> Cells() const;

  static void Describe(platform::Fields<RatingBossChooseBossPopup>& f);

 protected:
  void OnShow(const RatingBossPopupArgs& args) override;

 private:
  generic::Ref<platform::Node> _listRoot;
  platform::TemplateRef _cellTemplate;
  std::vector<generic::Ref<RatingBossListUiItem>> _cells;
  std::vector<BossEntry> _bosses;
  std::function<void(BossEntry)> _onSelected;
  std::string _icon;
  BossEntry _selected;
  std::int32_t _position = -1;
};

// The preparation: the attack button for a free variant, the pay button with the bottles for a paid one.
class RatingBossActivePopup final : public RatingBossCommonFields {
 public:
  static void Describe(platform::Fields<RatingBossActivePopup>& f);

 protected:
  void OnShow(const RatingBossPopupArgs& args) override;

 private:
  generic::Ref<gui::ImageBind> _bossAvatar;
  generic::Ref<platform::Node> _attackButton;
  generic::Ref<platform::Node> _payButton;
  generic::Ref<platform::Label> _payLabel;
};

// A row of hero avatars; a row of one also describes its hero.
class RatingBossHeroesRoot final : public platform::Component {
 public:
  std::size_t Size() const { return _avatars.size(); }
  void SetHeroes(const std::vector<HeroEntry>& heroes, const std::string& descKey);

  static void Describe(platform::Fields<RatingBossHeroesRoot>& f);

 private:
  std::vector<generic::Ref<ui::HeroAvatarSetter>> _avatars;
  generic::Ref<platform::Label> _description;
};

class RatingBossFailedPopup final : public RatingBossPopupBase {
 public:
  static void Describe(platform::Fields<RatingBossFailedPopup>& f);

 protected:
  void OnShow(const RatingBossPopupArgs& args) override;

 private:
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Node> _lostRoot;
  generic::Ref<platform::Node> _noneLostRoot;
  std::vector<generic::Ref<RatingBossHeroesRoot>> _rows;
  generic::Ref<platform::Label> _hint;
  // The boss that won, pictured as the victory pictures the boss that fell, where no hero was lost.
  generic::Ref<gui::ImageBind> _bossIcon;
};

class RatingBossDefeatedPopup final : public RatingBossCommonFields {
 public:
  static void Describe(platform::Fields<RatingBossDefeatedPopup>& f);

 protected:
  void OnShow(const RatingBossPopupArgs& args) override;

 private:
  generic::Ref<gui::ImageBind> _bossIcon;
};

class RatingBossUIView final : public ui::InteractableView {
 public:
  enum class State : std::int32_t {
    None = 0,
    SelectBoss = 1,
    StartFight = 2,
    HeroesLost = 3,
    BossDefeated = 4
  };

  // Shows the panel of `state` with the arguments and hides the others.
  void Setup(State state, const std::shared_ptr<const RatingBossPopupArgs>& args);
  State CurrentState() const { return _state; }
  RatingBossPopupBase* Panel(State state) const;

  static void Describe(platform::Fields<RatingBossUIView>& f);

 protected:
  void OnInitialize() override;

 private:
  generic::Ref<RatingBossChooseBossPopup> _choosePopup;
  generic::Ref<RatingBossActivePopup> _activePopup;
  generic::Ref<RatingBossFailedPopup> _failedPopup;
  generic::Ref<RatingBossDefeatedPopup> _defeatedPopup;
  State _state = State::None;
};

class RatingBossUIMediator final : public ui::BaseMediator<RatingBossUIView>,
                                   public model::IRatingBossUIMediator {
 public:
  DEPENDENCY(model::IRatingBossController, RatingBossController);
  DEPENDENCY(model::IMagicBottlesHelper, MagicBottlesHelper);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IRatingBossClickerController, RatingBossClickerController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(config::IWeeklyRatingsConfig, RatingsConfig);
  DEPENDENCY(config::IRatingBossConfig, RatingBossConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(ui::BackKeyTable, BackKeys);

  // The back key is every panel's back button.
  void OnInjected() override;

  void ShowEntrance() override;
  void ExitView() override;
  void ShowVictory(BossEntry boss) override;
  void ShowDefeat(BossEntry boss, const std::vector<std::int32_t>& killedHeroes) override;
  void ShowHeroKilled(BossEntry boss, std::int32_t heroId) override;

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  const BossEntry& CurrentBoss() const { return _currentBoss; }
  // The choice panel's pick: the variant's preparation.
  void Select(BossEntry boss);

 private:
  void ShowSelect();
  void ShowStart();
  void StartFight();
  void Present(RatingBossUIView::State state, std::shared_ptr<RatingBossPopupArgs> args);
  void Open();
  std::vector<BossEntry> Offered() const;

  BossEntry _currentBoss;
  std::string _icon;
  // The panel to show once the view is bound.
  std::optional<std::pair<RatingBossUIView::State, std::shared_ptr<RatingBossPopupArgs>>> _pending;
};

}  // namespace orvik::features::rating_boss
