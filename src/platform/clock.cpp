#include "platform/clock.h"

#include <algorithm>
#include <chrono>

namespace mg {

double SystemClock::steadySeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double SystemClock::unixSeconds() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

FrameClocks::FrameClocks(const ClockSource& source)
    : source_(source), start_(source.steadySeconds()), lastSteady_(start_) {}

void FrameClocks::beginFrame() {
    double now = source_.steadySeconds();
    delta_ = std::clamp(now - lastSteady_, 0.0, kMaxStep);
    lastSteady_ = now;
    engine_ += delta_;
    ++frames_;
}

void FrameClocks::resume() { lastSteady_ = source_.steadySeconds(); }

void FrameClocks::age(double seconds) {
    engine_ += seconds;
    lastSteady_ += seconds;
}

}  // namespace mg
