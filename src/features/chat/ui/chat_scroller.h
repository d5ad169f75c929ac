// The message list of every chat surface: the display records its mediator hands it, one cell
// template per record's style, each record's height measured on its template, the popup of actions
// beside a tapped line, the pull past the top that asks for older lines, and the bottom of the list.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/chat/factory/chat_message_ui_data.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::platform {
class Button;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {
class ChatBaseUIItem;
}  // namespace orvik::ui

namespace orvik::features::chat {

class ChatMessagePopup;
using ui::ChatBaseUIItem;

// The interactions a chat surface offers, each a yes or no; all no by default.
struct ChatInteractionConditions {
  using Condition = std::function<bool()>;
  static bool Allow() { return true; }
  static bool Disallow() { return false; }

  Condition AllowSpecialMessages = Disallow;
  Condition AllowMessagePopup = Disallow;
  Condition AllowClanSearchOrCreate = Disallow;
  Condition AllowHeroInfoPopup = Disallow;
  Condition AllowScienceInfoPopup = Disallow;
  Condition AllowClanMineAction = Disallow;
  Condition AllowDarkCastleAction = Disallow;
  Condition AllowRoyalHuntAction = Disallow;
  Condition AllowJoinBossSiege = Disallow;
  Condition AllowJoinLairSiege = Disallow;
  Condition AllowLearnRecipe = Disallow;
};

class ChatScroller final : public platform::Component, public platform::IRecyclingListSource {
 public:
  // The template of the cards of one style that no list of their own chooses.
  struct StylePrefab {
    ChatMessageStyle Style = ChatMessageStyle::Undefined;
    platform::TemplateRef Prefab;
    static void Describe(platform::Fields<StylePrefab>& f);
  };
  // The template of a siege's card of one kind.
  struct StyleSiegePrefab {
    ChatSiegesMessageType Type = ChatSiegesMessageType::Undefined;
    platform::TemplateRef Prefab;
    static void Describe(platform::Fields<StyleSiegePrefab>& f);
  };

  // The templates of players' lines by the sender's place in the ruling clan: the line that follows
  // one of the same sender, and the first of a run, which carries the header.
  struct StyleLeftPrefab {
    model::ChatPlayerType Type = model::ChatPlayerType::Default;
    platform::TemplateRef Prefab;
    platform::TemplateRef PrefabVariant;
    static void Describe(platform::Fields<StyleLeftPrefab>& f);
  };
  // The templates of the realm's places' cards by their event, and of invasions' lines by theirs.
  struct StyleClanMinePrefab {
    ChatRealmEntityMessageType Type = ChatRealmEntityMessageType::Undefined;
    platform::TemplateRef Prefab;
    static void Describe(platform::Fields<StyleClanMinePrefab>& f);
  };
  struct StyleDarkCastlePrefab {
    ChatMsgDarkCastleSubtype Type = ChatMsgDarkCastleSubtype::none;
    platform::TemplateRef Prefab;
    static void Describe(platform::Fields<StyleDarkCastlePrefab>& f);
  };
  struct StyleRoyalHuntPrefab {
    ChatMsgRoyalHuntSubtype Type = ChatMsgRoyalHuntSubtype::none;
    platform::TemplateRef Prefab;
    static void Describe(platform::Fields<StyleRoyalHuntPrefab>& f);
  };
  struct StylePomodoroPrefab {
    ChatPomodoroMessageType Type = ChatPomodoroMessageType::Undefined;
    platform::TemplateRef Prefab;
    static void Describe(platform::Fields<StylePomodoroPrefab>& f);
  };

  static constexpr const char* ChatLoadingKey = "CHAT_LOADING";

  generic::Enevt<> MessagesUpdateRequested;
  generic::Enevt<model::ChatMessageId> UnsentMessageRetried;
  generic::Enevt<model::ChatMessageId> UnsentMessageDeleted;
  generic::Enevt<model::ChatMessageId> MainAction;
  // A touch on an ingredient of a recipe card, where the card's main action is offered.
  generic::Enevt<RecipeActionData> RecipeIngredientAction;
  generic::Enevt<model::ChatMessageId> TranslationAction;

  std::shared_ptr<const ChatInteractionConditions> Conditions = std::make_shared<ChatInteractionConditions>();
  std::function<std::string(std::string_view)> Localize;
  std::function<generic::DateTime()> Timer;

  void Initialize();
  void ClearItems();
  void AddItem(ChatData data) { _items.push_back(std::move(data)); }
  void RemoveSentItem();
  void UpdateItems(bool scrollToBottom, bool sizeChanged);
  void UpdateItemsSmooth();
  void RefreshActiveCells();
  // One step of the pull past the top; the owner calls it every frame while the chat shows.
  void UpdateScroller();
  void HidePopups();
  void SetLoading(bool isVisible, const std::string* chatTitle);
  void SetRequesting(const std::string& chatTitle);

  const std::vector<ChatData>& Messages() const { return _items; }
  int MessagesCount() const { return static_cast<int>(_items.size()); }
  std::optional<model::ChatMessageId> LastMessageId() const;
  bool ScrollAtTheBottom();
  float ScrollPositionFromBottom();
  void SetScrollPositionFromBottom(float value);
  float UpdateDist() const { return _updateDist; }
  // Opens the popup of actions beside the line; the cells call it.
  void OpenPopup(const model::ChatMessageId& id);
  void SwitchTranslation(const model::ChatMessageId& id);
  // An own unsent line's buttons: yes asks for it to be sent again, no for it to go.
  void UnsentMessageCallback(const model::ChatMessageId& id, bool retry);

  int NumberOfCells(platform::RecyclingList&) override { return MessagesCount(); }
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  void LateUpdate(const platform::FrameTime& time) override;
  // Stands a channel's few lines at its foot, by the box they are written in.
  void StandAtTheBottom();
  static void Describe(platform::Fields<ChatScroller>& f);

 private:
  const platform::TemplateRef* SearchPrefab(int index) const;
  const std::vector<StylePomodoroPrefab>* InvasionPrefabs(ChatMessageStyle style) const;
  ChatBaseUIItem* Measurer(const platform::TemplateRef& prefab);
  platform::RecyclingList* List() const { return _list.Get(); }
  void JumpToBottom();

  generic::Ref<platform::RecyclingList> _list;
  generic::Ref<platform::Button> _scrollToBottomButton;
  platform::TemplateRef _leftPrefab, _leftVariantPrefab, _rightPrefab, _systemPrefab, _textPrefab,
      _iconPrefab, _btlSharePrefab;
  // Where it holds entries it chooses players' lines; otherwise the two templates above do.
  std::vector<StyleLeftPrefab> _leftPrefabList;
  std::vector<StylePrefab> _prefabList;
  std::vector<StyleSiegePrefab> _siegePrefabList;
  std::vector<StyleClanMinePrefab> _clanMinePrefabList;
  std::vector<StyleDarkCastlePrefab> _darkCastlePrefabList;
  std::vector<StyleRoyalHuntPrefab> _royalHuntPrefabList;
  std::vector<StylePomodoroPrefab> _pomodoroPrefabList, _ainoPrefabList, _goblinsPrefabList,
      _humansPrefabList, _elvesPrefabList, _undeadsPrefabList, _darksPrefabList;
  generic::Ref<platform::Label> _loadingText;
  generic::Ref<platform::Label> _chatTitle;
  float _updateDist = 120;
  generic::Ref<ChatMessagePopup> _actionsPopup;
  // The list's own padding at its start, as the template gives it; a channel's few lines are padded
  // further to stand at its foot.
  std::optional<float> _padStart;

  std::vector<ChatData> _items;
  std::map<std::string, generic::Ref<ChatBaseUIItem>> _measurers;
  float _scrollPosition = 0;
  bool _initialized = false;
  std::optional<model::ChatMessageId> _messageWithCurrentPopup;
  bool _scrollToBottom = false;
  int _smoothFrames = 0;
};

}  // namespace orvik::features::chat
