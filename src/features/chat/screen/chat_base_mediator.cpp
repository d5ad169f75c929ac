/*
 * Drives a chat surface from three inputs: the panels' own events, the networking notifier and two
 * routines that run while it is active. Activate subscribes the handlers, prepares the panels and
 * calls SwitchToChat, which checks read and write rights, asks the controller for a refresh and
 * hands over to UpdateItems. Most later changes also end in UpdateItems, which compares the
 * controller's messages with the rows on screen, rebuilds them only when they differ, picks the
 * scroll move and finishes with the unread marks. _currentChatType says which channel all of this
 * applies to, and _isActive turns most handlers into no-ops once Deactivate has run. Controller
 * callbacks hold a life token, because an answer may come after the mediator is gone.
 */
#include "features/chat/screen/chat_base_mediator.h"

#include "config/networking/networking_config.h"
#include "config/realms/realms_config.h"
#include "features/chat/ui/chat_panel_animator.h"
#include "features/chat/ui/chat_panels.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "localization/localization_interface.h"
#include "model/clans/clan_profile.h"
#include "model/events/chat_events.h"
#include "model/events/player_blocking_events.h"
#include "model/players/user_profile.h"
#include "model/settings/game_settings.h"
#include "model/stats/analytics.h"
#include "model/time/date_time_provider.h"
#include "ui/hud/hud_animated_button.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::chat {

using model::ChatMessageType;
using model::ChatType;
using model::ChatUpdate;
using model::ChatWritePermission;

namespace {

// Builds the text shown in place of the input when writing is refused. Each restriction entry is a
// pair: first is the level needed, second the influence. Any permission other than these two
// refusals gives an empty string, so an allowed channel gets no text.
std::string CanNotWriteString(ChatWritePermission permission, ChatType type, bool hasLocal,
                              const config::INetworkingConfig& config,
                              const localization::ILocalization& texts, std::int32_t setting) {
  const auto& restrictions = config.GetChatRestrictions(setting);
  // A player who can't read the local chat is held to the Local entry when he opens Common. The
  // other channels, and Common for a player who has a local chat, use their own entry.
  const ChatType entry = type == ChatType::Common && !hasLocal ? ChatType::Local : type;
  auto found = restrictions.find(entry);
  if (permission == ChatWritePermission::NotReachedLevel) {
    // With no entry for the channel the text still needs a number, so it names 100000 as the
    // level; with an entry of {12, 500} it names 12.
    return texts.Format("CHAT_READ_ONLY_LEVEL",
                        {std::to_string(found == restrictions.end() ? 100000 : found->second.first)});
  }
  if (permission == ChatWritePermission::NotEnoughInfluence) {
    return texts.Format("CHAT_READ_ONLY_INFLUENCE",
                        {std::to_string(found == restrictions.end() ? 2000000000 : found->second.second)});
  }
  return {};
}

// Null means the channel has no explanation of its own; SwitchToChat then shows the info panel
// with empty text instead of asking for a translation.
const char* CantReadKey(ChatType type) {
  switch (type) {
    case ChatType::Clan:
      return "CHAT_INFO_NOT_IN_CLAN";
    case ChatType::ClanLeaders:
      return "CHAT_INFO_NOT_CLAN_LEADER";
    default:
      return nullptr;
  }
}

// The mark of a channel, as its tab shows it.
std::string ChannelMark(ChatType type) {
  switch (type) {
    case ChatType::Clan:
      return "chat_tab_clan";
    case ChatType::ClanLeaders:
      return "chat_tab_clan_leaders";
    case ChatType::Local:
      return "chat_tab_local";
    default:
      return "chat_tab_common";
  }
}

// What stands over the box of a channel the player may not read, drawn over most of the chat's frame as
// an empty list's picture: a clan's table with no seat for him while he is in no clan, the leaders' barred
// door, any other channel's mark.
std::string CantReadPicture(ChatType type, bool inClan) {
  // The clan picture depends on membership: a player who is in a clan but still can't read its
  // channel falls through to the plain tab mark.
  if (type == ChatType::Clan && !inClan) return "empty_chat_clan";
  if (type == ChatType::ClanLeaders) return "empty_chat_leaders";
  return ChannelMark(type);
}

}  // namespace

// Both routines run on this object's members, so they must be stopped before those members are
// destroyed.
ChatBaseMediator::~ChatBaseMediator() { StopRoutines(); }

// Fills the message factory once the dependencies are set; rows created earlier would lack their
// configs and callbacks. The lambdas look up the text and the block state at each call, so a
// player blocked later is recognised when rows are next built. The virtual CreateChatPopupActions
// reaches the derived class here, which it could not do from a constructor.
void ChatBaseMediator::OnInjected() {
  _factory.ClanArenaConfig = ClanArenaConfig;
  _factory.TitlesConfig = TitlesConfig;
  _factory.HeroesConfig = HeroesConfig;
  _factory.SciencesConfig = SciencesConfig;
  _factory.BattlerConfig = BattlerConfig;
  _factory.BossSiegeConfig = BossSiegeConfig;
  _factory.LairSiegeConfig = LairSiegeConfig;
  _factory.RoyalHuntConfig = RoyalHuntConfig;
  _factory.RealmsConfig = RealmsConfig;
  _factory.UserProfile = UserProfile;
  _factory.RecipeController = RecipeController;
  _factory.CraftUIHelper = CraftUIHelper;
  _factory.Localization = [this](std::string_view key) { return Localization->Get(key); };
  _factory.IsPlayerIgnored = [this](const std::string& id) { return ChatController->IsBlocked(id); };
  _factory.MessageActions = CreateChatPopupActions();
}

std::int32_t ChatBaseMediator::ChatSetting() const {
  return RealmsConfig->GetConfig(UserProfile->RealmId()).ChatsRule;
}

// Gives the minimum date until the clock is initialized, so callers get a defined value rather
// than a time that has not been set up.
generic::DateTime ChatBaseMediator::Timer() const {
  return DateTimeProvider->Initialized() ? DateTimeProvider->OnlineSyncTime() : generic::DateTime::MinValue();
}

bool ChatBaseMediator::AllowMessagePopup() const {
  return ChatController->CanWriteToChat(_currentChatType, ChatSetting()) == ChatWritePermission::Allow;
}

// Blocking is not offered in the clan channel, for NPCs or for a row without a player.
bool ChatBaseMediator::AllowIgnoreClick(const ChatMessagePlayerUIData* player) const {
  return player != nullptr && _currentChatType != ChatType::Clan && !player->IsNpc;
}

int ChatBaseMediator::OnlineLimit() const {
  return _currentChatType == ChatType::Clan ? ClanProfile->MaxMembersCount() : 0;
}

// Adds or removes one fixed set of handlers, so what is subscribed with true must be dropped with
// false by the same list. Panels may be absent on some surfaces, hence the null checks. An
// override should call this version too, or the shared handlers are lost.
void ChatBaseMediator::PleaseComponents(bool subscribe) {
  if (ChatTogglesPanel* toggles = Toggles())
    toggles->ChatToggleChanged.Please(subscribe, this, &ChatBaseMediator::OnChatToggleChanged);
  if (ChatBottom* bottom = Bottom())
    bottom->OnSendMessage.Please(subscribe, this, &ChatBaseMediator::OnSendButtonClick);
  if (ChatScroller* scroller = Scroller()) {
    scroller->MessagesUpdateRequested.Please(subscribe, this, &ChatBaseMediator::OnHistoryRequested);
    scroller->TranslationAction.Please(subscribe, this, &ChatBaseMediator::SwitchTranslation);
    scroller->UnsentMessageDeleted.Please(subscribe, this, &ChatBaseMediator::OnDeleteMessageClick);
    scroller->UnsentMessageRetried.Please(subscribe, this, &ChatBaseMediator::OnRetryMessageClick);
  }
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this, &ChatBaseMediator::OnGameStopped);
  NetworkingNotifier->Please<model::ChatEvents::MessagesUpdated>(subscribe, this,
                                                                 &ChatBaseMediator::OnMessagesUpdated);
  NetworkingNotifier->Please<model::ChatEvents::RequestFailed>(subscribe, this,
                                                               &ChatBaseMediator::RequestFailed);
}

void ChatBaseMediator::Activate() {
  // A second Activate without a Deactivate drops the old handlers first; otherwise each event
  // would be handled twice.
  if (_isActive) PleaseComponents(false);
  // Must be set before SwitchToChat and the routines start: SwitchToChat returns at once when
  // inactive, and the refresh loop ends when it reads false.
  _isActive = true;
  PleaseComponents(true);
  if (ChatScroller* scroller = Scroller()) {
    scroller->Localize = [this](std::string_view key) { return Localization->Get(key); };
    scroller->Timer = [this] { return Timer(); };
    scroller->Initialize();
    scroller->HidePopups();
  }
  // One conditions object is shared by the scroller and the info panel, and is made anew at each
  // activation.
  _conditions = CreateConditions();
  if (ChatScroller* scroller = Scroller()) scroller->Conditions = _conditions;
  if (ChatInfoPanel* info = Info()) info->Conditions = _conditions;
  if (ChatOnlineComponent* online = Online()) {
    online->UpdateOnline(-1, 0);
    online->UpdateClan(std::nullopt, nullptr);
  }
  // Sets the read marks before the first switch, since UpdateUnread compares messages against
  // them.
  UpdateChatList();
  // Current differs from a real channel, so the first switch counts as a change and fills the list
  // even when the same channel was open last time.
  _previousChatType = ChatType::Current;
  SwitchToChat(GameSettings->PreferedChatType(), true);
  if (ChatPanelAnimator* animator = Animator()) {
    // The panel's own parts drop these subscribers as it hides, so they are made at every opening.
    if (ChatBottom* bottom = Bottom()) {
      bottom->OnClose.Please(false, animator, &ChatPanelAnimator::Hide);
      bottom->OnClose.Please(true, animator, &ChatPanelAnimator::Hide);
    }
    animator->OnHidden.Please(false, this, &ChatBaseMediator::OnViewHidden);
    animator->OnHidden.Please(true, this, &ChatBaseMediator::OnViewHidden);
    animator->IsActive = true;
    animator->OwnerNode().SetActive(true);
  }
  StartRoutines();
}

// Handlers go first, so no event reaches a surface that is shutting down. Calling it while already
// inactive is harmless, as the unsubscribing is skipped and StopRoutines accepts empty handles.
void ChatBaseMediator::Deactivate() {
  if (_isActive) PleaseComponents(false);
  _isActive = false;
  _previousChatType = ChatType::Current;
  if (ChatPanelAnimator* animator = Animator()) animator->OwnerNode().SetActive(false);
  StopRoutines();
}

// Stops what is running first, so a repeated Activate never leaves two refresh loops working side
// by side.
void ChatBaseMediator::StartRoutines() {
  StopRoutines();
  _updateChatRoutine = RoutineExecutor->StartRoutine(UpdateChatRoutine());
  _updateScrollRoutine = RoutineExecutor->StartRoutine(UpdateScrollRoutine());
}

void ChatBaseMediator::StopRoutines() {
  // The executor is null when the object is destroyed without ever being injected.
  if (RoutineExecutor == nullptr) return;
  if (_updateChatRoutine) RoutineExecutor->StopRoutine(_updateChatRoutine);
  if (_updateScrollRoutine) RoutineExecutor->StopRoutine(_updateScrollRoutine);
  _updateChatRoutine.reset();
  _updateScrollRoutine.reset();
}

void ChatBaseMediator::UpdateChatList() {
  // Counts each channel as read up to the moment of opening. If the chat opens at 12:00, a last
  // text line from 11:58 gives no mark, while one from 12:03 in a channel not shown does.
  for (ChatType type : ChatController->UpdateOrder()) _unread[type] = DateTimeProvider->OnlineSyncTime();
  if (ChatTogglesPanel* toggles = Toggles())
    toggles->UpdateTogglesList(ChatController->LocalChatFlag(), ChatController->CanReadChat(ChatType::Local));
}

// Shows the given channel, readable or not. force asks the controller for a refresh even when the
// channel is the one already shown. The rows are cleared before _currentChatType changes, so lines
// of the old channel are never left under the new channel's title.
void ChatBaseMediator::SwitchToChat(ChatType type, bool force) {
  if (!_isActive) return;
  generic::Json channel = generic::Json::MakeObject();
  channel.Set("name", generic::EnumToString(type));
  model::analytics::TrackEvent("chat", channel, AnalyticsTrackers);
  ChatScroller* scroller = Scroller();
  if (scroller) {
    scroller->ClearItems();
    scroller->HidePopups();
  }
  const ChatType previous = _previousChatType;
  _currentChatType = type;
  // Writing and reading are judged apart: a channel may be readable while its input is replaced by
  // the refusal text.
  const ChatWritePermission permission = ChatController->CanWriteToChat(type, ChatSetting());
  if (ChatBottom* bottom = Bottom()) {
    bottom->SetupInput(permission == ChatWritePermission::Allow,
                       CanNotWriteString(permission, type, ChatController->CanReadChat(ChatType::Local),
                                         *NetworkingConfig, *Localization, ChatSetting()),
                       true);
  }
  const std::string title = ChatController->GetChatName(type);
  if (scroller) {
    scroller->UpdateItems(false, false);
    scroller->SetRequesting(title);
  }
  // _currentChatType is already the new channel here, so if setting the tab raises a toggle event,
  // OnChatToggleChanged sees the shown channel and does not switch again.
  if (ChatTogglesPanel* toggles = Toggles()) toggles->Toggle(type);
  ChatInfoPanel* info = Info();
  ChatOnlineComponent* online = Online();
  if (ChatController->CanReadChat(type)) {
    if (info) info->UpdatePanel(false, {});
    if (scroller) scroller->SetLoading(true, &title);
    if (online) {
      online->UpdateOnline(ChatController->GetOnlineCount(type), OnlineLimit());
      // An empty function tells the online panel that there is no clan action for this surface;
      // SelfClanClicked is bound only when the derived class enables the button.
      online->UpdateClan(UserProfile->Clan(), ClanButtonEnabled()
                                                  ? std::function<void()>([this] { SelfClanClicked(); })
                                                  : std::function<void()>());
    }
    if (type != previous || force) {
      _previousChatType = type;
      ChatController->RefreshChat(type);
    }
    // Shows the lines the controller already holds without waiting for the refresh just asked for.
    // If there are some, UpdateItems also takes the loading sign down; if not, it stays until an
    // update or a failure arrives.
    if (type != previous) UpdateItems(ScrollToBottomBehaviour::Always, true, false);
  } else {
    // The unreadable channel never reaches UpdateItems, so it is not saved as the preferred one,
    // and the unread marks have to be refreshed here directly.
    _previousChatType = type;
    if (scroller) scroller->SetLoading(false, nullptr);
    if (online) online->UpdateOnline(-1, 0);
    const char* key = CantReadKey(type);
    if (info) {
      info->SetPicture(CantReadPicture(type, UserProfile->Clan().has_value()));
      info->UpdatePanel(true, key ? Localization->Get(key) : std::string());
    }
    UpdateUnread();
  }
}

// Tells whether the rows must be rebuilt, and as a side effect copies the sending state of each
// line into its row. That lets a line go from pending to sent or failed without a rebuild. An
// early true leaves later rows uncopied, which does no harm because the rebuild replaces them. The
// scroller must exist; UpdateItems checks that before calling.
bool ChatBaseMediator::CheckUpdate(const model::IChatMessageCollection& messages) {
  ChatScroller* scroller = Scroller();
  const auto& items = scroller->Messages();
  if (messages.Count() != items.size()) return true;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const model::ChatMessage& line = messages.At(i);
    ChatMessageBaseUIData& item = *items[i];
    if (line.Id != item.Id) return true;
    // The id stays the same when a translation arrives, so it can't reveal the change. A row from
    // another player that still has no translation, or a pending one, while its line is already
    // translated needs to be built again.
    if (line.Type == ChatMessageType::Text && line.TranslationState == model::ChatMessage::TRANSLATED &&
        item.Style() == ChatMessageStyle::Left) {
      const auto* left = dynamic_cast<const ChatMessageLeftUIData*>(&item);
      using State = ChatMessageTranslationData::Satte;
      if (left && (!left->Translation || left->Translation->State == State::None ||
                   left->Translation->State == State::Pending))
        return true;
    }
    item.State = line.State;
  }
  return false;
}

// Brings the rows in line with the controller's messages. behaviour picks where the list ends up,
// instantScroll chooses between a jump and a smooth slide for moves to the bottom, and force
// rebuilds even when nothing seems changed.
void ChatBaseMediator::UpdateItems(ScrollToBottomBehaviour behaviour, bool instantScroll, bool force) {
  if (!_isActive) return;
  ChatScroller* scroller = Scroller();
  if (scroller == nullptr) return;
  // The channel is remembered here, so the next Activate opens the one whose list was last shown.
  GameSettings->SetPreferedChatType(_currentChatType);
  model::IChatMessageCollection& messages = ChatController->GetMessages(_currentChatType);
  if (messages.Count() > 0) scroller->SetLoading(false, nullptr);
  // The last id and the scroll position must be read before ClearItems, since afterwards they
  // would describe an empty list.
  const auto lastId = scroller->LastMessageId();
  const bool atBottom = scroller->ScrollAtTheBottom();
  // Lines of kinds that show nothing are not in the list, so counting them against it would rebuild
  // every time: compare with what the list would hold.
  const bool rebuild = force || CheckUpdate(messages);
  if (rebuild) {
    scroller->ClearItems();
    for (std::size_t i = 0; i < messages.Count(); ++i) {
      const model::ChatMessage& line = messages.At(i);
      // The player's per-line switch reverses the general setting. With auto-translation on, a
      // line he switched passes true and the others false; with it disabled, a switched line
      // passes false and the others true.
      AddMessage(line, messages.ShowOriginal(line.Id) != ChatController->AutoTranslateDisabled());
    }
  }
  if (ChatOnlineComponent* online = Online())
    online->UpdateOnline(ChatController->GetOnlineCount(_currentChatType), OnlineLimit());
  auto toBottom = [&] {
    if (instantScroll) {
      scroller->UpdateItems(true, true);
    } else {
      scroller->UpdateItemsSmooth();
    }
  };
  switch (behaviour) {
    case ScrollToBottomBehaviour::Always:
      if (rebuild) {
        toBottom();
      } else {
        // Nothing was added or removed, so only the visible cells are redrawn to show the states
        // CheckUpdate copied, and the scroll stays put.
        scroller->RefreshActiveCells();
      }
      break;
    case ScrollToBottomBehaviour::AtTheBottom: {
      // A list that held no line has no place the player chose: the lines that come land on the newest,
      // as when a slow connection brings them after the chat opened.
      const bool jump =
          messages.Count() > 0 && (atBottom || !lastId) && lastId != messages.At(messages.Count() - 1).Id;
      if (!rebuild) {
        scroller->RefreshActiveCells();
      } else if (jump) {
        toBottom();
      } else {
        scroller->UpdateItems(false, force);
      }
      break;
    }
    case ScrollToBottomBehaviour::Never:
      if (rebuild) {
        scroller->UpdateItems(false, force);
      } else {
        scroller->RefreshActiveCells();
      }
      break;
  }
  UpdateUnread();
}

// The factory returns nothing for lines that have no row, and those are skipped. Ownership of the
// row passes to the scroller, so the derived class gets its chance to change it before the move.
// Reaches the scroller without a check, as UpdateItems has already made sure of it.
void ChatBaseMediator::AddMessage(const model::ChatMessage& message, bool originalTranslation) {
  if (!_isActive) return;
  if (ChatData data =
          _factory.Create(message, ChatController->AutoTranslateSupported(), originalTranslation)) {
    OnBeforeAddItem(message, *data);
    Scroller()->AddItem(std::move(data));
  }
}

// Sets the mark of every tab in the update order. Only text lines count, so a system notice
// arriving last does not light a tab. An unreadable or empty channel gets its mark cleared.
void ChatBaseMediator::UpdateUnread() {
  if (!_isActive) return;
  ChatTogglesPanel* toggles = Toggles();
  for (ChatType type : ChatController->UpdateOrder()) {
    bool flag = false;
    if (ChatController->CanReadChat(type)) {
      model::IChatMessageCollection& messages = ChatController->GetMessages(type);
      const model::ChatMessage* last = nullptr;
      // Walks back from the newest line; counting i from Count() down to 1 and reading i - 1 keeps
      // the unsigned index from wrapping below zero.
      for (std::size_t i = messages.Count(); i > 0; --i) {
        if (messages.At(i - 1).Type == ChatMessageType::Text) {
          last = &messages.At(i - 1);
          break;
        }
      }
      if (last != nullptr) {
        if (type == _currentChatType) {
          // The shown channel is being read, so its mark follows its newest text line; after a
          // switch away only later lines count as unread.
          _unread[type] = last->Timestamp;
        } else if (auto seen = _unread.find(type); seen != _unread.end()) {
          flag = last->Timestamp > seen->second;
        }
      }
    }
    if (toggles) toggles->SetUnread(type, flag);
  }
}

// Asks for older lines when the list is pulled past its top. It does nothing while a request is
// running, when the rows or the stored messages have reached the controller's limit, or in an
// unreadable channel.
void ChatBaseMediator::OnHistoryRequested() {
  if (!_isActive || _historyRequesting) return;
  ChatScroller* scroller = Scroller();
  if (scroller == nullptr || scroller->MessagesCount() >= ChatController->Limit()) return;
  if (!ChatController->CanReadChat(_currentChatType)) return;
  if (static_cast<std::int32_t>(ChatController->GetMessages(_currentChatType).Count()) >=
      ChatController->Limit())
    return;
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  // A pull is repeated over many frames, so requests are held at least a second apart: one 0.4
  // seconds after the last is dropped. The minimum date in the field lets the first one through.
  if ((now - _lastHistoryRequest).TotalSeconds() < 1) return;
  _lastHistoryRequest = now;
  _historyRequesting = true;
  // The place is measured from the bottom, because lines added above don't change that distance.
  // With the list 1200 from the bottom and an update distance of 100, it is put back at 1100.
  const float keep = scroller->ScrollPositionFromBottom() - scroller->UpdateDist();
  auto life = Life();
  ChatController->GetHistory(_currentChatType, [this, life, keep](bool ok) {
    if (!life.IsAlive()) return;
    // Cleared before the other checks, so a failed request or a panel closed meanwhile does not
    // block history for good.
    _historyRequesting = false;
    if (!_isActive || !ok) return;
    UpdateItems(ScrollToBottomBehaviour::Never, false, false);
    if (ChatScroller* scroller = Scroller()) scroller->SetScrollPositionFromBottom(keep);
  });
}

// Drops text that is only whitespace and trims the rest, so "  hi " is sent as "hi". The list is
// updated right after the call and again when the result arrives, both times going to the bottom
// if the rows changed.
void ChatBaseMediator::OnSendButtonClick(std::string text) {
  if (!_isActive || generic::IsBlank(text)) return;
  generic::Json click = generic::Json::MakeObject();
  click.Set("name", "send_chat_msg");
  model::analytics::TrackEvent("btn_click", click, AnalyticsTrackers);
  std::string_view trimmed = text;
  // std::isspace is undefined for negative values, which bytes of UTF-8 text can be where char is
  // signed, hence the cast.
  while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front())))
    trimmed.remove_prefix(1);
  while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back())))
    trimmed.remove_suffix(1);
  auto life = Life();
  ChatController->SendTextMessage(_currentChatType, std::string(trimmed),
                                  [this, life](const std::string&, bool) {
                                    if (life.IsAlive())
                                      UpdateItems(ScrollToBottomBehaviour::Always, false, false);
                                  });
  UpdateItems(ScrollToBottomBehaviour::Always, false, false);
}

// Works like sending, but keeps the player's scroll position, since the line retried may be well
// above the bottom.
void ChatBaseMediator::OnRetryMessageClick(model::ChatMessageId id) {
  auto life = Life();
  ChatController->RetrySending(_currentChatType, id, [this, life](const std::string&, bool) {
    if (life.IsAlive()) UpdateItems(ScrollToBottomBehaviour::Never, false, false);
  });
  UpdateItems(ScrollToBottomBehaviour::Never, false, false);
}

void ChatBaseMediator::OnDeleteMessageClick(model::ChatMessageId id) {
  ChatController->DeleteUnsent(_currentChatType, id);
  UpdateItems(ScrollToBottomBehaviour::Never, false, false);
}

void ChatBaseMediator::SwitchTranslation(model::ChatMessageId id) {
  ChatScroller* scroller = Scroller();
  model::IChatMessageCollection& messages = ChatController->GetMessages(_currentChatType);
  if (scroller == nullptr || messages.Count() == 0) return;
  messages.SwitchOriginal(id);
  scroller->UpdateItems(false, true);
}

void ChatBaseMediator::OnChatToggleChanged(ChatType type) {
  if (!_isActive) return;
  // A panel sliding out switches no channel.
  if (ChatPanelAnimator* animator = Animator(); animator != nullptr && !animator->IsActive) return;
  // Tapping the open tab again slides to the newest line rather than reloading the channel.
  if (type == _currentChatType) {
    if (ChatScroller* scroller = Scroller()) scroller->UpdateItemsSmooth();
    return;
  }
  SwitchToChat(type, false);
}

// Current as a type means whichever channel is shown. News of any other channel touches only the
// unread marks, so the open list is not disturbed.
void ChatBaseMediator::OnMessagesUpdated(ChatType type, ChatUpdate update) {
  if (!_isActive) return;
  if (type != ChatType::Current && type != _currentChatType) {
    UpdateUnread();
    return;
  }
  if (ChatScroller* scroller = Scroller()) scroller->SetLoading(false, nullptr);
  UpdateItems(type == ChatType::Current || type == _previousChatType ? ScrollToBottomBehaviour::AtTheBottom
                                                                     : ScrollToBottomBehaviour::Always,
              true, update == ChatUpdate::Translation);
}

void ChatBaseMediator::RequestFailed(ChatType type) {
  if (!_isActive || type != _currentChatType) return;
  // The error row is added to the scroller only, not to the controller's messages, so the next
  // rebuild removes it.
  AddErrorMessage(true);
  // The next background refresh waits a full period again.
  if (_updateChatRoutine) {
    RoutineExecutor->StopRoutine(_updateChatRoutine);
    _updateChatRoutine = RoutineExecutor->StartRoutine(UpdateChatRoutine());
  }
  if (ChatScroller* scroller = Scroller()) scroller->SetLoading(false, nullptr);
}

void ChatBaseMediator::AddErrorMessage(bool update) {
  if (!_isActive) return;
  ChatScroller* scroller = Scroller();
  if (scroller == nullptr) return;
  scroller->AddItem(_factory.CreateErrorMessage());
  if (update) scroller->UpdateItems(true, true);
}

// Finds the player behind a row, searching from the newest. Returns null when the row is missing,
// is not of a kind that carries a person, or has a blank player id. The pointer leads into the row
// itself, so it is good only until the list is cleared.
const ChatMessagePlayerUIData* ChatBaseMediator::TakePlayer(const model::ChatMessageId& messageId) const {
  ChatScroller* scroller = Scroller();
  if (scroller == nullptr) return nullptr;
  const auto& items = scroller->Messages();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if ((*it)->Id != messageId) continue;
    const ChatMessageStyle style = (*it)->Style();
    const bool person = style == ChatMessageStyle::Left || style == ChatMessageStyle::System ||
                        (static_cast<int>(style) >= 151 && static_cast<int>(style) <= 157);
    const auto* left = dynamic_cast<const ChatMessageLeftUIData*>(it->get());
    if (!person || left == nullptr || !left->Player || generic::IsBlank(left->Player->Id)) return nullptr;
    return &*left->Player;
  }
  return nullptr;
}

void ChatBaseMediator::OnIgnoreButtonClick(const model::ChatMessageId& messageId) {
  ui::ChatConfirmPopup* popup = ConfirmPopup();
  if (popup == nullptr) return;
  const ChatMessagePlayerUIData* player = TakePlayer(messageId);
  if (player == nullptr) return;
  // Copied because the list may be rebuilt while the popup waits for an answer, which would leave
  // the player pointer dangling.
  const std::string id = player->Id;
  const std::string name = player->Name;
  auto life = Life();
  popup->SetData(
      Localization->Get("BLOCK_PLAYER_CONFIRM_POPUP_TITLE"),
      Localization->Format("BLOCK_PLAYER_CONFIRM_POPUP_TEXT", {name}),
      [this, life, id, name] {
        if (life.IsAlive()) BlockPlayer(id, name);
      },
      [this, life] {
        if (!life.IsAlive()) return;
        if (ui::ChatConfirmPopup* box = ConfirmPopup()) box->ToggleVisibility(false);
      });
  popup->ToggleVisibility(true);
  if (ChatScroller* scroller = Scroller()) scroller->HidePopups();
}

// Runs after the player confirms. The popup is closed first, the controller is told, then
// listeners hear of the block, and last the rows are compared again without moving the scroll.
void ChatBaseMediator::BlockPlayer(const std::string& playerId, const std::string& playerName) {
  if (ui::ChatConfirmPopup* popup = ConfirmPopup()) popup->ToggleVisibility(false);
  ChatController->SendIgnoreMessage(_currentChatType, playerId, playerName, ChatSetting());
  BlockNotifier->Notify<model::PlayerBlockingEvents::ChangePlayerBlocking>(playerId, true);
  UpdateItems(ScrollToBottomBehaviour::Never, false, false);
}

// Deactivate is virtual, so a derived surface closes its own view here as well.
void ChatBaseMediator::OnGameStopped(model::StopArgs) { Deactivate(); }

// Refreshes the shown channel on each pass, plus one from the update order in turn. With four
// entries the index runs 1, 2, 3, 0, so each one's turn comes every 28 seconds or so. The index is
// a member and carries on where it was when the routine is restarted.
generic::Steps ChatBaseMediator::UpdateChatRoutine() {
  while (_isActive) {
    while (!ChatController->Initialized()) co_yield generic::NextFrame();
    co_yield generic::Wait::Seconds(7.0F);
    if (ChatController->CanReadChat(_currentChatType)) ChatController->RefreshChat(_currentChatType);
    const auto& order = ChatController->UpdateOrder();
    // An empty order would make the remainder below a division by zero.
    if (order.empty()) continue;
    _currentBackgroundUpdate = (_currentBackgroundUpdate + 1) % order.size();
    const ChatType other = order[_currentBackgroundUpdate];
    // When the turn falls on the shown channel it is skipped, having just been refreshed above.
    if (other != _currentChatType && ChatController->CanReadChat(other)) ChatController->RefreshChat(other);
  }
}

// Drives the scroller once a frame. The loop has no end of its own and lasts until StopRoutines
// stops it.
generic::Steps ChatBaseMediator::UpdateScrollRoutine() {
  while (true) {
    if (ChatScroller* scroller = Scroller()) scroller->UpdateScroller();
    co_yield generic::NextFrame();
  }
}

}  // namespace orvik::features::chat
