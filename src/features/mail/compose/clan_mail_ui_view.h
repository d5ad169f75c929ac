// The clan mail screen: a letter to any set of the other clan members, who each receive every attached
// item in full. The message tab holds the text, the recipients line and the attachments; the recipients
// popup lists the members under a row of rank filters.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "features/mail/compose/send_letter_view.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/clans/clan_members.h"
#include "model/loot/loot_ui_data.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
// These types are only declared, since the header names them just through Ref, pointers and
// references; code that calls into them has to include their own headers.
class ActionButton;
}
namespace orvik::model {
class IAvatar;
}
namespace orvik::platform {
class CanvasImage;
class InputField;
class Label;
class Node;
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class PlayerPortrait;
}

namespace orvik::features::mail {

class ClanSendUnitsPopup;
class ClanSendUnitsUIItem;

using Avatars = std::map<std::string, std::shared_ptr<const model::IAvatar>>;

// A clan letter as the screen composes it.
struct ClanLetterData {
  std::vector<std::string> Receivers;
  std::vector<config::LootData> Loot;
  std::string Text;
  std::string PrevLetterId;
};

// One member of the recipients list.
class ClanMailRecieverUIItem final : public platform::RecyclingCell {
 public:
  // Carries the new mark first and the player's id second, the order in which the popup's
  // OnMemberToggle takes them.
  generic::Enevt<bool, std::string> Toggle;

  // The avatar comes as a plain pointer, so the cell takes no share in its ownership; the popup's
  // Avatars map is what holds shared pointers.
  void SetData(const model::ClanMember& data, const model::IAvatar* avatar, bool marked, int index);
  // Refers to the cell's own string. The list recycles cells, so copy the id if it must outlast
  // the next SetData.
  const std::string& PlayerId() const { return _playerId; }
  bool Marked() const;
  void OnToggle(bool marked);

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClanMailRecieverUIItem>& f);

 private:
  generic::Ref<ui::PlayerPortrait> _avatar;
  generic::Ref<platform::Label> _name;
  generic::Ref<platform::Label> _rank;
  generic::Ref<platform::CanvasImage> _background;
  generic::Ref<platform::Toggle> _toggle;
  generic::Ref<platform::Node> _crown;
  // The F suffix keeps these divisions in floating point; as integers, 118 / 255 would give 0.
  // Both colors share one RGB and differ in alpha: 0 here, so nothing is tinted, and 114 / 255,
  // about 0.45, in the dark one.
  platform::Color _normalColor{118 / 255.0F, 44 / 255.0F, 6 / 255.0F, 0};
  platform::Color _darkColor{118 / 255.0F, 44 / 255.0F, 6 / 255.0F, 114 / 255.0F};
  std::string _playerId;
  bool _setting = false;
};

// The first row of the recipients list: all members, and one toggle a rank.
class ClanMailRecieversToggles final : public platform::RecyclingCell {
 public:
  // The rank whose toggle changed (Unknown for the all toggle) and the ranks whose toggles are on.
  generic::Enevt<model::ClanRank, std::set<model::ClanRank>> FilterChanged;

  void RecheckToggles(const std::vector<model::ClanMember>& users, const std::set<std::string>& markedUsers,
                      const std::optional<std::string>& changedUserId);
  void RecheckAllToggle(std::size_t usrCount, std::size_t markedCount);
  void Reset();
  bool IsOn(model::ClanRank rank) const;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClanMailRecieversToggles>& f);

 private:
  // Turns a rank into its toggle, so the other methods can work by rank instead of naming the five
  // fields. The pointer is not owned by the caller.
  platform::Toggle* ToggleOf(model::ClanRank rank) const;
  void Set(model::ClanRank rank, bool on);
  void OnChanged(model::ClanRank rank);
  std::set<model::ClanRank> OnRanks() const;

  generic::Ref<platform::Toggle> _all;
  generic::Ref<platform::Toggle> _deputy;
  generic::Ref<platform::Toggle> _captain;
  generic::Ref<platform::Toggle> _warrior;
  generic::Ref<platform::Toggle> _member;
  bool _silent = false;
};

// Serves as the data source of its own recycling list, which asks it for the row count, each row's
// height and the cell itself. Member rows report through OnMemberToggle and the filter row through
// OnFilterChanged. The marks live in sets of player ids rather than in the cells, because a cell
// is reused for other members as the list scrolls.
class ClanMailRecieversPopup final : public platform::Component, public platform::IRecyclingListSource {
 public:
  generic::Enevt<> MarkedMembersChanged;
  // A plain public set: writing to it directly does not raise MarkedMembersChanged. It is a
  // separate set from _editing, which outside code can only read. Being a set, it holds an id once
  // and iterates in id order, not in the order of marking.
  std::set<std::string> MarkedMembers;

  void Init();
  // The members are taken by value, so a caller that no longer needs its vector can move it in.
  void SetData(const Avatars& avatars, std::vector<model::ClanMember> data,
               const std::vector<std::string>& selected);
  void Show();
  void Close();
  void Reset();
  void OnOk();
  bool Shown() const;
  bool EmptyTextShown() const;
  // A live reference, not a snapshot: it follows later edits, so copy it before doing anything
  // that may change the marks while iterating.
  const std::set<std::string>& Editing() const { return _editing; }
  ClanMailRecieversToggles* Filters() const { return _filters.Get(); }
  const std::vector<model::ClanMember>& Members() const { return _members; }

  int NumberOfCells(platform::RecyclingList& list) override;
  // The filter row and the member rows differ in height, by default 72 and 96, so the answer
  // depends on the index: row 0 is the filters.
  float CellSize(platform::RecyclingList& list, int index) override;
  // Returns a reference, so there is no way to answer that a row has no cell; every index below
  // NumberOfCells must yield one.
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void OnDestroy() override;
  static void Describe(platform::Fields<ClanMailRecieversPopup>& f);

 private:
  // The id is taken by value, so it stays valid even if the cell that sent it is given another
  // member while this runs.
  void OnMemberToggle(bool marked, std::string playerId);
  void OnFilterChanged(model::ClanRank rank, std::set<model::ClanRank> on);
  void Reload();

  platform::TemplateRef _memberPrefab;
  platform::TemplateRef _filterPrefab;
  generic::Ref<platform::RecyclingList> _list;
  generic::Ref<gui::ActionButton> _okBtn;
  generic::Ref<gui::ActionButton> _closeBtn;
  Avatars _avatars;
  std::vector<model::ClanMember> _members;
  std::set<std::string> _editing;
  generic::Ref<ClanMailRecieversToggles> _filters;
  generic::Ref<platform::Node> _emptyText;
  float _memberHeight = 96;
  float _filterHeight = 72;
  bool _inited = false;
};

class ClanMailMessageTab final : public platform::Component {
 public:
  static constexpr const char* FormulaFormat = "{0} x {1} =";
  static constexpr std::size_t MaxRecieversSymbolCount = 60;
  static constexpr const char* EmptyRecieversKey = "CLAN_MAIL_MSG_RECIEV_PLACEHOLDER";

  // Handlers share one read-only letter and may keep the pointer after the dispatch, for instance
  // until a request is done.
  generic::Enevt<std::shared_ptr<const ClanLetterData>> SendMessageClicked;
  // Raised by OnAttachClick without a payload. The tab does not fetch what the player holds; the
  // listener is expected to answer through ShowLootAttach.
  generic::Enevt<> SendLootClicked;
  generic::Enevt<> LootAdded;

  void Init();
  void SetData(const Avatars& avatars, const std::vector<model::ClanMember>& data, Attaching attaching,
               const std::vector<std::string>& selectedRecipients, const std::string& prevLetterId);
  void Reset();
  void ShowLootAttach(const std::vector<std::shared_ptr<model::LootUIItemData>>& datas);
  // LetterAttachments opens a counter only for an id in its latest offer and ignores any other, so
  // ShowLootAttach has to come first.
  void ShowLootCounter(std::int32_t id);
  void AddLoot(std::int32_t id, std::int64_t count);
  void HideAttachEnabled();
  void OnValue(std::string text);
  void OnEntry(std::string text);
  void OnSendClick();
  std::string RecipientsLine() const;
  // Counts are for one recipient: an entry of 5 with 3 recipients costs the player 15. The vector
  // is the live one, and adding, removing or refreshing attachments can invalidate references to
  // its elements.
  const std::vector<config::LootData>& SelectedLoot() const { return _attachments.Selected(); }
  ClanMailRecieversPopup* Recipients() const { return _recipientsPopup.Get(); }
  ClanSendUnitsPopup* Popup() const { return _popup.Get(); }
  platform::InputField* Input() const { return _input.Get(); }
  bool SendEnabled() const;

  void OnDestroy() override;
  static void Describe(platform::Fields<ClanMailMessageTab>& f);

 private:
  void RefreshSend();
  void UpdateLoot();
  // Parts keeps a reference to the row template, so it must be built from the _lootRowPrefab
  // member, never from a temporary, and must not outlive the tab.
  LetterAttachments::Parts AttachmentParts();
  void OnMarkedChanged();
  void OnAttachClick() { SendLootClicked.Dispatch(); }
  void OnRecipientsClick();
  // The number of recipients, by which the attachments multiply each count. It is 64-bit like the
  // parameters it feeds, so count times recipients is not worked out in 32 bits.
  std::int64_t Marked() const;

  generic::Ref<ClanMailRecieversPopup> _recipientsPopup;
  generic::Ref<platform::Node> _attachLocked;
  generic::Ref<platform::Node> _attachEnabled;
  generic::Ref<platform::Label> _recipientsText;
  generic::Ref<platform::Label> _charsLeft;
  generic::Ref<platform::InputField> _input;
  generic::Ref<platform::Node> _lootRoot;
  generic::Ref<ClanSendUnitsPopup> _popup;
  platform::TemplateRef _lootRowPrefab;
  generic::Ref<gui::ActionButton> _sendBtn;
  generic::Ref<gui::ActionButton> _attachBtn;
  generic::Ref<gui::ActionButton> _recipientsBtn;

  std::string _message;
  std::vector<model::ClanMember> _members;
  std::string _prevLetterId;
  // True makes each row show count, recipients and total, and makes Refresh check that total, not
  // the single count, against what the player holds.
  LetterAttachments _attachments{true};
  bool _inited = false;
};

// The outer shell of the screen. It declares no events of its own, so the code that opens it
// subscribes to those of the message tab, reached through MessageTab.
class ClanMailUIView final : public ui::InteractableView {
 public:
  void SetData(const Avatars& avatars, const std::vector<model::ClanMember>& data, Attaching attaching,
               const std::vector<std::string>& recipientIds, const std::string& prevLetterId);
  void Reset();
  ClanMailMessageTab* MessageTab() const { return _tab.Get(); }

  static void Describe(platform::Fields<ClanMailUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  generic::Ref<ClanMailMessageTab> _tab;
};

}  // namespace orvik::features::mail
