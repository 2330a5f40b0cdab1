/*
 * Reads the system's clocks and steps engine time by the clamped difference between two real-time
 * readings.
 */
#include "platform/clock.h"

#include <algorithm>
#include <chrono>

namespace mg {

double SystemTime::realSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count() + offset_;
}

double SystemTime::unixSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count() + offset_;
}

Clocks::Clocks(TimeSource& source) : source_(source), realStart_(source.realSeconds()), lastFrameReal_(realStart_) {}

void Clocks::beginFrame(bool minimised) {
    double now = source_.realSeconds();
    delta_ = minimised ? 0.0 : std::clamp(now - lastFrameReal_, 0.0, kMaxFrameStep);
    engine_ += delta_;
    // Takes the full reading even when the step was cut: after a 0.25 s gap engine time gains 0.1
    // s and the rest is dropped.
    lastFrameReal_ = now;
}

void Clocks::age(double seconds) {
    source_.age(seconds);
    engine_ += seconds;
    // Otherwise the next frame would count the added seconds again, up to its cap.
    lastFrameReal_ += seconds;
}

}  // namespace mg
