// Overlap queries: the broad phase narrows the candidates, the exact shape test decides.
#include <cmath>

#include "platform/physics/colliders.h"
#include "platform/physics/detail/body_link.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace lava {

namespace {

// Bit n of the mask stands for layer n: layer 3 passes a mask of 8, but not one of 4. The range
// test comes first because shifting a 32-bit value by a negative count or by 32 and more is
// undefined.
bool OnLayers(b2Fixture& fixture, uint32_t layerMask) {
    int layer = ColliderOf(fixture).Object().Layer();
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u);
}

class PointQuery final : public b2QueryCallback {
  public:
    PointQuery(b2Vec2 point, uint32_t layerMask) : point_(point), layerMask_(layerMask) {}

    // Returning true asks Box2D for the next candidate, false ends the search. The first hit in
    // the tree's order wins, so with overlapping colliders the choice follows neither depth nor
    // distance.
    bool ReportFixture(b2Fixture* fixture) override {
        if (!OnLayers(*fixture, layerMask_) || !fixture->TestPoint(point_)) return true;
        found = &ColliderOf(*fixture);
        return false;
    }

    Collider* found = nullptr;

  private:
    b2Vec2 point_;
    uint32_t layerMask_;
};

class BoxQuery final : public b2QueryCallback {
  public:
    BoxQuery(b2Vec2 centre, b2Vec2 halfSize, uint32_t layerMask) : layerMask_(layerMask) {
        box_.SetAsBox(halfSize.x, halfSize.y, centre, 0);
        box_.m_radius = 0;  // exactly the box asked for, without Box2D's skin
    }

    bool ReportFixture(b2Fixture* fixture) override {
        if (!OnLayers(*fixture, layerMask_)) return true;
        // The box was built around its centre in world coordinates, so its own transform is the
        // identity; only the fixture needs its body's transform.
        if (!b2TestOverlap(&box_, 0, fixture->GetShape(), 0, b2Transform({0, 0}, b2Rot(0)),
                           fixture->GetBody()->GetTransform()))
            return true;
        found = &ColliderOf(*fixture);
        return false;
    }

    Collider* found = nullptr;

  private:
    b2PolygonShape box_;
    uint32_t layerMask_;
};

}  // namespace

// The search area is a box of no size at the point. Gives nullptr when nothing on the layers
// contains it.
Collider* Physics::ColliderAt(Vec2 point, uint32_t layerMask) const {
    b2Vec2 p(point.x, point.y);
    PointQuery query(p, layerMask);
    b2AABB aabb;
    aabb.lowerBound = p;
    aabb.upperBound = p;
    world_->world.QueryAABB(&query, aabb);
    return query.found;
}

Collider* Physics::ColliderInBox(Vec2 centre, Vec2 size, uint32_t layerMask) const {
    b2Vec2 c(centre.x, centre.y);
    // A negative size counts as its absolute value, which keeps lowerBound below upperBound:
    // centre (1, 1) with size (-4, 2) searches from (-1, 0) to (3, 2).
    b2Vec2 half(std::abs(size.x) / 2, std::abs(size.y) / 2);
    BoxQuery query(c, half, layerMask);
    b2AABB aabb;
    aabb.lowerBound = c - half;
    aabb.upperBound = c + half;
    world_->world.QueryAABB(&query, aabb);
    return query.found;
}

}  // namespace lava
