#include "backend_sdk/android/android_helper.h"

#include <algorithm>
#include <cctype>

#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"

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

JavaValue AndroidHelper::ToAndroidEnum(const std::string& javaType, const std::string& member) {
  JavaRef enumClass = Bridge().FindClass("java.lang.Enum");
  JavaRef type = Bridge().FindClass(javaType);
  JavaValue constant = Bridge().CallStatic(enumClass, "valueOf", {type, member});
  Bridge().Release(enumClass);
  Bridge().Release(type);
  return constant;
}

std::string AndroidHelper::FromAndroidEnum(const JavaValue& constant,
                                           const std::vector<std::string>& members) {
  JavaRef object = ObjectOf(constant);
  std::string name = object ? TextOf(Bridge().Call(object, "toString", {})) : std::string();
  auto lower = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  };
  for (const auto& member : members) {
    if (lower(member) == lower(name)) return member;
  }
  throw XelException("Unknown enumeration constant '" + name + "'");
}

}  // namespace ostrel::android
