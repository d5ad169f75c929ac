#pragma once

#include <cstdint>
#include <string_view>

#include "generic/enums/enums.h"

namespace orvik::model {

// The one-byte identity of every screen, side panel and screen-like popup. The values are fixed: the
// screen layouts carry them and the screen manager compares them as numbers.
ORVIK_ENUM(ViewType, std::uint8_t, Undefined = 0, InfoPanelView = 1, GameHUDView = 2, HeroesView = 3,
           HeroExpandedView = 4, AchievementsView = 5, AbilitiesView = 6, MarkersView = 7, TestPanelView = 8,
           GildedHeroesView = 9, LeftView = 10, CraftView = 11, BankView = 12, MailView = 13,
           StatisticsView = 14, SettingsView = 15, RightView = 16, PVPView = 17, ArtifactsView = 18,
           PVPItemExpandedView = 19, WorldMapUIView = 20, OffersView = 21, TutorialView = 22, ClansView = 23,
           ClansMenuView = 24, ClansRatingsView = 25, ClansSearchUIView = 26, ClanProfileView = 27,
           ClanPlayerProfileView = 28, CreateOrEditClanView = 29, ClanScienceView = 30,
           ClanScienceTreeView = 31, ClanScienceNodeView = 32, ClanArenaView = 33, DialoguesView = 34,
           DailyBonusesView = 35, EffectsView = 36, DailyTasksView = 37, ClanChatView = 38,
           WeeklyRatingsView = 39, LandscapeBankView = 40, LootOpenPackView = 42, ClanMailView = 43,
           LetterViewPortrait = 44, SendLetterView = 45, Battler = 46, VoidShardsProgressView = 47,
           InfinityGemView = 48, BossSiege = 49, LootView = 50, ChestInfoView = 51, ServerList = 52,
           ManageClanView = 53, Castles = 54, Titles = 55, TitlesMenu = 56, ClanMine = 57, Chess = 58,
           BlacklistView = 59, ServerOffersView = 60, PurchaseConfirmation = 61, Marketplace = 62,
           HeroSharing = 63, EliteHeroes = 64, DiscordHeroView = 65, UpdateGamePopup = 66, ClanHeroView = 67,
           Quests = 73, RatingBossView = 139, LairSiege = 149, RoyalHunt = 154, Labyrinth = 155,
           ChessHistory = 158, ChessProfile = 159, LinkAccount = 180)

// Where a view sits: a half of the wide layout, or over the current screen.
ORVIK_ENUM(ViewPosition, std::int32_t, Undefined = 0, Left = 1, Right = 2, Popup = 3)

// Whether the wide layout's left panel may show, is folded away or is shown.
ORVIK_ENUM(LeftPanelState, std::int32_t, Disabled = 0, Hidden = 1, Visible = 2)

// The bank's tabs, as the screens report them.
ORVIK_ENUM(BankTab, std::int32_t, Undefined = 0, Currency = 1, Heroes = 2, Bonuses = 3, Offers = 4,
           Hidden = 5)
ORVIK_ENUM(VerticalBankTab, std::int32_t, Undefined = 0, Default = 1, Heroes = 2)
// The preference that keeps the portrait bank's tab, a VerticalBankTab, across runs.
inline constexpr std::string_view BankTabKey = "CLICKER_BANK_TAB";

// Why a versus run starts.
ORVIK_ENUM(PVPReason, std::int32_t, Undefined = 0, RandomPVPOnLevel = 1, EngagedFromMail = 2, OfflinePVP = 3)

// What a pack information popup describes.
ORVIK_ENUM(PackPopupDescrType, std::int32_t, Pack = 0, Recycle = 1)

// The pages of the royal hunt screen.
ORVIK_ENUM(RoyalHuntViewState, std::int32_t, Main = 0, Lair = 1, Rules = 2, Battles = 3, Parties = 4,
           SendParty = 5, Economy = 6, Bosses = 7, Rewards = 8, History = 9)

}  // namespace orvik::model
