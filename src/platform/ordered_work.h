// Work on the machine's cores in a fixed order: items are produced one by one
// on the calling thread, computed on several threads at once, and consumed
// one by one in the order they were produced. The logic supplies the three
// steps; the threads live here, with the rest of what touches the host.
#pragma once
#include <cstddef>

namespace vnt {

class OrderedWork {
 public:
  virtual ~OrderedWork() = default;
  // Fills slot with the next item; false when there is none. Calling thread, in order.
  virtual bool produce(std::size_t slot) = 0;
  // Computes the item in slot; worker is 0 to jobs - 1 and no two calls at
  // the same time share one. Any worker thread.
  virtual void compute(std::size_t slot, std::size_t worker) = 0;
  // Takes the computed item in slot; one at a time, in the order produced.
  virtual void consume(std::size_t slot) = 0;
};

// Runs work with jobs computing threads over slots slots (at least 2 x jobs
// is sensible; memory stays at what the slots hold). Item k uses slot k %
// slots, which is produced again only once item k was consumed. The first
// exception thrown by any step stops the work and is thrown here once every
// thread has ended. jobs 0 counts as 1.
void runOrderedWork(OrderedWork& work, unsigned jobs, std::size_t slots);

}  // namespace vnt
