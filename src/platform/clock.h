// The three clocks: engine, real and Unix time. The wall clocks are read from a ClockSource (the system's in the
// app, a virtual one in drive); FrameClocks turns them into the times of one frame.
#pragma once

namespace mg {

/// Where wall time comes from.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    /// Seconds on a clock that never jumps; only differences count.
    virtual double steadySeconds() const = 0;
    /// Seconds since 1970-01-01 UTC.
    virtual double unixSeconds() const = 0;
};

/// The machine's clocks.
class SystemClock final : public ClockSource {
public:
    double steadySeconds() const override;
    double unixSeconds() const override;
};

/// A clock that moves only when told: the test rig's.
class ManualClock final : public ClockSource {
public:
    explicit ManualClock(double unixStart) : unix_(unixStart) {}
    double steadySeconds() const override { return steady_; }
    double unixSeconds() const override { return unix_; }
    /// Moves both clocks on by seconds.
    void advance(double seconds) {
        steady_ += seconds;
        unix_ += seconds;
    }

private:
    double steady_ = 0;
    double unix_;
};

/// The clocks as the app reads them. Engine time advances by the real time between frames, at most kMaxStep a
/// frame, and not at all over a pause (the window minimised, when no frames run).
class FrameClocks {
public:
    /// Engine seconds one frame advances at most, however long the frame took.
    static constexpr double kMaxStep = 0.1;

    /// Starts all clocks now.
    explicit FrameClocks(const ClockSource& source);

    /// Engine seconds of the current frame: 0 before the first frame.
    double engineTime() const { return engine_; }
    /// Engine seconds from the previous frame to this one.
    double deltaTime() const { return delta_; }
    /// Real seconds since the clocks started, read now.
    double realTime() const { return source_.steadySeconds() - start_; }
    /// Unix seconds, read now.
    double unixTime() const { return source_.unixSeconds(); }
    /// Frames begun so far.
    long frameCount() const { return frames_; }

    /// Starts a frame: engine time takes its step.
    void beginFrame();
    /// Frames start again after a pause: the time away does not count as a step.
    void resume();
    /// Moves engine time on by seconds without a frame, as if the app had been open that much longer; the wall
    /// clocks are moved by their source.
    void age(double seconds);

private:
    const ClockSource& source_;
    double start_;
    double lastSteady_;
    double engine_ = 0;
    double delta_ = 0;
    long frames_ = 0;
};

}  // namespace mg
