// The popups that introduce heroes: a hero's details from its config (name, portrait, base damage,
// abilities and, when offered, a buy button) and the greeting of a hero that has just joined; and the
// command that greets each newcomer while the clicker waits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/heroes/hero_portrait_info.h"
#include "features/heroes/heroes_list_items.h"
#include "framework/commands/base_command.h"
#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/numbers/quad.h"
#include "generic/routines/steps.h"
#include "model/heroes/hero_info.h"
#include "model/heroes/hero_popups.h"
#include "ui/popups/popup.h"
#include "ui/screens/widgets/panel_place_cover.h"

namespace orvik::config {
class IHeroesConfig;
struct HeroConfigEntry;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IGameplayController;
class IHeroesProfile;
class IHeroFrameRegistry;
}  // namespace orvik::model
namespace orvik::platform {
class Button;
class CanvasImage;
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

class HeroInfoUIPopupArgs final : public ui::PopupArgs {
 public:
  std::shared_ptr<const config::HeroConfigEntry> Entry;
  generic::Quad BaseDps;
  std::vector<model::HeroAbilityInfo> AbilityInfos;
  HeroFrameData FrameData;
  std::function<void(std::int32_t)> OnHintClick;
  // None when the hero cannot be bought.
  std::function<void()> OnBuyClick;
};

// One ability row of the hero info popup.
class HeroInfoAbilityItem final : public platform::Component {
 public:
  generic::Ref<platform::Label> _name, _description;
  generic::Ref<platform::Node> _hintRoot;
  generic::Ref<platform::Button> _hintButton;

  void SetData(const model::HeroAbilityInfo& info, std::function<void(std::int32_t)> onClick);
  void OnHintClick();
  bool IsVisible() const { return OwnerNode().ActiveSelf(); }
  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<HeroInfoAbilityItem>& f);

 private:
  std::int32_t _id = 0;
  std::function<void(std::int32_t)> _hintClicked;
  bool _wired = false;
};

class HeroInfoUIPopup final : public ui::PopupOf<HeroInfoUIPopupArgs> {
 public:
  static constexpr std::size_t PreloadCount = 9;

  generic::Ref<HeroPortrait> _heroPortrait;
  generic::Ref<platform::Label> _heroName, _heroDamage;
  generic::Ref<platform::CanvasImage> _heroDamageIcon;
  generic::Ref<HeroInfoAbilityItem> _item;
  generic::Ref<platform::Button> _backButton, _buyButton, _fadeButton;

  void Init() override;
  void Close() override;
  void Buy();
  void SetAbilities(const std::vector<model::HeroAbilityInfo>& abilities);
  void OnAbilityClick(std::int32_t abilityId);
  const std::vector<HeroInfoAbilityItem*>& Rows() const { return _scrollItems; }
  const HeroInfoUIPopupArgs* Args() const { return _args.get(); }
  void OnDestroy() override;
  static void Describe(platform::Fields<HeroInfoUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<HeroInfoUIPopupArgs> args) override;

 private:
  void OnBack() { Close(); }
  HeroInfoAbilityItem* CloneRow();
  std::vector<HeroInfoAbilityItem*> _scrollItems;
  std::shared_ptr<HeroInfoUIPopupArgs> _args;
  bool _wired = false;
  // Over a screen in a panel's place of the wide layout (the bank's heroes) the dialog stands in that place.
  generic::Ref<platform::Node> _dialog;
  ui::PanelPlaceStand _stand;
  // The dialog's scale across the wide screen where it stands in the middle of it.
  float _wideScale = 1.0F;
};

class NewHeroUIPopupArgs final : public ui::PopupArgs {
 public:
  NewHeroUIPopupArgs(HeroPortraitInfo info, std::string nameId, HeroFrameData frame)
      : NameID(std::move(nameId)), FrameData(frame), Info(std::move(info)) {}
  std::string NameID;
  HeroFrameData FrameData;
  HeroPortraitInfo Info;
};

class NewHeroUIPopup final : public ui::PopupOf<NewHeroUIPopupArgs> {
 public:
  static constexpr std::string_view NewHeroTextKey = "POPUP_NEW_HERO_DESC";

  generic::Ref<platform::Label> _textUnderFrame;
  generic::Ref<HeroPortrait> _heroPortrait;
  generic::Ref<platform::Button> _button;

  void Init() override;
  static void Describe(platform::Fields<NewHeroUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<NewHeroUIPopupArgs> args) override;

 private:
  void OnButton() { Close(); }
  bool _wired = false;
};

// Greets every hero that just joined, one popup each, and keeps the clicker's input held until no
// popup is left.
class ShowNewHeroPopupCommand final : public framework::Command<std::vector<std::int32_t>> {
 public:
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);

  void Execute(std::vector<std::int32_t> ids) override;

 private:
  generic::Steps WaitForPopups();
};

// The hero popups as the rules open them: the information popup, framed as the hero first joins.
class HeroPopupsPresenter final : public model::IHeroPopups,
                                  public framework::IDependent,
                                  public generic::Tracked {
 public:
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);

  void ShowHeroInfo(std::shared_ptr<const model::HeroInfoPopupArgs> args) override;
};

}  // namespace orvik::features::heroes
