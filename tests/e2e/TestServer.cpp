/*
 * Answers the game client's HTTP requests on the loopback address from companies, accounts and
 * orders held in memory, so that tests can script a server and read back what was sent to it. A
 * sign-in makes or finds a company and hands out its token, which the company, command and
 * feedback routes then check. Each route first takes a queued fault, if there is one, before it
 * does its usual work. Handlers and test code share the state under one mutex; helpers that lock
 * it themselves are called before a handler takes it.
 */
#include "TestServer.h"
#include "TestServerFront.h"
#include "TestServerMarket.h"

#include <openssl/rand.h>
#include <sys/socket.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/json/JsonElement.h"
#include "CompanyFixture.h"

namespace Brindlemoor::Testing {
namespace {

// Gives 48 lowercase hex digits, two for each of the 24 random bytes.
std::string RandomToken() {
  unsigned char bytes[24];
  RAND_bytes(bytes, sizeof bytes);
  static constexpr char hex[] = "0123456789abcdef";
  std::string token;
  for (const unsigned char b : bytes) {
    token += hex[b >> 4];
    token += hex[b & 15];
  }
  return token;
}

std::string Lower(std::string s) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char above 127 can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Message(const std::string& text) {
  // The text goes through the JSON string writer, so quotes and backslashes in it are escaped.
  return "{\"message\":" + ClientJson::Default().String().Write(Quorvane::Core::Text(text)) + "}";
}

// gzip at the fastest level: a large state takes milliseconds, not seconds.
std::string Gzip(const std::string& plain) {
  z_stream z{};
  // Window bits of 15 + 16 ask zlib for a gzip header and trailer in place of its own format,
  // which is what "Content-Encoding: gzip" promises.
  if (deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound gives the worst-case size, so the single deflate call with Z_FINISH below has
  // room to finish without a loop.
  std::string out(deflateBound(&z, static_cast<uLong>(plain.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  // An empty string means failure; the company route then sends the plain text instead.
  return result == Z_STREAM_END ? out : std::string();
}

std::string Field(const JsonElement& body, const char* name) {
  const JsonElement value = body.Get(name);
  // A value that is not a string counts as empty, so SignIn needs no type checks of its own.
  return value.IsString() ? std::string(value.Node().Text()) : std::string();
}

}  // namespace

// The name must be given in lower case, as Record stores the headers that way; an absent header
// gives an empty string.
std::string RecordedRequest::Header(const std::string& lowerName) const {
  const auto found = Headers.find(lowerName);
  return found == Headers.end() ? std::string() : found->second;
}

// Builds the starting state of a small company: eight recruits, four Military and four Economic,
// and a stocked depot. Id, company name and revision are left for Found to fill in.
Quorvane::Core::Ref<Quorvane::Domain::CompanyState> NewCompanyState() {
  using Quorvane::Core::Decimal;
  using Quorvane::Core::Text;
  auto state = Quorvane::Core::Ref<Quorvane::Domain::CompanyState>::New();
  auto& c = state.Mut();
  c.Phase = "Preparation";
  c.Zone = 0;
  struct Starter {
    const char* id;
    const char* name;
    const char* career;
  };
  const Starter starters[] = {
      {"t1", "Aldo Brandt", "Military"}, {"t2", "Mira Fenn", "Military"},    {"t3", "Oskar Lind", "Military"},
      {"t4", "Tilde Varga", "Military"}, {"t5", "Jonas Reuter", "Economic"}, {"t6", "Ida Holm", "Economic"},
      {"t7", "Bertil Sand", "Economic"}, {"t8", "Runa Falk", "Economic"},
  };
  for (const Starter& s : starters) {
    auto troop = Quorvane::Core::Ref<Quorvane::Domain::TroopState>::New();
    troop.Mut().SetId(Text(s.id));
    troop.Mut().Name = Text(s.name);
    troop.Mut().Career = Text(s.career);
    troop.Mut().JobId = "recruit";
    troop.Mut().IntroEligible = true;
    c.Troops.Add(troop);
  }
  c.Depot.Set("food", Decimal(120));
  c.Depot.Set("timber", Decimal(80));
  c.Depot.Set("iron", Decimal(40));
  c.Depot.Set("medical", Decimal(10));
  c.Depot.Set("gold", Decimal(100));
  return state;
}

GameServer::GameServer(bool largeState) : large_(largeState) {}

// The listening thread must be joined before its std::thread member is destroyed, or the program
// would terminate.
GameServer::~GameServer() { Stop(); }

std::string GameServer::Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

// Port 0 picks any free port, another value asks for that very one; false means the bind failed.
// Companies, accounts, recorded requests and order results are not cleared, so a test can stop the
// server and start it again on the same port with its state kept.
bool GameServer::Start(int port) {
  Stop();
  {
    std::lock_guard lock(mutex_);
    // Stop leaves this flag set; without the reset, slow faults after a restart would not wait at
    // all.
    stopping_ = false;
  }
  server_ = std::make_unique<httplib::Server>();
  server_->set_keep_alive_max_count(20);
  // A connection left open by a client ends within a second of Stop.
  server_->set_keep_alive_timeout(1);
  Routes();
  // The library's default asks for SO_REUSEPORT, which lets a second server
  // bind a port another one already listens on and split its requests. Only
  // SO_REUSEADDR here: a held port refuses the bind.
  server_->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
  } else {
    if (!server_->bind_to_port("127.0.0.1", port)) return false;
    port_ = port;
  }
  // The port is already bound here, so the thread only has to accept. The wait below keeps Start
  // from returning before the server runs, so a Stop right after it finds a running server to end.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

// Can be called repeatedly or before Start. The order matters: waiting handlers are woken first,
// then the server is told to stop, and only after the join is the server object destroyed, since
// the thread uses it until then.
void GameServer::Stop() {
  {
    // The flag changes under the mutex so that a handler between its check and its wait cannot
    // miss the wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

void GameServer::SleepUnlessStopped(double seconds) {
  std::unique_lock lock(mutex_);
  // The wait gives up the mutex while it sleeps, so other requests are still answered during a
  // slow fault. It ends early when Stop sets the flag, which keeps the join in Stop short.
  stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

// Adds a company at revision 7 with a fresh token and returns a copy of its entry. It locks the
// mutex itself, so Found calls it before taking the lock.
ServerCompany GameServer::AddCompany(const std::string& name) {
  std::lock_guard lock(mutex_);
  ServerCompany company;
  company.Id = "c" + std::to_string(nextCompany_++);
  company.Token = RandomToken();
  if (large_) {
    company.State = Fixtures::MakeCompanyState(64, 7, 2);
  } else {
    company.State = Quorvane::Core::Ref<Quorvane::Domain::CompanyState>::New();
    for (const char* id : {"t1", "t2"}) {
      auto troop = Quorvane::Core::Ref<Quorvane::Domain::TroopState>::New();
      troop.Mut().SetId(Quorvane::Core::Text(id));
      troop.Mut().Name = Quorvane::Core::Text(std::string(id) == "t1" ? "Aldo Brandt" : "Mira Fenn");
      company.State.Mut().Troops.Add(troop);
    }
  }
  company.State.Mut().Id = Quorvane::Core::Text(company.Id);
  company.State.Mut().Name = Quorvane::Core::Text(name);
  company.State.Mut().Revision = 7;
  companies_[company.Id] = company;
  return company;
}

// A large company is kept as AddCompany made it, at revision 7. A small one keeps its id and token
// but has its state replaced by the eight-recruit start at revision 1.
ServerCompany GameServer::Found(const std::string& name) {
  if (large_) return AddCompany(name);
  ServerCompany company = AddCompany(name);
  std::lock_guard lock(mutex_);
  ServerCompany& founded = companies_[company.Id];
  founded.State = NewCompanyState();
  founded.State.Mut().Id = Quorvane::Core::Text(founded.Id);
  founded.State.Mut().Name = Quorvane::Core::Text(name);
  founded.State.Mut().Revision = 1;
  return founded;
}

// Base and start time are set together, so the clock reads the given ticks now and runs on from
// there.
void GameServer::SetElapsedTicks(std::int64_t ticks) {
  std::lock_guard lock(mutex_);
  ticksBase_ = ticks;
  started_ = std::chrono::steady_clock::now();
}

// Faults wait in order per route and each is used up by one request: with times = 2, the next two
// requests to that route get the fault and the third is answered normally, if nothing else is
// queued.
void GameServer::QueueFault(Route route, Fault fault, int times) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < times; ++i) faults_[route].push_back(fault);
}

std::vector<RecordedRequest> GameServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// Filters a copy taken by the other overload, which does the locking. The path matches on any
// part, so "api/companies" also finds posts to a company's commands; compare Path for an exact
// match.
std::vector<RecordedRequest> GameServer::Requests(const std::string& method, const std::string& pathPart) const {
  std::vector<RecordedRequest> found;
  for (const RecordedRequest& r : Requests()) {
    if (r.Method == method && r.Path.find(pathPart) != std::string::npos) found.push_back(r);
  }
  return found;
}

// Holds each order id once, in order of arrival, including orders refused for an outdated
// revision.
std::vector<std::string> GameServer::TakenOrders() const {
  std::lock_guard lock(mutex_);
  return taken_;
}

std::int64_t GameServer::Revision(const std::string& companyId) const {
  std::lock_guard lock(mutex_);
  const auto found = companies_.find(companyId);
  // An unknown company gives -1.
  return found == companies_.end() ? -1 : found->second.State->Revision;
}

// Ten ticks pass per second, fractions dropped: 2.55 s after a base of 100 gives 125. The mutex is
// not taken here, so callers must hold it while the base and start time are read.
std::int64_t GameServer::Ticks() const {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  return ticksBase_ + static_cast<std::int64_t>(seconds * 10);
}

std::optional<Fault> GameServer::TakeFault(Route route) {
  std::lock_guard lock(mutex_);
  auto& queue = faults_[route];
  if (queue.empty()) return std::nullopt;
  Fault fault = queue.front();
  queue.pop_front();
  return fault;
}

// A dropped connection: the reply's headers promise a body that never comes.
static void CutOff(httplib::Response& res) {
  res.status = 200;
  res.set_content_provider(
      64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; }, nullptr);
}

// Returns true when the reply is complete and false when the route should go on as usual. Call it
// without holding the mutex, because the slow and not-modified cases lock it.
bool GameServer::Answer(const Fault& fault, httplib::Response& res) {
  switch (fault.Kind) {
    case FaultKind::Status:
      res.status = fault.Status;
      // Without a scripted body a JSON message is sent. Otherwise the first character decides the
      // content type, so a body such as an HTML error page goes out as plain text; the empty check
      // comes first because front() needs a character.
      res.set_content(fault.Body.empty() ? Message("Scripted fault.") : fault.Body,
                      fault.Body.empty() || fault.Body.front() == '{' ? "application/json" : "text/plain");
      return true;
    case FaultKind::Slow:
      SleepUnlessStopped(fault.Seconds);
      return false;  // then answered as usual, after the client has given up
    case FaultKind::Drop:
      CutOff(res);
      return true;
    case FaultKind::NotModified: {
      std::lock_guard lock(mutex_);
      // Sent whatever tag the client asked with, even if it sent none.
      res.status = 304;
      res.set_header("X-Elapsed-Ticks", std::to_string(Ticks()));
      return true;
    }
    case FaultKind::Malformed:
      res.status = 200;
      res.set_header("ETag", "\"malformed\"");
      // The JSON stops inside an array while status and ETag look normal, so the client meets the
      // failure only when it parses the body.
      res.set_content("{\"revision\": 9, \"troops\": [", "application/json");
      return true;
  }
  return false;
}

bool GameServer::ApplyFault(Route route, httplib::Response& res) {
  const std::optional<Fault> fault = TakeFault(route);
  return fault && Answer(*fault, res);
}

// Runs for faulted requests too, so they also show up in Requests. A slow one appears only after
// its wait is over.
void GameServer::Record(const httplib::Request& req) {
  RecordedRequest r;
  r.Method = req.method;
  r.Path = req.path;
  r.Body = req.body;
  for (const auto& [name, value] : req.headers) r.Headers.emplace(Lower(name), value);
  std::lock_guard lock(mutex_);
  requests_.push_back(std::move(r));
}

// An unknown company and a wrong token both give null, and so the same 401. The pointer leads into
// the shared map: hold the mutex from before the call until the last use of it.
ServerCompany* GameServer::Authorized(const httplib::Request& req, const std::string& id) {
  const auto found = companies_.find(id);
  if (found == companies_.end()) return nullptr;
  if (req.get_header_value("Authorization") != "Bearer " + found->second.Token) return nullptr;
  return &found->second;
}

const GameServer::CachedDocument& GameServer::Document(const ServerCompany& company) {
  CachedDocument& cached = documents_[company.Id];
  // The state object is compared as well as the revision, so a state swapped for another with the
  // same number is written anew. The returned reference points into the cache, so the caller keeps
  // the mutex while using it.
  if (cached.Revision != company.State->Revision || cached.State != company.State.Get()) {
    cached.Revision = company.State->Revision;
    cached.State = company.State.Get();
    cached.Plain = ClientJson::Default().CompanyState().Write(company.State);
    cached.Gzip = Gzip(cached.Plain);
  }
  return cached;
}

// The quotes are part of the tag: company c3 at revision 7 gives "c3-r7" with them. A taken order
// raises the revision and so makes the client's stored tag outdated.
std::string GameServer::ETagOf(const ServerCompany& company) const {
  return "\"" + company.Id + "-r" + std::to_string(company.State->Revision) + "\"";
}

// Serves founding, registering, login and reset, which differ in how they arrive at a company and
// share the reply at the end.
void GameServer::SignIn(const httplib::Request& req, httplib::Response& res, const std::string& kind) {
  if (ApplyFault(Route::SignIn, res)) return;
  JsonElement body;
  try {
    body = JsonElement::Parse(req.body);
  } catch (const std::exception&) {
    res.status = 400;
    res.set_content(Message("The request is not JSON."), "application/json");
    return;
  }
  const std::string name = Field(body, "name");
  const std::string email = Field(body, "email");
  const std::string password = Field(body, "password");
  ServerCompany company;
  if (kind == "local") {
    // True for an empty name as well as one made of spaces only.
    if (name.find_first_not_of(' ') == std::string::npos) {
      res.status = 400;
      res.set_content(Message("A company name is required."), "application/json");
      return;
    }
    company = Found(name);
  } else if (kind == "register") {
    {
      // The lock ends with this block because Found takes the mutex itself.
      std::lock_guard lock(mutex_);
      if (accounts_.count(email)) {
        res.status = 409;
        res.set_content(Message("That e-mail is already registered."), "application/json");
        return;
      }
    }
    company = Found(name);
    std::lock_guard lock(mutex_);
    accounts_[email] = {password, company.Id};
  } else {
    std::lock_guard lock(mutex_);
    const auto found = accounts_.find(email);
    // Only a login compares passwords; a reset stores the one sent as the new password.
    if (found == accounts_.end() || (kind == "login" && found->second.first != password)) {
      res.status = 401;
      res.set_content(Message("Wrong e-mail or password."), "application/json");
      return;
    }
    if (kind == "reset") found->second.first = password;
    ServerCompany& existing = companies_[found->second.second];
    // A new token replaces the old one, so a client still using the earlier session gets 401 from
    // here on.
    existing.Token = RandomToken();
    company = existing;
  }
  res.status = 200;
  // Id and token consist of plain letters and digits, so they need no JSON escaping.
  res.set_content("{\"companyId\":\"" + company.Id + "\",\"token\":\"" + company.Token + "\"}", "application/json");
}

void GameServer::Routes() {
  httplib::Server& s = *server_;
  // After the route (the body is read by then), before the reply is written.
  s.set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) { Record(req); });
  s.Post("/api/companies", [this](const httplib::Request& req, httplib::Response& res) { SignIn(req, res, "local"); });
  s.Post(R"(/api/accounts/(register|login|reset))",
         [this](const httplib::Request& req, httplib::Response& res) { SignIn(req, res, req.matches[1]); });

  s.Get(R"(/api/companies/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    if (ApplyFault(Route::Company, res)) return;
    std::lock_guard lock(mutex_);
    ServerCompany* company = Authorized(req, req.matches[1]);
    if (!company) {
      res.status = 401;
      res.set_content(Message("Unauthorized."), "application/json");
      return;
    }
    // Ticks and ETag are set before the tag comparison so that the 304 reply carries them too.
    res.set_header("X-Elapsed-Ticks", std::to_string(Ticks()));
    const std::string tag = ETagOf(*company);
    res.set_header("ETag", tag);
    if (req.get_header_value("If-None-Match") == tag) {
      res.status = 304;
      return;
    }
    res.status = 200;
    // Compressed here, once per revision; the content type is not the one the
    // HTTP library compresses by itself (at brotli's slowest level, per reply).
    const CachedDocument& document = Document(*company);
    const bool gzip = req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
    if (gzip && !document.Gzip.empty()) {
      res.set_header("Content-Encoding", "gzip");
      res.set_content(document.Gzip, "application/json; charset=utf-8");
    } else {
      res.set_content(document.Plain, "application/json; charset=utf-8");
    }
  });

  s.Post(R"(/api/companies/([^/]+)/commands)", [this](const httplib::Request& req, httplib::Response& res) {
    // A dropped connection comes after the order is handled: the client
    // cannot know whether it was taken, so it sends the same order again.
    const std::optional<Fault> fault = TakeFault(Route::Commands);
    // Drop is held back until the order has been handled. A status fault answers here, so its
    // order is neither read nor taken; a slow one returns false and the order is handled after the
    // wait.
    if (fault && fault->Kind != FaultKind::Drop && Answer(*fault, res)) return;
    std::lock_guard lock(mutex_);
    ServerCompany* company = Authorized(req, req.matches[1]);
    if (!company) {
      res.status = 401;
      res.set_content(Message("Unauthorized."), "application/json");
      return;
    }
    std::optional<Quorvane::Domain::GameCommand> command;
    try {
      // A read that throws leaves the command empty, which gets the same 400 as one that yields
      // nothing.
      command = ClientJson::Default().GameCommand().Read(req.body);
    } catch (const std::exception&) {
    }
    if (!command) {
      res.status = 400;
      res.set_content(Message("The order is not readable."), "application/json");
      return;
    }
    const std::string id(command->Id.Get());
    auto known = results_.find(id);
    if (known == results_.end()) {
      // Taken once: the same id again gets the first answer.
      auto& state = company->State.Mut();
      // With the company at revision 7, an order expecting 7 is taken and makes it 8; a second,
      // different order still expecting 7 is refused and the revision stays 8.
      const bool current = command->ExpectedRevision == state.Revision;
      if (current) state.Revision += 1;
      taken_.push_back(id);
      const std::string text = current ? "ORDER TAKEN: " + std::string(command->Type.Get()) + "."
                                       : "ORDER REFUSED: THE COMPANY HAS CHANGED SINCE.";
      known = results_
                  .emplace(id, "{\"accepted\":" + std::string(current ? "true" : "false") + ",\"message\":\"" + text +
                                   "\",\"revision\":" + std::to_string(state.Revision) + "}")
                  .first;
    }
    // The answer is already stored under the order's id, so the resent order gets it without
    // raising the revision again.
    if (fault && fault->Kind == FaultKind::Drop) {
      CutOff(res);
      return;
    }
    res.status = 200;
    res.set_content(known->second, "application/json");
  });

  s.Post(R"(/api/companies/([^/]+)/feedback)", [this](const httplib::Request& req, httplib::Response& res) {
    if (ApplyFault(Route::Feedback, res)) return;
    std::lock_guard lock(mutex_);
    if (!Authorized(req, req.matches[1])) {
      res.status = 401;
      res.set_content(Message("Unauthorized."), "application/json");
      return;
    }
    res.status = 204;
  });

  s.Get("/api/world", [this](const httplib::Request& req, httplib::Response& res) {
    if (ApplyFault(Route::World, res)) return;
    std::unique_lock lock(mutex_);
    const std::int64_t ticks = Ticks();
    // The tag and the body are built from the copied tick count, so the lock is no longer needed.
    lock.unlock();
    // The world changes every 100 ticks (10 s); in between it answers 304.
    const std::string tag = "\"world-" + std::to_string(ticks / 100) + "\"";
    res.set_header("X-Elapsed-Ticks", std::to_string(ticks));
    res.set_header("ETag", tag);
    if (req.get_header_value("If-None-Match") == tag) {
      res.status = 304;
      return;
    }
    res.status = 200;
    // The two helpers' text follows the nations array directly, so what they add must bring its
    // own leading comma.
    res.set_content("{\"elapsedTicks\":" + std::to_string(ticks) + ",\"nations\":[]" + MarketWorldMembers(ticks) +
                        FrontWorldMembers(ticks) + "}",
                    "application/json");
  });
}

}  // namespace Brindlemoor::Testing
