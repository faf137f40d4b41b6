#pragma once
// A game server for the end-to-end tests (and for trying the client by hand):
// the game API as the client speaks it, on 127.0.0.1 only.
//
//   POST api/companies                 found a guest company (LOCAL sign-in)
//   POST api/accounts/register|login|reset
//   GET  api/companies/{id}            the company state document; "ETag",
//                                      "If-None-Match" -> 304, "X-Elapsed-Ticks";
//                                      written and gzip-compressed (fast level)
//                                      once per revision, not per request
//   POST api/companies/{id}/commands   an order: taken once per order id, the
//                                      revision moves on; every post recorded
//   POST api/companies/{id}/feedback   a playtest note: 204, recorded
//   GET  api/world                     the world document with "elapsedTicks"
//
// Every request is recorded. Faults are queued per route and used up one per
// request: a status with a body, a reply slower than the client's time-out, a
// dropped connection (the request is handled, the reply cut off), 304
// answers, a malformed body.
#include <httplib.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor::Testing {

struct RecordedRequest {
  std::string Method;
  std::string Path;
  std::string Body;
  std::multimap<std::string, std::string> Headers;  // names lower-cased
  std::string Header(const std::string& lowerName) const;
};

enum class FaultKind { Status, Slow, Drop, NotModified, Malformed };

struct Fault {
  Fault(FaultKind kind, int status = 503, std::string body = {}, double seconds = 6)
      : Kind(kind), Status(status), Body(std::move(body)), Seconds(seconds) {}
  FaultKind Kind;
  int Status;        // for Status
  std::string Body;  // for Status
  double Seconds;    // for Slow
};

// Routes that faults are queued for.
enum class Route { Company, Commands, World, SignIn, Feedback };

// A company as the server founds it: zone 0 in preparation, nothing built
// beyond the depot and the training area, eight untrained starters (four
// soldiers, four workers, the guide's to train) and the stocks of a beginning.
Quorvane::Core::Ref<Quorvane::Domain::CompanyState> NewCompanyState();

struct ServerCompany {
  std::string Id;
  std::string Token;
  Quorvane::Core::Ref<Quorvane::Domain::CompanyState> State;
};

class GameServer {
 public:
  // largeState: every company (AddCompany and those founded by sign-in) holds
  // the large generated company. Otherwise a company founded by sign-in starts
  // as a new company does (NewCompanyState).
  explicit GameServer(bool largeState = false);
  ~GameServer();

  // Listens on port (0: an ephemeral one); false when the port is taken.
  bool Start(int port = 0);
  // Stops listening and ends the open connections; Start(Port()) comes back.
  void Stop();
  int Port() const { return port_; }
  std::string Address() const;  // "http://127.0.0.1:<port>/"

  // A company with a small state (troops t1, t2), returned with its token.
  ServerCompany AddCompany(const std::string& name);
  void SetElapsedTicks(std::int64_t ticks);
  void QueueFault(Route route, Fault fault, int times = 1);

  std::vector<RecordedRequest> Requests() const;
  std::vector<RecordedRequest> Requests(const std::string& method, const std::string& pathPart) const;
  // The orders taken (by id), in order.
  std::vector<std::string> TakenOrders() const;
  std::int64_t Revision(const std::string& companyId) const;

 private:
  void Routes();
  std::optional<Fault> TakeFault(Route route);
  bool ApplyFault(Route route, httplib::Response& res);  // true: the reply is the fault's
  bool Answer(const Fault& fault, httplib::Response& res);
  void Record(const httplib::Request& req);
  ServerCompany* Authorized(const httplib::Request& req, const std::string& id);
  ServerCompany Found(const std::string& name);
  // The document of the company's present revision, plain and gzip-compressed.
  struct CachedDocument {
    std::int64_t Revision = -1;
    const void* State = nullptr;
    std::string Plain;
    std::string Gzip;
  };
  const CachedDocument& Document(const ServerCompany& company);
  std::string ETagOf(const ServerCompany& company) const;
  std::int64_t Ticks() const;
  void SignIn(const httplib::Request& req, httplib::Response& res, const std::string& kind);
  void SleepUnlessStopped(double seconds);

  bool large_;
  int port_ = 0;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::vector<RecordedRequest> requests_;
  std::map<Route, std::deque<Fault>> faults_;
  std::map<std::string, ServerCompany> companies_;
  std::map<std::string, CachedDocument> documents_;                      // company id ->
  std::map<std::string, std::pair<std::string, std::string>> accounts_;  // email -> (password, company id)
  std::map<std::string, std::string> results_;                           // order id -> its result body
  std::vector<std::string> taken_;
  std::int64_t ticksBase_ = 1000;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  int nextCompany_ = 1;
};

}  // namespace Brindlemoor::Testing
