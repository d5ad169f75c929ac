/*
 * Turns the player's clan state into the rows of the clans menu. Initialize has Check work out a
 * shown flag for the buttons and store it in _buttons, and the rows are rebuilt from that map only
 * when a flag or the language changed. Each row gets its title and icon from the kLooks table and
 * its click from GetAction. Clicks run later and read the profile at that moment, so they hold
 * this mediator by pointer and it has to outlive the rows.
 */
#include "features/clans/menu/clans_menu_ui_mediator.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "engine/orientation/orientation.h"
#include "localization/localization.h"
#include "model/clans/clan_profile.h"
#include "model/clans/science_controller.h"
#include "model/events/ui_events.h"
#include "model/players/clan_permissions.h"
#include "model/players/user_profile.h"
#include "model/settings/game_settings.h"
#include "model/ui/view_type.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::clans {

namespace {

using Button = ClansMenuUIMediator::ClanButton;

struct ButtonLook {
  Button button;
  const char* title;
  const char* icon;
};

// The order here does not reach the menu: rows follow the button values, as _buttons is a sorted
// map. HeroSharing (61) therefore stands between ClanMail (60) and EditClan (70) wherever its
// entry is placed.
constexpr std::array kLooks{
    ButtonLook{Button::InviteFB, "CLANS_MENU_BUTTON_INVITE", "clan_menu_item_icon_fb"},
    ButtonLook{Button::ClanRatings, "CLANS_MENU_BUTTON_RATINGS", "clan_menu_item_icon_rating"},
    ButtonLook{Button::MyClan, "CLANS_MENU_BUTTON_MYCLAN", "clan_menu_item_icon_myclan"},
    ButtonLook{Button::ClanScience, "CLANS_MENU_BUTTON_SCIENCE", "clan_menu_item_icon_science"},
    ButtonLook{Button::Arena, "CLANS_MENU_BUTTON_ARENA", "clan_menu_item_icon_arena"},
    ButtonLook{Button::ClanMail, "CLANS_MENU_BUTTON_GIFTS", "clan_menu_item_icon_mail"},
    ButtonLook{Button::HeroSharing, "CLANS_MENU_HERO_SHARING", "clan_menu_item_icon_sharing"},
    ButtonLook{Button::EditClan, "CLANS_MENU_BUTTON_EDIT", "clan_menu_item_icon_manage"},
    ButtonLook{Button::Titles, "CLANS_MENU_BUTTON_TITLES", "clan_menu_item_icon_titles"},
    ButtonLook{Button::ManageClan, "CLANS_MENU_BUTTON_MANAGE", "clan_menu_item_icon_manage"},
    ButtonLook{Button::FindClan, "CLANS_MENU_BUTTON_FIND", "clan_menu_item_icon_find"},
    ButtonLook{Button::CreateClan, "CLANS_MENU_BUTTON_CREATE", "clan_menu_item_icon_myclan"},
    ButtonLook{Button::MyProfile, "CLANS_MENU_BUTTON_PROFILE", "clan_menu_item_icon_profile"},
    ButtonLook{Button::Chat, "CLANS_MENU_BUTTON_CHAT", "clan_menu_item_icon_chat"},
};

// The reference points into the constant table, so it stays valid after the call. A new button
// needs an entry there, or building its row throws.
const ButtonLook& LookOf(Button button) {
  for (const ButtonLook& look : kLooks) {
    if (look.button == button) return look;
  }
  throw std::out_of_range("no clans menu button " + std::to_string(static_cast<std::int32_t>(button)));
}

}  // namespace

// The rows are built before the scroll to the top, because ScrollToTop lays out the content it
// finds at that moment.
void ClansMenuUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  SetClanButtons();
  View->ShowClan(model::HasClan(*UserProfile));
  View->ScrollToTop();
  ScreenManager->ClearHistory(View->GetViewType());
}

void ClansMenuUIMediator::Remove() { RemoveView(); }

void ClansMenuUIMediator::OnLanguageUpdated(std::string language) {
  ui::BaseMediator<ClansMenuUIView>::OnLanguageUpdated(std::move(language));
  // Makes the next Check report a change even when the same buttons are shown, since rows keep the
  // title text they were built with.
  _needUpdateTexts = true;
}

// Stores the flag and tells whether it differs from the old one. A button not yet in the map
// counts as hidden, so a first false is no change and a first true is one.
bool ClansMenuUIMediator::Change(ClanButton button, bool value) {
  auto found = _buttons.find(button);
  bool old = found != _buttons.end() && found->second;
  _buttons[button] = value;
  return old != value;
}

// Works out the flags afresh and tells whether the rows are out of date. It uses up the language
// flag, so a caller that drops the answer loses that rebuild.
std::optional<bool> ClansMenuUIMediator::Check() {
  bool changed = std::exchange(_needUpdateTexts, false);
  bool inClan = model::HasClan(*UserProfile);
  const auto& clan = UserProfile->Clan();
  // An Npc clan offers neither EditClan nor ManageClan, whatever the player's rank.
  bool npc = inClan && clan.has_value() && clan->Privacy == model::ClanPrivacy::Npc;
  model::ClanRank rank = UserProfile->CurrentPlayer().Rank;
  auto set = [&changed, this](ClanButton button, bool value) {
    // Change stands first in the or, so it runs for each button. The other way round, the first
    // change found would keep the later flags from being stored.
    changed = Change(button, value && ScreenInGame(button)) || changed;
  };
  set(Button::ClanRatings, true);
  set(Button::MyClan, inClan);
  set(Button::ClanScience, inClan);
  set(Button::Arena, inClan && ScienceController->IsArenaEnabled());
  set(Button::ClanMail, inClan && model::user_permissions::CanSendClanLetter(rank));
  set(Button::HeroSharing, inClan && UserProfile->Account().CampUsingAllowed);
  set(Button::EditClan, inClan && !npc && model::user_permissions::CanManageClan(rank));
  set(Button::Titles, inClan && model::user_permissions::CanShowTitles(rank, ClanProfile->KingsSince()));
  set(Button::ManageClan, inClan && !npc && rank != model::ClanRank::Leader);
  set(Button::FindClan, !inClan);
  set(Button::CreateClan, !inClan);
  set(Button::MyProfile, true);
  set(Button::Chat, engine::OR::Portrait());
  return changed;
}

void ClansMenuUIMediator::SetClanButtons() {
  // The view is tested before Check, so that without a view a pending language change is not used
  // up.
  if (!View.Get()) return;
  std::optional<bool> changed = Check();
  if (!changed.value_or(false)) return;
  // Rows are not updated in place: the old ones go first, or the new set would be added under
  // them.
  View->ClearItems();
  for (const auto& [button, shown] : _buttons) {
    if (shown) View->AddItem(GetName(button), GetIcon(button), GetAction(button));
  }
}

// Without a mediator map no button is held back. The default covers both buttons that open no
// screen by themselves, such as HeroSharing, and screens that are not looked up here, such as
// ClanRatings.
bool ClansMenuUIMediator::ScreenInGame(ClanButton button) const {
  using model::ViewType;
  if (Mediators == nullptr) return true;
  switch (button) {
    case Button::Arena:
      return Mediators->Contains(ViewType::ClanArenaView);
    case Button::ClanMail:
      return Mediators->Contains(ViewType::ClanMailView);
    case Button::EditClan:
    case Button::CreateClan:
      return Mediators->Contains(ViewType::CreateOrEditClanView);
    case Button::Titles:
      return Mediators->Contains(ViewType::Titles);
    case Button::ManageClan:
      return Mediators->Contains(ViewType::ManageClanView);
    case Button::Chat:
      return Mediators->Contains(ViewType::ClanChatView);
    default:
      return true;
  }
}

std::string ClansMenuUIMediator::GetName(ClanButton button) {
  return localization::Localization::Shared().Get(LookOf(button).title);
}

std::string ClansMenuUIMediator::GetIcon(ClanButton button) { return LookOf(button).icon; }

void ClansMenuUIMediator::Open(model::ViewType type, std::string id) {
  ScreenManager->OpenPanelByView(type, std::move(id), true, true);
}

// The actions look up ids when clicked, not when the row is built.
std::function<void()> ClansMenuUIMediator::GetAction(ClanButton button) {
  using model::ViewType;
  switch (button) {
    case Button::InviteFB:
      // An empty action is allowed: the row tests its handler before calling it.
      return nullptr;
    case Button::ClanRatings:
      return [this] { Open(ViewType::ClansRatingsView); };
    case Button::MyClan:
      return [this] {
        // A player who has left the clan since the row was built has no id, and the click does
        // nothing.
        if (std::optional<std::string> id = UserProfile->ClanId()) Open(ViewType::ClanProfileView, *id);
      };
    case Button::ClanScience:
      return [this] { Open(ViewType::ClanScienceView); };
    case Button::Arena:
      return [this] { Open(ViewType::ClanArenaView); };
    case Button::ClanMail:
      return [this] {
        if (std::optional<std::string> id = UserProfile->ClanId()) Open(ViewType::ClanMailView, *id);
      };
    case Button::HeroSharing:
      return [this] { UINotifier->Notify<model::UIEvents::ShowCamp>(); };
    case Button::EditClan:
      return [this] { Open(ViewType::CreateOrEditClanView); };
    case Button::Titles:
      return [this] { Open(ViewType::Titles); };
    case Button::ManageClan:
      return [this] { Open(ViewType::ManageClanView); };
    case Button::FindClan:
      return [this] { UINotifier->Notify<model::UIEvents::TryToJoinNewbieClan>(ViewType::ClanProfileView); };
    case Button::CreateClan:
      return [this] { Open(ViewType::CreateOrEditClanView); };
    case Button::MyProfile:
      return [this] { Open(ViewType::ClanPlayerProfileView, UserProfile->Id()); };
    case Button::Chat:
      return [this] {
        // The preferred chat is set before the screen opens, so that it is already in place when
        // the chat view starts.
        GameSettings->SetPreferedChatType(model::ChatType::Clan);
        Open(ViewType::ClanChatView);
      };
  }
  // The switch has no default, so a value outside the enum's cases ends up here.
  throw std::out_of_range("no clans menu button " + std::to_string(static_cast<std::int32_t>(button)));
}

}  // namespace orvik::features::clans
