// The popups of a hero's rarity and of the infinity gem's carrier: the choice of the hero that takes a
// hidden rarity point, the news of a raised rarity, and the choice of the hero that carries the gem,
// with the commands that show the first two.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/heroes/hero_portrait_info.h"
#include "features/heroes/heroes_list_items.h"
#include "framework/commands/base_command.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/gameplay/constants.h"
#include "model/heroes/hero_data.h"
#include "platform/templates/template_ref.h"
#include "ui/popups/popup.h"
#include "ui/screens/widgets/panel_place_cover.h"

namespace orvik::config {
class IHeroesConfig;
struct HeroConfigEntry;
struct HeroRarityEntry;
}  // namespace orvik::config
namespace orvik::framework {
template <class TFamily>
class INotifier;
}
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IDateTimeProvider;
class IGameplayController;
class IHeroesHelper;
class IHeroesProfile;
class IHeroFrameRegistry;
class ILootHelper;
class IRateGameController;
struct IHeroesEvent;
}  // namespace orvik::model
namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::heroes {

class HeroPortrait;
class MissionHeroItem;
class SelectableHeroListItem;

// --- the hidden rarity point

struct HeroRaritySelectionInfo {
  std::int32_t ConfigId = 0;
  std::string IconID;
  std::string AnimatedAvatar;
  HeroFrameData Frame;
  std::string NameID;
  std::shared_ptr<const config::HeroRarityEntry> Rarity;
  // The rarity it would get; the current one when there is none further.
  std::shared_ptr<const config::HeroRarityEntry> NextRarity;
};

class HeroRaritySelectionPopupArgs final : public ui::PopupArgs {
 public:
  HeroRaritySelectionPopupArgs(std::vector<HeroRaritySelectionInfo> heroes,
                               std::function<void(std::int32_t)> onSelect)
      : Heroes(std::move(heroes)), OnSelect(std::move(onSelect)) {}
  std::vector<HeroRaritySelectionInfo> Heroes;
  std::function<void(std::int32_t)> OnSelect;
};

class HeroRaritySelectionUIPopup final : public ui::PopupOf<HeroRaritySelectionPopupArgs> {
 public:
  static constexpr std::string_view MessageKey = "POPUP_RARITY_SELECTION_MESSAGE";
  static constexpr std::string_view MaxLevelKey = "POPUP_RARITY_SELECTION_MAX_LEVEL";
  static constexpr std::string_view MaxGildKey = "POPUP_RARITY_SELECTION_MAX_GILD";
  static constexpr std::string_view DPSBonusKey = "POPUP_RARITY_SELECTION_DPS_BONUS";

  generic::Ref<SelectableHeroListItem> _slot0, _slot1, _slot2, _slot3;
  generic::Ref<platform::Node> _neutralTextRoot, _selectedRoot;
  generic::Ref<platform::Label> _messageText, _maxLevelText, _maxGildText, _dpsBonusText;
  generic::Ref<platform::Button> _choseButton;

  void Init() override;
  void OnItemClick(std::int32_t index);
  void SwitchSelection(std::int32_t index);
  void OnOKButtonClick();
  // The back key confirms a selection and is ignored without one.
  bool TryClose() override;
  std::int32_t SelectedIndex() const { return _selectedIndex; }
  const std::vector<SelectableHeroListItem*>& Slots() const { return _listItems; }
  static void Describe(platform::Fields<HeroRaritySelectionUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<HeroRaritySelectionPopupArgs> args) override;

 private:
  void OnSlot0() { OnItemClick(0); }
  void OnSlot1() { OnItemClick(1); }
  void OnSlot2() { OnItemClick(2); }
  void OnSlot3() { OnItemClick(3); }

  std::vector<SelectableHeroListItem*> _listItems;
  std::function<void(std::int32_t)> _actionOnSelect;
  std::int32_t _selectedIndex = -1;
  std::vector<HeroRaritySelectionInfo> _heroes;
  bool _wired = false;
};

// --- the raised rarity

class HeroRarityIncreasedPopupArgs final : public ui::PopupArgs {
 public:
  std::string NameID;
  HeroPortraitInfo Info;
  HeroFrameData FrameData;
  std::shared_ptr<const config::HeroRarityEntry> PreviousRarity;
  std::shared_ptr<const config::HeroRarityEntry> Rarity;
};

class HeroRarityIncreasedUIPopup final : public ui::PopupOf<HeroRarityIncreasedPopupArgs> {
 public:
  static constexpr std::string_view HeroMessageKey = "POPUP_RARITY_MESSAGE";
  static constexpr std::string_view MaxLevelKey = "POPUP_RARITY_MAX_LEVEL";
  static constexpr std::string_view MaxGildKey = "POPUP_RARITY_MAX_GILD";
  static constexpr std::string_view DPSBonusKey = "POPUP_RARITY_DPS_BONUS";

  generic::Ref<platform::Label> _heroText, _newLevelCapText, _newGildCapText, _dpsBonusText;
  generic::Ref<HeroPortrait> _heroPortrait;
  generic::Ref<platform::Button> _backButton;

  void Init() override;
  static void Describe(platform::Fields<HeroRarityIncreasedUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<HeroRarityIncreasedPopupArgs> args) override;

 private:
  void OnBack() { Close(); }
  bool _wired = false;
  generic::Ref<platform::Node> _dialog;
  generic::Ref<platform::Node> _backdrop;
  ui::PanelPlaceStand _stand;
};

// --- the gem's carrier

// A hero as the gem's popup shows it: its stored record, its frame and its config entry.
struct GemHeroTriple {
  model::HeroData hero;
  HeroFrameData frame;
  std::shared_ptr<const config::HeroConfigEntry> entry;
};

class SelectInfGemHeroPopupArgs final : public ui::PopupArgs {
 public:
  std::optional<GemHeroTriple> SelectedHero;
  std::optional<generic::DateTime> InfGemSinse;
  std::vector<GemHeroTriple> HeroDatas;
  const model::IDateTimeProvider* DtProvider = nullptr;
  std::function<void(std::int32_t)> SelectGemHero;
};

class SelectInfGemHeroPopup final : public ui::PopupOf<SelectInfGemHeroPopupArgs> {
 public:
  static constexpr std::string_view TimerKey = "INFINITY_GEM_HERO_POPUP_CD";
  // How long the gem stays on a hero before it may move again.
  static constexpr double CooldownHours = model::constants::InfinityGemChangeDelay;

  generic::Ref<MissionHeroItem> _selectedHeroSlot;
  // The chosen hero's name beside his portrait, over the cooldown.
  generic::Ref<platform::Label> _selectedName;
  generic::Ref<platform::Label> _timer;
  generic::Ref<platform::Node> _grid;
  platform::TemplateRef _heroItem;
  generic::Ref<platform::Button> _okBtn, _cancelBtn;
  // The line of the chosen hero and the cooldown, and the frame of the heroes that may take the gem.
  generic::Ref<platform::Node> _selectedRow, _heroesFrame;

  void Init() override;
  void Update(const platform::FrameTime& time) override;
  void OnHeroListItemClick(std::int32_t index);
  void UpdateSelectedHero();
  void UpdateOkBtnState();
  std::int32_t CurrentSelection() const { return _curSelectedHeroId; }
  std::size_t ElementsCount() const { return _heroesData.size(); }
  const std::vector<MissionHeroItem*>& Cells() const { return _cells; }
  static void Describe(platform::Fields<SelectInfGemHeroPopup>& f);

 protected:
  void OnShow(std::shared_ptr<SelectInfGemHeroPopupArgs> args) override;
  void OnClose() override;

 private:
  void FitToContent();
  struct Candidate {
    std::int32_t id = 0;
    HeroFrameData frame;
    std::string name;
  };
  void OnOk();
  void OnCancel() { Close(); }
  void RefreshCells();
  bool CooldownOver() const;

  std::vector<Candidate> _heroesData;
  std::vector<MissionHeroItem*> _cells;
  std::int32_t _savedSelectedHeroId = 0;
  Candidate _savedSelectedHero;
  std::int32_t _curSelectedHeroId = 0;
  generic::DateTime _gemSince;
  const model::IDateTimeProvider* _dtProvider = nullptr;
  bool _updTimer = false;
  bool _cooldownWasOver = false;
  // The heroes' frame's height as authored: the most it takes before it scrolls.
  float _fullFrameHeight = 0;
  // Over the gem's screen in the side panel's place of the wide layout the dialog stands in that place.
  generic::Ref<platform::Node> _dialog;
  generic::Ref<platform::Node> _backdrop;
  ui::PanelPlaceStand _stand;
  std::function<void(std::int32_t)> _selectGemHero;
  bool _wired = false;
};

// --- commands

// Offers the rarity choice again and again while the player holds hidden rarity points.
class ShowSelectRarityPopupCommand : public framework::Command<> {
 public:
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IRateGameController, RateGameController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);

  void Execute() override;
  void ShowPopup(const std::vector<std::int32_t>& heroes);
  std::shared_ptr<HeroRaritySelectionPopupArgs> MakeArguments(const std::vector<std::int32_t>& ids,
                                                              std::function<void(std::int32_t)> action) const;
  virtual void UpgradeRarityAction(std::int32_t id);

 private:
  generic::Steps Offer();
};

// Tells of a hero's new rarity, holding the clicker's input until the popups are gone.
class ShowHeroRarityIncreasedPopupCommand final : public framework::Command<std::int32_t> {
 public:
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);

  void Execute(std::int32_t heroId) override;

 private:
  void OnQueueEmpty();
};

}  // namespace orvik::features::heroes
