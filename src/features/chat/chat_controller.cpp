/*
 * Connects the player's chats to the chat service, keeps their lines in collections and announces
 * fetched updates through the notifiers. After authentication RequestChat opens the readable
 * chats; a fetched page passes through Fetched to OnMessagesReceived, which filters, stores and
 * trims it and starts the routines that ask again for pending translations. Own lines go the other
 * way: they are stored as temporary first and then posted to the game's server by SendRoutine.
 * These paths share _chats and _messages, both keyed by chat id, so code that has waited looks its
 * chat up again rather than rely on an earlier pointer.
 */
#include "features/chat/chat_controller.h"

#include <algorithm>
#include <cctype>

#include "backend_sdk/sdk_main.h"
#include "config/arena/clan_arena_config.h"
#include "config/chats/chats_config.h"
#include "config/networking/networking_config.h"
#include "engine/preferences/cached_preferences.h"
#include "features/chat/chat_message_decoding.h"
#include "generic/routines/routine_executor.h"
#include "generic/text/string_extensions.h"
#include "localization/locale_provider.h"
#include "localization/localization_interface.h"
#include "model/clans/science_controller.h"
#include "model/events/chat_events.h"
#include "model/events/networking_events.h"
#include "model/events/player_blocking_events.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/settings/game_settings.h"
#include "model/time/date_time_provider.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"

namespace orvik::features::chat {

using model::ChatMessage;
using model::ChatMessageId;
using model::ChatMessageState;
using model::ChatMessageType;
using model::ChatType;
using model::ChatUpdate;
using model::ChatWritePermission;

namespace {

// Two-letter codes in lower case; DecideAutoTranslate cuts the locale to that form before it looks
// here.
constexpr std::array<std::string_view, 35> kSupportedLocales = {
    "en", "pl", "ru", "uk", "de", "fr", "nl", "sv", "hu", "es", "cs", "it",
    "da", "pt", "bg", "tr", "lt", "fi", "lv", "nb", "hr", "ko", "uz", "sk",
    "et", "sr", "ja", "be", "sl", "mk", "ms", "in", "os", "id", "ca"};

// Limits for a chat that the restrictions don't list: a level below 100000 is refused, so
// CanWriteToChat answers NotReachedLevel.
constexpr std::int32_t kNoLevel = 100000;
constexpr std::int32_t kNoInfluence = 2000000000;

// Drops the angle brackets alone and keeps what stood between them: "<b>hi</b>" becomes "bhi/b",
// so no tag is left.
std::string StrippedTags(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '<' && c != '>') out.push_back(c);
  }
  return out;
}

// The newest line that the chat service knows: neither an own line on its way nor a local notice.
const ChatMessage* NewestKnown(const ChatMessageCollection& lines) {
  // Lines run from oldest to newest, so the search starts at the end; nullptr means there is no
  // line to fetch from.
  for (auto it = lines.Lines().rbegin(); it != lines.Lines().rend(); ++it) {
    if (!it->IsTemporary && it->Id != ChatMessageCollection::EmptyId) return &*it;
  }
  return nullptr;
}

}  // namespace

ChatController::ChatController()
    : _updateOrder{ChatType::Clan, ChatType::ClanLeaders, ChatType::Local, ChatType::Common} {}

ChatController::~ChatController() = default;

// Subscribes or unsubscribes the same four handlers, so an event added here is also let go.
void ChatController::Please(bool subscribe) {
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this, &ChatController::OnGameStopped);
  NetworkingNotifier->Please<model::NetworkingEvents::Authenticated>(subscribe, this,
                                                                     &ChatController::OnAuthenticated);
  NetworkingNotifier->Please<model::ChatEvents::OnlineReceived>(subscribe, this,
                                                                &ChatController::OnOnlineReceived);
  BlockNotifier->Please<model::PlayerBlockingEvents::PlayerBlockingChanged>(
      subscribe, this, &ChatController::OnPlayerBlockingChanged);
}

void ChatController::SetTranslation(bool chatTranslate, std::string localeOverride) {
  _chatTranslate = chatTranslate;
  _localeOverride = std::move(localeOverride);
}

ostrel::IChatsManager& ChatController::Chats() {
  // A manager set on the controller takes the SDK's place.
  return _chatsManager ? *_chatsManager : ostrel::SdkMain::Chats();
}

generic::DateTime ChatController::Now() const { return DateTimeProvider->OnlineSyncTime(); }

bool ChatController::AutoTranslateDisabled() const {
  // The stored flag is turned round: 1 means switched off, and an absent key reads as 0, so
  // auto-translation is on by default.
  return engine::PlayerPrefsWithCache::Shared().GetInt(AutoTranslateKey, 0) == 1;
}

void ChatController::SetAutoTranslateDisabled(bool disabled) {
  engine::PlayerPrefsWithCache::Shared().SetInt(AutoTranslateKey, disabled ? 1 : 0);
  for (auto& [id, lines] : _messages) lines->CleanupOriginals();
  NetworkingNotifier->Notify<model::ChatEvents::MessagesUpdated>(ChatType::Current, ChatUpdate::Translation);
}

std::string ChatController::GetLocale() const {
  // The override counts only while chat translation is on; otherwise the locale is the provider's
  // own.
  if (_chatTranslate && !_localeOverride.empty()) return _localeOverride;
  return localization::LocaleProvider::Shared().GetLocaleExceptEn();
}

bool ChatController::DecideAutoTranslate() const {
  if (!_chatTranslate) return false;
  const std::string locale = GetLocale();
  if (locale.size() < 2) return false;
  // Only the language part counts: "pt-BR" becomes "pt" and is supported, "zh-CN" becomes "zh" and
  // is not.
  std::string code = locale.substr(0, 2);
  // std::tolower is undefined for a negative char, hence the cast to unsigned first.
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::ranges::find(kSupportedLocales, code) != kSupportedLocales.end();
}

// Gives two kinds of nothing: nullopt for the clan's chat without a clan, and an empty string
// before the user id is known or for Current. ChatOf and GetMessages treat both as no chat. The
// clan's id takes no realm prefix, unlike the other three.
std::optional<std::string> ChatController::GetChatID(ChatType type) const {
  if (UserProfile->Id().empty()) return std::string();
  const std::string prefix = ChatsConfig->GetRealmChatPrefix(UserProfile->RealmId());
  switch (type) {
    case ChatType::Common:
      return prefix + GlobalChatPrefix;
    case ChatType::Clan:
      if (auto clan = UserProfile->ClanId()) return ClanChatPrefix + *clan;
      return std::nullopt;
    case ChatType::Local:
      return prefix + _localChatId.value_or("");
    case ChatType::ClanLeaders:
      return prefix + "CLANS";
    case ChatType::Current:
      break;
  }
  return std::string();
}

bool ChatController::CanReadChat(ChatType type) const {
  switch (type) {
    case ChatType::Common:
      return true;
    case ChatType::Clan:
      return UserProfile->ClanId().has_value();
    case ChatType::Local:
      return _localChatId.has_value();
    case ChatType::ClanLeaders: {
      const model::ClanRank rank = UserProfile->CurrentPlayer().Rank;
      return UserProfile->ClanId().has_value() &&
             (rank == model::ClanRank::Leader || rank == model::ClanRank::Admin);
    }
    case ChatType::Current:
      break;
  }
  return false;
}

ChatWritePermission ChatController::CanWriteToChat(ChatType type, std::int32_t setting) const {
  const auto& restrictions = NetworkingConfig->GetChatRestrictions(setting);
  // Without a local chat the common one is held to the limits set for Local.
  const ChatType entry = type == ChatType::Common && !_localChatId ? ChatType::Local : type;
  std::int32_t level = kNoLevel;
  std::int32_t influence = kNoInfluence;
  if (auto found = restrictions.find(entry); found != restrictions.end()) {
    level = found->second.first;
    influence = found->second.second;
  }
  // The checks run in a fixed order and the first failure is the answer: a player with too low a
  // level and no clan gets NotReachedLevel, not CantRead.
  if (ProgressProfile->MaxReachedLevel() < level) return ChatWritePermission::NotReachedLevel;
  if (InfluenceController->Points() < influence) return ChatWritePermission::NotEnoughInfluence;
  if (!CanReadChat(type)) return ChatWritePermission::CantRead;
  return ChatWritePermission::Allow;
}

std::string ChatController::GetChatName(ChatType type) const {
  switch (type) {
    case ChatType::Common:
      return Localization->Get(CommonChatKey);
    case ChatType::Clan:
      return Localization->Get(ClanChatKey);
    case ChatType::ClanLeaders:
      return Localization->Get(ClanLeadersChatKey);
    case ChatType::Local:
      return Localization->Get(LocalChatNamePrefix + _localChatId.value_or(""));
    case ChatType::Current:
      break;
  }
  return {};
}

bool ChatController::ChatExists(const std::string& id) const { return !id.empty() && _chats.contains(id); }

ChatMessageCollection* ChatController::CollectionOf(const std::string& chatId) {
  // The map owns the collection; the pointer is for use at once, not for keeping across a wait.
  auto found = _messages.find(chatId);
  return found == _messages.end() ? nullptr : found->second.get();
}

ostrel::IChat* ChatController::ChatOf(ChatType type) {
  auto id = GetChatID(type);
  if (!id || id->empty()) return nullptr;
  auto found = _chats.find(*id);
  return found == _chats.end() ? nullptr : found->second.get();
}

// Without a chat or its lines the caller gets the shared empty collection, so there is no null to
// check for.
model::IChatMessageCollection& ChatController::GetMessages(ChatType type) {
  auto id = GetChatID(type);
  if (!id || id->empty()) return ChatMessageCollection::Empty();
  ChatMessageCollection* lines = CollectionOf(*id);
  return lines ? *lines : ChatMessageCollection::Empty();
}

std::int32_t ChatController::GetOnlineCount(ChatType type) const {
  auto found = _online.find(type);
  return found == _online.end() ? 0 : found->second;
}

void ChatController::OnGameStopped(model::StopArgs) {
  _initialized = false;
  // The collections stay in the map and only their lines go, so connected chats keep a place for
  // later ones.
  for (auto& [id, lines] : _messages) lines->Clear();
}

void ChatController::OnAuthenticated() {
  // The start-up's settings when the game gives them; a test sets them by hand.
  if (TranslationSettings)
    SetTranslation(TranslationSettings->ChatTranslate(), TranslationSettings->ChatLocale());
  // Uses the settings taken just above, so it must follow SetTranslation.
  _autoTranslateSupported = DecideAutoTranslate();
  auto local = ChatsConfig->TrySelectLocalChat(UserProfile->RealmId(),
                                               localization::LocaleProvider::Shared().GetLocaleExceptEn());
  // Set before the loop, since CanReadChat and GetChatID answer for Local from this id.
  _localChatId = local.first;
  _localChatFlag = local.second;
  for (ChatType type : _updateOrder) {
    if (CanReadChat(type)) RequestChat(type);
  }
  // A preferred chat that can't be read, such as the clan's after leaving it, gives way to Local,
  // or to Common, which is always readable.
  if (!CanReadChat(GameSettings->PreferedChatType())) {
    GameSettings->SetPreferedChatType(CanReadChat(ChatType::Local) ? ChatType::Local : ChatType::Common);
  }
  _initialized = true;
}

void ChatController::OnOnlineReceived(std::optional<std::map<ChatType, std::int32_t>> online) {
  if (!online) return;
  // Merges the counts: a chat absent from this message keeps its last number.
  for (const auto& [type, count] : *online) _online[type] = count;
}

void ChatController::RequestChat(ChatType type) {
  auto id = GetChatID(type);
  // _connecting stops a second request while the first is on its way; it holds the id until the
  // reply, whatever its outcome, so a failed chat can be asked for again.
  if (!id || id->empty() || _chats.contains(*id) || _connecting.contains(*id)) return;
  _connecting.insert(*id);
  auto task = Chats().RequestChat(*id);
  // Held by the callback so that a reply coming after the controller is gone touches nothing.
  auto life = Life();
  task->NotifyWhenFinishedTyped([this, life, type, id = *id](ostrel::ITaskOf<ostrel::ChatPtr>& done) {
    if (!life.IsAlive()) return;
    _connecting.erase(id);
    if (done.Success() && done.Result()) {
      const ostrel::ChatPtr& chat = done.Result();
      // try_emplace keeps the lines of a collection that is already there. Both maps must be
      // filled before RequestNewMessages, which would otherwise report the chat as not connected.
      _messages.try_emplace(chat->Id(), std::make_unique<ChatMessageCollection>());
      _chats[id] = chat;
      RequestNewMessages(type, nullptr);
    } else {
      NetworkingNotifier->Notify<model::ChatEvents::RequestFailed>(type);
    }
  });
}

// Tells the failure and starts connecting; the first page then comes from RequestChat's callback,
// not from the call that failed.
void ChatController::ChatNotConnected(ChatType type) {
  NetworkingNotifier->Notify<model::ChatEvents::RequestFailed>(type);
  RequestChat(type);
}

void ChatController::RefreshChat(ChatType type) {
  auto id = GetChatID(type);
  if (!id || id->empty()) return;
  if (_chats.contains(*id)) {
    RequestNewMessages(type, nullptr);
  } else {
    RequestChat(type);
  }
}

void ChatController::RequestNewMessages(ChatType type, Finished onFinish) {
  auto id = GetChatID(type);
  ostrel::IChat* chat = ChatOf(type);
  ChatMessageCollection* lines = chat ? CollectionOf(chat->Id()) : nullptr;
  if (!id || id->empty() || chat == nullptr || lines == nullptr) {
    ChatNotConnected(type);
    if (onFinish) onFinish(false);
    return;
  }
  const int expired = lines->ClearExpired(Now());
  const std::string locale = GetLocale();
  std::shared_ptr<ostrel::ITaskOf<ostrel::ChatMessages>> task;
  // Expired lines have gone or an unblocked player's lines are wanted back, so asking for what
  // came after the newest line isn't enough: a whole page before it is fetched again.
  if (expired > 0 || _someoneWasUnblocked[type]) {
    _someoneWasUnblocked[type] = false;
    // Local notices are left out, as the service has no such lines: 60 lines with 2 notices make
    // 58. The page asked for is at least that long, so it can cover what is held.
    const int kept = static_cast<int>(lines->Count()) - lines->CountOf(ChatMessageType::UserIgnored);
    const ChatMessage* newest = NewestKnown(*lines);
    task = chat->RequestMessages(false, std::max(HistoryCount, kept), locale, std::nullopt,
                                 newest ? std::optional<ostrel::Guid>(newest->Id) : std::nullopt);
  } else if (const ChatMessage* newest = NewestKnown(*lines)) {
    // The usual case: only what came after the newest known line.
    task = chat->RequestMessages(true, NewMessagesCount, locale, newest->Id, std::nullopt);
  } else {
    // No line is known yet, so the latest page is fetched.
    task = chat->RequestMessages(false, HistoryCount, locale, std::nullopt, std::nullopt);
  }
  auto life = Life();
  task->NotifyWhenFinishedTyped(
      [this, life, type, chatId = chat->Id(), onFinish](ostrel::ITaskOf<ostrel::ChatMessages>& done) {
        if (life.IsAlive()) Fetched(type, chatId, done, ChatUpdate::NewMessages, onFinish);
      });
}

void ChatController::GetHistory(ChatType type, Finished onFinish) {
  ostrel::IChat* chat = ChatOf(type);
  ChatMessageCollection* lines = chat ? CollectionOf(chat->Id()) : nullptr;
  if (chat == nullptr || lines == nullptr) {
    ChatNotConnected(type);
    if (onFinish) onFinish(false);
    return;
  }
  // The oldest line the chat service knows: an own line still on its way has an id the service has
  // never seen, and paging before it would fail.
  const ChatMessage* oldest = nullptr;
  for (const ChatMessage& line : lines->Lines()) {
    if (!line.IsTemporary && line.Id != ChatMessageCollection::EmptyId) {
      oldest = &line;
      break;
    }
  }
  // With no known line there is nothing to page back from, and no request is made.
  if (oldest == nullptr) {
    if (onFinish) onFinish(false);
    return;
  }
  auto task = chat->RequestMessages(false, HistoryCount, GetLocale(), std::nullopt, oldest->Id);
  auto life = Life();
  task->NotifyWhenFinishedTyped(
      [this, life, type, chatId = chat->Id(), onFinish](ostrel::ITaskOf<ostrel::ChatMessages>& done) {
        if (life.IsAlive()) Fetched(type, chatId, done, ChatUpdate::History, onFinish);
      });
}

// Common end of a fetch of new lines or history. An empty page counts as success:
// WithoutNewMessages goes out and onFinish gets true.
void ChatController::Fetched(ChatType type, const std::string& chatId,
                             ostrel::ITaskOf<ostrel::ChatMessages>& task, ChatUpdate update,
                             const Finished& onFinish) {
  if (!task.Success()) {
    NetworkingNotifier->Notify<model::ChatEvents::RequestFailed>(type);
  } else if (!task.Result().empty()) {
    OnMessagesReceived(chatId, type, task.Result(), update);
  } else {
    NetworkingNotifier->Notify<model::ChatEvents::WithoutNewMessages>(type);
  }
  if (onFinish) onFinish(task.Success());
}

// Filters a page and stores what is left; both fetches and the translation routine end here.
// MessagesUpdated goes out even when every line was filtered away.
void ChatController::OnMessagesReceived(const std::string& chatId, ChatType type,
                                        const ostrel::ChatMessages& messages, ChatUpdate update) {
  const generic::DateTime now = Now();
  const std::string& self = UserProfile->Id();
  std::vector<ChatMessage> lines;
  lines.reserve(messages.size());
  for (const auto& message : messages) {
    if (!message) continue;
    auto line = MessageFromJson(*message, self);
    if (!line || model::IsExpired(*line, now)) continue;
    // The clan's chat still shows blocked players; elsewhere a line is judged by its sender's id,
    // and one without an id passes.
    if (type != ChatType::Clan && line->PlayerInfo && !generic::IsBlank(line->PlayerInfo->UserId) &&
        _blockedUserIds.contains(line->PlayerInfo->UserId)) {
      continue;
    }
    lines.push_back(std::move(*line));
  }
  ChatMessageCollection* collection = CollectionOf(chatId);
  if (!lines.empty() && collection != nullptr) {
    std::vector<ChatMessageId> pending;
    // Collected before lines is moved into the collection. A translation reply collects nothing,
    // or each one would start further routines for the lines still pending.
    if (update != ChatUpdate::Translation && _autoTranslateSupported) {
      for (const ChatMessage& line : lines) {
        if (line.TranslationState == ChatMessage::PENDING) pending.push_back(line.Id);
      }
    }
    collection->InsertNewMessages(std::move(lines));
    // Trimming follows the insertion, so the limit holds for the old and new lines together.
    collection->Clamp(LimitCount);
    // One routine for each batch; were the batch 10, 25 pending ids would go out as 10, 10 and 5.
    for (std::size_t at = 0; at < pending.size(); at += BatchTranslation) {
      const auto end = std::min(pending.size(), at + BatchTranslation);
      RoutineExecutor->StartRoutine(
          RequestUntranslatedMessages(type, {pending.begin() + static_cast<std::ptrdiff_t>(at),
                                             pending.begin() + static_cast<std::ptrdiff_t>(end)}));
    }
  }
  NetworkingNotifier->Notify<model::ChatEvents::MessagesUpdated>(type, update);
}

// Asks up to three times for the lines still untranslated, after waits of 2, 10 and 20 seconds, so
// at about 2, 12 and 32 seconds if replies are quick. Stops early once all are translated or the
// chat is gone.
generic::Steps ChatController::RequestUntranslatedMessages(ChatType type, std::vector<ChatMessageId> ids) {
  const auto chatId = GetChatID(type);
  if (!chatId || chatId->empty()) co_return;
  constexpr std::array<float, 3> kWaits = {2.0F, 10.0F, 20.0F};
  for (float wait : kWaits) {
    co_yield generic::Wait::Seconds(wait);
    // Looked up again after each wait, because the chat may have changed in the meantime, for
    // example when the player moved to another clan.
    ostrel::IChat* chat = ChatOf(type);
    ChatMessageCollection* lines = chat ? CollectionOf(chat->Id()) : nullptr;
    if (lines == nullptr) co_return;
    // Lines translated during the wait need no request.
    std::erase_if(ids, [lines](const ChatMessageId& id) {
      const ChatMessage* line = lines->Find(id);
      return line != nullptr && line->TranslationState == ChatMessage::TRANSLATED;
    });
    if (ids.empty()) co_return;
    auto task = chat->RequestMessages(std::vector<ostrel::Guid>(ids.begin(), ids.end()), GetLocale());
    while (!task->Finished()) co_yield generic::NextFrame();
    // A failed request uses up one try; the next wait follows.
    if (!task->Success()) continue;
    chat = ChatOf(type);
    if (chat == nullptr) co_return;
    if (!task->Result().empty()) {
      OnMessagesReceived(chat->Id(), type, task->Result(), ChatUpdate::Translation);
      lines = CollectionOf(chat->Id());
      if (lines == nullptr) co_return;
      std::erase_if(ids, [lines](const ChatMessageId& id) {
        const ChatMessage* line = lines->Find(id);
        return line != nullptr && line->TranslationState == ChatMessage::TRANSLATED;
      });
      if (ids.empty()) co_return;
    }
  }
}

model::ChatPlayerInfo ChatController::GetPlayerInfo() const {
  model::ChatPlayerInfo info;
  info.UserId = UserProfile->Id();
  const auto& clan = UserProfile->Clan();
  info.ClanName = clan ? clan->Name : std::string();
  info.ClanPrefix = clan ? clan->Prefix : std::string();
  info.ArenaRank = 0;
  if (clan) {
    // Stays 0 without a clan, and also when no league fits the points.
    if (auto league = ClanArenaConfig->FindLeague(InfluenceController->Points())) info.ArenaRank = league->ID;
  }
  info.ReachedLevel = ProgressProfile->MaxReachedLevel();
  // A negative title id is given as 0.
  info.Title = std::max(0, UserProfile->CurrentPlayer().Title.ID);
  info.Nickname = UserProfile->Nickname();
  return info;
}

// Shows the line before the server has it: a temporary copy goes into the collection, and
// SendRoutine posts the text and settles the copy's state.
void ChatController::SendTextMessage(ChatType type, const std::string& text, Sent onFinish) {
  ostrel::IChat* chat = ChatOf(type);
  ChatMessageCollection* lines = chat ? CollectionOf(chat->Id()) : nullptr;
  const std::string chatId = GetChatID(type).value_or("");
  if (lines == nullptr) {
    ChatNotConnected(type);
    if (onFinish) onFinish(chatId, false);
    return;
  }
  const std::string cleaned = StrippedTags(text);
  // Checked after the brackets are gone: a text of "<>" alone is blank by now and isn't sent.
  if (generic::IsBlank(cleaned)) return;
  ChatMessage line;
  // The id is made here and also posted as "uid"; SendRoutine finds the line again by it.
  line.Id = ostrel::Guid::Random();
  line.Timestamp = Now() + generic::TimeSpan::FromSeconds(1);
  line.Message = cleaned;
  line.PlayerInfo = GetPlayerInfo();
  line.Type = ChatMessageType::Text;
  line.State = ChatMessageState::Sending;
  line.OwnMessage = true;
  line.IsTemporary = true;
  line.Text = cleaned;
  line.Nickname = UserProfile->Nickname();
  // Copied out because the line is moved away next.
  const ChatMessageId id = line.Id;
  lines->AddTemporary(std::move(line));
  RoutineExecutor->StartRoutine(SendRoutine(chatId, id, cleaned, std::move(onFinish)));
}

// Posts the same line again under its old id, so it changes state in place rather than being added
// twice.
void ChatController::RetrySending(ChatType type, const ChatMessageId& id, Sent onFinish) {
  ostrel::IChat* chat = ChatOf(type);
  ChatMessageCollection* lines = chat ? CollectionOf(chat->Id()) : nullptr;
  const std::string chatId = GetChatID(type).value_or("");
  if (lines == nullptr) {
    if (onFinish) onFinish(chatId, false);
    return;
  }
  ChatMessage* line = lines->Find(id);
  if (line == nullptr) return;
  line->State = ChatMessageState::Sending;
  RoutineExecutor->StartRoutine(SendRoutine(chatId, id, line->Message, std::move(onFinish)));
}

generic::Steps ChatController::SendRoutine(std::string chatId, ChatMessageId id, std::string text,
                                           Sent onFinish) {
  generic::Json params = generic::Json::MakeObject();
  params.Set("chat_id", chatId);
  params.Set("message", text);
  params.Set("uid", id.ToString());
  auto task = std::make_shared<net::RequestTask>(net::HttpMethod::POST, "/chat_messages", std::move(params));
  // A failure shows on the line itself, as a retry mark, never as a popup. The clan's channel refuses
  // (403) a member his clan has sent away: the clan's profile is asked to confirm it.
  task->AddErrorHandler(
      net::RequestTask::ErrorHandler::Closure(this, [this, chatId](const model::NetworkingException& error) {
        // Only a 403 for the chat of the player's present clan is told; a refusal in another chat,
        // or in that of a clan he has since left, just marks the line.
        if (error.StatusCode != 403 || !NetworkingNotifier || GetChatID(ChatType::Clan) != chatId) return;
        net::TellClanRefusal(*NetworkingNotifier, error);
      }));
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  const bool success = task->Success();
  // Searches every collection by the line's id, as the wait may have outlived a pointer to it; a
  // line deleted meanwhile is simply not found.
  for (auto& [key, lines] : _messages) {
    if (ChatMessage* line = lines->Find(id)) {
      // The chat service's copy may have replaced it already.
      if (line->IsTemporary || !success)
        line->State = success ? ChatMessageState::SentSuccessfully : ChatMessageState::FailedToSend;
    }
  }
  if (onFinish) onFinish(chatId, success);
}

// A siege or a recipe is shared to the clan's chat: a member sent away while he plays is refused, which
// is the news of the kick rather than a failure that stops the game. Any other refusal shares nothing
// and is told.
void ChatController::SendToClan(std::shared_ptr<net::RequestTask> task) {
  // Set up before Send, so the handling is in place when the reply comes.
  net::TreatClanRefusalAsKickOrGoOn(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
}

void ChatController::SendBossSiege(const std::string& siegeId) {
  SendToClan(
      std::make_shared<net::RequestTask>(net::HttpMethod::PUT, "boss_sieges/sieges/" + siegeId + "/share"));
}

void ChatController::SendLairSiege(const std::string& siegeId) {
  SendToClan(
      std::make_shared<net::RequestTask>(net::HttpMethod::PUT, "royal_hunt/sieges/" + siegeId + "/share"));
}

void ChatController::SendRecipe(std::int32_t recipeId) {
  generic::Json params = generic::Json::MakeObject();
  params.Set("config_id", recipeId);
  SendToClan(std::make_shared<net::RequestTask>(net::HttpMethod::POST, "recipe_shares", std::move(params)));
}

void ChatController::LearnRecipe(const std::string& shareId,
                                 std::function<void(std::optional<config::RecipeData>)> onFinish) {
  auto task = std::make_shared<net::HashTask<std::optional<config::RecipeData>>>(
      net::HttpMethod::POST, "recipe_shares/" + shareId + "/learn", generic::Json(),
      std::vector<net::CustomHeader>{}, [](net::RequestTask&, const generic::Json& reply) {
        const generic::Json* recipe = reply.Find("recipe");
        return std::optional(recipe ? config::RecipeData::ParseDict(*recipe) : std::nullopt);
      });
  // A recipe shared to a clan he no longer belongs to is refused (403): the news of a kick. A share
  // whose day ran out between the card's showing and its tap is refused as ended (410), one that is gone
  // as not found (404): told, it teaches nothing and play goes on, as the card itself goes once it has
  // expired; so is any other refusal. A lost connection stops the requests.
  task->AddErrorHandler(
      net::RequestTask::ErrorHandler::Closure(this, [this](const model::NetworkingException& error) {
        if (error.StatusCode == 403) {
          net::TellClanRefusal(*NetworkingNotifier, error);
          return;
        }
        net::TellOrStop(error, *RequestController, *NetworkingNotifier);
      }));
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  RoutineExecutor->StartRoutine(LearnRoutine(std::move(task), std::move(onFinish)));
}

// onFinish is called on either outcome; it gets an empty optional both for a failed request and
// for a reply without a recipe.
generic::Steps ChatController::LearnRoutine(
    std::shared_ptr<net::HashTask<std::optional<config::RecipeData>>> task,
    std::function<void(std::optional<config::RecipeData>)> onFinish) {
  while (!task->IsDone) co_yield generic::NextFrame();
  std::optional<config::RecipeData> recipe;
  if (task->Success() && task->Result) recipe = *task->Result;
  if (onFinish) onFinish(std::move(recipe));
}

void ChatController::DeleteUnsent(ChatType type, const ChatMessageId& id) {
  ostrel::IChat* chat = ChatOf(type);
  if (ChatMessageCollection* lines = chat ? CollectionOf(chat->Id()) : nullptr) lines->RemoveUnsent(id);
}

// Adds a notice to the player's own collection only; nothing is sent. It is subject to the write
// permission all the same.
void ChatController::SendIgnoreMessage(ChatType type, const std::string& playerId, const std::string& player,
                                       std::int32_t setting) {
  if (CanWriteToChat(type, setting) != ChatWritePermission::Allow) return;
  ostrel::IChat* chat = ChatOf(type);
  ChatMessageCollection* lines = chat ? CollectionOf(chat->Id()) : nullptr;
  if (lines == nullptr) return;
  lines->ClearLocal(ChatMessageType::UserIgnored, 4);
  ChatMessage notice;
  // The empty id marks the notice as local: NewestKnown and GetHistory pass over it, so it is
  // never used as a point to fetch from.
  notice.Id = ChatMessageCollection::EmptyId;
  notice.Timestamp = Now() + generic::TimeSpan::FromSeconds(1);
  // For this type Message holds the ignored player's id and Text his name.
  notice.Message = playerId;
  notice.Text = player;
  notice.Type = ChatMessageType::UserIgnored;
  notice.State = ChatMessageState::Received;
  notice.OwnMessage = true;
  notice.PlayerInfo = GetPlayerInfo();
  notice.Nickname = UserProfile->Nickname();
  lines->AddLocal(std::move(notice));
}

void ChatController::OnPlayerBlockingChanged(std::string playerId, bool blocked) {
  const std::optional<std::string> ownClan = GetChatID(ChatType::Clan);
  int removed = 0;
  if (blocked) {
    _blockedUserIds.insert(playerId);
    for (auto& [id, lines] : _messages) {
      // The own clan's chat keeps a blocked player's lines, matching the filter in
      // OnMessagesReceived.
      if (ownClan && id == *ownClan) continue;
      removed += lines->RemoveBlockedMessages(playerId);
    }
    // Told once for all chats, and only if a line went.
    if (removed > 0)
      NetworkingNotifier->Notify<model::ChatEvents::MessagesUpdated>(ChatType::Current,
                                                                     ChatUpdate::PlayerBlocked);
    return;
  }
  _blockedUserIds.erase(playerId);
  // The unblocked player's lines were dropped from these chats, so the next RequestNewMessages
  // fetches a page again. The clan's chat isn't marked, as blocking took no lines from it.
  for (ChatType type : {ChatType::Common, ChatType::Local, ChatType::ClanLeaders})
    _someoneWasUnblocked[type] = true;
  for (auto& [id, lines] : _messages) removed += lines->RemoveBlockingMessages(playerId);
  if (removed > 0)
    NetworkingNotifier->Notify<model::ChatEvents::MessagesUpdated>(ChatType::Current,
                                                                   ChatUpdate::PlayerUnblocked);
}

}  // namespace orvik::features::chat
