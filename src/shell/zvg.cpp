/*
 * Switches an object off at once, ahead of its deferred destruction.
 */
#include "shell/zvg.h"

namespace mg {

void ZevBase::hdestroy(GameObject o) {
    if (!o || o.destroyed()) return;
    o.setActive(false);
    o.scene()->destroy(o);
}

}  // namespace mg
