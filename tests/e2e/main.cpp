// The end-to-end suite's main: GoogleTest's, with a watchdog over each test.
// A test that is still running (its set-up and tear-down included) after
// BRINDLEMOOR_E2E_TEST_LIMIT seconds (a little under ctest's limit) names
// itself on standard error and ends the run with an abort: a test that waits
// forever (a task waiting for the main thread while the main thread waits for
// the task) fails with its name, instead of holding the suite until ctest's
// own limit kills it without a word.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#ifndef BRINDLEMOOR_E2E_TEST_LIMIT
#define BRINDLEMOOR_E2E_TEST_LIMIT 100
#endif

namespace {

class Watchdog : public ::testing::EmptyTestEventListener {
 public:
  Watchdog() : thread_([this] { Watch(); }) {}
  ~Watchdog() override {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void OnTestStart(const ::testing::TestInfo& test) override {
    std::lock_guard lock(mutex_);
    name_ = std::string(test.test_suite_name()) + "." + test.name();
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(BRINDLEMOOR_E2E_TEST_LIMIT);
    running_ = true;
    changed_.notify_all();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::lock_guard lock(mutex_);
    running_ = false;
    changed_.notify_all();
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!done_) {
      if (!running_) {
        changed_.wait(lock);
      } else if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && running_ &&
                 std::chrono::steady_clock::now() >= deadline_) {
        std::fprintf(stderr, "%s is still running after %d s: it waits for something that does not come.\n",
                     name_.c_str(), BRINDLEMOOR_E2E_TEST_LIMIT);
        std::fflush(stderr);
        std::abort();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::string name_;
  std::chrono::steady_clock::time_point deadline_;
  bool running_ = false;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Owned by GoogleTest's listener list from here on.
  ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
  return RUN_ALL_TESTS();
}
