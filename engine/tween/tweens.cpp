/*
 * Builds the concrete tweens: a factory wraps the access to one value in a getter and a setter, or
 * hands an object to a path tweener, and registers the result so that it plays by itself. Startup
 * takes the start value once the delay is over, and Render then writes the interpolated value, the
 * swing or the point on the path. The object factories capture a plain pointer, so they also bind
 * the tween to that object, and the runner checks the binding before it steps. For a null object
 * they return an empty handle, whose calls do nothing.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/tween/tween_core.h"

namespace engine::tween {

namespace {

template <typename T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                const Entity* target) {
    auto core = std::make_shared<detail::ValueTweener<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->end = end;
    // A negative length counts as 0, and the tween then jumps to its end on the first step past
    // its delay.
    core->duration = std::max(duration, 0.f);
    core->BindTarget(target);
    return detail::Register(core);
}

// Swings around the value found at the start. The offset is added to start rather than to the
// current value, so steps do not build on each other, and since the factor is 0 at both ends the
// value lands back on start.
struct PunchTweener : detail::Core {
    std::function<Vec2()> getter;
    std::function<void(Vec2)> setter;
    Vec2 start{}, strength{};
    int vibrato = 10;
    float elasticity = 1;
    void Startup() override { start = getter(); }
    void Render(float p, int) override {
        setter(start + strength * PunchFactor(Evaluate(ease, p), duration, vibrato, elasticity));
    }
};

// Startup turns the path into a polyline with running distances, and Render looks up a point by
// distance. This keeps the speed even however unevenly the waypoints are spaced.
struct PathTweener : detail::Core {
    GameObject* obj = nullptr;
    std::vector<Vec2> waypoints;
    PathType type = PathType::Linear;
    std::vector<Vec2> poly;     // the path as a polyline
    std::vector<float> length;  // distance along it at each point

    // Gives p1 at t = 0 and p2 at t = 1, while p0 and p3 only shape the curve between them. At t =
    // 0 just p1 * 2 * 0.5 is left.
    static Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
        float t2 = t * t, t3 = t2 * t;
        return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
               0.5f;
    }
    void Startup() override {
        std::vector<Vec2> pts;
        // The path begins where the object is when the delay ends, not where it was when the tween
        // was made.
        pts.push_back(obj->position());
        pts.insert(pts.end(), waypoints.begin(), waypoints.end());
        poly.clear();
        // With only a start and one waypoint there is nothing to bend, so the path stays a
        // straight line.
        if (type == PathType::Smooth && pts.size() > 2) {
            constexpr int kSamples = 16;  // per segment, enough for an even speed
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                // The outer segments lack a neighbour, so an end point is used twice: p0 equals p1
                // on the first segment and p3 equals p2 on the last.
                Vec2 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
                Vec2 p3 = pts[std::min(i + 2, pts.size() - 1)];
                // Stops short of t = 1, which is the next segment's first sample; the final point
                // is added after the loop. Three points give 2 * 16 + 1 = 33 entries.
                for (int s = 0; s < kSamples; ++s)
                    poly.push_back(CatmullRom(p0, p1, p2, p3, float(s) / kSamples));
            }
            poly.push_back(pts.back());
        } else {
            poly = pts;
        }
        // Points (0,0), (3,4) and (3,10) give the distances 0, 5 and 11.
        length.assign(poly.size(), 0.f);
        for (size_t i = 1; i < poly.size(); ++i)
            length[i] = length[i - 1] + Vec2::Distance(poly[i - 1], poly[i]);
    }
    void Render(float p, int) override {
        if (poly.empty()) return;
        float total = length.back();
        // All points coincide, so there is no distance to search along.
        if (total <= 0) {
            obj->SetPosition(poly.back());
            return;
        }
        // Eases that overshoot are held at the ends, as the path has no points beyond them. With
        // distances 0, 5, 11 and an eased value of 0.5, d is 5.5, i is 2 and t is 0.5 / 6, about
        // 0.083.
        float d = std::clamp(Evaluate(ease, p), 0.f, 1.f) * total;
        size_t i = size_t(std::upper_bound(length.begin(), length.end(), d) - length.begin());
        // At the very end upper_bound returns the size of the list; the clamp brings it back to
        // the last segment. A total above 0 means there are at least two points.
        i = std::clamp<size_t>(i, 1, poly.size() - 1);
        float seg = length[i] - length[i - 1];
        // Repeated points make a segment of length 0, which must not be divided by.
        float t = seg > 0 ? (d - length[i - 1]) / seg : 1.f;
        obj->SetPosition(Vec2::Lerp(poly[i - 1], poly[i], t));
    }
};

Tween MakePunch(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 strength,
                float duration, int vibrato, float elasticity, const Entity* target) {
    auto core = std::make_shared<PunchTweener>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->strength = strength;
    core->vibrato = vibrato;
    // Above 1 the swings to the opposite side could grow larger than the first swing.
    core->elasticity = std::clamp(elasticity, 0.f, 1.f);
    core->duration = std::max(duration, 0.f);
    core->BindTarget(target);
    return detail::Register(core);
}

}  // namespace

// Places n swings as keys on n + 1 equal segments and interpolates between them. Vibrato 10 over
// 0.5 seconds gives n = 5 and, with elasticity 1, the keys 0, 1, -0.8, 0.6, -0.4, 0.2, 0. At p =
// 0.25, x is 1.5, halfway from 1 to -0.8, so the factor is 0.1.
float PunchFactor(float p, float duration, int vibrato, float elasticity) {
    if (p <= 0 || p >= 1) return 0;
    // Swings of falling size, alternating sides, then back to rest: keyframes 0, s1..sn, 0.
    int n = std::max(2, int(std::lround(float(vibrato) * duration)));
    // n is at least 2, so even a very short punch swings to both sides unless elasticity is 0.
    int segments = n + 1;
    auto key = [&](int i) -> float {
        if (i <= 0 || i > n) return 0;
        float a = float(n - i + 1) / float(n);
        return (i % 2 == 1) ? a : -a * elasticity;
    };
    float x = p * float(segments);
    // Keeps i on the last segment should the product round up to segments.
    int i = std::min(int(x), segments - 1);
    return mathf::Lerp(key(i), key(i + 1), x - float(i));
}

// No target is bound here, so unless SetTarget is called the functions keep being called whatever
// happens to the objects they use.
Tween To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return MakeValue<float>(std::move(g), std::move(s), end, d, nullptr);
}
Tween To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float d) {
    return MakeValue<Vec2>(std::move(g), std::move(s), end, d, nullptr);
}
Tween To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return MakeValue<Color>(std::move(g), std::move(s), end, d, nullptr);
}
// Reads the whole colour again for each write, so changes made to red, green and blue during the
// fade are kept.
Tween Fade(std::function<Color()> g, std::function<void(Color)> s, float endAlpha, float d) {
    auto get = [g] { return g().a; };
    auto set = [g, s](float a) {
        Color c = g();
        c.a = a;
        s(c);
    };
    return MakeValue<float>(get, set, endAlpha, d, nullptr);
}

Tween Move(GameObject* o, Vec2 end, float d) {
    if (!o) return {};
    return MakeValue<Vec2>([o] { return o->position(); }, [o](Vec2 v) { o->SetPosition(v); }, end,
                           d, o);
}
Tween MoveLocal(GameObject* o, Vec2 end, float d) {
    if (!o) return {};
    return MakeValue<Vec2>([o] { return o->localPosition(); },
                           [o](Vec2 v) { o->SetLocalPosition(v); }, end, d, o);
}
Tween MovePath(GameObject* o, std::vector<Vec2> points, float d, PathType type) {
    if (!o) return {};
    auto core = std::make_shared<PathTweener>();
    core->obj = o;
    core->waypoints = std::move(points);
    core->type = type;
    core->duration = std::max(d, 0.f);
    core->BindTarget(o);
    return detail::Register(core);
}
Tween Scale(GameObject* o, Vec2 end, float d) {
    if (!o) return {};
    return MakeValue<Vec2>([o] { return o->localScale(); }, [o](Vec2 v) { o->SetLocalScale(v); },
                           end, d, o);
}
Tween Scale(GameObject* o, float end, float d) { return Scale(o, Vec2{end, end}, d); }
// Interpolates the plain number: from 350 to 10 the angle runs down through 180 rather than up
// across 360.
Tween Rotate(GameObject* o, float deg, float d) {
    if (!o) return {};
    return MakeValue<float>([o] { return o->rotation(); }, [o](float v) { o->SetRotation(v); }, deg,
                            d, o);
}
Tween RotateLocal(GameObject* o, float deg, float d) {
    if (!o) return {};
    return MakeValue<float>([o] { return o->localRotation(); },
                            [o](float v) { o->SetLocalRotation(v); }, deg, d, o);
}

Tween PunchPosition(GameObject* o, Vec2 s, float d, int v, float e) {
    if (!o) return {};
    return MakePunch([o] { return o->localPosition(); }, [o](Vec2 p) { o->SetLocalPosition(p); }, s,
                     d, v, e, o);
}
// The strength is added to the scale, not multiplied: scale 1 with strength 0.2 peaks at 1.2.
Tween PunchScale(GameObject* o, Vec2 s, float d, int v, float e) {
    if (!o) return {};
    return MakePunch([o] { return o->localScale(); }, [o](Vec2 p) { o->SetLocalScale(p); }, s, d, v,
                     e, o);
}
// Carries the angle in x of a Vec2 so that it can share PunchTweener; y stays 0 and is ignored.
Tween PunchRotation(GameObject* o, float deg, float d, int v, float e) {
    if (!o) return {};
    return MakePunch(
        [o] {
            return Vec2{o->localRotation(), 0};
        },
        [o](Vec2 p) { o->SetLocalRotation(p.x); }, Vec2{deg, 0}, d, v, e, o);
}
Tween Punch(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 strength, float d, int v,
            float e) {
    return MakePunch(std::move(g), std::move(s), strength, d, v, e, nullptr);
}

}  // namespace engine::tween
