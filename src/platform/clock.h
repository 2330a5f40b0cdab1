// The app's three clocks. Engine time drives the games: it moves on once a frame by the real time since the last
// frame, at most 0.1 s, so a stall or a minimised window (when no frames run) never makes a game jump. Real time is
// the seconds since the app started; Unix time is the wall clock. Real and Unix time come from a TimeSource, which
// is the system's in the app and a virtual one in the test rig.
#pragma once

#include <cstdint>

namespace mg {

/// Where real and Unix time come from.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    /// Seconds on a steady clock; only differences mean anything.
    virtual double realSeconds() const = 0;
    /// Seconds since 1970-01-01 00:00 UTC.
    virtual double unixSeconds() const = 0;
    /// Moves both on by `seconds`, as if that much more time had passed.
    virtual void age(double seconds) = 0;
};

/// The machine's clocks.
class SystemTime final : public TimeSource {
public:
    double realSeconds() const override;
    double unixSeconds() const override;
    void age(double seconds) override { offset_ += seconds; }

private:
    double offset_ = 0;  ///< seconds added by age()
};

/// A clock that moves only when told: the test rig's, where a frame is 1/60 s.
class VirtualTime final : public TimeSource {
public:
    /// One frame of the rig, seconds.
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    /// Real time starts at 0 and Unix time at `unixStart` seconds; a frame lasts `frameSeconds`.
    explicit VirtualTime(double unixStart = 1700000000, double frameSeconds = kFrameSeconds)
        : unixStart_(unixStart), frameSeconds_(frameSeconds) {}
    double realSeconds() const override { return static_cast<double>(frames_) * frameSeconds_ + aged_; }
    double unixSeconds() const override { return unixStart_ + realSeconds(); }
    void age(double seconds) override { aged_ += seconds; }
    /// Moves time on by one frame.
    void advanceFrame() { ++frames_; }

private:
    double unixStart_;
    double frameSeconds_;  ///< the length of one frame
    int64_t frames_ = 0;   ///< counted, so that frame times do not drift by rounding
    double aged_ = 0;
};

/// The clocks as the app reads them.
class Clocks {
public:
    /// The longest step of engine time in one frame, seconds.
    static constexpr double kMaxFrameStep = 0.1;

    /// Real time counts from now; engine time starts at 0. `source` must outlive the clocks.
    explicit Clocks(TimeSource& source);

    /// Starts a frame: engine time moves on by the real time since the last frame, at most kMaxFrameStep, and not
    /// at all while `minimised`.
    void beginFrame(bool minimised = false);
    /// Engine seconds at the start of this frame.
    double engineTime() const { return engine_; }
    /// Engine seconds from the last frame to this one.
    double deltaTime() const { return delta_; }
    /// Real seconds since the clocks were made, read now.
    double realTime() const { return source_.realSeconds() - realStart_; }
    /// Seconds since 1970-01-01 00:00 UTC, read now.
    double unixTime() const { return source_.unixSeconds(); }
    /// Moves all three clocks on by `seconds` at once, as if the app had been open that much longer. The next frame
    /// steps as usual.
    void age(double seconds);

private:
    TimeSource& source_;
    double realStart_;
    double lastFrameReal_;  ///< source seconds at the last frame's start
    double engine_ = 0;
    double delta_ = 0;
};

}  // namespace mg
