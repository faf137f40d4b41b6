// libcurl, loaded when the client first talks to a server rather than when the
// program starts. libcurl and the libraries it needs (TLS, Kerberos, LDAP, SSH,
// IDN, HTTP/2 and more, two dozen in all) cost about 10 ms of loading and
// relocation before main() on every start, and the first frame needs none of
// them; the first request runs on a network task, so that task pays instead.
//
// The functions below are the part of curl's interface the client calls, under
// curl's own names: each forwards to the library's function, loaded on first
// use. The program does not link libcurl, so these are the only definitions it
// sees. When the library cannot be loaded every call fails the way curl reports
// a failure (a null handle, an error code), and the callers turn that into
// their usual failure text.
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

namespace {

struct CurlFunctions {
  bool Loaded = false;
  CURLcode (*GlobalInit)(long) = nullptr;
  CURL* (*EasyInit)() = nullptr;
  void (*EasyCleanup)(CURL*) = nullptr;
  void (*EasyReset)(CURL*) = nullptr;
  CURLcode (*EasySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  CURLcode (*EasyPerform)(CURL*) = nullptr;
  const char* (*EasyStrerror)(CURLcode) = nullptr;
  curl_slist* (*SlistAppend)(curl_slist*, const char*) = nullptr;
  void (*SlistFreeAll)(curl_slist*) = nullptr;
  void (*Free)(void*) = nullptr;
  CURLU* (*Url)() = nullptr;
  void (*UrlCleanup)(CURLU*) = nullptr;
  CURLUcode (*UrlGet)(CURLU*, CURLUPart, char**, unsigned int) = nullptr;
  CURLUcode (*UrlSet)(CURLU*, CURLUPart, const char*, unsigned int) = nullptr;
};

template <typename Function>
bool Bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Loaded once, by whichever thread asks first; the library stays loaded.
const CurlFunctions& Curl() {
  static const CurlFunctions functions = [] {
    CurlFunctions f;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return f;
    f.Loaded = Bind(library, "curl_global_init", f.GlobalInit) && Bind(library, "curl_easy_init", f.EasyInit) &&
               Bind(library, "curl_easy_cleanup", f.EasyCleanup) && Bind(library, "curl_easy_reset", f.EasyReset) &&
               Bind(library, "curl_easy_setopt", f.EasySetopt) && Bind(library, "curl_easy_getinfo", f.EasyGetinfo) &&
               Bind(library, "curl_easy_perform", f.EasyPerform) &&
               Bind(library, "curl_easy_strerror", f.EasyStrerror) &&
               Bind(library, "curl_slist_append", f.SlistAppend) &&
               Bind(library, "curl_slist_free_all", f.SlistFreeAll) && Bind(library, "curl_free", f.Free) &&
               Bind(library, "curl_url", f.Url) && Bind(library, "curl_url_cleanup", f.UrlCleanup) &&
               Bind(library, "curl_url_get", f.UrlGet) && Bind(library, "curl_url_set", f.UrlSet);
    return f;
  }();
  return functions;
}

constexpr const char* kNotLoaded = "The network library (libcurl.so.4) could not be loaded";

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
  const CurlFunctions& f = Curl();
  return f.Loaded ? f.GlobalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
  const CurlFunctions& f = Curl();
  return f.Loaded ? f.EasyInit() : nullptr;
}

// Handles exist only once the library is loaded; the remaining calls on them
// need no check.
void curl_easy_cleanup(CURL* handle) {
  if (handle != nullptr) Curl().EasyCleanup(handle);
}

void curl_easy_reset(CURL* handle) {
  if (handle != nullptr) Curl().EasyReset(handle);
}

// curl declares the two variadic functions with an enumeration as their last
// named parameter; va_start only needs its position, which the promotion of an
// int-sized enumeration does not move (clang warns about it all the same).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif

// The value's type follows from the option's number, as curl reads it: a long
// below 10000, then an object pointer, a function pointer and a curl_off_t in
// steps of 10000, then a blob pointer.
// (The names are in parentheses: curl.h may define both as checking macros.)
CURLcode(curl_easy_setopt)(CURL* handle, CURLoption option, ...) {
  if (handle == nullptr) return CURLE_BAD_FUNCTION_ARGUMENT;
  const CurlFunctions& f = Curl();
  std::va_list values;
  va_start(values, option);
  CURLcode code = CURLE_OK;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    code = f.EasySetopt(handle, option, va_arg(values, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    code = f.EasySetopt(handle, option, va_arg(values, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    using AnyFunction = void (*)();
    code = f.EasySetopt(handle, option, va_arg(values, AnyFunction));
  } else if (option < CURLOPTTYPE_BLOB) {
    code = f.EasySetopt(handle, option, va_arg(values, curl_off_t));
  } else {
    code = f.EasySetopt(handle, option, va_arg(values, void*));
  }
  va_end(values);
  return code;
}

// Every kind of information is written through one pointer.
CURLcode(curl_easy_getinfo)(CURL* handle, CURLINFO info, ...) {
  if (handle == nullptr) return CURLE_BAD_FUNCTION_ARGUMENT;
  std::va_list values;
  va_start(values, info);
  void* out = va_arg(values, void*);
  va_end(values);
  return Curl().EasyGetinfo(handle, info, out);
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

CURLcode curl_easy_perform(CURL* handle) {
  if (handle == nullptr) return CURLE_BAD_FUNCTION_ARGUMENT;
  return Curl().EasyPerform(handle);
}

const char* curl_easy_strerror(CURLcode code) {
  const CurlFunctions& f = Curl();
  return f.Loaded ? f.EasyStrerror(code) : kNotLoaded;
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  const CurlFunctions& f = Curl();
  return f.Loaded ? f.SlistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  if (list != nullptr) Curl().SlistFreeAll(list);
}

void curl_free(void* pointer) {
  if (pointer != nullptr) Curl().Free(pointer);
}

CURLU* curl_url() {
  const CurlFunctions& f = Curl();
  return f.Loaded ? f.Url() : nullptr;
}

void curl_url_cleanup(CURLU* url) {
  if (url != nullptr) Curl().UrlCleanup(url);
}

CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** value, unsigned int flags) {
  if (url == nullptr) return CURLUE_BAD_HANDLE;
  return Curl().UrlGet(url, part, value, flags);
}

CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* value, unsigned int flags) {
  if (url == nullptr) return CURLUE_BAD_HANDLE;
  return Curl().UrlSet(url, part, value, flags);
}

}  // extern "C"
