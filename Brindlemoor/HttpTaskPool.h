#pragma once
// The thread pool of the network tasks (the poll, the sign-in request). A
// task's completion is seen through its std::future, which the game loop
// checks without waiting; Join waits for the running ones (at disposal only).
#include <functional>
#include <future>
#include <memory>

namespace Brindlemoor {

class HttpTaskPool {
 public:
  explicit HttpTaskPool(int threads);
  ~HttpTaskPool();
  HttpTaskPool(const HttpTaskPool&) = delete;
  HttpTaskPool& operator=(const HttpTaskPool&) = delete;

  // Runs work on a pool thread; the future carries what escapes from it.
  std::future<void> Run(std::function<void()> work);
  // Waits for every task; later Run calls are refused (their futures hold an error).
  void Join();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Brindlemoor
