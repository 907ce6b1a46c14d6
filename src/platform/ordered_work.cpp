// The ordered work runner: one mutex and three conditions (an item ready to
// compute, an item computed, a slot free) around a ring of slots; a writer
// thread consumes in order while the calling thread produces.
#include "platform/ordered_work.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vnt {

void runOrderedWork(OrderedWork& work, unsigned jobs, std::size_t slots) {
  if (jobs == 0) jobs = 1;
  if (slots == 0) slots = 1;
  std::mutex m;
  std::condition_variable ready, computed, freed;
  std::vector<char> done(slots, 0);
  std::uint64_t produced = 0, taken = 0, consumed = 0;
  bool inputDone = false, failed = false;
  std::exception_ptr error;
  // Called with the lock held, from a catch block.
  const auto fail = [&] {
    if (!failed) error = std::current_exception();
    failed = true;
    ready.notify_all();
    computed.notify_all();
    freed.notify_all();
  };

  const auto computeLoop = [&](std::size_t worker) {
    std::unique_lock<std::mutex> lk(m);
    for (;;) {
      ready.wait(lk, [&] { return failed || taken < produced || inputDone; });
      if (failed || taken == produced) return;
      const std::size_t s = static_cast<std::size_t>(taken++ % slots);
      lk.unlock();
      try {
        work.compute(s, worker);
      } catch (...) {
        lk.lock();
        fail();
        return;
      }
      lk.lock();
      done[s] = 1;
      computed.notify_all();
    }
  };
  const auto consumeLoop = [&] {
    std::unique_lock<std::mutex> lk(m);
    for (;;) {
      const std::size_t s = static_cast<std::size_t>(consumed % slots);
      computed.wait(lk, [&] { return failed || done[s] || (inputDone && consumed == produced); });
      if (failed || !done[s]) return;
      lk.unlock();
      try {
        work.consume(s);
      } catch (...) {
        lk.lock();
        fail();
        return;
      }
      lk.lock();
      done[s] = 0;
      ++consumed;
      freed.notify_one();
    }
  };

  std::vector<std::thread> threads;
  threads.reserve(jobs + 1);
  threads.emplace_back(consumeLoop);
  for (unsigned i = 0; i < jobs; ++i) threads.emplace_back(computeLoop, static_cast<std::size_t>(i));
  {
    std::unique_lock<std::mutex> lk(m);
    for (;;) {
      freed.wait(lk, [&] { return failed || produced - consumed < slots; });
      if (failed) break;
      const std::size_t s = static_cast<std::size_t>(produced % slots);
      lk.unlock();
      bool more = false;
      try {
        more = work.produce(s);
      } catch (...) {
        lk.lock();
        fail();
        break;
      }
      lk.lock();
      if (!more) break;
      ++produced;
      ready.notify_one();
    }
    inputDone = true;
    ready.notify_all();
    computed.notify_all();
  }
  for (std::thread& t : threads) t.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace vnt
