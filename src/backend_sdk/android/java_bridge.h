#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace ostrel::android {

// A handle to a Java object or class, owned by the bridge that made it.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
};
using JavaRef = std::shared_ptr<JavaObject>;

// A value crossing the bridge: none (Java null), a primitive, a text, a text array, an object or an
// object array.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string,
                               std::vector<std::string>, JavaRef, std::vector<JavaRef>>;
using JavaArgs = std::vector<JavaValue>;

// What Java calls when it calls an object that implements one of its interfaces on our behalf.
class IJavaProxy {
 public:
  virtual ~IJavaProxy() = default;
  virtual const std::string& JavaInterface() const = 0;
  // Called on whatever thread the Java side chooses.
  virtual JavaValue Invoke(const std::string& method, const JavaArgs& args) = 0;
};

// Our own small layer over the Android runtime: class and object handles, calls by name, listener
// proxies and the UI thread. The Android build supplies one over the runtime's native interface; tests
// supply a scripted one.
class IJavaBridge {
 public:
  virtual ~IJavaBridge() = default;
  // A class named relative to the SDK's Java package root, or a platform class ("java.util.UUID").
  virtual JavaRef FindClass(const std::string& name) = 0;
  virtual JavaValue CallStatic(const JavaRef& javaClass, const std::string& method, JavaArgs args) = 0;
  virtual JavaValue Call(const JavaRef& object, const std::string& method, JavaArgs args) = 0;
  virtual JavaRef NewObject(const std::string& className, JavaArgs args) = 0;
  // A Java object that implements the proxy's interface and forwards every call to it.
  virtual JavaRef MakeProxy(std::shared_ptr<IJavaProxy> proxy) = 0;
  virtual void Release(const JavaRef& object) = 0;
  virtual void AttachCurrentThread() = 0;
  virtual JavaRef CurrentActivity() = 0;
  virtual void RunOnUiThread(std::function<void()> action) = 0;
};

// The bridge the Android SDK uses; none is installed on the desktop.
void SetBridge(IJavaBridge* bridge);
IJavaBridge& Bridge();
bool HasBridge();

// Reads of a returned value; a value of another kind gives the fallback.
std::string TextOf(const JavaValue& value);
bool BoolOf(const JavaValue& value);
std::int32_t IntOf(const JavaValue& value);
JavaRef ObjectOf(const JavaValue& value);

}  // namespace ostrel::android
