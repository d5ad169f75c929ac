/*
 * Runs the profile screen of one player, whose record is Data(). RefreshView builds a complete set
 * of display data from that record, the viewer's own profile and the configs, and hands it to the
 * view; whatever changes the record calls it again. View events come in through Please and lead to
 * popups, other screens or server requests. The requests run as routines over several frames,
 * during which the screen may close or its record change, so the view and the record are tested
 * again before they are used after a wait.
 */
#include "features/clans/player/clan_player_profile_ui_mediator.h"

#include <algorithm>
#include <utility>

#include "config/achievements/achievement_entries.h"
#include "config/achievements/achievements_config.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "config/chess/chess_config.h"
#include "config/chess/chess_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/realms/realms_config.h"
#include "features/clans/player/clan_rank_picker.h"
#include "features/clans/requests/clan_requests.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/text/string_extensions.h"
#include "localization/localization_interface.h"
#include "model/clans/clan.h"
#include "model/clans/clan_members.h"
#include "model/clans/clan_profile.h"
#include "model/events/clicker_events.h"
#include "model/events/mail_events.h"
#include "model/events/networking_events.h"
#include "model/events/player_blocking_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/hero_info.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_ui_data.h"
#include "model/players/clan_permissions.h"
#include "model/players/login_or_edit_profile_controller.h"
#include "model/players/player_hero.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/realm/realms_controller.h"
#include "model/realm/titles_service.h"
#include "model/time/date_time_provider.h"
#include "net/features/profile_requests.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::clans {

using model::ClanRank;

namespace {

// Whether the viewer leads or helps lead the clan the player belongs to.
bool ManagesClanOf(model::IUserProfile& user, const model::Player& player) {
  // A viewer in no clan has an empty id, which equals no clan's id, so the answer is false.
  if (!player.Clan || user.ClanId() != player.Clan->ID) return false;
  const ClanRank rank = user.ClanData().Rank;
  return rank == ClanRank::Leader || rank == ClanRank::Admin;
}

}  // namespace

// False without a record, so callers may use Data() once this has returned true.
bool ClanPlayerProfileUIMediator::IsOwnRealm() const {
  return Data() && Data()->RealmId == RealmsController->CurrentRealmId();
}

bool ClanPlayerProfileUIMediator::CanShowOnline() const {
  // The order matters: IsOwnRealm has made sure of the record before it is dereferenced.
  return IsOwnRealm() && ManagesClanOf(*UserProfile, *Data());
}

void ClanPlayerProfileUIMediator::Initialize(const std::vector<std::any>& initParams) {
  // Without a record nothing is subscribed and nothing is drawn.
  if (!InitializeView(initParams) || !Data()) return;
  Please(true);
  RefreshView();
}

void ClanPlayerProfileUIMediator::Remove() {
  if (!View.Get()) return;
  // Unsubscribing reaches into the view, so it comes before RemoveView.
  Please(false);
  RemoveView();
}

// One list serves for both adding and removing, so the two cannot drift apart. The caller makes
// sure of the view; the two notifiers are optional and tested here.
void ClanPlayerProfileUIMediator::Please(bool subscribe) {
  View->ButtonClicked.Please(subscribe, this, &ClanPlayerProfileUIMediator::OnButtonClicked);
  View->LootRewardClicked.Please(subscribe, this, &ClanPlayerProfileUIMediator::OnLootRewardClick);
  View->BadgeClicked.Please(subscribe, this, &ClanPlayerProfileUIMediator::OnBadgeClick);
  View->ViewClan.Please(subscribe, this, &ClanPlayerProfileUIMediator::OnViewClan);
  if (BlockNotifier)
    BlockNotifier->Please<model::PlayerBlockingEvents::PlayerBlockingChanged>(
        subscribe, this, &ClanPlayerProfileUIMediator::OnPlayerBlockingChanged);
  if (ClickerNotifier)
    ClickerNotifier->Please<model::ClickerEvents::NewMaxLevelReached>(
        subscribe, this, &ClanPlayerProfileUIMediator::OnMaxReachedLevelChanged);
}

// Builds everything anew instead of patching what is shown, so callers only change the record
// first and then call this.
void ClanPlayerProfileUIMediator::RefreshView() {
  if (!View.Get() || !Data()) return;
  const model::Player& player = *Data();
  ClanPlayerProfileData data;
  data.Player = Data();
  // The viewer is known by either of two ids, the current player's or the profile's.
  data.OwnProfile = player.ID == UserProfile->CurrentPlayer().ID || player.ID == UserProfile->Id();
  // The viewer's own level comes from the live progress, as the record may be older than the last
  // level reached.
  data.MaxReachedLevel = data.OwnProfile ? ProgressProfile->MaxReachedLevel() : player.MaxReachedLevel;
  const bool manage =
      IsOwnRealm() && model::user_permissions::CanManagePlayer(UserProfile->CurrentPlayer(), &player);
  AddBestHeroes(player, data);

  // Badges without a config entry are skipped, so fewer may be shown than the record lists.
  if (player.Badges && AchievementsConfig) {
    for (std::int32_t id : *player.Badges) {
      auto badge = AchievementsConfig->GetBadge(id);
      if (!badge) continue;
      auto item = std::make_shared<model::LootUIItemData>();
      item->Id = badge->ID;
      item->Icon = badge->IconID;
      data.Badges.push_back(std::move(item));
    }
  }
  std::vector<config::LootData> medals;
  if (player.Medals)
    for (const auto& [id, count] : *player.Medals)
      medals.emplace_back(id, generic::Quad(static_cast<double>(count)));
  data.Medals = LootDescriber->GetMedals(medals, config::LootType::PlayerReward);

  // The league entry below this depends on two players: the leagues must be enabled in the shown
  // player's realm, while the level of 80 is asked of the viewer, not of the player shown.
  AddChess(player, data);
  if (player.BattlerLeagueInfo && RealmsController->LeaguesEnabled(player.RealmId) &&
      ProgressProfile->MaxReachedLevel() >= 80 && BattlerConfig)
    data.BattlerLeagueEntry = BattlerConfig->GetLeagueEntry(player.BattlerLeagueInfo->LeagueId);

  const config::RealmConfig realm = RealmsConfig->GetConfig(player.RealmId);
  // The realm line is filled only for a player of another realm; on the viewer's own it stays
  // unset. A blank name key gives the fixed name instead of a lookup.
  if (!IsOwnRealm()) {
    const std::string name =
        generic::IsBlank(realm.NameKey) ? "Port of Spain" : Localization->Get(realm.NameKey);
    data.Realm = Localization->Format("CLAN_PLAYER_PROFILE_REALM", {name});
  }
  data.ShowLocation = realm.ShowLocation;
  data.Avatar = ProfileHelper->AvatarInfo(&player, true);
  // Status 0 means no VIP entry is looked up, and the field keeps its default.
  if (player.VipStatus >= 1 && BankConfig) data.VipInfo = BankConfig->GetVipAccountEntry(player.VipStatus);
  // This screen never offers the invitation, while kick and promote share one condition: the
  // viewer's own realm and the right to manage this player.
  data.InviteButtonActive = false;
  data.KickButtonActive = manage;
  data.PromoteButtonActive = manage;
  data.ShowOnline = CanShowOnline();
  data.EditAvailable = data.OwnProfile && LoginOrEditProfileController;
  // The provider's pointer is copied so that the function given to the view does not hold the
  // mediator. The provider itself has to live as long as the view may ask for the time.
  model::IDateTimeProvider* time = DateTimeProvider;
  data.CurrentTime = [time] { return time->OnlineSyncTime(); };
  // Gathers the fields the title lookup needs. It is a local handed over by pointer, so it is
  // filled completely before GetInfo is called.
  model::PlayerWithTitleData holder;
  holder.ID = player.ID;
  holder.Name = player.Name;
  holder.Avatar = player.Avatar;
  holder.PlayerType = player.PlayerType;
  holder.Title = player.Title;
  if (player.Clan) holder.ClanPrefixData = *player.Clan;
  data.Title = TitlesController->GetInfo(&holder);
  data.CanShowTitle = IsOwnRealm() && model::user_permissions::CanSetupTitles(
                                          UserProfile->CurrentPlayer().Rank, ClanProfile->KingsSince());
  // The data is moved away here, so nothing may be read from it or added to it afterwards.
  View->SetData(std::move(data));
}

void ClanPlayerProfileUIMediator::AddBestHeroes(const model::Player& player,
                                                ClanPlayerProfileData& data) const {
  if (player.HeroesRating.empty() || !HeroesConfig) return;
  std::vector<model::PlayerHero> heroes;
  // One time is taken for the whole list, so that all heroes are parsed against the same moment.
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  for (const generic::Json& entry : player.HeroesRating)
    heroes.push_back(model::PlayerHero::Parse(entry, now));
  // Strongest first; heroes of equal damage keep the order the server listed them in.
  std::stable_sort(heroes.begin(), heroes.end(),
                   [](const model::PlayerHero& a, const model::PlayerHero& b) { return a.DPS > b.DPS; });
  for (const model::PlayerHero& hero : heroes) {
    auto entry = HeroesConfig->GetHeroEntry(static_cast<std::int32_t>(hero.ID));
    // Heroes the config does not know, and those of a type other than DPS, are left out; the rest
    // keep their sorted order.
    if (!entry || entry->Type != config::HeroType::DPS) continue;
    auto info = std::make_shared<model::HeroInfo>(entry);
    info->CurrentMainStat = hero.DPS;
    info->CurrentLevel = hero.Level;
    info->Rarity = HeroesConfig->GetRarityEntry(hero.Rarity);
    info->GildRank = hero.GildRank;
    info->Stars = hero.Stars;
    info->Valor = hero.Valor;
    info->InfinityGemSince = hero.InfinityGemSince;
    model::HeroFrameData frame;
    // Without a registry, or without a frame for this hero, an empty frame goes along, so each
    // listed hero has one.
    if (HeroFrameRegistry)
      frame = HeroFrameRegistry->GetFrameSpriteData(*info).value_or(model::HeroFrameData{});
    data.BestHeroes.emplace_back(std::move(info), std::move(frame));
  }
}

void ClanPlayerProfileUIMediator::AddChess(const model::Player& player, ClanPlayerProfileData& data) const {
  // A player who never reached a score has no autochess block.
  if (player.ChessRank.ReachedScore < 1 || !ChessConfig) return;
  ClanPlayerProfileChessData chess;
  // A score that matches no rank leaves icon and title empty, but the block is still shown with
  // its scores.
  if (auto rank = ChessConfig->GetRank(player.ChessRank.Points)) {
    chess.Icon = rank->IconID;
    chess.Title = Localization->Get(rank->NameID);
  }
  // The season named is the one running now by the synchronised time, whichever season the scores
  // come from. Between periods, or for an unknown season, the title stays empty.
  if (auto period = ChessConfig->GetPeriod(DateTimeProvider->OnlineSyncTime()))
    if (auto season = ChessConfig->GetSeason(period->SeasonId))
      chess.SeasonTitle = Localization->Get(season->NameID);
  chess.Score = player.ChessRank.Points;
  chess.ScoreReached = player.ChessRank.ReachedScore;
  // Set only at the end, so a player turned away by the test above has no chess block at all, not
  // an empty one.
  data.Chess = std::move(chess);
}

// Buttons without a case here are ignored. The handlers called below rely on the view and the
// record tested first.
void ClanPlayerProfileUIMediator::OnButtonClicked(ClanPlayerProfileUIButton button) {
  if (!View.Get() || !Data()) return;
  switch (button) {
    case ClanPlayerProfileUIButton::Kick:
      // The same button serves for leaving: the routine compares the player's id with the viewer's
      // and picks the request.
      RoutineExecutor->StartRoutine(SendLeaveOrKickClanRequestImpl());
      break;
    case ClanPlayerProfileUIButton::Promote:
      OnPromoteButtonClick();
      break;
    case ClanPlayerProfileUIButton::Message: {
      auto dto = std::make_shared<model::ShowSendLetterCommandDto>();
      dto->ClanLetter = false;
      dto->Recipients.push_back(Data()->ID);
      UiNotifier->Notify<model::UIEvents::ShowSendLetterView>(std::move(dto));
      break;
    }
    case ClanPlayerProfileUIButton::Block:
      OnBlockPlayer();
      break;
    case ClanPlayerProfileUIButton::Title:
      UiNotifier->Notify<model::UIEvents::ShowTitlesMenu>(Data()->ID);
      break;
    case ClanPlayerProfileUIButton::Chess:
      UiNotifier->Notify<model::UIEvents::ShowChessHistory>(Data()->ID);
      break;
    case ClanPlayerProfileUIButton::Leagues:
      UiNotifier->Notify<model::UIEvents::ShowBattlesLogView>(*Data());
      break;
    case ClanPlayerProfileUIButton::TrainBtl:
      UiNotifier->Notify<model::UIEvents::ShowTrainingBtlPrepareView>(*Data());
      break;
    case ClanPlayerProfileUIButton::Editor:
      if (LoginOrEditProfileController) {
        // The editor may close after this screen has gone, so the callback holds a reference that
        // it tests, not the bare pointer.
        generic::Ref<ClanPlayerProfileUIMediator> self(this);
        LoginOrEditProfileController->ShowEditProfile([self] {
          if (ClanPlayerProfileUIMediator* mediator = self.Get()) mediator->OnEditHeroPopupClosed();
        });
      }
      break;
    default:
      break;
  }
}

// Shows the edited profile at once and sends it to the server afterwards. If the server refuses,
// the edit is taken back and the screen drawn again.
void ClanPlayerProfileUIMediator::OnEditHeroPopupClosed() {
  ShowOwnProfile();
  auto task = net::profile_requests::SendUpdateProfile(UserProfile->Nickname(), UserProfile->PlayerIcon(),
                                                       UserProfile->PlayerLocation());
  // The handling of a refusal is attached before the task is sent, so that no answer can come in
  // ahead of it.
  if (NetworkingNotifier && LoginOrEditProfileController) {
    generic::Ref<ClanPlayerProfileUIMediator> self(this);
    net::profile_requests::TakeBackWhenRefused(*task, *LoginOrEditProfileController, *RequestController,
                                               *NetworkingNotifier, [self] {
                                                 if (auto* mediator = self.Get()) mediator->ShowOwnProfile();
                                               });
  }
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  // Listeners hear of the update right after sending, without waiting for the server's answer.
  if (NetworkingNotifier) NetworkingNotifier->Notify<model::NetworkingEvents::ProfileUpdated>();
}

// Copies the viewer's name, icon and location into the record shown, so it may be called only
// while the record is the viewer's own. It serves both after an edit and after a refused one, as
// it reads whatever the profile holds at that time.
void ClanPlayerProfileUIMediator::ShowOwnProfile() {
  if (Data()) {
    Data()->Name = UserProfile->Nickname();
    Data()->Avatar = UserProfile->PlayerIcon();
    Data()->Location = UserProfile->PlayerLocation();
  }
  RefreshView();
}

void ClanPlayerProfileUIMediator::OnBlockPlayer() {
  if (!Data()) return;
  // The id is copied because the confirmation may come after the record has changed.
  const std::string id = Data()->ID;
  if (Data()->Blacklisted) {
    // Unblocking goes ahead at once; only blocking asks for confirmation below. In neither case is
    // the record changed here: OnPlayerBlockingChanged does that when the news of the change
    // arrives.
    BlockNotifier->Notify<model::PlayerBlockingEvents::ChangePlayerBlocking>(id, false);
    return;
  }
  auto args = std::make_shared<ui::ConfirmationPopupArgs>();
  args->Title = Localization->Get("BLOCK_PLAYER_CONFIRM_POPUP_TITLE");
  args->Text = Localization->Format("BLOCK_PLAYER_CONFIRM_POPUP_TEXT",
                                    {ui::UIHelper::FormattedPlayerName(Data()->Name, Data()->PlayerType)});
  // The popup's callback takes the notifier and the id, not the mediator, so a confirmation still
  // works once this screen has closed.
  framework::INotifier<model::IPlayerBlockingEvent>* notifier = BlockNotifier;
  args->OnConfirm = [notifier, id] {
    notifier->Notify<model::PlayerBlockingEvents::ChangePlayerBlocking>(id, true);
  };
  PopupManager->ShowPopup<ui::ConfirmationPopup>(args);
}

void ClanPlayerProfileUIMediator::OnPlayerBlockingChanged(std::string playerId, bool blocked) {
  // The news may concern any player, so changes for others than the one shown are ignored.
  if (!Data() || Data()->ID != playerId) return;
  Data()->Blacklisted = blocked;
  RefreshView();
}

// The level passed in is not needed, as RefreshView reads the viewer's level from the progress
// profile. Other players' screens are left alone.
void ClanPlayerProfileUIMediator::OnMaxReachedLevelChanged(std::int32_t /*level*/) {
  if (Data() && Data()->ID == UserProfile->Id()) RefreshView();
}

void ClanPlayerProfileUIMediator::OnLootRewardClick(std::int32_t id) {
  LootDescriber->ShowLootHintPopup(id, false, false);
}

void ClanPlayerProfileUIMediator::OnBadgeClick(std::int32_t id) {
  if (!AchievementsConfig) return;
  auto badge = AchievementsConfig->GetBadge(id);
  if (!badge) return;
  // The badge holds its achievement weakly. Without it the text would lack the name it is
  // formatted with, so no popup is shown.
  auto achievement = badge->Achievement.lock();
  if (!achievement) return;
  auto args = std::make_shared<ui::MessagePopupArgs>();
  args->Image = badge->IconID;
  args->Text = Localization->Format(badge->DescriptionID, {Localization->Get(achievement->NameID)});
  PopupManager->ShowPopup<ui::MessageWithIconPopup>(args, {}, true);
}

// Opens the rank picker; nothing is sent until a rank is chosen. The last argument tells the
// picker whether the viewer leads the clan.
void ClanPlayerProfileUIMediator::OnPromoteButtonClick() {
  ClanPlayerProfileChangeRankUISubview* picker = View->SelectRankSubview();
  if (picker == nullptr || !Data()) return;
  generic::Ref<ClanPlayerProfileUIMediator> self(this);
  picker->Show(
      ui::UIHelper::ShownPlayerName(Data()->Name, Data()->PlayerType), Data()->Rank,
      [self](ClanRank role) {
        // The choice may come after the screen has closed, and the routine is started only if the
        // mediator is still there.
        if (auto* mediator = self.Get())
          mediator->RoutineExecutor->StartRoutine(mediator->SendChangePlayerClanRankRequestImpl(role));
      },
      UserProfile->ClanData().Rank == ClanRank::Leader);
}

void ClanPlayerProfileUIMediator::OnViewClan(std::string clanId) {
  ScreenManager->OpenPanelByView(model::ViewType::ClanProfileView, std::move(clanId), true, true);
}

generic::Steps ClanPlayerProfileUIMediator::SendLeaveOrKickClanRequestImpl() {
  // Copied before the first wait, since the record may be replaced or gone when the routine goes
  // on.
  const std::string playerId = Data() ? Data()->ID : std::string();
  // A player looking at his own profile leaves the clan; for others it is a kick.
  if (playerId == UserProfile->Id()) {
    co_yield ClanRequests->SendLeaveClanRequest();
  } else {
    co_yield ClanRequests->SendKickFromClanRequest(playerId);
    if (Data()) Data()->Update(std::nullopt, generic::DateTime::MinValue(), ClanRank::Unknown, false);
  }
  // The screen loads the player again, as the server now has him.
  if (View.Get() && Data())
    ScreenManager->OpenPanelByView(model::ViewType::ClanPlayerProfileView, playerId, true, true);
}

// The rank is taken by value, so it lives on in the routine across the waits.
generic::Steps ClanPlayerProfileUIMediator::SendChangePlayerClanRankRequestImpl(ClanRank role) {
  if (!Data()) co_return;
  const std::string playerId = Data()->ID;
  // Only a real promotion to Admin is counted against the limit. Another rank, or Admin for
  // someone who has it already, goes straight to the request.
  if (role == ClanRank::Admin && Data()->Rank != ClanRank::Admin) {
    // The limit is the clan's as the server has it now, not as this screen last saw it.
    auto clanTask = ClanRequests->RequestClanInfo(UserProfile->ClanId().value_or(""), nullptr);
    net::Send(clanTask, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
    while (!clanTask->IsDone) co_yield generic::NextFrame();
    // Without a fresh member list the limit cannot be checked, so a failed or empty answer ends
    // the routine before any rank is changed.
    if (!clanTask->Success() || !clanTask->Result || !*clanTask->Result) co_return;
    const auto members = (*clanTask->Result)->Members();
    // Equal already refuses, because the new admin would be one more: at exactly ClanAdminLimit
    // admins the message is shown, at one fewer the request goes out.
    if (members && model::Count(members->List, ClanRank::Admin) >= ClanAdminLimit) {
      ui::ShowMessagePopup(*PopupManager, Localization->Get(AdminLimitKey));
      co_return;
    }
  }
  auto task = ClanRequests->ChangePlayerClanRankRequest(playerId, role);
  // A rank the clan no longer lets him give (403), or a clan that no longer counts him or the player
  // among its members (404), is news of the clan's change, which its profile brings; the admins'
  // limit (409) and every other failure stop the requests.
  net::TreatClanRefusalAsKick(*task, *RequestController, *NetworkingNotifier);
  // Sent only once the refusal handling is attached, so that it is in place for the answer.
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  // By now the screen may show someone else, and the new rank must not be written into that
  // player's record.
  if (task->Success() && Data() && Data()->ID == playerId) {
    // Only the rank changes; the clan, the join date and the newbie flag are passed back as they
    // were, because Update takes them all together.
    Data()->Update(Data()->Clan, Data()->ClanMemberSince, role, Data()->ClanNewbie);
    RefreshView();
  }
  // The picker is hidden whether the request succeeded or failed, provided the view is still open.
  if (View.Get())
    if (auto* picker = View->SelectRankSubview()) picker->Hide();
}

}  // namespace orvik::features::clans
