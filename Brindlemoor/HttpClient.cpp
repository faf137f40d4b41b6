// libcurl behind HttpClient: one easy handle per exchange, kept afterwards for
// connection reuse; the exchange's failure text comes from curl's error buffer,
// which never holds a header value.
#include "Brindlemoor/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace Brindlemoor {
namespace {

// The size test comes first because this form of std::equal reads b for as long as a runs. Bytes
// go through unsigned char, since std::tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Digits(long value) {
  // Digits of a non-negative status code or count (no culture, no printf).
  if (value <= 0) return "0";
  std::string digits;
  // Takes the lowest digit first and puts it in front: 503 gives "3", "03", "503". Zero returned
  // earlier, as this loop would leave it empty.
  while (value > 0) {
    digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
    value /= 10;
  }
  return digits;
}

// An empty result for a status outside the table makes StatusMessage drop the parentheses.
std::string_view ReasonPhrase(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 413:
      return "Request Entity Too Large";
    case 415:
      return "Unsupported Media Type";
    case 422:
      return "Unprocessable Entity";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 304:
      return "Not Modified";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    default:
      return "";
  }
}

// What curl's callbacks get as their user pointer. It borrows Send's local response and the
// client's cancel flag, so it is valid only while that Send runs.
struct Exchange {
  HttpResponse* Response;
  const std::atomic<bool>* Cancelled;
};

// Curl calls this once per piece of body, so the pieces are appended. Any return value other than
// the byte count given makes curl fail the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  exchange->Response->Body.append(data, size * count);
  return size * count;
}

// Curl hands over one header line per call, not null-terminated, hence the view with an explicit
// length. "Content-Type: text/html\r\n" is stored as "Content-Type" and "text/html"; the blank
// line that ends the headers has no colon and is skipped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line (after an interim 100 reply): only the last reply's headers count.
    exchange->Response->Headers.clear();
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    exchange->Response->Headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  return size * count;
}

// Curl calls this regularly during a transfer. A non-zero result aborts it with
// CURLE_ABORTED_BY_CALLBACK, which Send reports as a canceled request; this is how Cancel reaches
// a running exchange.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Exchange*>(user)->Cancelled->load() ? 1 : 0;
}

// The flag is shared by all clients in the process, so clients sending at once from several
// threads still initialise curl a single time.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::vector<std::string> HttpResponse::Values(std::string_view name) const {
  std::vector<std::string> values;
  for (const auto& [n, v] : Headers) {
    if (SameName(n, name)) values.push_back(v);
  }
  return values;
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const auto& [n, v] : Headers) {
    if (SameName(n, name)) return v;
  }
  return std::nullopt;
}

// The surrounding quotes stay in the result: W/"abc" gives "abc" with its quotes, ready to be sent
// back in a conditional request.
std::optional<std::string> HttpResponse::ETag() const {
  const auto value = Header("ETag");
  if (!value) return std::nullopt;
  std::string_view tag = *value;
  if (tag.rfind("W/", 0) == 0) tag.remove_prefix(2);
  // The length test rejects a lone quote, which would otherwise count as both the opening and the
  // closing one.
  if (tag.size() < 2 || tag.front() != '"' || tag.back() != '"') return std::nullopt;
  // An inner quote means more than one tag, as in "a", "b", and gives none.
  if (tag.substr(1, tag.size() - 2).find('"') != std::string_view::npos) return std::nullopt;
  return std::string(tag);
}

std::string HttpResponse::StatusMessage() const {
  std::string text = "Response status code does not indicate success: " + Digits(Status);
  const std::string_view reason = ReasonPhrase(Status);
  if (!reason.empty()) text += " (" + std::string(reason) + ")";
  return text + ".";
}

std::string EscapePathSegment(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  // Works byte by byte, so a multi-byte UTF-8 character becomes several escapes. A slash (0x2F)
  // has high half 2 and low half 15 and becomes %2F, which keeps it from splitting the segment.
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += hex[u >> 4];
      out += hex[u & 15];
    }
  }
  return out;
}

// Seconds become whole milliseconds, the fraction cut off: 5 gives 5000. Curl takes 0 as no
// time-out at all.
HttpClient::HttpClient(std::string baseAddress, double timeoutSeconds)
    : base_(std::move(baseAddress)), timeoutMs_(static_cast<long>(timeoutSeconds * 1000)) {}

// Only idle handles are freed here. One taken by a running Send is not in the list, so every Send
// must have returned before the client is destroyed.
HttpClient::~HttpClient() {
  for (void* handle : idle_) curl_easy_cleanup(static_cast<CURL*>(handle));
}

void HttpClient::SetDefaultHeader(const std::string& name, const std::string& value) {
  std::lock_guard lock(mutex_);
  // Removing and adding happen under one lock, so a Send on another thread copies either the old
  // value or the new one, not both or neither.
  std::erase_if(defaults_, [&](const auto& h) { return SameName(h.first, name); });
  defaults_.emplace_back(name, value);
}

void HttpClient::RemoveDefaultHeader(std::string_view name) {
  std::lock_guard lock(mutex_);
  std::erase_if(defaults_, [&](const auto& h) { return SameName(h.first, name); });
}

bool HttpClient::HasDefaultHeader(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return std::any_of(defaults_.begin(), defaults_.end(), [&](const auto& h) { return SameName(h.first, name); });
}

// Nothing sets the flag back, so a canceled client stays canceled.
void HttpClient::Cancel() { cancelled_ = true; }

std::string HttpClient::Resolve(std::string_view path) const {
  if (path.rfind("http://", 0) == 0 || path.rfind("https://", 0) == 0) return std::string(path);
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return base_ + std::string(path);
}

// Gives the caller sole use of a handle until ReturnHandle, as an easy handle must not be used by
// two threads at once. The most recently returned one goes out first. The result is null when curl
// cannot create one.
void* HttpClient::TakeHandle() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      void* handle = idle_.back();
      idle_.pop_back();
      return handle;
    }
  }
  // The first exchange starts curl (and loads it: Brindlemoor/CurlLibrary.cpp),
  // on the task that sends it rather than on the thread that made the client.
  GlobalInit();
  return curl_easy_init();
}

void HttpClient::ReturnHandle(void* handle) {
  std::lock_guard lock(mutex_);
  idle_.push_back(handle);
}

// Blocks until the exchange ends. A reply with a failure status such as 404 is still a finished
// exchange and is returned; HttpError is for exchanges that did not complete.
HttpResponse HttpClient::Send(const HttpRequest& request) {
  if (cancelled_) throw HttpError("The request was canceled.");
  CURL* curl = static_cast<CURL*>(TakeHandle());
  if (!curl) throw HttpError("The HTTP client could not start a request.");
  // Clears the options of the handle's previous exchange, such as a custom method, but keeps its
  // open connections, which are the reason for pooling handles.
  curl_easy_reset(curl);

  HttpResponse response;
  Exchange exchange{&response, &cancelled_};
  char errors[CURL_ERROR_SIZE] = {};
  const std::string url = Resolve(request.Path);

  curl_slist* headers = nullptr;
  {
    // The lock covers only the copying of the default headers, not the transfer, so other threads
    // can send or change headers meanwhile. curl_slist_append copies each string, so the
    // temporaries may go.
    std::lock_guard lock(mutex_);
    for (const auto& [name, value] : defaults_) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  }
  for (const auto& [name, value] : request.Headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  if (request.Method != "GET") {
    headers = curl_slist_append(headers, ("Content-Type: " + request.ContentType).c_str());
  }
  // No "Expect: 100-continue" wait on posts.
  headers = curl_slist_append(headers, "Expect:");

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, br");
  // Keeps curl from using signals for time-outs, which does not work in a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs_);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange);
  // Progress calls are off by default; without this line OnProgress would not run and Cancel could
  // not stop a transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  if (request.Method == "GET") {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else {
    // For a method such as PUT this changes only the verb sent; the POST option below still makes
    // curl send the body.
    if (request.Method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // Curl keeps this pointer without copying, so the request must stay unchanged until the
    // transfer ends. The explicit size lets a body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.Body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
  }

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // The handle holds pointers into this frame's buffers: clear them before it is kept.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  // Curl does not copy the header list, so it can be freed only after the transfer.
  curl_slist_free_all(headers);

  if (code != CURLE_OK) {
    // A handle whose exchange failed is destroyed rather than kept, so the next request does not
    // reuse its connection.
    curl_easy_cleanup(curl);
    if (code == CURLE_OPERATION_TIMEDOUT) {
      throw HttpError("The request was canceled due to the configured time-out of " + Digits(timeoutMs_ / 1000) +
                      " seconds elapsing.");
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) throw HttpError("The request was canceled.");
    // The buffer starts zeroed, so an empty first byte means curl wrote no details and its general
    // text for the code is used.
    std::string message = errors[0] ? std::string(errors) : std::string(curl_easy_strerror(code));
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    throw HttpError(message);
  }
  ReturnHandle(curl);
  response.Status = static_cast<int>(status);
  return response;
}

}  // namespace Brindlemoor
