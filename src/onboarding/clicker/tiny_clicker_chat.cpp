/*
 * Joins up to two chat channels, polls them for messages, turns each JSON message into a display
 * line and draws the lines in a panel and a short HUD strip. The base class holds the channels and
 * their state machine, and the derived class draws through the methods it overrides. SetConfig has
 * to come before SetBootstrap, which creates the channels and so lets PollingRoutine go past its
 * first wait. From there a channel goes through Connect, RequestMessages, OnMessages and Parse
 * into its Datas, and Upd redraws. Routines advance only while UpdateRoutine is being stepped.
 */
#include "onboarding/clicker/tiny_clicker_chat.h"

#include <algorithm>

#include "backend_sdk/sdk_main.h"
#include "engine/text/invariant_case.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "generic/time/clock.h"
#include "gui/sprites/image_bind.h"
#include "localization/small_localization.h"
#include "onboarding/clicker/tiny_chat_cell.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/models/ui_helper.h"

namespace orvik::onboarding {

namespace {

using generic::Json;

std::string Localized(std::string_view key) { return localization::SmallLocalization::Shared().Get(key); }

// Stands in when the chat has no clock of its own set; see UpdateChatList.
generic::DateTime DeviceNow() {
  static const generic::SystemClock clock;
  return clock.UtcNow();
}

// An integer written as a number or as its text; none otherwise.
std::optional<std::int64_t> Integer(const Json* value) {
  if (!value) return std::nullopt;
  if (const std::int64_t* i = value->IfInt()) return *i;
  if (const std::uint64_t* u = value->IfUInt()) return static_cast<std::int64_t>(*u);
  if (const std::string* text = value->IfString()) {
    try {
      // The whole text must be the number: "12" gives 12, while "12a" stops after 2 of 3
      // characters and gives none. Empty text and a number too large for the type make stoll
      // throw, which also ends as none.
      std::size_t used = 0;
      long long parsed = std::stoll(*text, &used);
      if (used == text->size()) return parsed;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

// Brings line ends to a plain "\n": "a\r\nb" and "a\rb" both become "a\nb". A pair counts as one
// break, since the index steps over the "\n" that follows a "\r".
std::string Normalized(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Fills the first "{0}" only, so "Level {0}" with 5 gives "Level 5". A pattern without the mark
// comes back unchanged, as a missing translation might.
std::string Format(std::string pattern, std::int64_t value) {
  std::size_t at = pattern.find("{0}");
  if (at != std::string::npos) pattern.replace(at, 3, std::to_string(value));
  return pattern;
}

}  // namespace

BaseTinyClickerChat::BaseTinyClickerChat() = default;

void BaseTinyClickerChat::Awake() {
  // Runs before the routines are added, because the first step of PollingRoutine already draws
  // through Upd.
  OnAwake();
  _routines.Add(PanelRoutine());
  _routines.Add(PollingRoutine());
}

// Anything but an object is replaced by an empty one, so that later lookups simply find nothing.
// The locales are read once, in SetBootstrap, so setting them afterwards has no effect on the
// channel choice; the restrictions are read anew whenever the texts are built.
void BaseTinyClickerChat::SetConfig(generic::Json locales, generic::Json restrictions) {
  _locales = locales.IsObject() ? std::move(locales) : Json::MakeObject();
  _restrictions = restrictions.IsObject() ? std::move(restrictions) : Json::MakeObject();
}

void BaseTinyClickerChat::SetBootstrap(const std::string& chatKey, const std::string& locale) {
  // Only the first call counts; a second one would add the same channels again and shift the
  // indexes that the tabs rely on.
  if (_chatKey) return;
  _chatKey = chatKey;
  _chatLocale.reset();
  // Read through a const reference so that asking for a missing member does not create one.
  const Json& locales = _locales;
  if (const Json::Object* entries = locales.IfObject()) {
    for (const auto& [key, value] : *entries) {
      if (!value.IsObject()) continue;
      const std::string* codes = value["locales"].IfString();
      if (!codes) continue;
      // Blanks are dropped first, then the list is cut at commas: "en, de" becomes "en,de" and is
      // compared as "EN" and "DE". Empty pieces, as in "en,,de", are skipped. The codes are
      // upper-cased but the given locale is not, so a locale with lower-case letters never
      // matches.
      std::string list;
      for (char c : *codes)
        if (c != ' ' && c != '\t') list.push_back(c);
      bool found = false;
      for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (end > start && engine::ToUpperInvariant(list.substr(start, end - start)) == locale) found = true;
        start = end + 1;
      }
      if (!found) continue;
      // The entry's key, not the matched code, names the channel. The first matching entry wins,
      // and its flag is optional.
      _chatLocale = engine::ToUpperInvariant(key);
      if (const std::string* flag = value["flag"].IfString()) SetCountryPic(*flag);
      break;
    }
  }
  // The order fixes the indexes: the shared channel is 0 and the local one 1, which GetChatTexts
  // and the strip's flag count on. With the key "x_" and a matching entry "de" the ids are
  // "x_GLOBAL" and "x_DE".
  AddChat(chatKey + "GLOBAL");
  if (_chatLocale) AddChat(chatKey + *_chatLocale);
  ToggleChatTab(LocalChatIndex, _chatLocale.has_value());
  _currentChat = _chatLocale ? 1 : 0;
}

void BaseTinyClickerChat::AddChat(const std::string& id) { _chats.push_back(TinyChat{id}); }

// Drives both routines one step a frame; when nobody steps it, neither the slide nor the polling
// moves.
generic::Steps BaseTinyClickerChat::UpdateRoutine() {
  while (true) {
    _routines.MoveNext();
    co_yield generic::NextFrame();
  }
}

generic::Steps BaseTinyClickerChat::PanelRoutine() {
  // The panel slides only in the wide layout; views without a slide ignore the position.
  while (true) {
    // A full slide between 0 and 1 takes a fifth of a second of scaled time. The min and max below
    // stop at the target: from 0.95 a step of 0.08 ends at 1, not 1.03. Once there, the position
    // no longer changes and SetPanelPosition is not called.
    float speed = generic::RoutineClock().ScaledFrameTime() * 5;
    float target = Shown() ? 1.0F : 0.0F;
    float next = _panelPosition < target ? std::min(target, _panelPosition + speed)
                                         : std::max(target, _panelPosition - speed);
    if (next != _panelPosition) {
      _panelPosition = next;
      SetPanelPosition(next);
    }
    co_yield generic::NextFrame();
  }
}

generic::Steps BaseTinyClickerChat::PollingRoutine() {
  // Draws the empty state once, before there is a channel or a ready SDK.
  Upd(std::nullopt);
  while (!_chatKey || ostrel::SdkMain::IsNotReady()) co_yield generic::NextFrame();
  bool skipped = false;
  while (true) {
    // While the root is inactive every other frame is passed over. Only the frame that does run
    // adds its time, so a hidden chat's timers advance at about half speed and it asks for
    // messages about half as often.
    if (!RootActive() && !skipped) {
      skipped = true;
      co_yield generic::NextFrame();
      continue;
    }
    skipped = false;
    float dt = generic::RoutineClock().ScaledFrameTime();
    for (std::size_t i = 0; i < _chats.size(); ++i) {
      TinyChat& chat = _chats[i];
      if (chat.State == ChatState::Connected) {
        chat.UpdateTimer += dt;
        if (chat.UpdateTimer >= UpdatePeriod) {
          // Set before the request goes out, so that the next frames do not send another one while
          // this is unanswered.
          chat.State = ChatState::Updating;
          // Subtracting keeps the time beyond the period, so late frames do not make the polling
          // drift.
          chat.UpdateTimer -= UpdatePeriod;
          RequestMessages(i);
        }
      } else if (chat.State == ChatState::Disconnected) {
        Connect(i);
        // The wait holds the whole loop, not just this channel: the next channel is tried only
        // after it, and the timers of the connected ones stand still meanwhile. It follows every
        // attempt, whether or not that succeeds.
        co_yield generic::Wait::Seconds(RetryPeriod);
      }
    }
    co_yield generic::NextFrame();
  }
}

// Moves the channel to Connecting at once, so that the polling leaves it alone until the answer
// comes. A failure puts it back to Disconnected, which makes the polling try again. The callback
// goes through a Ref and checks it, since the chat may be gone by then.
void BaseTinyClickerChat::Connect(std::size_t index) {
  _chats[index].State = ChatState::Connecting;
  auto task = ostrel::SdkMain::Chats().RequestChat(_chats[index].Id);
  generic::Ref<BaseTinyClickerChat> self(this);
  task->NotifyWhenFinishedTyped([self, index](ostrel::ITaskOf<ostrel::ChatPtr>& done) {
    BaseTinyClickerChat* chat = self.Get();
    if (!chat || index >= chat->_chats.size()) return;
    TinyChat& channel = chat->_chats[index];
    if (done.Success() && done.Result()) {
      channel.State = ChatState::Connected;
      channel.Chat = done.Result();
      // Starts with a full timer, so the first request goes out on the next polling pass instead
      // of a period later.
      channel.UpdateTimer = UpdatePeriod;
    } else {
      channel.State = ChatState::Disconnected;
    }
  });
}

void BaseTinyClickerChat::RequestMessages(std::size_t index) {
  TinyChat& channel = _chats[index];
  // Without a channel object there is nothing to ask; going back to Disconnected makes the polling
  // connect anew.
  if (!channel.Chat) {
    channel.State = ChatState::Disconnected;
    return;
  }
  // The id of the last message received marks where to continue; a channel without one asks for
  // messages with no starting point.
  const ostrel::Guid* last = _parseId.Find(channel.Id);
  auto task = last ? channel.Chat->RequestMessages(true, Limit, std::nullopt, *last, std::nullopt)
                   : channel.Chat->RequestMessages(false, Limit, std::nullopt, std::nullopt, std::nullopt);
  // Taken now, because by the time the answer arrives the new lines have changed the list.
  float bottom = BottomPos();
  generic::Ref<BaseTinyClickerChat> self(this);
  task->NotifyWhenFinishedTyped([self, index, bottom](ostrel::ITaskOf<ostrel::ChatMessages>& done) {
    if (BaseTinyClickerChat* chat = self.Get()) chat->OnMessages(index, done, bottom);
  });
}

void BaseTinyClickerChat::OnMessages(std::size_t index, const ostrel::ITaskOf<ostrel::ChatMessages>& task,
                                     float bottomAtAsking) {
  if (RootNull() || index >= _chats.size()) return;
  TinyChat& channel = _chats[index];
  // Done before the checks for failure, so that a failed or empty answer is simply asked for again
  // after the next period and the channel does not stay in Updating.
  channel.State = ChatState::Connected;
  if (!task.Success() || task.Result().empty()) return;
  const ostrel::ChatMessages& messages = task.Result();
  // Kept even if that message turns out not to be displayable, so that it is not fetched again
  // each time.
  if (messages.back()) _parseId.Set(channel.Id, messages.back()->Id());
  for (const auto& message : messages) {
    if (!message) continue;
    // Parse gives null for whatever it cannot show; such messages are dropped here, so Datas holds
    // no null entries and UpdateChatList may dereference them.
    if (auto data = Parse(*message)) channel.Datas.push_back(std::move(data));
  }
  // Lines for another channel are only stored; they are drawn when its tab is picked.
  if (_currentChat >= 0 && static_cast<std::size_t>(_currentChat) == index) {
    Upd(channel.Chat ? std::optional<std::string>(std::to_string(channel.Chat->OnlineUsersCount()))
                     : std::nullopt);
  }
  // Follows new lines only if the reader was within 100 units of the foot when the request was
  // sent, so someone reading older lines is not pulled away.
  if (RootActive() && bottomAtAsking < ScrollPos() + 100) ScrollToBottom(false);
}

std::shared_ptr<const ChatLeftData> BaseTinyClickerChat::Parse(const ostrel::IChatMessage& message) {
  std::optional<std::string> body = message.Message();
  if (!body) return nullptr;
  Json parsed;
  try {
    parsed = generic::ParseJson(*body);
  } catch (const std::exception&) {
    return nullptr;
  }
  // Read only: a missing member must not be made while pointers into the object are held.
  const Json& json = parsed;
  if (!json.IsObject()) return nullptr;
  const std::string* type = json["type"].IfString();
  const Json* info = json.Find("playerinfo");
  if (!type || *type != "text" || !info || !info->IsObject()) return nullptr;
  const std::string* text = json["text"].IfString();
  const std::string* nickname = json["nickname"].IfString();
  std::optional<std::int64_t> rank = Integer(info->Find("arenarank"));
  std::optional<std::int64_t> level = Integer(info->Find("reachedlevel"));
  // One missing or malformed field drops the whole message. Rank and level may come as numbers or
  // as text, through Integer.
  if (!text || !nickname || !rank || !level) return nullptr;
  // Another player's words reach the labels as he wrote them, never as markup.
  auto player = std::make_shared<ChatPlayer>();
  player->Name = ui::UIHelper::Literal(*nickname);
  player->Icon = NobilityIcon(static_cast<int>(*rank));
  player->Level = static_cast<int>(*level);
  auto data = std::make_shared<ChatLeftData>();
  data->Player = std::move(player);
  data->Message = ui::UIHelper::Literal(Normalized(*text));
  data->Id = message.Id();
  data->State = ChatMessageState::Received;
  data->Time = message.Timestamp();
  return data;
}

std::optional<std::string> BaseTinyClickerChat::NobilityIcon(int rank) {
  // Only the multiples of 10 from 10 to 220 have an icon: 70 gives "clan_arena_07" and 120 gives
  // "clan_arena_12", while 75 or 230 gives none.
  if (rank < 10 || rank > 220 || rank % 10 != 0) return std::nullopt;
  int n = rank / 10;
  return std::string("clan_arena_") + (n < 10 ? "0" : "") + std::to_string(n);
}

ChatTexts BaseTinyClickerChat::GetChatTexts(int chat) const {
  ChatTexts texts;
  switch (chat) {
    case 0:
      texts.Title = Localized("CLAN_CHAT_TAB_COMMON");
      // When no local channel was found, the shared one stands in for it and takes the local rule.
      texts.Readonly = GetRestrictions(_chatLocale ? "global" : "local");
      break;
    case 1:
      texts.Title = Localized("GLOBAL_" + _chatLocale.value_or(""));
      texts.Readonly = GetRestrictions("local");
      break;
    // SetBootstrap adds two channels at most, so this tab and the next have none behind them and
    // the panel shows their Info text in place of the list.
    case 2:
      texts.Title = Localized("CLAN_CHAT_TAB_CLAN");
      texts.Info = Localized("CHAT_INFO_NOT_IN_CLAN");
      texts.Readonly = GetRestrictions("clan_members");
      break;
    case 3:
      texts.Title = Localized("CLAN_CHAT_TAB_CLAN_LEADERS");
      texts.Info = Localized("CHAT_INFO_NOT_CLAN_LEADER");
      texts.Readonly = GetRestrictions("clan_leaders");
      break;
    default:
      break;
  }
  return texts;
}

// Gives the read-only notice for a rule, or empty text when there is no limit. The level is looked
// at first and the influence only if the level is missing, zero or negative: a level of 0 with an
// influence of 500 yields the influence text with 500.
std::string BaseTinyClickerChat::GetRestrictions(const std::string& key) const {
  const Json& rule = _restrictions[key];
  if (!rule.IsObject()) return {};
  if (auto level = Integer(rule.Find("level")); level && *level > 0)
    return Format(Localized("CHAT_READ_ONLY_LEVEL"), *level);
  if (auto influence = Integer(rule.Find("influence")); influence && *influence > 0)
    return Format(Localized("CHAT_READ_ONLY_INFLUENCE"), *influence);
  return {};
}

void TinyClickerChat::Hide() {
  _isShown = false;
  if (auto* root = _root.Get()) root->SetActive(false);
}

void TinyClickerChat::Show() {
  _isShown = true;
  // Must come before Upd, as UpdateChatList does nothing while the root is inactive.
  if (auto* root = _root.Get()) root->SetActive(true);
  Upd(std::nullopt);
}

void TinyClickerChat::SetCountryPic(const std::string& sprite) {
  if (auto* flag = _localChatToggleFlag.Get()) flag->SetSpriteName(sprite);
  if (auto* flag = _hudChatFlag.Get()) flag->SetSpriteName(sprite);
}

void TinyClickerChat::ToggleChatTab(int tab, bool value) {
  if (tab >= 0 && static_cast<std::size_t>(tab) < _toggles.size())
    if (auto* toggle = _toggles[static_cast<std::size_t>(tab)].Get()) toggle->SetActive(value);
}

void TinyClickerChat::ScrollToBottom(bool) {
  // The list shows the newest lines at its foot: nothing scrolls.
}

void TinyClickerChat::OnTinyChatClick() {
  // Before SetBootstrap there are no channels, and the panel stays closed.
  if (_chats.empty()) return;
  Show();
  OnChatTabClick(_currentChat);
}

void TinyClickerChat::OnChatTabClick(int tab) {
  _selectedChat = tab;
  Upd(std::nullopt);
  ScrollToBottom(true);
}

// The list goes first because it may move _currentChat, which the strip then draws. An empty
// argument leaves the online count as it was.
void TinyClickerChat::Upd(const std::optional<std::string>& t) {
  if (!_root.Get()) return;
  UpdateChatList();
  UpdateHudChat();
  if (t) {
    if (auto* online = _online.Get()) online->SetText(*t);
  }
}

void TinyClickerChat::UpdateChatList() {
  platform::Node* root = _root.Get();
  if (!root || !root->ActiveInHierarchy()) return;
  ChatTexts texts = GetChatTexts(_selectedChat);
  if (auto* title = _title.Get()) title->SetText(texts.Title);
  if (auto* readonly = _readonly.Get()) readonly->SetText(texts.Readonly);
  if (auto* info = _infoText.Get()) info->SetText(texts.Info);
  bool available = _selectedChat >= 0 && static_cast<std::size_t>(_selectedChat) < _chats.size();
  if (auto* info = _infoRoot.Get()) info->SetActive(!available);
  platform::Node* list = _list.Get();
  if (list) list->SetActive(available);
  if (!available || !list || !_prefab) return;
  // _selectedChat is the tab picked, _currentChat the last one with a channel behind it. Picking
  // tab 2 when there are two channels returns above, so the strip keeps showing the earlier
  // channel.
  _currentChat = _selectedChat;
  const auto& datas = _chats[static_cast<std::size_t>(_currentChat)].Datas;
  // The list keeps the newest lines, as many as the strip's channel holds, up to the chat's limit.
  std::size_t first = datas.size() > static_cast<std::size_t>(Limit) ? datas.size() - Limit : 0;
  // If Limit were 50, 130 stored lines would give a first of 80 and 50 rows.
  std::size_t wanted = datas.size() - first;
  while (list->ChildCount() < wanted) _prefab.Instantiate(list);
  for (std::size_t i = 0; i < list->ChildCount(); ++i) {
    platform::Node& row = list->Child(i);
    // Rows are reused and never destroyed: those beyond the wanted number, left from a longer
    // channel, are only switched off.
    row.SetActive(i < wanted);
    if (i >= wanted) continue;
    auto* cell = row.GetComponent<TinyChatMessageLeftUIItem>();
    if (!cell) continue;
    const ChatLeftData& data = *datas[first + i];
    cell->SetLocalizationFunc(Localized);
    cell->SetTimerFunction(_clock ? _clock : std::function<generic::DateTime()>(DeviceNow));
    cell->SetData(data);
    if (auto* element = row.GetComponent<platform::LayoutElement>()) {
      // Messages differ in length, so each row asks its cell for the height of this very text; a
      // reused row would otherwise keep the height of its former message.
      element->preferredHeight = cell->GetHeight(&data.Message, nullptr, ChatMessageState::Received);
      element->SetDirty();
    }
  }
  _shownRows = wanted;
  _shownChat = _currentChat;
}

void TinyClickerChat::UpdateHudChat() {
  platform::Node* hud = _hudChatRoot.Get();
  if (!hud) return;
  if (_currentChat < 0 || static_cast<std::size_t>(_currentChat) >= _chats.size()) {
    hud->SetActive(false);
    return;
  }
  const TinyChat& channel = _chats[static_cast<std::size_t>(_currentChat)];
  // Updating counts as live too, or the strip would vanish during each request.
  bool live = channel.State == ChatState::Connected || channel.State == ChatState::Updating;
  hud->SetActive(live);
  if (!live) return;
  if (auto* hint = _hudChatHintRoot.Get()) hint->SetActive(false);
  if (auto* text = _hudChatTextRoot.Get()) text->SetActive(true);
  if (static_cast<std::size_t>(_currentChat) < _hudChatSpriteList.size()) {
    if (auto* icon = _hudChatIcon.Get())
      icon->SetSpriteName(_hudChatSpriteList[static_cast<std::size_t>(_currentChat)]);
  }
  if (auto* flag = _hudChatFlag.Get()) flag->OwnerNode().SetActive(_currentChat == 1);
  const std::size_t n = std::min(_hudChatTitles.size(), _hudChatTexts.size());
  const auto count = static_cast<std::ptrdiff_t>(channel.Datas.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Aligns the newest line with the last label. With 3 labels and 2 messages the positions are
    // -1, 0 and 1, so the top label is cleared and the rest are filled. Signed arithmetic is
    // needed, as an unsigned -1 would wrap to a huge index.
    std::ptrdiff_t at = count - static_cast<std::ptrdiff_t>(n) + static_cast<std::ptrdiff_t>(i);
    std::string name;
    std::string text;
    if (at >= 0) {
      const ChatLeftData* data = channel.Datas[static_cast<std::size_t>(at)].get();
      name = data && data->Player ? data->Player->Name : std::string("Delver");
      // The strip has room for one line a message, so the rest of a longer one is cut.
      text = data ? std::string(generic::CutLines(data->Message, 1)) : std::string();
    }
    if (auto* label = _hudChatTitles[i].Get()) label->SetText(name);
    if (auto* label = _hudChatTexts[i].Get()) label->SetText(text);
  }
  // Comes after the names are set, since the common size depends on their measured widths.
  MatchStripNames();
}

void TinyClickerChat::MatchStripNames() {
  // The room each label has is the strip's layout's, which may not yet be computed for its lines.
  if (platform::Node* lines = _hudChatTextRoot.Get())
    platform::LayoutRebuilder::ForceRebuildImmediate(platform::RectTransform::Of(*lines));
  MatchSizes(_hudChatTitles, _hudNameSize);
}

void TinyClickerChat::MatchSizes(const std::vector<generic::Ref<platform::Label>>& refs, float& base) {
  // Each name shrank to its own width, so that a long name stood smaller than the short one over or
  // under it: all are set at the size at which the longest fits, down to the least they may.
  std::vector<platform::Label*> labels;
  for (const auto& ref : refs)
    if (platform::Label* label = ref.Get()) labels.push_back(label);
  if (labels.empty()) return;
  // The size is remembered from the first call, before anything was shrunk. Each later call starts
  // from it again, so the names grow back once a long one has scrolled out.
  if (base <= 0) base = labels.front()->FontSize();
  float size = base;
  for (platform::Label* label : labels) {
    // Measured at the base size, so that the ratio below holds whatever size the last call left.
    label->SetFontSize(base);
    const float room = platform::RectTransform::Of(label->OwnerNode()).Size().x;
    const float needs = label->Measure().x;
    // With a base of 20, a room of 100 and a name needing 125, the size becomes 16; the smallest
    // result over all the labels wins. A room of 0, as before a layout pass, is ignored instead of
    // shrinking the text to nothing.
    if (room > 0 && needs > room) size = std::min(size, base * room / needs);
  }
  // The floor comes from the first label and applies to all; a very long name may then still be
  // wider than its room.
  size = std::max(size, labels.front()->Style().minSize);
  for (platform::Label* label : labels) label->SetFontSize(size);
}

// Binds members and click handlers to the names that layouts use. The strings are what counts and
// some differ from the members, such as "prefab" and "hudChatSprites", so changing one here breaks
// the layouts that name it. The references are optional, which is why the methods above check each
// for null before use.
void TinyClickerChat::Describe(platform::Fields<TinyClickerChat>& f) {
  f.Optional("_root", &TinyClickerChat::_root)
      .Optional("_list", &TinyClickerChat::_list)
      .Optional("prefab", &TinyClickerChat::_prefab)
      .Optional("_online", &TinyClickerChat::_online)
      .Optional("_title", &TinyClickerChat::_title)
      .Optional("_readonly", &TinyClickerChat::_readonly)
      .Optional("_infoRoot", &TinyClickerChat::_infoRoot)
      .Optional("_infoText", &TinyClickerChat::_infoText)
      .Optional("_localChatToggleFlag", &TinyClickerChat::_localChatToggleFlag)
      .Optional("_hudChatRoot", &TinyClickerChat::_hudChatRoot)
      .Optional("_hudChatHintRoot", &TinyClickerChat::_hudChatHintRoot)
      .Optional("_hudChatTextRoot", &TinyClickerChat::_hudChatTextRoot)
      .Optional("_hudChatTitles", &TinyClickerChat::_hudChatTitles)
      .Optional("_hudChatTexts", &TinyClickerChat::_hudChatTexts)
      .Optional("_hudChatFlag", &TinyClickerChat::_hudChatFlag)
      .Optional("_hudChatIcon", &TinyClickerChat::_hudChatIcon)
      .Optional("hudChatSprites", &TinyClickerChat::_hudChatSpriteList)
      .Optional("_toggles", &TinyClickerChat::_toggles)
      .Method("OnHideClick", &TinyClickerChat::OnHideClick)
      .Method("OnTinyChatClick", &TinyClickerChat::OnTinyChatClick)
      .Method("OnGlobalTabClick", &TinyClickerChat::OnGlobalTabClick)
      .Method("OnLocalTabClick", &TinyClickerChat::OnLocalTabClick);
}

}  // namespace orvik::onboarding
