// Decides which buttons the clans menu shows, by whether the player is in a clan, the own rank, the
// clan's kind and a few switches, and rebuilds the rows only when that set or the language changed.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/clans/menu/clans_menu_ui_view.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "ui/screens/base_mediator.h"

namespace orvik::model {
class IClanProfile;
class IGameSettings;
class IScienceController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
class ViewMediatorMap;
}  // namespace orvik::ui

namespace orvik::features::clans {

class IClansMenuUIMediator {
 public:
  virtual ~IClansMenuUIMediator() = default;
};

class ClansMenuUIMediator final : public ui::BaseMediator<ClansMenuUIView>, public IClansMenuUIMediator {
 public:
  // The menu's buttons, listed in ascending value.
  enum class ClanButton : std::int32_t {
    InviteFB = 10,
    ClanRatings = 20,
    MyClan = 30,
    ClanScience = 40,
    Arena = 50,
    ClanMail = 60,
    HeroSharing = 61,
    EditClan = 70,
    Titles = 80,
    ManageClan = 90,
    FindClan = 100,
    CreateClan = 110,
    MyProfile = 120,
    Chat = 130,
  };

  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(model::IScienceController, ScienceController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(model::IUserProfile, UserProfile);
  // Which screens are in the game: a button whose screen is not stays out of the menu.
  DEPENDENCY(ui::ViewMediatorMap, Mediators);
  DEPENDENCY(model::IClanProfile, ClanProfile);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnLanguageUpdated(std::string language) override;

  // The localised title and the icon of a button; throws std::out_of_range for a value outside the
  // table.
  static std::string GetName(ClanButton button);
  static std::string GetIcon(ClanButton button);
  // What a click on the button does; none for the invitation.
  std::function<void()> GetAction(ClanButton button);

 private:
  void SetClanButtons();
  std::optional<bool> Check();
  bool ScreenInGame(ClanButton button) const;
  bool Change(ClanButton button, bool value);
  void Open(model::ViewType type, std::string id = {});

  std::map<ClanButton, bool> _buttons;
  bool _needUpdateTexts = false;
};

}  // namespace orvik::features::clans
