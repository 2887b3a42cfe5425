/*
 * Reads the process's Pss figure from /proc and reuses it for up to a second.
 */
#include "platform/process_memory.h"

#include <fstream>
#include <string>

namespace platform {

double ProportionalSetMb() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string key;
    long kb = 0;
    // Goes word by word to "Pss:"; the number after it is in kB, so 2048 gives 2.
    while (rollup >> key)
        if (key == "Pss:" && rollup >> kb) return static_cast<double>(kb) / 1024;
    return 0;
}

double ProcessMemoryGauge::operator()(bool fresh) {
    const auto now = std::chrono::steady_clock::now();
    if (!fresh && now - readAt_ < std::chrono::seconds(1)) return read_;
    readAt_ = now;
    return read_ = ProportionalSetMb();
}

} // namespace platform
