// The creators of letters that players and the game's characters write.
#include "features/mail/info/mail_info_factory.h"
#include "localization/localization_interface.h"
#include "model/json/dict_reads.h"
#include "model/mail/mail_controller.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::mail {

using generic::Json;
using model::LetterData;
using model::LetterInfo;
using model::MailType;

namespace {

// The first six keys belong to the received letters of players, the two after them to sent clan
// letters. PrivateClosedTitleKey, PrivateOpenTitleKey and OpenNoMsgKey serve both kinds.
constexpr const char* ClanClosedTitleKey = "MAIL_CLAN_MSG_CLOSED_TITLE";
constexpr const char* ClanClosedMsgKey = "MAIL_CLAN_MSG_CLOSED_MESSAGE";
constexpr const char* ClanOpenTitleKey = "MAIL_CLAN_TITLE";
constexpr const char* PrivateClosedTitleKey = "MAIL_PRIVATE_MSG_CLOSED_TITLE";
constexpr const char* PrivateOpenTitleKey = "MAIL_PRIVATE_TITLE";
constexpr const char* OpenNoMsgKey = "MAIL_CLAN_NO_MSG_TEXT";
constexpr const char* ClanSentClosedTitleKey = "MAIL_CLAN_SENT_TITLE";
constexpr const char* ClanSentClosedMsgKey = "MAIL_CLAN_SENT_CLOSED_MSG";
// This and the next two are field names inside the letter's body, not localization keys. They must
// match the body letter for letter, whatever their spelling.
constexpr const char* MsgKey = "text";
constexpr const char* InReplyOnKey = "in_reply_to";
constexpr const char* RecipientsKey = "recepients";
constexpr const char* NoAvatarIcon = "mail_icon_unknown";

// Attaches the list of recipients if the body has one as an array. An empty array still attaches
// an addition, and the panel then shows its recipients block with a count of 0.
void ParseRecipients(const LetterData& data, LetterInfo& info) {
  const Json* list = data.Contents.Find(RecipientsKey);
  if (list == nullptr || !list->IsArray()) return;
  auto& recipients = info.Attach<model::LetterRecipientsAddition>();
  for (const Json& element : list->AsArray()) {
    // Elements that are not objects are dropped, while an object with missing fields is kept with
    // an empty id or name and no role. So the count shown can include a player without a name.
    if (!element.IsObject()) continue;
    model::PlayerInfo player;
    player.ID = model::dict::GetText(element, "id").value_or("");
    player.Nickname = model::dict::GetText(element, "name").value_or("");
    player.Rank = model::dict::GetEnum(element, "role", model::PlayerFlag::None);
    recipients.Recipients.push_back(std::move(player));
  }
}

// The letter a reply answers is found by its id among the player's letters, received and sent, each
// time the reply is shown: it may be taken or deleted after the reply came.
void AttachReply(const LetterData& data, LetterInfo& info, const MailServices& services) {
  auto answered = model::dict::GetText(data.Contents, InReplyOnKey);
  // An empty id counts as no answer at all, so the letter gets no InReplyAddition.
  if (!answered || answered->empty()) return;
  auto& reply = info.Attach<model::InReplyAddition>();
  reply.PreviousLetter = *answered;
  // Without a mailbox the addition keeps the id but gets no provider to look the letter up with.
  if (const model::IMailController* mailbox = services.Mailbox) {
    // The lambda holds its own copy of the id and a plain pointer to the mailbox, so the mailbox
    // must outlive the letters made here. Received letters are searched before sent ones, empty
    // entries are skipped, and a null result means the answered letter is in neither list.
    reply.PreviousLetterProvider = [mailbox, id = *answered]() -> std::shared_ptr<const LetterInfo> {
      for (const auto* letters : {&mailbox->IncomeLetters(), &mailbox->SentLetters()})
        for (const auto& letter : *letters)
          if (letter && letter->ID == id) return letter;
      return nullptr;
    };
  }
}

// Builds received letters from other players. Every type but ClanMail is worded as a private
// letter; Undefined is turned down.
class UserMailInfoCreator final : public IMailInfoCreator {
 public:
  explicit UserMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    if (data->Type == MailType::Undefined) return nullptr;
    const auto& texts = *_services.Localization;
    const std::string text = model::dict::GetText(data->Contents, MsgKey).value_or("");
    // The closed line and the opened message differ only when the player wrote nothing: each then
    // falls back to its own standard text. Otherwise both show what was written, with line ends
    // normalized.
    const std::string line = NormalizeLineEnds(text.empty() ? texts.Get(ClanClosedMsgKey) : text);
    std::string message = NormalizeLineEnds(text.empty() ? texts.Get(OpenNoMsgKey) : text);
    const bool clan = data->Type == MailType::ClanMail;
    // Only a clan letter with a written text may have the sender's name put in for "{0}". In a
    // private letter those three characters stay as typed, and a standard text used for an empty
    // letter is not touched.
    if (clan && !text.empty() && message.find("{0}") != std::string::npos) {
      message = FormatWithSenderName(
          message, data->Correspondent ? ui::UIHelper::FormattedPlayerName(data->Correspondent->Name,
                                                                           data->Correspondent->PlayerType)
                                       : std::string());
    }
    Texts textData{
        {std::string(LetterInfo::ClosedTitle), texts.Get(clan ? ClanClosedTitleKey : PrivateClosedTitleKey)},
        {std::string(LetterInfo::OpenedTitle), texts.Get(clan ? ClanOpenTitleKey : PrivateOpenTitleKey)},
        {std::string(LetterInfo::ClosedMessage), line},
        {std::string(LetterInfo::OpenedMessage), message}};
    // Passes 0 as the subtype, where the creators of the game's own letters pass the one from the
    // data.
    auto letter = std::make_shared<LetterInfo>(data, std::move(textData), 0);
    letter->Correspondent = data->Correspondent;
    letter->IconID = NoAvatarIcon;
    // Both calls add to a finished letter and do nothing when the body lacks their field, so they
    // may run for every letter.
    ParseRecipients(*data, *letter);
    AttachReply(*data, *letter, _services);
    return letter;
  }

 private:
  const MailServices& _services;
};

// The counterpart for letters the player sent. It follows the same steps, but a clan letter has
// one title for both views and its own icon, and "{0}" in the text is left as written.
class SentLetterInfoCreator final : public IMailInfoCreator {
 public:
  explicit SentLetterInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    if (data->Type == MailType::Undefined) return nullptr;
    const auto& texts = *_services.Localization;
    const std::string text = model::dict::GetText(data->Contents, MsgKey).value_or("");
    const std::string line = NormalizeLineEnds(text.empty() ? texts.Get(ClanSentClosedMsgKey) : text);
    const std::string message = NormalizeLineEnds(text.empty() ? texts.Get(OpenNoMsgKey) : text);
    const bool clan = data->Type == MailType::ClanMail;
    Texts textData{{std::string(LetterInfo::ClosedTitle),
                    texts.Get(clan ? ClanSentClosedTitleKey : PrivateClosedTitleKey)},
                   {std::string(LetterInfo::OpenedTitle),
                    texts.Get(clan ? ClanSentClosedTitleKey : PrivateOpenTitleKey)},
                   {std::string(LetterInfo::ClosedMessage), line},
                   {std::string(LetterInfo::OpenedMessage), message}};
    auto letter = std::make_shared<LetterInfo>(data, std::move(textData), 0);
    // For a sent letter the correspondent is the person it went to; LetterBodyWidget labels the
    // name with "to" instead of "from".
    letter->Correspondent = data->Correspondent;
    letter->IconID = clan ? "mail_icon_clan_info" : NoAvatarIcon;
    // This flag changes much of the panel: a sent letter has no action buttons, no delete or
    // favourite button and no expiry line, and may show whether it was read.
    letter->Sent = true;
    ParseRecipients(*data, *letter);
    AttachReply(*data, *letter, _services);
    return letter;
  }

 private:
  const MailServices& _services;
};

// Builds letters from the game's characters. No recipients or answered letter are read from the
// body, and an empty text stays empty, with no standard text in its place.
class NpcMailInfoCreator final : public IMailInfoCreator {
 public:
  static constexpr const char* ClosedTitleKey = "MAIL_PRIVATE_MSG_CLOSED_TITLE";
  static constexpr const char* OpenTitleKey = "MAIL_PRIVATE_TITLE";
  explicit NpcMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    if (data->Type == MailType::Undefined) return nullptr;
    const auto& texts = *_services.Localization;
    std::string text = model::dict::GetText(data->Contents, MsgKey).value_or("");
    // The body's text may be a localization key. If the key exists, its translation is shown; any
    // other text is shown as it came.
    if (!text.empty() && texts.HasKey(text)) text = texts.Get(text);
    Texts textData{{std::string(LetterInfo::ClosedTitle), texts.Get(ClosedTitleKey)},
                   {std::string(LetterInfo::OpenedTitle), texts.Get(OpenTitleKey)},
                   {std::string(LetterInfo::ClosedMessage), text},
                   {std::string(LetterInfo::OpenedMessage), text}};
    auto letter = std::make_shared<LetterInfo>(data, std::move(textData), 0);
    letter->Correspondent = data->Correspondent;
    letter->IconID = NoAvatarIcon;
    return letter;
  }

 private:
  const MailServices& _services;
};

}  // namespace

// These functions hand out the file's local creators through the common interface. Each creator
// refers to the services given here, which must outlive it.
std::shared_ptr<IMailInfoCreator> MakeUserMailCreator(const MailServices& services) {
  return std::make_shared<UserMailInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeSentLetterCreator(const MailServices& services) {
  return std::make_shared<SentLetterInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeNpcMailCreator(const MailServices& services) {
  return std::make_shared<NpcMailInfoCreator>(services);
}

}  // namespace orvik::features::mail
