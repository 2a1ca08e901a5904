/*
 * Keeps a Box2D world in step with the engine's bodies, colliders and joints, and turns Box2D's
 * contact callbacks into events for listeners. A fixed step runs through Simulate: Sync carries
 * the game's changes into Box2D, the step and the particle passes move things, WriteBack carries
 * poses out to the objects, and Dispatch delivers the events. Box2D must not be restructured from
 * inside its own step, so such work waits in deferred_ and runs before WriteBack. Shapes and poses
 * are checked before Box2D gets them, and a refusal is logged once per flag.
 */
#include "engine/physics/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine::physics_detail {

namespace {

// Compares without a tolerance. That works for a parent nobody moved, because the same inputs give
// the same floats, and it catches even the smallest real move.
bool Same(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// A collider's place on its body is worked out through world poses, which carry float noise
// while the body turns; only a real change (above 1e-5) remakes its shapes.
bool Close(const Affine& x, const Affine& y) {
    constexpr float e = 1e-5f;
    return std::fabs(x.a - y.a) <= e && std::fabs(x.b - y.b) <= e && std::fabs(x.c - y.c) <= e &&
           std::fabs(x.d - y.d) <= e && std::fabs(x.tx - y.tx) <= e && std::fabs(x.ty - y.ty) <= e;
}

// Gives the same key whichever side comes first, as Box2D may hand a pair over in either order.
// Ids 5 and 3 are swapped to 3 and 5, and the key is 3 * 2^32 + 5. Keys stay distinct as long as
// ids fit in 32 bits.
uint64_t PairKey(const Collider* a, const Collider* b) {
    uint64_t x = a->id(), y = b->id();
    if (x > y) std::swap(x, y);
    return (x << 32) ^ y;
}

bool Live(const Collider* c) { return c && c->isActiveAndEnabled(); }

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Why a point of a shape cannot go into the world (body space and, through xf, world space), or
// nothing when it can.
std::string OutOfBounds(b2Vec2 local, float reach, const b2Transform& xf) {
    if (!Finite(local) || !std::isfinite(reach)) return "its outline is not finite";
    const b2Vec2 world = b2Mul(xf, local);
    // The reach widens the point by a circle's radius, so its far edge is tested and not just its
    // centre; a polygon corner passes 0. A centre at x = 10 with radius 2 counts as 12.
    const float far =
        std::max({std::abs(local.x), std::abs(local.y), std::abs(world.x), std::abs(world.y)}) +
        reach;
    if (!(far <= ToB2Length(Physics::kWorldBound)))
        return "it reaches " + Num(far / gUnitScale) +
               " from the origin, beyond the world's bound of " + Num(Physics::kWorldBound);
    return "";
}

// Why Box2D cannot take the polygon, or nothing when it can; then `shape` holds it. Box2D asserts
// on what it cannot weld, hull or give an area, so its own welding, hull and area are worked
// out here first, step for step as it does them: what passes here passes its asserts.
std::string SetPolygon(b2PolygonShape& shape, const b2Vec2* pts, int count, const b2Transform& xf) {
    if (count < 3 || count > b2_maxPolygonVertices)
        return "it has " + std::to_string(count) + " points";
    for (int i = 0; i < count; ++i)
        if (std::string why = OutOfBounds(pts[i], 0, xf); !why.empty()) return why;
    // Welding keeps the first of several points lying closer than half a linear slop and drops the
    // later ones, so the order of the input decides which survive.
    b2Vec2 ps[b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        bool unique = true;
        for (int j = 0; j < n && unique; ++j)
            unique = !(b2DistanceSquared(pts[i], ps[j]) <
                       ((0.5f * b2_linearSlop) * (0.5f * b2_linearSlop)));
        if (unique) ps[n++] = pts[i];
    }
    if (n < 3) return "its points weld into " + std::to_string(n);
    // Gift wrapping from the rightmost point, as Box2D does it.
    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i) {
        float x = ps[i].x;
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int hull[b2_maxPolygonVertices];
    int m = 0;
    // Each round adds one hull point and looks for the next, until the walk is back at i0.
    // Rounding can keep it from getting back, so the vertex limit ends the loop.
    for (int ih = i0;;) {
        if (m >= b2_maxPolygonVertices) return "its hull does not close";
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            // The candidate starts at point 0, which may be the current hull point itself; the
            // next index then takes its place, since a point cannot be its own successor.
            if (ie == ih) {
                ie = j;
                continue;
            }
            b2Vec2 r = ps[ie] - ps[hull[m]];
            b2Vec2 v = ps[j] - ps[hull[m]];
            // A negative cross product means j lies to the right of the line to the candidate, so
            // j replaces it and the hull comes out counter-clockwise. On one line the farther
            // point wins, which drops points in the middle of an edge: with r = (1, 0) and v = (2,
            // 0) the cross is 0 and 4 > 1, so j is taken.
            float c = b2Cross(r, v);
            if (c < 0.0f) ie = j;
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    if (m < 3) return "its points lie on one line";
    b2Vec2 vs[b2_maxPolygonVertices];
    for (int i = 0; i < m; ++i) vs[i] = ps[hull[i]];
    for (int i = 0; i < m; ++i)
        if (!((vs[i + 1 < m ? i + 1 : 0] - vs[i]).LengthSquared() > b2_epsilon * b2_epsilon))
            return "it has an edge of no length";
    // Sums a fan of triangles around the first hull point. For the unit square from (1, 0) through
    // (1, 1) and (0, 1) to (0, 0), the two middle triangles give 0.5 each and the outer two give
    // 0, so the area is 1.
    float area = 0;
    const b2Vec2 s = vs[0];
    for (int i = 0; i < m; ++i) {
        b2Vec2 e1 = vs[i] - s;
        b2Vec2 e2 = (i + 1 < m ? vs[i + 1] : vs[0]) - s;
        area += 0.5f * b2Cross(e1, e2);
    }
    // The limit is in game units, so it is multiplied by the scale squared, once per dimension.
    // With a scale of 10 the Box2D area must be 100 times the limit.
    const float least = Physics::kMinShapeArea * gUnitScale * gUnitScale;
    if (!(area > b2_epsilon) || !(area >= least))
        return "its area " + Num(area / (gUnitScale * gUnitScale)) + " is below the least of " +
               Num(Physics::kMinShapeArea);
    // Takes the original points and not the hull found above, because Set does its own welding and
    // hull.
    shape.Set(pts, count);
    return "";
}

// Works like SetPolygon: returns the reason for a refusal, or an empty string once the circle is
// filled in. The circle is left as it was when refused.
std::string SetCircle(b2CircleShape& circle, b2Vec2 center, float radius, const b2Transform& xf) {
    if (!std::isfinite(radius)) return "its outline is not finite";
    if (std::string why = OutOfBounds(center, radius, xf); !why.empty()) return why;
    const float area = b2_pi * radius * radius;
    if (!(area >= Physics::kMinShapeArea * gUnitScale * gUnitScale))
        return "its area " + Num(area / (gUnitScale * gUnitScale)) + " is below the least of " +
               Num(Physics::kMinShapeArea);
    circle.m_p = center;
    circle.m_radius = radius;
    return "";
}

// Gives a layer that can be used as a bit number. Anything outside the range falls back to the
// default layer with a warning, and this happens on each call, not once per collider.
int EffectiveLayer(const Collider* c) {
    int layer = c->gameObject()->layer;
    if (layer >= 0 && layer < kMaxPhysicsLayers) return layer;
    Log::Warning("Layer " + std::to_string(layer) + " of " + c->gameObject()->name +
                 " is beyond the 16 physics layers; it collides as Default.");
    return Layers::kDefault;
}

// Pairs of single-shape colliders touch through one contact only and skip the counting.
bool Counted(const Collider* a, const Collider* b) {
    return a->fixtures().size() > 1 || b->fixtures().size() > 1;
}

// The layer must already be in range, since the category has 16 bits and a higher one would be cut
// to 0. Layer 3 becomes category 8. Group 0 leaves the decision to the category and mask bits.
b2Filter FilterFor(int layer) {
    b2Filter f;
    f.categoryBits = uint16_t(1u << layer);
    f.maskBits = uint16_t(Layers::CollisionMask(layer).value);
    f.groupIndex = 0;
    return f;
}

}  // namespace

// A null or destroyed collider fails before anything on it is read, so queries can pass whatever a
// fixture gave them.
bool Passes(const Collider* c, const QueryFilter& filter) {
    if (!c || c->IsDestroyed()) return false;
    if (!filter.includeTriggers && c->isTrigger()) return false;
    return filter.layers.Contains(c->gameObject()->layer);
}

// A NaN coordinate is refused by the same bound test, because its comparison is false. The caller
// owns the flag, which limits the message to one; the return value is not affected by it.
bool World::PoseFits(const GameObject* o, Vec2 p, float degrees, bool& logged) {
    const float bound = Physics::kWorldBound;
    if (std::isfinite(degrees) && std::abs(p.x) <= bound && std::abs(p.y) <= bound) return true;
    if (!logged) {
        logged = true;
        Log::Error("Physics: \"" + o->name + "\" is not put at (" + Num(p.x) + ", " + Num(p.y) +
                   ") turned " + Num(degrees) + " degrees: beyond the world's bound of " +
                   Num(bound) + ", or not finite.");
    }
    return false;
}

// Turns a refused point into one Box2D can take: NaN becomes 0, and infinities and far values land
// on the bound. With a bound of 100, (250, NaN) would become (100, 0).
Vec2 World::Fitted(Vec2 p) {
    const float bound = Physics::kWorldBound;
    auto fit = [bound](float v) { return std::isnan(v) ? 0.f : std::clamp(v, -bound, bound); };
    return {fit(p.x), fit(p.y)};
}

// The whole text has to be a number: "2x" leaves end on the x and is refused. The range test is
// negated so that NaN, which strtof can parse, fails it too. Unset or empty text gives 1 without a
// message.
float World::DefaultUnitScale() {
    const char* v = std::getenv("VEVED_PHYSICS_SCALE");
    if (!v || !*v) return 1;
    char* end = nullptr;
    const float s = std::strtof(v, &end);
    if (*end || !(s >= 0.1f && s <= 100.f)) {
        Log::Error(std::string("Physics: VEVED_PHYSICS_SCALE \"") + v +
                   "\" is not a number from 0.1 to 100; the scale stays 1.");
        return 1;
    }
    return s;
}

// The first call also registers the world as an engine system, which happens once; later calls
// return the same object.
World& World::Get() {
    static World* w = [] {
        auto* x = new World();  // lives for the run: components may go after static teardown
        Engine::AddSystem(x);
        return x;
    }();
    return *w;
}

// Made on first use. The scale has to be set before gravity is converted and stays fixed for the
// life of this world; a later change of unitScale takes effect with the next one.
b2World& World::box2d() {
    if (!world_) {
        gUnitScale = unitScale;
        world_ = new b2World(ToB2(gravity));
        world_->SetContactListener(this);
        world_->SetContactFilter(this);
        world_->SetDestructionListener(this);
        world_->SetContinuousPhysics(continuous);
        world_->SetAllowSleeping(sleeping);
    }
    return *world_;
}

// Runs the change at once when the world is unlocked. Otherwise it waits in the queue, which
// Simulate empties in order after the step, so a caller may not count on the change being done on
// return.
void World::Mutate(std::function<void()> fn) {
    if (locked()) deferred_.push_back(std::move(fn));
    else fn();
}

// One static body without fixtures, made on first request. It belongs to the Box2D world and goes
// with it, so OnReset clears the pointer.
b2Body* World::Ground() {
    if (!ground_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        ground_ = box2d().CreateBody(&def);
    }
    return ground_;
}

// With simulation off, Sync does not run from here either, so moves made meanwhile are noticed at
// the next step that does run.
void World::OnFixedStep() {
    if (simulation) Simulate(Time::fixedDeltaTime());
}

void World::OnReset() {
    // Scenes are gone by now, so every component let go of its bodies; drop what is left.
    for (auto* rb : bodies_) {
        // Deleting the world below frees the Box2D bodies, fixtures and joints, so the pointers to
        // them are cleared first. Clearing registered_ on colliders and joints lets them be added
        // again.
        rb->body_ = nullptr;
        rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
        rb->flying_ = rb->forced_ = false;
    }
    flying_.clear();
    for (auto* c : colliders_) {
        c->body_ = c->ownStatic_ = nullptr;
        c->rigidbody_ = nullptr;
        c->fixtures_.clear();
        c->registered_ = false;
    }
    for (auto* j : joints_) {
        j->joint_ = nullptr;
        j->registered_ = false;
    }
    bodies_.clear();
    colliders_.clear();
    joints_.clear();
    moved_.clear();
    pending_.clear();
    pairs_.clear();
    enteredThisStep_.clear();
    held_.clear();
    deferred_.clear();
    if (world_) {
        // The callbacks are taken off before the delete, so that tearing the world down cannot
        // reach the lists emptied above.
        world_->SetContactListener(nullptr);
        world_->SetContactFilter(nullptr);
        world_->SetDestructionListener(nullptr);
        delete world_;
    }
    world_ = nullptr;
    gUnitScale = unitScale;  // what the next world is made with, for anything asked before it
    ground_ = nullptr;
    // Gravity and the simulation switch go back to their defaults; settings such as unitScale,
    // continuous and sleeping are kept for the next world.
    gravity = Physics::kDefaultGravity;
    simulation = true;
}

// ---- Bodies -------------------------------------------------------------------------------

void World::AddBody(Rigidbody* rb) {
    // Does nothing when the body exists, so a repeated call cannot list it twice.
    if (rb->body_) return;
    GameObject* o = rb->gameObject();
    b2BodyDef def;
    def.type = ToB2(rb->type_);
    // Called for its log line alone: a refused pose does not stop the body from being made, it is
    // made at the fitted pose instead.
    PoseFits(o, o->position(), o->rotation(), rb->poseLogged_);
    def.position = ToB2(Fitted(o->position()));
    def.angle = Fitted(o->rotation()) * kDeg2Rad;
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = box2d().CreateBody(&def);
    // Records the object's current pose as written, or the next Sync would take it for a move by
    // the game and teleport the body.
    Remember(rb);
    rb->Apply();
    rb->index_ = bodies_.size();
    bodies_.push_back(rb);
    // Comes after body_ is set, because NearestBody passes over a Rigidbody without one. The mass
    // is applied last, which also covers a body that got no colliders.
    ReattachBelow(rb);
    rb->ApplyMass();
}

void World::RemoveBody(Rigidbody* rb) {
    if (!rb->body_) return;
    // Stores the velocities while the Box2D body still exists, so they outlast it in the
    // component.
    rb->velocity_ = FromB2(rb->body_->GetLinearVelocity());
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * kRad2Deg;
    // Walks a copy, since Detach erases from rb->colliders_. The copy is needed again at the end
    // to find new bodies for these colliders.
    auto held = rb->colliders_;
    for (auto* c : held) Detach(c);
    rb->colliders_.clear();
    if (rb->flying_) {
        rb->flying_ = false;
        std::erase(flying_, rb);
    }
    box2d().DestroyBody(rb->body_);
    // Must be null before the colliders are attached again below; otherwise NearestBody would find
    // this same body.
    rb->body_ = nullptr;
    // Fills the gap with the last entry and corrects that entry's index. Removing index 1 of 5
    // moves entry 4 to place 1. The order of bodies_ is therefore not stable. Colliders and joints
    // are removed in the same way.
    size_t i = rb->index_;
    bodies_[i] = bodies_.back();
    bodies_[i]->index_ = i;
    bodies_.pop_back();
    std::erase(moved_, rb);
    rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
    // Colliders that stay on go to the next body up, or become static.
    for (auto* c : held)
        if (c->registered_ && c->isActiveAndEnabled()) Attach(c);
}

// Starts at the object itself and then climbs, so a body on the same object wins over one above. A
// Rigidbody without a Box2D body, such as one being removed, is passed over and the search goes
// on.
Rigidbody* World::NearestBody(const GameObject* o) const {
    for (; o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->body_ && !rb->IsDestroyed()) return rb;
    return nullptr;
}

// Takes over colliders below a new body from a body higher up or from their own static bodies.
// Where another body sits in between, NearestBody returns that one and the collider stays.
void World::ReattachBelow(Rigidbody* rb) {
    for (auto* c : rb->gameObject()->GetComponentsInChildren<Collider>())
        if (c->registered_ && c->rigidbody_ != rb && NearestBody(c->gameObject()) == rb) {
            Detach(c);
            Attach(c);
        }
}

// ---- Colliders ----------------------------------------------------------------------------

void World::AddCollider(Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->index_ = colliders_.size();
    colliders_.push_back(c);
    Attach(c);
}

void World::RemoveCollider(Collider* c) {
    if (!c->registered_) return;
    Detach(c);
    c->registered_ = false;
    size_t i = c->index_;
    colliders_[i] = colliders_.back();
    colliders_[i]->index_ = i;
    colliders_.pop_back();
}

// On the body's own object, or with a static body of its own, just the scale remains, since the
// body already carries position and rotation. For a child it is the collider's world matrix seen
// from the body's pose without scale: body at (10, 0), child at (12, 0), neither turned, gives an
// offset of (2, 0).
Affine World::Relative(const Collider* c) const {
    const GameObject* o = c->gameObject();
    if (!c->rigidbody_ || c->rigidbody_->gameObject() == o) {
        Vec2 s = o->lossyScale();
        return Affine{s.x, 0, 0, s.y, 0, 0};
    }
    const GameObject* bo = c->rigidbody_->gameObject();
    Affine frame = Affine::TRS(bo->position(), bo->rotation(), {1, 1});
    return frame.Inverse() * o->localToWorld();
}

void World::Attach(Collider* c) {
    if (locked()) {
        // The state may change before this runs: the collider may have been removed, or attached
        // by another queued call, so both are checked again.
        deferred_.push_back([this, c] {
            if (c->registered_ && !c->body_) Attach(c);
        });
        return;
    }
    GameObject* o = c->gameObject();
    Rigidbody* rb = NearestBody(o);
    c->rigidbody_ = rb;
    if (rb) {
        c->body_ = rb->body_;
        rb->colliders_.push_back(c);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        // Keeps the object's real pose and not the fitted one. Sync compares against it, and a
        // fitted value would look like a move at each step.
        c->staticPosition_ = o->position();
        c->staticRotation_ = o->rotation();
        PoseFits(o, c->staticPosition_, c->staticRotation_, c->refusalLogged_);
        def.position = ToB2(Fitted(c->staticPosition_));
        def.angle = Fitted(c->staticRotation_) * kDeg2Rad;
        c->ownStatic_ = c->body_ = box2d().CreateBody(&def);
    }
    // The fixtures have to be there before the mass is worked out from them.
    Build(c);
    if (rb) rb->ApplyMass();
}

void World::Detach(Collider* c) {
    if (!c->body_) return;
    if (locked()) {
        deferred_.push_back([this, c] { Detach(c); });
        return;
    }
    // The fixtures go while c still knows its body, so the contacts that end here are reported
    // through EndContact as usual. The pointers are cleared at the very end.
    DestroyFixtures(c);
    if (c->ownStatic_) box2d().DestroyBody(c->ownStatic_);  // no shapes left, no contacts
    if (Rigidbody* rb = c->rigidbody_) {
        std::erase(rb->colliders_, c);
        rb->ApplyMass();
    }
    c->ownStatic_ = c->body_ = nullptr;
    c->rigidbody_ = nullptr;
}

// Replaces the fixtures in place, for a changed outline, scale or offset, and leaves the collider
// on the same body.
void World::Rebuild(Collider* c) {
    if (!c->body_) return;
    if (locked()) {
        deferred_.push_back([this, c] { Rebuild(c); });
        return;
    }
    // While this is set, EndContact puts the pair's exit in held_ instead of reporting it. If the
    // new shapes touch in the next step, BeginContact drops the exit and listeners see one
    // unbroken contact.
    remaking_ = c;
    DestroyFixtures(c);
    remaking_ = nullptr;
    Build(c);
    if (c->rigidbody_) c->rigidbody_->ApplyMass();
}

// Box2D calls SayGoodbye for fixtures that go with their body, not for ones destroyed directly, so
// the list does not change during the loop.
void World::DestroyFixtures(Collider* c) {
    // Box2D wakes both bodies of each touching contact it ends here.
    for (auto* f : c->fixtures_) c->body_->DestroyFixture(f);
    c->fixtures_.clear();
}

void World::Build(Collider* c) {
    // The pieces are in the collider's own space and depend on its version alone. A new parent or
    // scale reuses them and just places them again.
    if (c->piecesVersion_ != c->version_) {
        c->pieces_.clear();
        c->BuildPieces(c->pieces_);
        c->piecesVersion_ = c->version_;
    }
    Affine rel = Relative(c);
    int layer = EffectiveLayer(c);
    // These four values record what the fixtures were made from; Sync compares them with the
    // present to decide between a rebuild, a new filter and nothing.
    c->builtRelative_ = rel;
    c->builtLayer_ = layer;
    c->builtMatrix_ = Layers::MatrixVersion();
    c->builtVersion_ = c->version_;

    // A negative determinant means the placement mirrors the outline, and zero means it flattens
    // it.
    const float det = rel.a * rel.d - rel.b * rel.c;
    // A circle cannot become an ellipse, so the radius grows by the larger of the two axis scales:
    // scale (2, 3) turns radius 0.5 into 1.5.
    const float grow = std::max(std::hypot(rel.a, rel.b), std::hypot(rel.c, rel.d));
    b2FixtureDef def;
    def.friction = c->friction_;
    def.restitution = c->bounciness_;
    // No density: Box2D then never sums masses itself (it would on every fixture made or
    // destroyed, and assert on a lopsided part-built body); Rigidbody::ApplyMass does.
    def.density = 0;
    def.isSensor = c->trigger_;
    def.filter = FilterFor(layer);
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    const b2Transform xf = c->body_->GetTransform();
    for (const auto& piece : c->pieces_) {
        std::string why;
        if (piece.circle) {
            const float radius = piece.radius * grow;
            if (radius == 0) continue;  // a zero scale: no shape, by intent
            b2CircleShape circle;
            why = SetCircle(circle, ToB2(rel.Apply(piece.center)), ToB2Length(radius), xf);
            if (why.empty()) {
                def.shape = &circle;
                c->fixtures_.push_back(c->body_->CreateFixture(&def));
            }
        } else {
            if (det == 0) continue;  // a zero scale flattens it: no shape, by intent
            b2Vec2 pts[b2_maxPolygonVertices];
            const int count = std::min(piece.count, int(b2_maxPolygonVertices));
            // Box2D wants counter-clockwise polygons, and mirroring makes them clockwise. With 4
            // points and a negative determinant the order read is 3, 2, 1, 0.
            for (int i = 0; i < count; ++i) {
                // A mirrored object turns the outline over: walk it backwards.
                int k = det < 0 ? count - 1 - i : i;
                pts[i] = ToB2(rel.Apply(piece.points[k]));
            }
            b2PolygonShape poly;
            why = SetPolygon(poly, pts, count, xf);
            if (why.empty()) {
                def.shape = &poly;
                c->fixtures_.push_back(c->body_->CreateFixture(&def));
            }
        }
        // A refused piece is left out alone; the loop goes on and the other pieces still get their
        // fixtures.
        if (!why.empty() && !c->refusalLogged_) {
            c->refusalLogged_ = true;
            Log::Error("Physics: a shape of \"" + c->gameObject()->name + "\" is left out: " + why +
                       ".");
        }
    }
}

// ---- Joints -------------------------------------------------------------------------------

void World::AddJoint(Joint* j) {
    if (j->registered_) return;
    j->registered_ = true;
    j->index_ = joints_.size();
    joints_.push_back(j);
    j->TryCreate();
}

void World::RemoveJoint(Joint* j) {
    if (!j->registered_) return;
    j->DestroyNow();
    j->registered_ = false;
    size_t i = j->index_;
    joints_[i] = joints_.back();
    joints_[i]->index_ = i;
    joints_.pop_back();
}

// Box2D calls this when a joint goes along with one of its bodies. Clearing the pointer keeps the
// component from using freed memory and makes Sync try to create the joint anew.
void World::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
}

// Called for fixtures destroyed together with their body; it takes them out of the collider's list
// so that no dangling pointer is left.
void World::SayGoodbye(b2Fixture* fixture) {
    if (auto* c = ColliderOf(fixture)) std::erase(c->fixtures_, fixture);
}

// ---- Step ---------------------------------------------------------------------------------

void World::Sync() {
    box2d();
    // Drops share a parent: its world pose is taken once.
    const GameObject* parent = nullptr;
    Affine parentWorld;
    for (auto* rb : bodies_) {
        GameObject* o = rb->gameObject();
        GameObject* up = o->parent();
        if (up && up != parent) {
            parent = up;
            parentWorld = up->localToWorld();
        }
        // Local values are compared with what was last written, and the parent's matrix is
        // compared as well, since moving an ancestor changes the world pose but not the local one.
        if (o->localPosition() != rb->writtenLocalPosition_ ||
            o->localRotation() != rb->writtenLocalRotation_ || up != rb->writtenParent_ ||
            (up && !Same(parentWorld, rb->writtenParentWorld_))) {
            if (PoseFits(o, o->position(), o->rotation(), rb->poseLogged_)) {
                rb->body_->SetTransform(ToB2(o->position()), o->rotation() * kDeg2Rad);
                // SetTransform does not wake a body. Without this a sleeping one would hang at its
                // new place.
                rb->body_->SetAwake(true);
            }
            // Done even when the pose was refused, so the same bad pose is not tried again at each
            // step; the body stays where it was until the object moves again.
            Remember(rb, up ? parentWorld : Affine{});
        }
    }
    const uint32_t matrix = Layers::MatrixVersion();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        const GameObject* o = c->gameObject();
        // A collider on the same object as its body cannot have a nearer one, so the climb through
        // the parents is saved for it.
        if (!c->rigidbody_ || c->rigidbody_->gameObject() != o) {
            // Moved under another body, or a body appeared or went above it.
            if (NearestBody(o) != c->rigidbody_) {
                // Changing bodies counts as remaking too: a contact that goes on under the new
                // body sends neither an exit nor an enter.
                remaking_ = c;
                Detach(c);
                remaking_ = nullptr;
                Attach(c);
                continue;
            }
        }
        if (!c->body_) continue;
        if (c->ownStatic_) {
            Vec2 p = o->position();
            float r = o->rotation();
            if (p != c->staticPosition_ || r != c->staticRotation_) {
                // Stored before the check, so a refused pose is not tested again until it changes.
                c->staticPosition_ = p;
                c->staticRotation_ = r;
                if (PoseFits(o, p, r, c->refusalLogged_))
                    c->ownStatic_->SetTransform(ToB2(p), r * kDeg2Rad);
            }
        }
        // The costly case comes first. A rebuild also sets the filter, so the layer and matrix
        // need a look just when the shapes can stay.
        if (c->builtVersion_ != c->version_ || !Close(Relative(c), c->builtRelative_)) {
            Rebuild(c);
        } else if (c->builtMatrix_ != matrix || o->layer != c->builtLayer_) {
            int layer = EffectiveLayer(c);
            b2Filter f = FilterFor(layer);
            // SetFilterData marks the contacts for filtering again, so the fixtures and the
            // touching pairs that are still allowed survive a layer change.
            for (auto* fx : c->fixtures_) fx->SetFilterData(f);
            c->builtLayer_ = o->layer;
            c->builtMatrix_ = matrix;
        }
    }
    for (auto* j : joints_)
        if (!j->joint_) j->TryCreate();
}

void World::Simulate(float dt) {
    b2World& w = box2d();
    Sync();
    for (auto* rb : moved_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        // Saved before the velocity is replaced below, and restored after the step, so a move
        // leaves no speed behind.
        rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
        rb->savedAngularVelocity_ = b->GetAngularVelocity();
        // A target the world cannot take is dropped.
        if (rb->hasMoveTarget_ || rb->hasRotateTarget_) {
            // A missing half of the target is filled from the body's present pose, so position and
            // rotation are checked together; if either is bad, both are dropped.
            Vec2 p = rb->hasMoveTarget_ ? rb->moveTarget_ : FromB2(b->GetPosition());
            float r = rb->hasRotateTarget_ ? rb->rotateTarget_ : b->GetAngle() * kRad2Deg;
            if (!PoseFits(rb->gameObject(), p, r, rb->poseLogged_))
                rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
        }
        // The velocity that covers the distance in exactly one step: 3 units with dt = 0.02 gives
        // 150 units per second. Box2D then sweeps the body along the way.
        if (rb->hasMoveTarget_)
            b->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(b->GetPosition())) / dt));
        // The angle difference is not wrapped: from 350 to 10 degrees the body turns back by 340
        // and not on by 20.
        if (rb->hasRotateTarget_)
            b->SetAngularVelocity((rb->rotateTarget_ * kDeg2Rad - b->GetAngle()) / dt);
        b->SetAwake(true);
    }
    // Noted before the step because a body can move and fall asleep in the same step, and
    // WriteBack must still write that last move.
    for (auto* rb : bodies_) rb->wasAwake_ = rb->body_->IsAwake();
    // Comes after the move targets are settled, since a body with a target may not fly. It also
    // enables and disables bodies, which has to happen outside the step.
    ChooseFlying(dt);
    box2dContinuous = continuous && (!selectiveContinuous || NeedsBox2DContinuous(dt));
    w.SetContinuousPhysics(box2dContinuous);
    // Lets BeginContact tell touches found inside the step, whose pairs get no Stay in the same
    // step.
    stepping_ = true;
    w.Step(dt, Physics::kVelocityIterations, Physics::kPositionIterations);
    stepping_ = false;
    // Flying bodies are disabled in Box2D, so Step left them where they were and they are moved
    // here. The particle pass follows and sees their new places.
    for (auto* rb : flying_) FreeFlight::Move(*rb->body_, dt);
    particles_.Run(w, ParticleCategory(), dt, &World::Flying);
    // Held pairs that did not touch again have ended.
    for (auto& [key, e] : held_) pending_.push_back(e);
    held_.clear();
    for (auto* rb : moved_) {
        b2Body* b = rb->body_;
        if (b) {
            // A kinematic body is set exactly on its target, which removes the rounding of the
            // division and integration. A dynamic body stays where the collisions left it.
            if (b->GetType() == b2_kinematicBody) {
                b2Vec2 p = rb->hasMoveTarget_ ? ToB2(rb->moveTarget_) : b->GetPosition();
                float a = rb->hasRotateTarget_ ? rb->rotateTarget_ * kDeg2Rad : b->GetAngle();
                b->SetTransform(p, a);
            }
            b->SetLinearVelocity(ToB2(rb->savedVelocity_));
            b->SetAngularVelocity(rb->savedAngularVelocity_);
        }
        rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
    }
    moved_.clear();
    // The queue is moved out before it runs, so a function that queues another one does not change
    // the list being walked.
    auto deferred = std::move(deferred_);
    deferred_.clear();
    for (auto& fn : deferred) fn();
    // Poses are written before events go out, so handlers find the objects where the step put
    // them.
    WriteBack();
    Dispatch();
}

// ---- Particles ----------------------------------------------------------------------------

bool World::DefaultParticlesAllowed() {
    const char* v = std::getenv("VEVED_PARTICLES");
    return !(v && std::string_view(v) == "0");
}

// Zero stands for no particle layer, either because particles are switched off or because the
// layer is out of range. Callers take it as the sign to skip particle handling. Layer 5 gives 32.
uint16_t World::ParticleCategory() const {
    return particlesAllowed && particleLayer >= 0 && particleLayer < kMaxPhysicsLayers
               ? uint16_t(1u << particleLayer)
               : 0;
}

void World::SetParticleLayer(int layer) {
    if (layer == particleLayer) return;
    particleLayer = layer;
    // Pairs already in contact are filtered again in the next step.
    if (!world_) return;
    // Without a refilter, pairs that are already touching would keep the decision made under the
    // old layer.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool World::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Called for every pair the broad phase finds: the category test first, it is the cheap one.
    const uint16_t category = ParticleCategory();
    if (category && a->GetFilterData().categoryBits == category &&
        b->GetFilterData().categoryBits == category && ParticlePass::IsParticle(a, category) &&
        ParticlePass::IsParticle(b, category))
        return false;
    return b2ContactFilter::ShouldCollide(a, b);
}

// ---- Particles in open air --------------------------------------------------------------

bool World::DefaultFreeFlightAllowed() {
    const char* v = std::getenv("VEVED_FREE_FLIGHT");
    return !(v && std::string_view(v) == "0");
}

bool World::Flying(const b2Body* b) {
    // Static bodies made for colliders and the ground body carry no user data, so the pointer can
    // be null here.
    const auto* rb =
        reinterpret_cast<const Rigidbody*>(const_cast<b2Body*>(b)->GetUserData().pointer);
    return rb && rb->flying_;
}

// Puts a flying body back under Box2D. It is enabled only if it is still simulated, as the game
// may have switched that off during the flight.
void World::Land(Rigidbody* rb) {
    if (!rb->flying_) return;
    rb->flying_ = false;
    std::erase(flying_, rb);
    if (!rb->body_) return;
    rb->body_->SetEnabled(rb->simulated_);
    // Box2D's step would have kept its sleep clock at zero while it flew.
    rb->body_->SetAwake(true);
}

void World::ChooseFlying(float dt) {
    const uint16_t category = freeFlightAllowed ? ParticleCategory() : 0;
    if (category == 0) {
        while (!flying_.empty()) Land(flying_.back());
        for (auto* rb : bodies_) rb->forced_ = false;
        return;
    }
    b2World& w = box2d();
    freeFlight_.IndexSolids(w, category, dt, ToB2Length(1.0f));
    // The list is made anew at each step, while the flag on each body still holds the last step's
    // answer; comparing the two below finds the changes.
    flying_.clear();
    for (auto* rb : bodies_) {
        b2Body* b = rb->body_;
        const b2Fixture* f = b->GetFixtureList();
        // Only what Box2D would move untouched and without a force of ours, its sleep clock
        // staying at zero, and centred on its body.
        const bool fly = rb->simulated_ && !rb->forced_ && !rb->hasMoveTarget_ &&
                         !rb->hasRotateTarget_ && b->GetType() == b2_dynamicBody && b->IsAwake() &&
                         f && ParticlePass::IsParticle(f, category) &&
                         b->GetLocalCenter() == b2Vec2(0, 0) && FreeFlight::KeepsMoving(*b, dt) &&
                         freeFlight_.InOpenAir(*b, dt);
        // A force keeps the body in Box2D for one step. It is cleared after the decision, so the
        // body may fly again in the next.
        rb->forced_ = false;
        // Disabling a body removes its proxies and ends its contacts, and enabling makes them
        // again, so this is done just when the answer changes and not at each step.
        if (fly != rb->flying_) {
            rb->flying_ = fly;
            b->SetEnabled(!fly && rb->simulated_);
            if (!fly) b->SetAwake(true);
        }
        if (fly) flying_.push_back(rb);
    }
}

// A disabled body has no proxies in the broad phase, so Box2D's own queries miss flying ones. This
// hands out the first fixture of each so that they can be tested separately.
void World::FlyingFixtures(std::vector<b2Fixture*>& out) const {
    for (auto* rb : flying_)
        if (b2Fixture* f = rb->body_->GetFixtureList()) out.push_back(f);
}

// ---- Continuous collision where it is needed -------------------------------------------------
//
// Box2D's time-of-impact pass costs most of a step once hundreds of drops rest on static walls,
// though nothing then moves far enough to pass through anything. So it runs only in steps where
// some awake body can move farther than kSafeTravel, and such a step is swept as before.

namespace {

// Travel in one step below which no body can cross the thinnest static shape of a level (a
// pipe's wall, 0.12) nor sink into it deeper than Box2D's sweeps would let it.
constexpr float kSafeTravel = 0.04f;

}  // namespace

bool World::NeedsBox2DContinuous(float dt) const {
    const b2Vec2 g = world_->GetGravity();
    for (auto* rb : bodies_) {
        b2Body* b = rb->body_;
        // Kinematic and static bodies do not call for the sweep themselves, nor do disabled
        // bodies, which includes flying ones.
        if (b->GetType() != b2_dynamicBody || !b->IsEnabled() || !b->IsAwake()) continue;
        // A bullet asks for sweeps against other moving bodies, so its speed does not matter here.
        if (b->IsBullet()) return true;
        // The farthest any point of the body can go: its centre's travel and its turn.
        const b2Vec2 v = b->GetLinearVelocity() + dt * b->GetGravityScale() * g;
        // Gravity for this step is counted in. At scale 1 with dt = 0.02, a body at rest under
        // gravity 10 gets speed 0.2 and travels 0.004, below the limit of 0.04; at speed 3 it
        // travels 0.06 and the sweep runs.
        float travel = v.Length() * dt;
        if (travel > ToB2Length(kSafeTravel)) return true;
        if (float w = std::abs(b->GetAngularVelocity()) * dt; w > 0) {
            const b2Vec2 c = b->GetWorldCenter();
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                const b2AABB& box = f->GetAABB(0);
                // The farthest corner of the box bounds how far out a point of the shape can be,
                // and the turn times that distance bounds its arc. Travel 0.03 plus a turn of 0.01
                // at distance 2 gives 0.05, over the limit.
                const b2Vec2 far = b2Max(b2Abs(box.upperBound - c), b2Abs(box.lowerBound - c));
                if (travel + w * far.Length() > ToB2Length(kSafeTravel)) return true;
            }
        }
    }
    return false;
}

void World::WriteBack() {
    // Drops share a parent: take its inverse once, until a written object may have moved it.
    const GameObject* parent = nullptr;
    Affine toParent, parentWorld;
    float parentRotation = 0;
    for (auto* rb : bodies_) {
        b2Body* b = rb->body_;
        // A flying body is disabled but was moved by FreeFlight, so it must not be skipped with
        // the others that are off.
        if (b->GetType() == b2_staticBody || !(b->IsEnabled() || rb->flying_)) continue;
        // A body that fell asleep in this step still moved in it.
        if (!b->IsAwake() && !rb->wasAwake_) continue;
        GameObject* o = rb->gameObject();
        Vec2 p = FromB2(b->GetPosition());
        float degrees = b->GetAngle() * kRad2Deg;
        if (GameObject* up = o->parent()) {
            if (up != parent) {
                parent = up;
                parentWorld = up->localToWorld();
                toParent = parentWorld.Inverse();
                parentRotation = up->rotation();
            }
            // Box2D works in world space, while the object stores its pose relative to its parent.
            o->SetLocalPosition(toParent.Apply(p));
            o->SetLocalRotation(degrees - parentRotation);
        } else {
            o->SetLocalPosition(p);
            o->SetLocalRotation(degrees);
        }
        // The object just moved may be the parent of the next body, so the cached matrix is
        // dropped. parentWorld keeps its value for the call below.
        if (o->childCount() > 0) parent = nullptr;
        Remember(rb, o->parent() ? parentWorld : Affine{});
    }
}

// Reads the values back from the object instead of taking the computed ones, so whatever the
// setters store compares equal in the next Sync.
void World::Remember(Rigidbody* rb, const Affine& parentWorld) {
    const GameObject* o = rb->gameObject();
    rb->writtenLocalPosition_ = o->localPosition();
    rb->writtenLocalRotation_ = o->localRotation();
    rb->writtenParent_ = o->parent();
    rb->writtenParentWorld_ = parentWorld;
}

void World::Remember(Rigidbody* rb) {
    const GameObject* up = rb->gameObject()->parent();
    Remember(rb, up ? up->localToWorld() : Affine{});
}

// ---- Contacts -----------------------------------------------------------------------------

void World::FillContact(b2Contact* contact, Event& e) const {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    if (e.trigger) {
        // Sensors keep no manifold: take the nearest points of the two shapes.
        b2DistanceInput in;
        in.proxyA.Set(fa->GetShape(), 0);
        in.proxyB.Set(fb->GetShape(), 0);
        in.transformA = ba->GetTransform();
        in.transformB = bb->GetTransform();
        // Counts the radii in, so the points lie on a circle's edge and not at its centre. The
        // event gets the midpoint between them and no normal.
        in.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        e.pointCount = 1;
        e.points[0] = 0.5f * (out.pointA + out.pointB);
    } else {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < e.pointCount; ++i) e.points[i] = wm.points[i];
        // The normal points from A to B, and the relative velocity below is B's minus A's at the
        // first point. Deliver turns both round for side B.
        e.normal = wm.normal;
    }
    if (e.pointCount > 0)
        e.relative = bb->GetLinearVelocityFromWorldPoint(e.points[0]) -
                     ba->GetLinearVelocityFromWorldPoint(e.points[0]);
}

void World::BeginContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    uint64_t key = PairKey(a, b);
    // Counting comes before the early returns below, so the count stays right with no listeners
    // about. With two pieces resting on one floor the first contact makes it 1 and goes on; the
    // second makes it 2 and stops here.
    if (Counted(a, b) && ++pairs_[key] != 1) return;  // already touching through other pieces
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_[i].first == key) {
            held_.erase(held_.begin() + long(i));
            return;  // touching again after its shapes were remade
        }
    if (LiveListenerCount() == 0) return;  // nobody to tell
    // Most pairs of a pile of drops have no listener on either side.
    if (skipSilentPairs && a->Listeners().empty() && b->Listeners().empty()) return;
    Event e(Event::Enter, contact, a, b);
    FillContact(contact, e);
    pending_.push_back(e);
    // Dispatch reads this to leave out the Stay of a pair whose Enter goes out in the same step.
    if (stepping_) enteredThisStep_.insert(key);
}

void World::EndContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (Counted(a, b)) {
        auto it = pairs_.find(PairKey(a, b));
        if (it == pairs_.end()) return;
        // The mirror of the counting in BeginContact: with two touching pieces, the first to part
        // leaves 1 and stays silent, and the second reaches 0 and reports the exit.
        if (--it->second > 0) return;
        pairs_.erase(it);
    }
    // A remade pair goes past the listener checks, because its entry in held_ does more than
    // report an exit: it also keeps BeginContact from sending a second Enter.
    bool remade = remaking_ && (a == remaking_ || b == remaking_);
    if (!remade && LiveListenerCount() == 0) return;
    if (skipSilentPairs && !remade && !a->IsDestroyed() && !b->IsDestroyed() &&
        a->Listeners().empty() && b->Listeners().empty())
        return;
    Event e(Event::Exit, contact, a, b);
    if (remade) held_.push_back({PairKey(a, b), e});
    else pending_.push_back(e);
}

void World::PreSolve(b2Contact* contact, const b2Manifold*) {
    const Collider* a = ColliderOf(contact->GetFixtureA());
    const Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || !(a->hasSurfaceSpeed_ || b->hasSurfaceSpeed_)) return;
    // Friction drives the sliding speed of b over a along the tangent to this value; a belt on
    // either side runs clockwise around its own shape.
    float speed = 0;
    // The two speeds add up: belts of 2 and 3 pressed together give a sliding speed of 5, as each
    // surface runs clockwise around its own shape.
    if (a->hasSurfaceSpeed_) speed += a->surfaceSpeed_;
    if (b->hasSurfaceSpeed_) speed += b->surfaceSpeed_;
    contact->SetTangentSpeed(ToB2Length(speed));
}

void World::Dispatch() {
    // Swapped out before delivery: a handler that disables a collider ends contacts, and those new
    // events go to pending_ for the next step instead of growing the list being walked.
    dispatching_.swap(pending_);
    pending_.clear();
    if (LiveListenerCount() > 0) {
        stayedThisStep_.clear();
        for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
            if (!k->IsTouching()) continue;
            Collider* a = ColliderOf(k->GetFixtureA());
            Collider* b = ColliderOf(k->GetFixtureB());
            if (!a || !b || (a->Listeners().empty() && b->Listeners().empty())) continue;
            uint64_t key = PairKey(a, b);
            if (enteredThisStep_.count(key)) continue;
            // A pair with several touching pieces has several contacts in this list, and just the
            // first one gives a Stay.
            if (Counted(a, b) && !stayedThisStep_.insert(key).second) continue;
            Event e(Event::Stay, k, a, b);
            FillContact(k, e);
            dispatching_.push_back(e);
        }
    }
    enteredThisStep_.clear();
    if (LiveListenerCount() > 0) {
        for (const Event& e : dispatching_) {
            // The handles are resolved at delivery, since a handler for an earlier event may have
            // destroyed a collider meanwhile.
            Collider* a = e.a.Get();
            Collider* b = e.b.Get();
            if (!a || !b) continue;  // a destroyed side is reported to nobody
            Deliver(e, a, b, true);
            Deliver(e, b, a, false);
        }
    }
    dispatching_.clear();
}

void World::Deliver(const Event& e, Collider* self, Collider* other, bool sideA) {
    auto stillOn = [&] {
        // An exit still goes out when the other side is switched off, as that is a common reason
        // for the contact to end. For Enter and Stay both sides must be live.
        return Live(self) && !other->IsDestroyed() && (e.kind == Event::Exit || Live(other));
    };
    if (!stillOn()) return;
    const auto& cached = self->Listeners();
    if (cached.empty()) return;
    // Handlers may add components or switch colliders: walk a copy (on the stack when small).
    Collider::ListenerEntry few[8];
    std::vector<Collider::ListenerEntry> many;
    std::span<const Collider::ListenerEntry> listeners;
    // Up to 8 entries are copied into the stack array; from 9 on the vector allocates. The span
    // lets the loop below treat both alike.
    if (cached.size() <= std::size(few)) {
        std::copy(cached.begin(), cached.end(), few);
        listeners = std::span(few, cached.size());
    } else {
        many.assign(cached.begin(), cached.end());
        listeners = many;
    }
    Contact c;
    c.collider = self;
    c.otherCollider = other;
    c.rigidbody = self->attachedRigidbody();
    c.otherRigidbody = other->attachedRigidbody();
    // An exit carries no points, normal or velocity, as FillContact is not run for it; those
    // fields keep their defaults.
    if (e.kind != Event::Exit) {
        c.pointCount = e.pointCount;
        for (int i = 0; i < e.pointCount; ++i) c.points[i] = FromB2(e.points[i]);
        // Both sides get the normal from themselves towards the other, and the other's velocity
        // relative to their own. If B moves at 2 and A stands still, A is told 2 and B is told -2.
        c.normal = sideA ? FromB2Direction(e.normal) : -FromB2Direction(e.normal);
        c.relativeVelocity = sideA ? FromB2(e.relative) : -FromB2(e.relative);
    }
    for (const auto& entry : listeners) {
        // An earlier handler in this loop may have destroyed this listener's component, and the
        // copied entry would not show it.
        if (entry.component->IsDestroyed()) continue;
        if (!stillOn()) return;  // an earlier handler took one side away
        ContactListener* l = entry.listener;
        Log::Guarded("Exception in a contact hook", [&] {
            if (e.trigger) {
                if (e.kind == Event::Enter) l->OnTriggerEnter(c);
                else if (e.kind == Event::Stay) l->OnTriggerStay(c);
                else l->OnTriggerExit(c);
            } else {
                if (e.kind == Event::Enter) l->OnCollisionEnter(c);
                else if (e.kind == Event::Stay) l->OnCollisionStay(c);
                else l->OnCollisionExit(c);
            }
        });
    }
}

}  // namespace engine::physics_detail
