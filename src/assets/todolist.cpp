/*
 * Keeps a fixed ring of indices beside a membership flag for each index. Adding tests the flag and
 * writes at one position, taking clears both flag and slot at the other, and both positions wrap
 * at the ring's size.
 */
#include "assets/todolist.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace mg {

todolist::todolist(int nsize) : size(nsize) {
    if (nsize < 0) throw std::invalid_argument("todolist: negative size " + std::to_string(nsize));
    what.assign(static_cast<size_t>(nsize), 0);
    flag.assign(static_cast<size_t>(nsize), false);
    reset();
}

void todolist::reset() {
    std::fill(flag.begin(), flag.end(), false);
    posr = posw = 0;
}

void todolist::fillliketree() {
    // The largest power of two below size is the first stride. For size 6, p = 4 and the strides
    // 4, 2, 1 write 4, 2, 1, 3, 5.
    int p = 1;
    while (p * 2 < size) p *= 2;
    int slot = 0;
    for (int s = p; s >= 1; s /= 2)
        for (int v = s; v < size; v += 2 * s) what[static_cast<size_t>(slot++)] = v;
    std::fill(flag.begin(), flag.end(), true);
    posr = posw = 0;
}

bool todolist::any() const { return size > 0 && what[static_cast<size_t>(posr)] >= 0; }

void todolist::add(int i) {
    if (i < 0 || i >= size)
        throw std::out_of_range("todolist: index " + std::to_string(i) + " outside 0 .. " + std::to_string(size - 1));
    if (flag[static_cast<size_t>(i)]) return;
    what[static_cast<size_t>(posw)] = i;
    flag[static_cast<size_t>(i)] = true;
    posw = (posw + 1) % size;
}

int todolist::get() {
    if (!any()) return -1;
    const int v = what[static_cast<size_t>(posr)];
    flag[static_cast<size_t>(v)] = false;
    // Emptiness is read from the slot itself, so a taken index must not stay behind.
    what[static_cast<size_t>(posr)] = -1;
    posr = (posr + 1) % size;
    return v;
}

int todolist::count() const {
    if (size == 0) return 0;
    const int n = (posw + size - posr) % size;
    // Equal positions mean either empty or full; the slot's content decides.
    return n == 0 && what[static_cast<size_t>(posr)] >= 0 ? size : n;
}

}  // namespace mg
