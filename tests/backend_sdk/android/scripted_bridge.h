/*
 * Stands in for the Java side of the bridge, so the Android wrappers can be tested on any machine.
 * A test fills objects and static methods with functions, and calls from the wrappers are looked
 * up by name, recorded and answered by them. Wrapper listeners become objects that hold a proxy,
 * and Fire calls such a proxy on a new thread. A call without a script gives an empty value
 * instead of an error, so a misspelled method name shows up only in its effects.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/blocking_queue.h"

namespace ostrel::android::testing {

// A Java object of the script: its class name, the methods it answers, or the proxy it stands for.
class FakeObject final : public JavaObject {
 public:
  using Method = std::function<JavaValue(const JavaArgs&)>;
  explicit FakeObject(std::string name) : className(std::move(name)) {}
  // Returns the object itself so that calls can be chained. A second function for the same name
  // replaces the first.
  FakeObject& On(const std::string& method, Method body) {
    methods[method] = std::move(body);
    return *this;
  }
  std::string className;
  std::map<std::string, Method> methods;
  // Set only by MakeProxy, and null for objects built by a script. Fire needs an object that has
  // one.
  std::shared_ptr<IJavaProxy> proxy;
};

inline std::shared_ptr<FakeObject> MakeObject(const std::string& className) {
  return std::make_shared<FakeObject>(className);
}

// A bridge whose Java side is a script: static methods by "Class.method", an Android UI thread of its
// own, and a library that calls listeners back from threads of its own.
class ScriptedBridge final : public IJavaBridge {
 public:
  ScriptedBridge() {
    // Started in the constructor's body, when the queue and all other members already exist.
    _ui = std::thread([this] {
      while (auto action = _uiQueue.Dequeue()) action();
    });
  }
  ~ScriptedBridge() override {
    // An empty function converts to false, which ends the loop of the UI thread and lets the join
    // return.
    _uiQueue.Enqueue(nullptr);
    _ui.join();
    std::lock_guard lock(_lock);
    for (auto& thread : _library) thread.join();
  }

  void Static(const std::string& name, FakeObject::Method body) { _statics[name] = std::move(body); }

  // Calls a listener from a library thread, as the library does.
  void Fire(const JavaValue& listener, std::string method, JavaArgs args) {
    auto object = std::dynamic_pointer_cast<FakeObject>(ObjectOf(listener));
    std::lock_guard lock(_lock);
    // One thread per call, so two calls in a row can reach their listeners in either order. The
    // method name and arguments move into the thread and do not depend on the caller's variables.
    _library.emplace_back([object, method = std::move(method), args = std::move(args), this] {
      {
        // The lock covers only this entry. It must be free again before the proxy runs, because a
        // listener that calls back into the bridge takes the same lock in Record, and the mutex is
        // not recursive.
        std::lock_guard inner(_lock);
        listenerThreads.push_back(std::this_thread::get_id());
      }
      object->proxy->Invoke(method, args);
    });
  }

  JavaRef FindClass(const std::string& name) override { return MakeObject(name); }
  JavaValue CallStatic(const JavaRef& javaClass, const std::string& method, JavaArgs args) override {
    std::string name = std::dynamic_pointer_cast<FakeObject>(javaClass)->className + "." + method;
    Record(name);
    auto found = _statics.find(name);
    return found == _statics.end() ? JavaValue() : found->second(args);
  }
  // Recorded as "Class#method", while static calls use "Class.method" and constructors "new
  // Class"; Count needs the same form. The call is recorded even if no script answers it.
  JavaValue Call(const JavaRef& object, const std::string& method, JavaArgs args) override {
    auto fake = std::dynamic_pointer_cast<FakeObject>(object);
    Record(fake->className + "#" + method);
    auto found = fake->methods.find(method);
    return found == fake->methods.end() ? JavaValue() : found->second(args);
  }
  // The constructor's arguments are ignored. Without a prepared object each call gives a new one,
  // with one every call gives the same.
  JavaRef NewObject(const std::string& className, JavaArgs) override {
    Record("new " + className);
    auto prepared = _prepared.find(className);
    return prepared == _prepared.end() ? MakeObject(className) : prepared->second;
  }
  // The object that `new className` gives from now on.
  void Prepare(const std::string& className, std::shared_ptr<FakeObject> object) {
    _prepared[className] = object;
  }
  JavaRef MakeProxy(std::shared_ptr<IJavaProxy> proxy) override {
    // The object takes the name of the Java interface as its class name.
    auto object = MakeObject(proxy->JavaInterface());
    object->proxy = std::move(proxy);
    return object;
  }
  void Release(const JavaRef&) override { ++released; }
  void AttachCurrentThread() override {}
  JavaRef CurrentActivity() override { return _activity; }
  void RunOnUiThread(std::function<void()> action) override { _uiQueue.Enqueue(std::move(action)); }

  std::thread::id UiThread() const { return _ui.get_id(); }
  // Returns a copy made under the lock, so the caller can go through it while other threads add
  // calls.
  std::vector<std::string> Calls() {
    std::lock_guard lock(_lock);
    return _calls;
  }
  int Count(const std::string& name) {
    int count = 0;
    // The comparison adds 1 for an exact match and 0 otherwise.
    for (const auto& call : Calls()) count += call == name;
    return count;
  }

  std::vector<std::thread::id> listenerThreads;
  // Atomic, so that references can be released from several threads at once.
  std::atomic<int> released{0};

 private:
  void Record(const std::string& name) {
    std::lock_guard lock(_lock);
    _calls.push_back(name);
  }

  std::map<std::string, FakeObject::Method> _statics;
  std::map<std::string, std::shared_ptr<FakeObject>> _prepared;
  std::shared_ptr<FakeObject> _activity = MakeObject("android.app.Activity");
  BlockingQueue<std::function<void()>> _uiQueue;
  std::thread _ui;
  // Guards the recorded calls, the list of library threads and the additions to listenerThreads.
  std::mutex _lock;
  std::vector<std::thread> _library;
  std::vector<std::string> _calls;
};

}  // namespace ostrel::android::testing
