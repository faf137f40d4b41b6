/*
 * Runs functions on a fixed set of threads and hands back a future for each; one mutex-guarded
 * flag decides whether work is still accepted.
 */
#include "Brindlemoor/HttpTaskPool.h"

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <mutex>
#include <stdexcept>

namespace Brindlemoor {

struct HttpTaskPool::Impl {
  explicit Impl(int threads) : Pool(static_cast<std::size_t>(threads)) {}
  boost::asio::thread_pool Pool;
  std::mutex Mutex;
  bool Joined = false;
};

HttpTaskPool::HttpTaskPool(int threads) : impl_(std::make_unique<Impl>(threads)) {}

HttpTaskPool::~HttpTaskPool() { Join(); }

std::future<void> HttpTaskPool::Run(std::function<void()> work) {
  auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
  std::future<void> done = task->get_future();
  std::lock_guard lock(impl_->Mutex);
  if (impl_->Joined) {
    std::promise<void> refused;
    refused.set_exception(std::make_exception_ptr(std::runtime_error("The client is closing.")));
    return refused.get_future();
  }
  // Posted under the lock, so Join cannot close the pool between the check and the post.
  boost::asio::post(impl_->Pool, [task] { (*task)(); });
  return done;
}

void HttpTaskPool::Join() {
  {
    std::lock_guard lock(impl_->Mutex);
    if (impl_->Joined) return;
    impl_->Joined = true;
  }
  // Waits without the lock, so a running task that calls Run is refused instead of blocking.
  impl_->Pool.join();
}

}  // namespace Brindlemoor
