#include "backend_sdk/core/chats.h"

#include "backend_sdk/core/json_builder.h"
#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"

namespace ostrel {

using orvik::generic::Json;

ChatInfoBase ChatInfoBase::FromJson(const Json& json) {
  ChatInfoBase info;
  info._id = JsonUtils::GetString(json, "friendly_id").value_or("");
  info.Update(json);
  return info;
}

void ChatInfoBase::Update(const Json& json) {
  _subject = JsonUtils::GetOptString(json, "subject");
  _onlineUsersCount = JsonUtils::GetOptInt(json, "nb_players_online", 0);
  _isPrivate = JsonUtils::GetOptBool(json, "is_private", false);
  _creationDate = JsonUtils::GetOptDate(json, "created_at");
  _modificationDate = JsonUtils::GetOptDate(json, "updated_at");
}

void ChatInfoBase::UpdateFrom(const IChatInfo& other) {
  _subject = other.Subject();
  _onlineUsersCount = other.OnlineUsersCount();
  _isPrivate = other.IsPrivate();
  _creationDate = other.CreationDate();
  _modificationDate = other.ModificationDate();
}

std::string ChatInfoBase::ToString() const {
  Json json = Json::MakeObject();
  json.Set("friendly_id", _id);
  json.Set("subject", _subject ? Json(*_subject) : Json());
  json.Set("nb_players_online", _onlineUsersCount);
  json.Set("is_private", _isPrivate);
  json.Set("created_at", DateHelper::DateToString(_creationDate));
  json.Set("updated_at", DateHelper::DateToString(_modificationDate));
  return JsonBuilder::ToString(json);
}

std::shared_ptr<ChatMessageBase> ChatMessageBase::FromJson(const Json& json) {
  if (!json.IsObject()) throw XelException("A chat message is not an object");
  const std::string* id = json["id"].IfString();
  std::optional<Guid> parsed = id ? Guid::TryParse(*id) : std::nullopt;
  if (!parsed) throw XelException("A chat message has no valid id");
  auto message = std::make_shared<ChatMessageBase>();
  message->_id = *parsed;
  message->_message = JsonUtils::GetOptString(json, "message");
  message->_timestamp = JsonUtils::GetDate(json, "created_at");
  const Json& text = json["text"];
  if (text.IsObject() && text["trans"].IsObject()) {
    const Json& trans = text["trans"];
    if (JsonUtils::GetOptString(trans, "state") == std::optional<std::string>("done")) {
      message->_translationState = 2;
      message->_translation = JsonUtils::GetOptString(trans, "text");
    } else {
      message->_translationState = 1;
    }
  }
  return message;
}

std::string UnsentChatMessageBase::ToJSON() const {
  Json json = Json::MakeObject();
  json.Set("id", Id.ToString());
  json.Set("message", Message);
  return JsonBuilder::ToString(json);
}

}  // namespace ostrel
