#pragma once

#include <any>
#include <string>

namespace orvik::generic {

// Something that a routine can advance one step at a time: a body, a wait, a routine, a set or a queue.
class IEnumerator {
 public:
  virtual ~IEnumerator() = default;
  // Runs on to the next point where it waits; false once it has ended.
  virtual bool MoveNext() = 0;
};

// A runnable routine object: it can be started, stepped, broken and asked how it ended.
class IRoutine : public IEnumerator {
 public:
  virtual bool IsStarted() const = 0;
  virtual bool IsFinished() const = 0;
  // Stops the routine at once, running what it registered for its end.
  virtual void Break() = 0;
  // What a Break or Exit instruction left behind; empty when none did.
  virtual const std::any& ExitValue() const;
  virtual const std::string& Debug() const;
  // Set on a routine that its caller drives to its end within one call.
  virtual void SetWarnAboutWait(bool warn) = 0;
};

}  // namespace orvik::generic
