#pragma once
// The game API's HTTP client, over libcurl. One client serves the poll, the
// sign-in and the feedback post; each Send runs one whole exchange on the
// calling thread (a pool thread, never the main thread) and returns with the
// whole body read.
//
// Rules of every request:
//   - a path is resolved against the base address (an absolute http/https
//     address is used as it is); only http and https are spoken, redirects
//     are not followed (a 3xx reply is returned as it is);
//   - "Accept-Encoding: gzip, br", decoded by curl; certificates and host
//     names are verified for https;
//   - the default headers ("Authorization" while signed in) go with every
//     request; a header value never appears in an error message;
//   - the overall time-out (5 s for the game API) ends the exchange with
//     HttpError.
// Cancel() ends every running exchange and makes later ones fail at once; the
// game object calls it when it is disposed.
#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brindlemoor {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string Method = "GET";
  std::string Path;  // relative to the base address, or absolute
  std::string Body;  // sent when Method is not GET
  std::string ContentType = "application/json; charset=utf-8";
  HttpHeaders Headers;  // added to the default headers
};

struct HttpResponse {
  int Status = 0;
  std::string Body;
  HttpHeaders Headers;  // in the order received; names as sent

  bool IsSuccess() const { return Status >= 200 && Status <= 299; }
  // All values of a header, matched without regard to letter case.
  std::vector<std::string> Values(std::string_view name) const;
  // The first value of a header, or none.
  std::optional<std::string> Header(std::string_view name) const;
  // The entity tag's quoted text, without a weak marker ("W/"), or none when
  // the reply has no well-formed tag.
  std::optional<std::string> ETag() const;
  // The message of a failed status: "Response status code does not indicate
  // success: 503 (Service Unavailable)."
  std::string StatusMessage() const;
};

// A failed exchange: no connection, a dropped connection, the time-out.
class HttpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HttpClient {
 public:
  // baseAddress ends in '/'.
  HttpClient(std::string baseAddress, double timeoutSeconds);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpResponse Send(const HttpRequest& request);

  // Default headers: replaced by name (letter case ignored), removed by name.
  void SetDefaultHeader(const std::string& name, const std::string& value);
  void RemoveDefaultHeader(std::string_view name);
  bool HasDefaultHeader(std::string_view name) const;
  // "Authorization: Bearer <token>", and its removal.
  void SetBearer(const std::string& token) { SetDefaultHeader("Authorization", "Bearer " + token); }
  void ClearBearer() { RemoveDefaultHeader("Authorization"); }

  void Cancel();
  const std::string& BaseAddress() const { return base_; }
  // The address a path is sent to.
  std::string Resolve(std::string_view path) const;

 private:
  void* TakeHandle();
  void ReturnHandle(void* handle);

  std::string base_;
  long timeoutMs_;
  mutable std::mutex mutex_;
  HttpHeaders defaults_;
  std::vector<void*> idle_;  // CURL easy handles kept for connection reuse
  std::atomic<bool> cancelled_{false};
};

// Percent-encodes a text as one path segment (unreserved characters kept).
std::string EscapePathSegment(std::string_view text);

}  // namespace Brindlemoor
