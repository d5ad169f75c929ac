#include "ui/screens/back_key.h"

#include <initializer_list>

#include "engine/orientation/orientation.h"
#include "ui/screens/bank_views.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::ui {

using model::ViewType;

const BackKeyTable::Action* BackKeyTable::Find(ViewType type) const {
  auto found = _actions.find(type);
  return found == _actions.end() ? nullptr : &found->second;
}

bool BackKeyTable::Consume() const {
  for (const Consumer& consumer : _consumers) {
    if (consumer && consumer()) return true;
  }
  return false;
}

namespace {

void Open(IScreenManager& screens, ViewType type) { screens.OpenPanelByView(type, {}, true, true); }

void AddAll(BackKeyTable& table, std::initializer_list<ViewType> types, const BackKeyTable::Action& action) {
  for (ViewType type : types) table.Add(type, action);
}

}  // namespace

void BackKeyTable::AddNavigation(BackKeyTable& table) {
  AddAll(table,
         {ViewType::AbilitiesView, ViewType::TestPanelView, ViewType::WorldMapUIView, ViewType::OffersView,
          ViewType::DailyBonusesView, ViewType::DailyTasksView, ViewType::WeeklyRatingsView,
          ViewType::Battler, ViewType::BossSiege, ViewType::Castles, ViewType::TitlesMenu, ViewType::ClanMine,
          ViewType::Marketplace, ViewType::Quests, ViewType::LairSiege, ViewType::RoyalHunt,
          ViewType::Labyrinth, ViewType::BankView},
         [](IScreenManager& screens) { Open(screens, ViewType::GameHUDView); });
  AddAll(table, {ViewType::GildedHeroesView, ViewType::InfinityGemView},
         [](IScreenManager& screens) { Open(screens, ViewType::HeroesView); });
  table.Add(ViewType::HeroExpandedView, [](IScreenManager& screens) {
    // In the wide layout the heroes list opens beside the expanded hero rather than in its place: as
    // the expanded hero's own close does, it is put away first.
    if (engine::OR::Landscape()) screens.HideView(ViewType::HeroExpandedView, false);
    Open(screens, ViewType::HeroesView);
  });
  table.Add(ViewType::PVPItemExpandedView, [](IScreenManager& screens) {
    // As for the expanded hero: the PvP screen opens beside the details in the wide layout.
    screens.HideView(ViewType::PVPItemExpandedView, false);
    Open(screens, ViewType::PVPView);
  });
  table.Add(ViewType::ClanScienceTreeView,
            [](IScreenManager& screens) { Open(screens, ViewType::ClanScienceView); });
  table.Add(ViewType::ClanScienceNodeView,
            [](IScreenManager& screens) { Open(screens, ViewType::ClanScienceTreeView); });
  AddAll(table,
         {ViewType::ClansRatingsView, ViewType::ClansSearchUIView, ViewType::ClanProfileView,
          ViewType::ClanPlayerProfileView, ViewType::CreateOrEditClanView, ViewType::ClanScienceView,
          ViewType::ClanArenaView, ViewType::ClanMailView, ViewType::Titles, ViewType::HeroSharing},
         [](IScreenManager& screens) { Open(screens, ViewType::ClansMenuView); });
  table.Add(ViewType::ClanChatView, [](IScreenManager& screens) {
    screens.HideView(ViewType::ClanChatView, false);
    bool fromClans = !engine::OR::Landscape() && screens.PrevView() == ViewType::ClansMenuView;
    Open(screens, fromClans ? ViewType::ClansMenuView : ViewType::GameHUDView);
  });
  table.Add(ViewType::LetterViewPortrait, [](IScreenManager& screens) {
    screens.HideView(ViewType::LetterViewPortrait, false);
    Open(screens, ViewType::MailView);
  });
  // The letter composer leads where its exit button does: to the mail in the wide layout and to the game
  // in the tall one. The wide mail opens beside the side panel rather than in the composer's place, so
  // the composer is put away first.
  table.Add(ViewType::SendLetterView, [](IScreenManager& screens) {
    screens.HideView(ViewType::SendLetterView, false);
    Open(screens, engine::OR::Landscape() ? ViewType::MailView : ViewType::GameHUDView);
  });
  table.Add(ViewType::ServerList, [](IScreenManager& screens) {
    screens.HideView(ViewType::ServerList, false);
    Open(screens, ViewType::SettingsView);
  });
  // The elite heroes go at once, and the bank they were opened from opens under them: the bank's opening
  // waits for its data, and a key that left the heroes standing over the fight until then left the fight
  // out of reach while the data was slow.
  table.Add(ViewType::EliteHeroes, [](IScreenManager& screens) {
    screens.HideView(ViewType::EliteHeroes, false);
    Open(screens, BankViewOfLayout());
  });
}

}  // namespace orvik::ui
