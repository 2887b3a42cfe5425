// The program's own memory as the system counts it, for the hints'
// background search, which stops before it costs the machine too much.
// Standard C++ over Linux's /proc; the session is given it as a gauge.
#pragma once

#include <chrono>

namespace platform {

// The proportional set size of the whole program (MB): each page it shares
// counted in part, so what it costs the machine; 0 where the system does
// not say.  Reading it walks every mapping of the process.
double ProportionalSetMb();

// ProportionalSetMb as a poll reads it: at most once a second, so that
// reading costs little beside the search, unless `fresh`.
class ProcessMemoryGauge {
  public:
    double operator()(bool fresh);

  private:
    double read_ = 0;
    std::chrono::steady_clock::time_point readAt_;
};

} // namespace platform
