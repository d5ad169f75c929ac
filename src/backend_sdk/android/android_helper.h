#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/guid.h"
#include "generic/time/date_time.h"

namespace ostrel::android {

// Conversions between Java objects and the SDK's values.
struct AndroidHelper {
  // A Java UUID: none for no object; throws for text that is not a GUID.
  static std::optional<Guid> ConvertUid(const JavaRef& uuid);
  // A Java UUID, released after reading: the empty GUID for no object or text that is not a GUID.
  static Guid ConvertUidNotNull(const JavaRef& uuid);
  // The Java UUID of an id: no object for none or the empty GUID.
  static JavaRef ConvertUid(std::optional<Guid> uid);
  static orvik::generic::DateTime ConvertDateTime(const JavaRef& date);
  // A Java date of the SDK's date text; the caller releases it.
  static JavaRef ConvertDateTime(orvik::generic::DateTime date);

  // The constant of the Java enumeration `javaType` that bears `member`; the caller releases it.
  static JavaValue ToAndroidEnum(const std::string& javaType, const std::string& member);
  // Which of `members` a Java enumeration constant is, by its text and without regard to case; throws
  // XelException for a name that none bears.
  static std::string FromAndroidEnum(const JavaValue& constant, const std::vector<std::string>& members);

  template <class T>
  static std::optional<std::vector<T>> ConvertArray(const JavaValue& array,
                                                    const std::function<T(const JavaRef&)>& converter) {
    const auto* objects = std::get_if<std::vector<JavaRef>>(&array);
    if (objects == nullptr) return std::nullopt;
    std::vector<T> values;
    for (const auto& object : *objects) values.push_back(converter(object));
    return values;
  }
};

}  // namespace ostrel::android
