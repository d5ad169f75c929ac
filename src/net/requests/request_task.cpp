#include "net/requests/request_task.h"

#include <algorithm>
#include <charconv>

#include "net/requests/request_controller.h"

namespace orvik::net {
namespace {

// Ids grow in creation order; tasks are made on the main thread only.
std::int64_t gLastId = 0;

template <class H>
void AddOnce(std::vector<H>& list, H handler) {
  if (!handler) return;
  std::erase(list, handler);
  list.push_back(std::move(handler));
}

void AppendParamValue(std::string& out, const generic::Json& value) {
  if (const std::string* text = value.IfString()) {
    out += *text;
  } else if (value.IsBool()) {
    out += value.AsBool() ? "True" : "False";
  } else if (const generic::Json::Array* items = value.IfArray()) {
    out += "[";
    bool first = true;
    for (const generic::Json& item : *items) {
      out += first ? " " : ", ";
      first = false;
      AppendParamValue(out, item);
    }
    out += " ]";
  } else if (!value.IsNull()) {
    generic::AppendJson(out, value);
  }
}

}  // namespace

RequestTask::RequestTask(HttpMethod method, std::string shortUrl, generic::Json params,
                         std::vector<CustomHeader> headers, bool isBinary)
    : Id(++gLastId),
      Method(method),
      ShortUrl(std::move(shortUrl)),
      Params(std::move(params)),
      Headers(std::move(headers)),
      IsBinary(isBinary) {}

bool RequestTask::Complete(const RequestResult& result) {
  Exception.reset();
  Status = result.StatusCode;
  IsDone = true;
  return true;
}

void RequestTask::Fail(NetworkingException exception) {
  Status = exception.StatusCode;
  Exception = std::move(exception);
  IsDone = true;
}

void RequestTask::Reset() {
  Exception.reset();
  Status = 0;
  IsDone = false;
}

void RequestTask::Punch() {
  if (Id < gLastId) Id = ++gLastId;
}

generic::Steps RequestTask::Prepare() { co_return; }

void RequestTask::AddErrorHandler(ErrorHandler handler) { AddOnce(_errorHandlers, std::move(handler)); }
void RequestTask::AddCustomErrorHandler(TaskHandler handler) {
  AddOnce(_customErrorHandlers, std::move(handler));
}
void RequestTask::AddHashHandler(HashHandler handler) { AddOnce(_hashHandlers, std::move(handler)); }
void RequestTask::AddFinishHandler(FinishHandler handler) { AddOnce(_finishHandlers, std::move(handler)); }

void RequestTask::DispatchFailed() {
  // A handler may drop the last other hold on the task.
  TaskPtr keep = shared_from_this();
  if (Exception)
    for (const auto& handler : std::vector(_errorHandlers)) handler(*Exception);
  for (const auto& handler : std::vector(_customErrorHandlers)) handler(*this);
}

void RequestTask::DispatchContentHash(const ContentHash& hash) {
  for (const auto& handler : std::vector(_hashHandlers)) handler(hash);
}

void RequestTask::DispatchFinish() {
  TaskPtr keep = shared_from_this();
  for (const auto& handler : std::vector(_finishHandlers)) handler();
}

void RequestTask::Dispose() {
  _errorHandlers.clear();
  _customErrorHandlers.clear();
  _hashHandlers.clear();
  _finishHandlers.clear();
  Headers.clear();
  Params = {};
  Exception.reset();
}

bool RequestTask::MoveNext() {
  if (!Started) {
    Started = true;
    return true;
  }
  return !IsDone;
}

std::string RequestTask::ToString() const {
  std::string text = "[" + std::to_string(Id) + "][" + std::string(model::Serialize(Method)) + "][" +
                     ShortUrl + "][S=" + (Success() ? "True" : "False") +
                     "][IsD=" + (IsDone ? "True" : "False") + "]";
  if (Exception) text += "[E=" + Exception->ToString() + "]";
  return text;
}

std::string RequestTask::ToStringParams() const {
  const generic::Json::Object* params = Params.IfObject();
  if (!params || params->empty()) return {};
  std::string text = "{";
  bool first = true;
  for (const auto& [key, value] : *params) {
    if (!first) text += ",";
    first = false;
    text += " " + key + " => ";
    AppendParamValue(text, value);
  }
  return text + " }";
}

NetworkingException RequestTask::MakeException(std::string message) const {
  return NetworkingException(std::move(message), Method, ShortUrl, Status);
}

bool StringTask::Complete(const RequestResult& result) {
  if (!AcceptAnswer(*this, result)) return false;
  if (!ParseWith) {
    Exception = MakeException("Null string parser");
    return false;
  }
  if (!ReadResult(
          *this, Result, [&] { return ParseWith(*this, *result.Message); }, "Null parsing result for:\n",
          result))
    return false;
  return RequestTask::Complete(result);
}

bool AcceptAnswer(RequestTask& task, const RequestResult& result) {
  task.Status = result.StatusCode;
  if (!result.Message || result.Message->find_first_not_of(" \t\r\n") == std::string::npos) {
    task.Exception = task.MakeException("Blank server answer");
    return false;
  }
  return true;
}

namespace {

std::optional<generic::Json> ParseAnswer(RequestTask& task, const RequestResult& result,
                                         generic::JsonKind kind) {
  try {
    generic::Json json = generic::ParseJson(*result.Message);
    if (json.Kind() == kind) return json;
  } catch (const std::exception&) {
  }
  task.Exception = task.MakeException("Bad json result : " + *result.Message);
  return std::nullopt;
}

}  // namespace

std::optional<generic::Json> ParseAnswerObject(RequestTask& task, const RequestResult& result) {
  return ParseAnswer(task, result, generic::JsonKind::Object);
}

std::optional<generic::Json> ParseAnswerArray(RequestTask& task, const RequestResult& result) {
  return ParseAnswer(task, result, generic::JsonKind::Array);
}

bool RunProcessors(RequestTask& task, const std::function<bool()>& run) {
  try {
    if (run()) return true;
    task.Fail(task.MakeException("Can not process task result for " + task.ToString()));
  } catch (const std::exception& error) {
    task.Fail(task.MakeException(error.what()));
  }
  return false;
}

TaskPtr Send(TaskPtr task, IRequestController& controller, RequestSpinner spinner, RequestQueue queue) {
  controller.Send(task, IsQueued(task->Method, queue), spinner);
  return task;
}

bool TryParseBackendTime(const generic::Json& data, const RequestResult& result, generic::DateTime& time) {
  time = generic::DateTime();
  if (const generic::Json* value = data.Find("backend_time")) {
    const std::string* text = value->IfString();
    if (!text) return false;
    try {
      time = generic::DateTime::Parse(*text);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  auto header = result.ResponseHeaders.Get("Date");
  if (!header || header->empty()) return false;
  try {
    time = generic::DateTime::Parse(*header);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

generic::DateTime ParseUnixTime(std::string_view text) {
  std::int64_t seconds = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return generic::DateTime();
  constexpr std::int64_t kTicksPerSecond = 10'000'000;
  constexpr std::int64_t kLowest = -generic::DateTime::UnixEpochTicks / kTicksPerSecond;
  constexpr std::int64_t kHighest =
      (generic::DateTime::MaxTicks - generic::DateTime::UnixEpochTicks) / kTicksPerSecond;
  if (seconds < kLowest || seconds > kHighest) return generic::DateTime();
  return generic::DateTime(generic::DateTime::UnixEpochTicks + seconds * kTicksPerSecond);
}

}  // namespace orvik::net
