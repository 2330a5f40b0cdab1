// The play record: one letter for each level played, newest first, at most 1000 letters. "A" a level in progress,
// "W" won, "L" lost or restarted, "S" skipped. Only the tile puzzle writes it; its level number is wins plus skips.
//
// Two kinds of figures come from it: totals (`trackW`...), which count every record ever made once, the newest
// included, and so keep counting past the 1000 kept letters (they are stored beside the letters); and window counts
// (`trackW10`...), recomputed from the kept letters on demand. While the record is shorter than 1000 letters the
// totals are its letters' counts; once it is cut they are larger by what was cut.
#pragma once

#include <string>
#include <string_view>

namespace mg {

/// Counts of one letter in the newest 1, 10, 100 and 1000 records.
struct RecordWindows {
    int n1 = 0, n10 = 0, n100 = 0, n1000 = 0;
};

class PlayRecord {
public:
    /// Letters kept in the record.
    static constexpr size_t kMaxLetters = 1000;

    /// Takes a stored record (cut to 1000 letters) and the stored totals; totals that were never stored (records
    /// 0) are counted from the letters, and none is taken as fewer than the letters hold.
    void load(std::string_view stored, int storedS, int storedA, int storedW, int storedR, int storedL);
    /// Puts a new newest record in front; the oldest beyond 1000 letters is dropped.
    void addtrackrecord(char letter);
    /// Replaces the newest record; nothing on an empty record.
    void modtrackrecord(char letter);
    /// Recomputes the window counts, `winarow` and `trackZ` when the record changed since the last time.
    void recalcstats();

    /// The letters, newest first.
    const std::string& trackrecord() const { return trackrecord_; }
    /// The level number of the tile puzzle: wins plus skips.
    int trackLevel() const { return trackW + trackS; }

    // Totals of every record made: skipped, in progress, won, records, lost.
    int trackS = 0, trackA = 0, trackW = 0, trackR = 0, trackL = 0;

    // Window counts; valid after recalcstats().
    RecordWindows S, A, W, R, L;
    /// Length of the run of "W" at the newest end.
    int winarow = 0;
    /// The newest 10 letters, newest first.
    std::string trackZ;
    /// The window counts must be recomputed.
    bool needrecalc = true;

private:
    void count(char letter, int sign);

    std::string trackrecord_;
};

}  // namespace mg
