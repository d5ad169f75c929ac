#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/handlers/handler.h"
#include "generic/json/json.h"
#include "generic/routines/enumerator.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/networking/networking_exception.h"
#include "model/networking/networking_params.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_vocabulary.h"

namespace orvik::net {

using model::ContentHash;

// One answer as the controller collects it.
struct RequestResult {
  bool IsBinary = false;
  std::optional<platform::Bytes> Response;
  std::int32_t StatusCode = 0;
  std::optional<std::string> Message;
  std::optional<NetworkingException> Exception;
  platform::HttpHeaders ResponseHeaders;

  // Sets an answer that did not come from the network, such as a cached one.
  void MessageHandler(std::string message, std::int32_t statusCode) {
    Message = std::move(message);
    StatusCode = statusCode;
  }
};

class RequestTask;
using TaskPtr = std::shared_ptr<RequestTask>;

// One call to the game server: method, path, parameters, flags for the controller, handlers, and once
// answered the parsed result or the failure. A routine may yield it to wait until it is done.
class RequestTask : public generic::IEnumerator, public std::enable_shared_from_this<RequestTask> {
 public:
  using ErrorHandler = generic::Handler<const NetworkingException&>;
  using TaskHandler = generic::Handler<RequestTask&>;
  using HashHandler = generic::Handler<const ContentHash&>;
  using FinishHandler = generic::Handler<>;

  RequestTask(HttpMethod method, std::string shortUrl, generic::Json params = {},
              std::vector<CustomHeader> headers = {}, bool isBinary = false);
  ~RequestTask() override = default;

  std::int64_t Id = 0;
  HttpMethod Method = HttpMethod::UNKNOWN;
  std::string ShortUrl;
  generic::Json Params;
  // Sent in place of the parameters when set.
  std::optional<std::string> Body;
  std::vector<CustomHeader> Headers;
  bool IsBinary = false;

  std::optional<NetworkingException> Exception;
  bool IsDone = false;
  std::int32_t Status = 0;
  bool Started = false;
  RequestSync Sync = RequestSync::None;
  bool IgnoreAuthentication = false;
  std::uint8_t Retries = 0;
  std::int64_t StepTicks = 0;
  bool ProcessCallbacks = true;

  bool Success() const { return IsDone && !Exception; }
  bool HasErrorHandler() const { return !_errorHandlers.empty() || !_customErrorHandlers.empty(); }
  bool HasContentHashHandler() const { return !_hashHandlers.empty(); }

  // Turns an answer into the task's result; false with Exception set when it does not serve.
  virtual bool Complete(const RequestResult& result);
  void Fail(NetworkingException exception);
  void Reset();
  void Start() { Started = true; }
  // Takes a fresh id when newer tasks were made meanwhile, so that it sorts after them.
  void Punch();
  // A routine run before the transport request is built; tasks that build their body late override it.
  virtual generic::Steps Prepare();
  // The answer dictionary for the response-key callbacks, when the task has one.
  virtual const generic::Json* AnswerJson() const { return nullptr; }

  void AddErrorHandler(ErrorHandler handler);
  void AddCustomErrorHandler(TaskHandler handler);
  void AddHashHandler(HashHandler handler);
  void AddFinishHandler(FinishHandler handler);
  void DispatchFailed();
  void DispatchContentHash(const ContentHash& hash);
  void DispatchFinish();
  virtual void Dispose();

  bool MoveNext() override;

  // "[id][METHOD][path][S=..][IsD=..]" and the failure, for logs.
  virtual std::string ToString() const;
  // "{ key => value, ... }" of the parameters, empty when there are none, for logs.
  virtual std::string ToStringParams() const;
  NetworkingException MakeException(std::string message) const;

 private:
  std::vector<ErrorHandler> _errorHandlers;
  std::vector<TaskHandler> _customErrorHandlers;
  std::vector<HashHandler> _hashHandlers;
  std::vector<FinishHandler> _finishHandlers;
};

// A task whose answer is a JSON object, read by a parser into a result. The parser is given the task,
// so that it can store its own failure without holding the task.
template <class TResult>
class HashTask : public RequestTask {
 public:
  using Parser = std::function<std::optional<TResult>(RequestTask&, const generic::Json&)>;
  using Processor = std::function<bool(const TResult&)>;
  using SubProcessor = std::function<bool(const RequestResult&, const generic::Json&)>;

  HashTask(HttpMethod method, std::string shortUrl, generic::Json params = {},
           std::vector<CustomHeader> headers = {}, Parser parser = {})
      : RequestTask(method, std::move(shortUrl), std::move(params), std::move(headers)),
        ParseWith(std::move(parser)) {}

  Parser ParseWith;
  Processor Process;
  SubProcessor SubProcess;
  std::optional<TResult> Result;
  std::optional<generic::Json> Json;

  const generic::Json* AnswerJson() const override { return Json ? &*Json : nullptr; }

  bool Complete(const RequestResult& result) override;
  void Dispose() override {
    RequestTask::Dispose();
    Result.reset();
    Json.reset();
    ParseWith = {};
  }
};

// The plain hash task: its result is the answer object itself.
class DictTask : public HashTask<generic::Json> {
 public:
  DictTask(HttpMethod method, std::string shortUrl, generic::Json params = {},
           std::vector<CustomHeader> headers = {})
      : HashTask(method, std::move(shortUrl), std::move(params), std::move(headers),
                 [](RequestTask&, const generic::Json& json) { return std::optional<generic::Json>(json); }) {
  }
};

// A task whose answer is plain text, read by a parser into a text result.
class StringTask : public RequestTask {
 public:
  using Parser = std::function<std::optional<std::string>(RequestTask&, const std::string&)>;

  StringTask(HttpMethod method, std::string shortUrl, generic::Json params = {},
             std::vector<CustomHeader> headers = {}, Parser parser = {})
      : RequestTask(method, std::move(shortUrl), std::move(params), std::move(headers)),
        ParseWith(std::move(parser)) {}

  Parser ParseWith;
  std::optional<std::string> Result;

  bool Complete(const RequestResult& result) override;
  void Dispose() override {
    RequestTask::Dispose();
    Result.reset();
    ParseWith = {};
  }
};

// A task whose answer is a JSON array, read by a parser into a result.
template <class TResult>
class ArrayTask : public RequestTask {
 public:
  using Parser = std::function<std::optional<TResult>(RequestTask&, const generic::Json::Array&)>;

  ArrayTask(HttpMethod method, std::string shortUrl, generic::Json params = {},
            std::vector<CustomHeader> headers = {}, Parser parser = {})
      : RequestTask(method, std::move(shortUrl), std::move(params), std::move(headers)),
        ParseWith(std::move(parser)) {}

  Parser ParseWith;
  std::optional<TResult> Result;
  std::optional<generic::Json> Json;

  bool Complete(const RequestResult& result) override;
  void Dispose() override {
    RequestTask::Dispose();
    Result.reset();
    Json.reset();
    ParseWith = {};
  }
};

// The start of every typed completion: takes the answer's status, and fails the task on a blank answer.
bool AcceptAnswer(RequestTask& task, const RequestResult& result);
// The JSON part of completion: whether the answer text is an object, parsed; the failure text otherwise.
std::optional<generic::Json> ParseAnswerObject(RequestTask& task, const RequestResult& result);
// The same for an answer that must be an array.
std::optional<generic::Json> ParseAnswerArray(RequestTask& task, const RequestResult& result);
// "Can not process task result for ..." or a thrown error turned into the task's failure.
bool RunProcessors(RequestTask& task, const std::function<bool()>& run);

// Runs a task's parser into `out`. A thrown error fails the task with its text; no result fails it with
// `nullPrefix` and the answer, unless the parser stored a failure of its own.
template <class TResult, class Parse>
bool ReadResult(RequestTask& task, std::optional<TResult>& out, Parse&& parse, std::string_view nullPrefix,
                const RequestResult& result) {
  try {
    task.Exception.reset();
    out = parse();
  } catch (const std::exception& error) {
    task.Exception = task.MakeException(error.what());
    return false;
  }
  if (!out) {
    if (!task.Exception) task.Exception = task.MakeException(std::string(nullPrefix) + *result.Message);
    return false;
  }
  return true;
}

template <class TResult>
bool HashTask<TResult>::Complete(const RequestResult& result) {
  if (!AcceptAnswer(*this, result)) return false;
  if (!ParseWith) {
    Exception = MakeException("Null json parser for message : " + *result.Message);
    return false;
  }
  auto json = ParseAnswerObject(*this, result);
  if (!json) return false;
  Json = std::move(json);
  if (!ReadResult(*this, Result, [&] { return ParseWith(*this, *Json); }, "Null parsing result : ", result))
    return false;
  if (!RequestTask::Complete(result)) return false;
  if (!Process && !SubProcess) return true;
  return RunProcessors(*this, [&] {
    if (SubProcess && !SubProcess(result, *Json)) return false;
    return !Process || Process(*Result);
  });
}

template <class TResult>
bool ArrayTask<TResult>::Complete(const RequestResult& result) {
  if (!AcceptAnswer(*this, result)) return false;
  if (!ParseWith) {
    Exception = MakeException("Null json parser for message : " + *result.Message);
    return false;
  }
  auto json = ParseAnswerArray(*this, result);
  if (!json) return false;
  Json = std::move(json);
  if (!ReadResult(
          *this, Result, [&] { return ParseWith(*this, Json->AsArray()); }, "Null parsing result : ", result))
    return false;
  return RequestTask::Complete(result);
}

// Feeds a task to the controller on the lane its method and the caller's queue choose.
class IRequestController;
TaskPtr Send(TaskPtr task, IRequestController& controller, RequestSpinner spinner = RequestSpinner::None,
             RequestQueue queue = RequestQueue::Default);

// Reads the server time: the answer's "backend_time" when it has the key, else the "Date" header.
bool TryParseBackendTime(const generic::Json& data, const RequestResult& result, generic::DateTime& time);
// Unix seconds as a date; the zero date for empty or non-numeric text.
generic::DateTime ParseUnixTime(std::string_view text);

}  // namespace orvik::net
