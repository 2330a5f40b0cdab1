// The tower's scene: blocks as open boxes with convex colliders on kinematic bodies, cut-off pieces as free
// bodies of one or two boxes, the collapse, tower 3's twist and the texture projection that keeps each pattern
// continuous across cuts.
#include "assets/mesh_edits.h"
#include "assets/solid_meshes.h"
#include "games/arcade/wedgle/wedgle_controller.h"
#include "shell/game_controller.h"

namespace mg::arcade {

void WedgleController::destroyblock(GameObject o) { control.destroyzvc(o); }

void WedgleController::addcoin() { control.progress.coins += 1; }

void WedgleController::placeblock(GameObject o, Vec2 grid, float y) {
    if (o) o.setLocalPosition(mech.localof(grid, y));
}

GameObject WedgleController::spawnblock(const TowerMechanics& m, int h) {
    const float w2 = float(m.blockW) / 2, d2 = float(m.blockH) / 2, h2 = m.heightof(h) / 2;
    // The box is centred on the object's origin because placeblock is given block centres.
    GameObject o = shapes.MakeSponge({-w2, -h2, -d2}, {w2, h2, d2}, 1, false);
    o.addMeshCollider(true);
    makephys(o, true);
    o.setLocalRotation(Quat(1, 0, 0, 0));
    o.setParent(thetower, false);
    setcolorwedgle(o, m.zlevel % 16, m.diffx, m.diffy);
    return o;
}

void WedgleController::reshapeblock(const TowerMechanics& m, mycube& D, Vec2 lo, Vec2 hi) {
    if (!D.o) return;
    const bool twisting = m.tower == 3;  // banded, two-sided walls so that the shear bends them
    const float h2 = m.heightof(D.h) / 2;
    D.o.setSharedMesh(MakeSpongeMesh({lo.x, -h2, lo.y}, {hi.x, h2, hi.y}, twisting ? 3 : 1, twisting));
    D.o.removeAllColliders();
    D.o.addMeshCollider(true);
    // zlevel already counts D, so its index is zlevel - 1 and it keeps the hue it was spawned
    // with. After a fuse that index is the lower slot, and the merged block takes the lower
    // block's hue.
    setcolorwedgle(D.o, (m.zlevel - 1) % 16, m.ldiffx, m.ldiffy);
    // Has to follow addMeshCollider, since makephys gives its material only to colliders that
    // exist at that moment.
    makephys(D.o, true);
    D.vertices = D.o.sharedMesh()->vertices();
}

void WedgleController::dropdebris(const TowerMechanics& m, const DebrisPiece& p, Vec2 c0, float top) {
    const float h = float(m.blockheight) * m.krakig;
    GameObject piece = shapes.MakePlus(p.amin, p.amax, p.bmin, p.bmax, -h / 2, h / 2);
    piece.removeAllColliders();
    auto box = [&](Vec2 lo, Vec2 hi) {
        Collider& c = piece.addBoxCollider();
        // Arm x from 10 to 16 gives size 6 and centre 13, measured from the drop centre where the
        // piece's origin is put.
        c.size = {hi.x - lo.x, h, hi.y - lo.y};
        c.center = {(lo.x + hi.x) / 2, 0, (lo.y + hi.y) / 2};
    };
    box(p.amin, p.amax);
    // A plain strip has B equal to A, and a second box would only duplicate the first.
    if (p.isL()) box(p.bmin, p.bmax);
    piece.setParent(thetower, false);
    setcolorwedgle(piece, (m.zlevel - 1) % 16, m.ldiffx, m.ldiffy);
    placeblock(piece, c0, top);
    makephys(piece, false);
    adddebris(piece);
}

void WedgleController::adddebris(GameObject o) {
    rgdebris.push_back(o);
    // One piece comes in and at most one goes out, the oldest, so after maxdebris is lowered the
    // surplus shrinks by one piece per call at most.
    if (int(rgdebris.size()) > mech.maxdebris) {
        control.destroyzvc(rgdebris.front());
        rgdebris.pop_front();
    }
}

void WedgleController::collapse() {
    for (int i = 0; i <= mech.zlevel && i < int(mech.rgCube.size()); ++i) {
        mycube& block = mech.rgCube[i];
        if (!block.o) continue;
        // A sheared block falls as it is drawn: its collider was made before the shear.
        if (block.currdeg1 != 0) {
            block.o.removeAllColliders();
            block.o.addMeshCollider(true);
        }
        makephys(block.o, false);
    }
}

void WedgleController::makephys(GameObject o, bool kinematic) {
    // Blocks pass through here again when they are reshaped and when the tower collapses, so an
    // existing body is reused.
    Rigidbody& body = o.rigidbody() ? *o.rigidbody() : o.addRigidbody();
    for (Collider& c : o.colliders()) c.material = phyma;
    for (int i = 0; i < o.childCount(); ++i) {
        for (Collider& c : o.child(i).colliders()) c.material = phyma;
    }
    body.isKinematic = kinematic;
    body.revision += 1;
}

// Moves the block's horizontal offset into its vertices and its origin onto the tower axis,
// leaving it where it was: a vertex at 3 on an object at 5 becomes 8 on an object at 0. This holds
// only while the yaw is still 0, which is why xturningtorso bakes before the first turn and marks
// the block with fixlevel.
void WedgleController::bake(mycube& block) {
    const Vec3 p = block.o.localPosition();
    for (Vec3& v : block.vertices) v.x += p.x, v.z += p.z;
    block.o.setLocalPosition({0, p.y, 0});
    ownMesh(block.o).setVertices(block.vertices);
    // The object's x and z are 0 by now, so the loop in fixl adds nothing and what remains is to
    // renew the tangents and the collider.
    fixl(block);
}

void WedgleController::fixl(mycube& block) {
    const Vec3 p = block.o.localPosition();
    for (Vec3& v : block.vertices) v.x += p.x, v.z += p.z;
    block.o.setLocalPosition({0, p.y, 0});
    fixtangentsetc(block.o);
    block.o.removeAllColliders();
    block.o.addMeshCollider(true).material = phyma;
}

void WedgleController::shear(mycube& block, float s) {
    // Starts from the stored vertices and not from the mesh, so successive angles replace each
    // other instead of adding up. The pivot (0, 0) is the tower axis only after bake. The collider
    // stays as it was until collapse.
    ownMesh(block.o).setVertices(shearvertices(block.vertices, s, mech.heightof(block.h), 0, 0));
    fixtangentsetc(block.o);
}

// Turns about the object's origin, which bake has put on the tower axis; an unbaked block would
// spin about its own drop centre.
void WedgleController::turn(mycube& block, float degrees) { block.o.setLocalEulerAngles({0, degrees, 0}); }

void WedgleController::setcolorwedgle(GameObject o, int xnum, float ox, float oy) {
    const std::array<int, 16>& set = state.tower == 2                       ? colorid2
                                     : state.tower == 3                     ? colorid3
                                     : state.tower == 4 || state.tower == 5 ? colorid4
                                                                            : colorid;
    // xnum must lie in 0..15, which the callers ensure with % 16.
    const Rect& tile = atlas.rect(set[xnum]);
    o.renderer()->material = atlas.material;
    o.renderer()->ownsMaterial = false;
    // The coordinates depend on this block's footprint and offset, so they go into the object's
    // own mesh, while the atlas material is common to all blocks and is marked as not owned.
    Mesh& mesh = ownMesh(o);
    mesh.setUV(projectuv(mesh.vertices(), tile, float(mech.sblockW), ox, oy));
    fixtangentsetc(o);
}

}  // namespace mg::arcade
