#include "backend_sdk/android/android_helper.h"

#include "backend_sdk/core/json_utils.h"

namespace ostrel::android {

std::optional<Guid> AndroidHelper::ConvertUid(const JavaRef& uuid) {
  if (!uuid) return std::nullopt;
  return Guid::Parse(TextOf(Bridge().Call(uuid, "toString", {})));
}

Guid AndroidHelper::ConvertUidNotNull(const JavaRef& uuid) {
  if (!uuid) return Guid();
  std::string text = TextOf(Bridge().Call(uuid, "toString", {}));
  Bridge().Release(uuid);
  return Guid::TryParse(text).value_or(Guid());
}

JavaRef AndroidHelper::ConvertUid(std::optional<Guid> uid) {
  if (!uid || uid->IsEmpty()) return nullptr;
  JavaRef uuidClass = Bridge().FindClass("java.util.UUID");
  JavaRef uuid = ObjectOf(Bridge().CallStatic(uuidClass, "fromString", {uid->ToString()}));
  Bridge().Release(uuidClass);
  return uuid;
}

orvik::generic::DateTime AndroidHelper::ConvertDateTime(const JavaRef& date) {
  if (!date) return {};
  JavaRef helper = Bridge().FindClass("common.DateHelper");
  std::string text = TextOf(Bridge().CallStatic(helper, "stringFromDate", {date}));
  Bridge().Release(helper);
  return DateHelper::DateFromString(text);
}

JavaRef AndroidHelper::ConvertDateTime(orvik::generic::DateTime date) {
  JavaRef helper = Bridge().FindClass("common.DateHelper");
  JavaRef value = ObjectOf(Bridge().CallStatic(helper, "dateFromString", {DateHelper::StringFromDate(date)}));
  Bridge().Release(helper);
  return value;
}

}  // namespace ostrel::android
