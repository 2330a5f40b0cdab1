#include "shell/play_record.h"

#include <algorithm>

namespace mg {

namespace {

/// Largest total a stored record count is read as; below 0 it reads as 0.
constexpr int kMostTotal = 1'000'000'000;

/// Counts a record at index `i` (0 is the newest) in every window that holds it.
void countWindows(RecordWindows& w, size_t i) {
    if (i < 1) ++w.n1;
    if (i < 10) ++w.n10;
    if (i < 100) ++w.n100;
    if (i < 1000) ++w.n1000;
}

}  // namespace

void PlayRecord::load(std::string_view stored, int storedS, int storedA, int storedW, int storedR, int storedL) {
    trackrecord_ = std::string(stored.substr(0, kMaxLetters));
    trackS = std::clamp(storedS, 0, kMostTotal);
    trackA = std::clamp(storedA, 0, kMostTotal);
    trackW = std::clamp(storedW, 0, kMostTotal);
    trackR = std::clamp(storedR, 0, kMostTotal);
    trackL = std::clamp(storedL, 0, kMostTotal);
    needrecalc = true;
    recalcstats();
    if (trackR == 0) {
        // Totals were never stored (a store of an earlier build): every kept record counts once, the newest
        // included, which is the level that store always gave.
        trackS = S.n1000;
        trackA = A.n1000;
        trackW = W.n1000;
        trackR = R.n1000;
        trackL = L.n1000;
        return;
    }
    // Totals count every record ever made, so they are never fewer than the kept letters show; fewer means the
    // letters went on without them (a build that wrote none played on this store).
    trackS = std::max(trackS, S.n1000);
    trackA = std::max(trackA, A.n1000);
    trackW = std::max(trackW, W.n1000);
    trackR = std::max(trackR, R.n1000);
    trackL = std::max(trackL, L.n1000);
}

void PlayRecord::count(char letter, int sign) {
    trackR += sign;
    switch (letter) {
        case 'A':
            trackA += sign;
            break;
        case 'L':
            trackL += sign;
            break;
        case 'S':
            trackS += sign;
            break;
        case 'W':
            trackW += sign;
            break;
        default:
            break;
    }
}

void PlayRecord::addtrackrecord(char letter) {
    trackrecord_.insert(trackrecord_.begin(), letter);
    if (trackrecord_.size() > kMaxLetters) trackrecord_.resize(kMaxLetters);
    count(letter, +1);
    needrecalc = true;
    recalcstats();
}

void PlayRecord::modtrackrecord(char letter) {
    if (trackrecord_.empty()) return;
    count(trackrecord_[0], -1);
    trackrecord_[0] = letter;
    count(letter, +1);
    needrecalc = true;
}

void PlayRecord::recalcstats() {
    if (!needrecalc) return;
    needrecalc = false;
    trackZ.clear();
    S = A = W = R = L = RecordWindows{};
    winarow = 0;
    for (size_t i = 0; i < trackrecord_.size(); ++i) {
        char c = trackrecord_[i];
        if (i < 10) trackZ += c;
        countWindows(R, i);
        switch (c) {
            case 'A':
                countWindows(A, i);
                break;
            case 'L':
                countWindows(L, i);
                break;
            case 'S':
                countWindows(S, i);
                break;
            case 'W':
                countWindows(W, i);
                if (int(i) == winarow) winarow = int(i) + 1;
                break;
            default:
                break;
        }
    }
}

}  // namespace mg
