// A de-duplicating ring queue of the indices 0 .. size - 1: every index is queued at most once, so the ring never
// holds more than size entries. The 2D mesh toolkit spreads labels through it.
#pragma once

#include <vector>

namespace mg {

class todolist {
public:
    /// A queue of `nsize` slots (0 or more). A new ring holds 0 in every slot, which reads as queued zeros until
    /// the ring is filled or drained; the tree fill relies on it.
    explicit todolist(int nsize);

    /// Clears every flag and both positions; the slots keep their contents.
    void reset();
    /// Queues 1 .. size - 1 coarse to fine (for 8: 4, 2, 6, 1, 3, 5, 7) into the slots from 0 on, sets every flag
    /// and rewinds; the last slot keeps its content, which on a new ring is 0, so 0 comes out last.
    void fillliketree();
    /// Whether the slot at the read position holds an index.
    bool any() const;
    /// Queues i at the write position unless it is queued already. Throws std::out_of_range outside 0 .. size - 1.
    void add(int i);
    /// The next index, or -1 when the ring is empty.
    int get();
    /// The indices queued.
    int count() const;

    int size;                ///< slots, and the number of distinct indices
    std::vector<int> what;   ///< the ring of queued indices; -1 marks an empty slot
    std::vector<bool> flag;  ///< flag[i] is set while i is queued
    int posr = 0;            ///< read position
    int posw = 0;            ///< write position
};

}  // namespace mg
