#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend_sdk/core/task.h"
#include "generic/json/json.h"
#include "platform/http/http_message.h"

namespace ostrel {

// A finished backend exchange as its completion handler sees it.
class IHttpResponse {
 public:
  virtual ~IHttpResponse() = default;
  virtual const std::string& Id() const = 0;
  virtual bool Success() const = 0;
  virtual const std::string& Error() const = 0;
  virtual const std::optional<std::string>& Reason() const = 0;
  virtual std::optional<int> StatusCode() const = 0;
  virtual const orvik::platform::HttpHeaders& Headers() const = 0;
  virtual const orvik::platform::Bytes& Data() const = 0;
};

// Called once with the finished exchange.
using HttpCompletionHandler = std::function<void(const IHttpResponse&)>;

// The seven values of a finished exchange, as a record.
class HttpResponseBase : public IHttpResponse {
 public:
  HttpResponseBase() = default;
  // Copies the values of any response.
  explicit HttpResponseBase(const IHttpResponse& response);

  const std::string& Id() const override { return id; }
  bool Success() const override { return success; }
  const std::string& Error() const override { return error; }
  const std::optional<std::string>& Reason() const override { return reason; }
  std::optional<int> StatusCode() const override { return statusCode; }
  const orvik::platform::HttpHeaders& Headers() const override { return headers; }
  const orvik::platform::Bytes& Data() const override { return data; }

  std::string_view Text() const { return orvik::platform::AsText(data); }
  bool HasHeader(std::string_view name) const { return headers.Has(name); }

  std::string id;  // the request's
  bool success = false;
  std::string error;
  std::optional<std::string> reason;
  std::optional<int> statusCode;
  orvik::platform::HttpHeaders headers;
  orvik::platform::Bytes data;
};

// The reply record that the transport hands to its callers.
class HttpResponse final : public HttpResponseBase {
 public:
  using HttpResponseBase::HttpResponseBase;
  static HttpResponse Successful(std::string id, orvik::platform::Bytes data, std::optional<int> statusCode,
                                 orvik::platform::HttpHeaders headers);
  static HttpResponse Failed(std::string id, std::string error, std::optional<std::string> reason,
                             std::optional<int> statusCode, orvik::platform::HttpHeaders headers);
};

// A reply whose body is read as one JSON object; a successful exchange whose body is empty or not an
// object is a failure here, with the reason in `error`.
class HttpDictionaryResponse final : public HttpResponseBase {
 public:
  explicit HttpDictionaryResponse(const IHttpResponse& response);

  orvik::generic::Json dictionary;      // null unless the body was an object
  std::optional<std::string> response;  // the body text, once it was read

  // Completion handlers that read the reply and then decide by the exchange's own outcome.
  static HttpCompletionHandler Adapter(std::function<void(HttpDictionaryResponse&)> onSuccess,
                                       std::function<void(HttpDictionaryResponse&)> onFail);
  // Calls `onSuccess` and finishes the task, or fails the task with the reply's error.
  static HttpCompletionHandler Adapter(std::shared_ptr<TaskBase> task,
                                       std::function<void(HttpDictionaryResponse&)> onSuccess);
  // Finishes the task with what `onSuccess` makes of the reply, or fails it with the reply's error.
  template <class M>
  static HttpCompletionHandler Adapter(std::shared_ptr<TaskBaseOf<M>> task,
                                       std::function<M(HttpDictionaryResponse&)> onSuccess);
};

// A reply whose body is read as one JSON list.
class HttpArrayResponse final : public HttpResponseBase {
 public:
  explicit HttpArrayResponse(const IHttpResponse& response);

  orvik::generic::Json array;  // null unless the body was a list

  static HttpCompletionHandler Adapter(std::function<void(HttpArrayResponse&)> onSuccess,
                                       std::function<void(HttpArrayResponse&)> onFail);
  static HttpCompletionHandler Adapter(std::shared_ptr<TaskBase> task,
                                       std::function<void(HttpArrayResponse&)> onSuccess);
  template <class M>
  static HttpCompletionHandler Adapter(std::shared_ptr<TaskBaseOf<M>> task,
                                       std::function<M(HttpArrayResponse&)> onSuccess);
};

namespace detail {
template <class Wrapper, class M>
HttpCompletionHandler TypedAdapter(std::shared_ptr<TaskBaseOf<M>> task,
                                   std::function<M(Wrapper&)> onSuccess) {
  return [task = std::move(task), onSuccess = std::move(onSuccess)](const IHttpResponse& response) {
    Wrapper wrapper(response);
    if (response.Success()) {
      task->FinishSuccessfully(onSuccess(wrapper));
    } else {
      task->FinishUnsuccessfully(wrapper.error);
    }
  };
}
}  // namespace detail

template <class M>
HttpCompletionHandler HttpDictionaryResponse::Adapter(std::shared_ptr<TaskBaseOf<M>> task,
                                                      std::function<M(HttpDictionaryResponse&)> onSuccess) {
  return detail::TypedAdapter<HttpDictionaryResponse, M>(std::move(task), std::move(onSuccess));
}

template <class M>
HttpCompletionHandler HttpArrayResponse::Adapter(std::shared_ptr<TaskBaseOf<M>> task,
                                                 std::function<M(HttpArrayResponse&)> onSuccess) {
  return detail::TypedAdapter<HttpArrayResponse, M>(std::move(task), std::move(onSuccess));
}

}  // namespace ostrel
