/*
 * Carries one stroke at a time from press to release, driven by Update. UpdateDrawings turns the
 * pointer into world points, BeginStroke takes a pooled Line as currentLine, AddNewLinePoint
 * extends the live lineRenderer and hangs disabled boxes on that Line, and EndStroke turns the
 * result into simulated bodies. The live positions, the Line's colliders, the bounds and
 * currentLength describe the same open stroke and have to stay in step until it ends. Whether
 * hintsToBeSpawned is empty then picks which of the two endings runs. Ink flags set by
 * UpdatePencil are read throughout.
 */
#include "simulation/drawing/draw_controller.h"

#include <algorithm>
#include <cmath>

#include "economy/cosmetics/cosmetics.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/templates.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "framework/spawner.h"
#include "services/camera_ex.h"
#include "simulation/drawing/hint.h"
#include "simulation/drawing/line.h"
#include "simulation/drawing/pencil_animator.h"
#include "simulation/drawing/rainbow_controller.h"
#include "simulation/drawing/shine_controller.h"
#include "simulation/level_controller.h"

namespace veved {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace tween = engine::tween;

namespace {

constexpr float kPencilFadeIn = 0.2f;
constexpr float kPencilFadeOut = 0.2f;
constexpr float kPencilReleaseFade = 0.25f;
constexpr float kTutorialMoveDuration = 1.25f;
constexpr float kPencilSpeedPerUnit = 50;
constexpr float kPencilMaxSpeed = 4;

bool SfxMuted() {
    return brisvel::SecurePrefs::IsInitialized() && brisvel::SecurePrefs::GetBool("mute_sfx");
}

// Mass follows length between two limits: 2 units give 1, 8 units or more give 4, and a tap of
// zero length still gets 0.001, so the body is never left with no mass.
float Mass(float length) {
    return std::clamp(length * DrawController::kMassPerLength, DrawController::kMinMass,
                      DrawController::kMaxMass);
}

}  // namespace

// ---- life ----

void DrawController::Awake() {
    SceneSingleton<DrawController>::Awake();
    // Sized here once, because both stroke endings write into it by index without growing it.
    linePoints.resize(kMaxLinePoints);
    hintsToBeSpawned.reserve(kMaxHintsToBeSpawned);
    addLineMask = engine::LayerMask::GetMask({"Default", "Ignore Raycast"});
}

void DrawController::OnEnable() {
    if (!firstEnable_) return;
    firstEnable_ = false;
    if (auto* lr = lineRenderer.Get()) lr->sortingLayerName = "Line";
    if (auto* lr = invalidLineRenderer.Get()) lr->sortingLayerName = "Line";
    if (auto* p = pencil.Get()) {
        p->gameObject()->SetActive(true);
        SetPencilAlpha(0);
    }
    UpdatePencil();
}

void DrawController::Update() {
    UpdateDrawings(false);
    // This comes after UpdateDrawings because MovePencilSound sets the volume there; the other way
    // round the sound would creep back in.
    if (SfxMuted())
        if (auto* src = pencilAudioSource.Get()) src->SetVolume(0);
}

void DrawController::OnDestroy() {
    SceneSingleton<DrawController>::OnDestroy();
    ClearLines();
    onDrawBegin.Clear();
    onDrawEnded.Clear();
}

engine::Scene* DrawController::OwnScene() const { return gameObject()->scene(); }

RainbowController* DrawController::OwnRainbow() const {
    return gameObject()->GetComponent<RainbowController>();
}

bool DrawController::OverlayHomeActive() const {
    return brisvel::RemoteVars::Has("HomeScreen") &&
           brisvel::RemoteVars::Get<int32_t>("HomeScreen") == 1;
}

// ---- strokes ----

namespace {
// The upper edges are exclusive: at a width of 100, x = 99.5 is on the screen and x = 100 is off
// it.
bool OnScreen(Vec2 pixels) {
    return pixels.x >= 0 && pixels.y >= 0 && pixels.x < float(engine::Screen::width()) &&
           pixels.y < float(engine::Screen::height());
}
}  // namespace

void DrawController::UpdateDrawings(bool forceEnd) {
    if (drawMode == DrawMode::Disabled) {
        MovePencilSound(0);
        if (OverlayHomeActive()) {
            SetPencilAlpha(0);
            TutorialStep();
        }
        return;
    }
    // This runs before the pointer is handled, so on a press that opens a stroke the tutorial's
    // tweens exist already and StopPencilTweens can end them.
    TutorialStep();

    Vec2 point = moxo::CameraEx::Instance()->ScreenToWorld(engine::Input::pointerPosition());
    isDrawing = false;
    float soundTarget = 0;

    if (engine::Input::GetPointer()) {
        bool overUI =
            engine::ui::EventSystem::IsPointerOverUI() || engine::Input::pointerConsumed();
        // Tested while the pointer is held, not just on the press, so a finger put down on a solid
        // object can start its stroke once it slides clear. capped_ stops the same hold from
        // opening another stroke after one was cut short.
        if (!overUI && !currentLine && !capped_ &&
            !engine::Physics::OverlapPoint(
                point, engine::QueryFilter{engine::LayerMask::Of(engine::Layers::kDefault)}))
            BeginStroke(point);
        if (engine::Input::GetPointerDown()) {
            StopPencilTweens();
            if (auto* p = pencil.Get()) p->color = Color::White();
        }
        if (auto* p = pencil.Get()) p->gameObject()->SetPosition(point);
        // Animation speed follows the distance moved since the last frame: 0.04 units give 2, and
        // from 0.08 units on it stays at 4.
        if (auto* a = pencilAnimator.Get())
            a->speed = std::min(Vec2::Distance(point, lastPosition) * kPencilSpeedPerUnit,
                                kPencilMaxSpeed);
        lastPosition = point;
        isDrawing = true;
        // A pencil that is fully transparent makes no sound. The press above has already set it to
        // opaque white, so drawing is heard from the first frame.
        soundTarget = PencilAlpha() > 0 ? 1.f : 0.f;
    } else if (auto* a = pencilAnimator.Get()) {
        a->speed = 0;
    }
    MovePencilSound(soundTarget);

    // A stroke that runs onto the interface or off the screen ends at its edge: no ink is
    // spent where no line can be seen, and a new stroke waits for the release.
    if (currentLine && engine::Input::GetPointer() && !engine::Input::GetPointerDown() &&
        (engine::ui::EventSystem::IsPointerOverUI() ||
         !OnScreen(engine::Input::pointerPosition()))) {
        capped_ = true;
        EndStroke();
    }
    // Distance is taken from the last sample tried, which moves on even when AddNewLinePoint
    // refuses it. The segment itself starts at the last accepted point, so after a refusal the
    // next try spans the whole gap from there.
    if (currentLine && Vec2::Distance(point, lastValidPosition) > LineSegmentLength) {
        AddNewLinePoint(point);
        lastValidPosition = point;
        Grow(point);
        // The point buffer is full: the stroke ends here, so nothing stands where no line shows.
        if (currentLine && lineRenderer && lineRenderer->positionCount() >= kMaxLinePoints) {
            capped_ = true;
            EndStroke();
        }
    }

    // Release is handled last, so the final pointer position can still add a segment before the
    // stroke closes. It also clears capped_, which allows the next stroke, and fades the pencil
    // even if no stroke was open.
    if (engine::Input::GetPointerUp() || forceEnd) {
        capped_ = false;
        if (currentLine) EndStroke();
        StopPencilTweens();
        FadePencil(0, kPencilReleaseFade);
    }
}

void DrawController::Grow(Vec2 p) {
    boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y)};
    boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y)};
}

// Takes a Line from the pool and makes it the current one; if the spawner or the Line is lacking,
// nothing has changed yet and a later frame can try again. The bounds start as a single point so
// that Grow has something to widen.
void DrawController::BeginStroke(Vec2 point) {
    auto* spawner = brisvel::Spawner::Instance();
    GameObject* go = spawner ? spawner->Spawn(Line::kPoolId) : nullptr;
    Line* line = go ? go->GetComponent<Line>() : nullptr;
    if (!line) return;
    boundsMin = boundsMax = point;
    currentLine = line;
    line->Init(isInkRainbow);
    // The body stays out of the simulation while it is being drawn; the two endings switch it on
    // once its shapes are in place.
    if (auto* rb = line->rb.Get()) rb->SetSimulated(false);
    line->SetInkColor(inkColor);
    if (isInkRainbow)
        if (auto* lr = line->lineRenderer.Get()) lr->colorGradient = inkRainbowGradient;
    lines.push_back(line);

    // The live renderer needs one position before AddNewLinePoint is called, since that method
    // returns at once when there is no point to start from.
    if (auto* lr = lineRenderer.Get()) {
        lr->SetPositionCount(0);
        lr->AddPosition(point);
    }
    // A zero-length first segment: a tap still makes a square as wide as the line.
    AddNewLinePoint(point);
    lastPosition = lastValidPosition = point;
    Grow(point);
    onDrawBegin.Raise();
}

// Casts a ray from the last accepted point to v and either extends the stroke or shows the segment
// as refused. An accepted segment adds its point, its box and its ink together.
void DrawController::AddNewLinePoint(Vec2 v) {
    engine::LineRenderer* lr = lineRenderer.Get();
    Line* line = currentLine.Get();
    if (!lr || !line || lr->positionCount() == 0) return;
    Vec2 from = lr->GetPosition(lr->positionCount() - 1);
    float d = (v - from).Length();
    // Below this length the direction is left at zero, which avoids dividing by nothing for the
    // tap's first segment.
    Vec2 dir = d > 1e-5f ? (v - from) / d : Vec2{};

    int n = engine::Physics::Raycast(from, dir, d, drawRaycastHit,
                                     engine::QueryFilter{addLineMask, true});
    // In InvalidOnly mode this starts false, so the loop is skipped, no hint is gathered and the
    // segment is shown as refused whatever it crosses.
    bool accepted = drawMode == DrawMode::Enabled;
    for (int i = 0; i < n && accepted; ++i) {
        engine::Collider* c = drawRaycastHit[size_t(i)].collider;
        // Hint lines don't block a stroke. Each one crossed is queued once, in the order met, and
        // the first hit on anything else refuses the segment.
        if (c && c->gameObject()->CompareTag(Hint::kTag)) {
            veved::Hint* h = c->gameObject()->GetComponentInParent<veved::Hint>();
            if (h && std::none_of(hintsToBeSpawned.begin(), hintsToBeSpawned.end(),
                                  [h](const engine::Ref<veved::Hint>& r) { return r == h; }))
                hintsToBeSpawned.emplace_back(h);
        } else {
            accepted = false;
        }
    }
    if (!accepted) {
        if (auto* bad = invalidLineRenderer.Get()) {
            bad->SetPositionCount(2);
            bad->SetPosition(0, from);
            bad->SetPosition(1, v);
        }
        return;
    }
    // An accepted segment wipes the refused one, which would otherwise stay on the screen beside
    // the growing line.
    if (auto* bad = invalidLineRenderer.Get()) bad->SetPositionCount(0);
    lr->AddPosition(v);
    engine::BoxCollider* box = AddSegmentCollider(*line, from, v, false);
    if (!box) return;
    currentLength += d;
    inkUsed += d;
}

// Lays a pooled box over the segment, given in the line's own space: centred on its midpoint,
// turned along it and at least as long as it is wide. With a width of 0.1, a segment from (0, 0)
// to (0, 0.06) gets a 0.1 by 0.1 box at (0, 0.03), turned 90 degrees. Returns null if no box could
// be had.
engine::BoxCollider* DrawController::AddSegmentCollider(Line& line, Vec2 from, Vec2 to,
                                                        bool enabled) {
    auto* spawner = brisvel::Spawner::Instance();
    GameObject* go = spawner ? spawner->Spawn(Line::kColliderPoolId) : nullptr;
    engine::BoxCollider* box = go ? go->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) return nullptr;
    box->SetEnabled(enabled);
    go->SetParent(line.gameObject(), false);
    Vec2 delta = to - from;
    float length = delta.Length();
    float w = lineRenderer ? lineRenderer->startWidth() : 0.1f;
    go->SetLocalPosition((from + to) * 0.5f);
    go->SetLocalRotation(std::atan2(delta.y, delta.x) * engine::kRad2Deg);
    // Transform, offset and size are all written afresh, since a box that once stood for a merged
    // run had its offset and size changed.
    go->SetLocalScale({1, 1});
    box->SetOffset({0, 0});
    box->SetSize({std::max(length, w), w});
    line.colliders.emplace_back(box);
    if (isInkShining)
        if (auto* shine = ShineController::Instance()) shine->Spawn(go);
    return box;
}

namespace {

// Clamping t keeps the nearest point within the segment: for p = (2, 1), a = (0, 0) and b = (1,
// 0), t drops from 2 to 1 and the distance is taken to b. A segment of no length counts as the
// point a.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = Vec2::Dot(ab, ab);
    float t = len2 > 1e-12f ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return (p - (a + ab * t)).Length();
}

}  // namespace

// Walks the segments once and greedily stretches each run until fits refuses the next one. Sixteen
// straight segments of 0.06 have a chord of 0.96 and merge; a seventeenth would make 1.02, so it
// starts a new run. Boxes must already be in their final place in the line's space.
void DrawController::EnableMergedColliders(Line& line,
                                           const std::vector<std::pair<Vec2, Vec2>>& ends) {
    auto& cols = line.colliders;
    const size_t n = cols.size();
    // Without the segment ends to judge by, every box stays as it was drawn.
    if (!mergeStraightRuns || ends.size() != n) {
        for (auto& ref : cols)
            if (engine::BoxCollider* box = ref.Get()) box->SetEnabled(true);
        return;
    }
    // Both ends of every segment are tested against the chord from s to e, not just the newest,
    // because the chord swings as the run grows. A missing box also ends the run, so the merge
    // below can use its boxes without checking them.
    auto fits = [&](size_t s, size_t e) {
        Vec2 a = ends[s].first, b = ends[e].second;
        if ((b - a).Length() > kMaxMergedLength) return false;
        for (size_t i = s; i <= e; ++i)
            if (!cols[i] || DistanceToSegment(ends[i].first, a, b) > kMergeTolerance ||
                DistanceToSegment(ends[i].second, a, b) > kMergeTolerance)
                return false;
        return true;
    };
    size_t s = 0;
    while (s < n) {
        size_t e = s;
        while (e + 1 < n && fits(s, e + 1)) ++e;
        engine::BoxCollider* first = cols[s].Get();
        Vec2 a = ends[s].first, chord = ends[e].second - a;
        float chordLength = chord.Length();
        // A run of one keeps its box as drawn, and so does a run that curls back on its own start,
        // whose chord gives no direction.
        if (e > s && first && chordLength > 1e-4f) {
            // One box along the chord over the extent of every box of the run. Its object keeps
            // its place, so a sparkle riding on it stays where it was.
            Vec2 u = chord / chordLength;
            // Each box is projected on the chord as a centre t and a half extent. For two segments
            // of 0.06 with boxes 0.1 long, the centres are 0.03 and 0.09 and the half extent is
            // 0.05, so lo = -0.02, hi = 0.14 and the merged box is 0.16 long. The overhang at both
            // ends is kept.
            float lo = 0, hi = 0, width = first->size().y;
            for (size_t i = s; i <= e; ++i) {
                engine::BoxCollider* box = cols[i].Get();
                GameObject* go = box->gameObject();
                Vec2 dir = Vec2{1, 0}.Rotated(go->localRotation());
                float t = Vec2::Dot(go->localPosition() - a, u);
                float half = 0.5f * box->size().x * std::fabs(Vec2::Dot(dir, u));
                lo = i == s ? t - half : std::min(lo, t - half);
                hi = i == s ? t + half : std::max(hi, t + half);
                // The other boxes are switched off but stay in line.colliders, so they are still
                // there when the line is cleared.
                if (i > s) box->SetEnabled(false);
            }
            GameObject* go = first->gameObject();
            float angle = std::atan2(u.y, u.x) * engine::kRad2Deg;
            Vec2 centre = a + u * ((lo + hi) * 0.5f);
            go->SetLocalRotation(angle);
            // The offset is in the object's turned frame, hence the rotation by -angle. At 90
            // degrees, a centre lying 0.03 above the object becomes an offset of (0.03, 0).
            first->SetOffset((centre - go->localPosition()).Rotated(-angle));
            first->SetSize({hi - lo, width});
        }
        if (first) first->SetEnabled(true);
        s = e + 1;
    }
}

// Closes the stroke in a fixed order: the ending runs first because it reads the live positions
// and currentLength, which are cleared next. Listeners of onDrawEnded therefore find no current
// line, and the simulation starts after they have run.
void DrawController::EndStroke() {
    if (hintsToBeSpawned.empty()) EndStrokeAsDrawn();
    else EndStrokeAsHints();

    if (auto* lr = lineRenderer.Get()) lr->SetPositionCount(0);
    if (auto* bad = invalidLineRenderer.Get()) bad->SetPositionCount(0);
    currentLength = 0;
    currentLine.Reset();
    onDrawEnded.Raise();
    if (auto* level = LevelController::Instance()) level->StartSimulation();
    if (isTutorial) {
        ClearHints();
        isTutorial = false;
    }
}

// Moves the line to the centre of its bounds and shifts points and boxes back by the same amount,
// so the shape stays where it was drawn. With bounds from (1, 1) to (3, 2) the centre is (2, 1.5),
// and the point (1, 1) is stored as (-1, -0.5).
void DrawController::EndStrokeAsDrawn() {
    Line* line = currentLine.Get();
    if (!line) return;
    Vec2 c = (boundsMin + boundsMax) * 0.5f;
    line->gameObject()->SetPosition(c);

    int n = 0;
    if (auto* lr = lineRenderer.Get()) {
        n = std::min(lr->positionCount(), kMaxLinePoints);
        const auto& pts = lr->positions();
        for (int i = 0; i < n; ++i) linePoints[size_t(i)] = pts[size_t(i)] - c;
    }
    if (auto* own = line->lineRenderer.Get())
        own->SetPositions(std::vector<Vec2>(linePoints.begin(), linePoints.begin() + n));

    // Shapes join a kinematic body without a mass update each; it turns dynamic once at the end.
    if (auto* rb = line->rb.Get()) rb->SetBodyType(engine::BodyType::Kinematic);
    for (auto& ref : line->colliders)
        if (engine::BoxCollider* box = ref.Get()) {
            GameObject* go = box->gameObject();
            go->SetLocalPosition(go->localPosition() - c);
        }
    // Collider i joins points i and i + 1; the first point stands twice, for the tap square.
    std::vector<std::pair<Vec2, Vec2>> ends;
    // If a box could not be spawned, the counts differ and index i no longer pairs a box with its
    // points. The ends are then left empty, which makes EnableMergedColliders switch the boxes on
    // unmerged.
    if (n > 0 && int(line->colliders.size()) == n - 1) {
        ends.reserve(size_t(n - 1));
        for (int i = 0; i + 1 < n; ++i)
            ends.emplace_back(linePoints[size_t(i)], linePoints[size_t(i + 1)]);
    }
    EnableMergedColliders(*line, ends);
    if (auto* rb = line->rb.Get()) {
        rb->SetBodyType(engine::BodyType::Dynamic);
        rb->SetSimulated(true);
        rb->SetMass(Mass(currentLength));
    }
    // A pooled line may have served a rainbow stroke before, so its controller is switched off for
    // plain ink, not just left alone.
    if (RainbowController* r = line->rainbow()) {
        if (isInkRainbow) {
            if (RainbowController* own = OwnRainbow()) r->CopyFromOther(*own);
        } else {
            r->Disable();
        }
    }
    if (!isInkRainbow) line->SetInkColor(inkColor);
}

// Drops the drawn line and builds one new line for each queued hint, from the hint's own points.
// The hint's points, position and rotation are read before it is destroyed at the end of its turn.
void DrawController::EndStrokeAsHints() {
    auto* spawner = brisvel::Spawner::Instance();
    if (Line* drawn = currentLine.Get()) {
        drawn->ClearColliders();
        if (spawner) spawner->UnSpawn(drawn->gameObject());
    }
    while (!hintsToBeSpawned.empty()) {
        veved::Hint* h = hintsToBeSpawned.front().Get();
        // Taken off the queue before it is tested, so a hint that is already gone is skipped and
        // the loop still moves on.
        hintsToBeSpawned.erase(hintsToBeSpawned.begin());
        if (!h) continue;
        std::erase_if(hints, [h](const engine::Ref<veved::Hint>& r) { return r.Get() == h; });

        GameObject* go = spawner ? spawner->Spawn(Line::kPoolId) : nullptr;
        Line* line = go ? go->GetComponent<Line>() : nullptr;
        if (!line) break;
        currentLine = line;
        line->Init(isInkRainbow);
        if (RainbowController* r = line->rainbow()) {
            if (isInkRainbow) {
                if (RainbowController* own = OwnRainbow()) r->CopyFromOther(*own);
            } else {
                r->Disable();
            }
        }
        // Reset for each hint, so that a line's mass comes from its own length and not from the
        // drawn stroke or the hint before it.
        currentLength = 0;

        const std::vector<Vec2>* pts = nullptr;
        if (auto* hl = h->lineRenderer.Get()) pts = &hl->positions();
        int n = pts ? std::min(int(pts->size()), kMaxLinePoints) : 0;
        std::copy_n(pts ? pts->begin() : linePoints.begin(), n, linePoints.begin());
        if (auto* own = line->lineRenderer.Get())
            own->SetPositions(std::vector<Vec2>(linePoints.begin(), linePoints.begin() + n));
        // Placed and turned as the hint was shown, so it falls from where the player saw it.
        go->SetPosition(h->gameObject()->position());
        go->SetRotation(h->gameObject()->rotation());

        if (auto* rb = line->rb.Get()) rb->SetBodyType(engine::BodyType::Kinematic);
        std::vector<std::pair<Vec2, Vec2>> ends;
        // n points make n - 1 segments, so none or one makes no box. An end pair is added only
        // along with its box, which keeps the two lists in step for the merge.
        for (int i = 1; i < n; ++i) {
            Vec2 a = linePoints[size_t(i - 1)], b = linePoints[size_t(i)];
            if (AddSegmentCollider(*line, a, b, true)) {
                currentLength += (b - a).Length();
                ends.emplace_back(a, b);
            }
        }
        EnableMergedColliders(*line, ends);
        if (auto* rb = line->rb.Get()) {
            rb->SetBodyType(engine::BodyType::Dynamic);
            rb->SetMass(Mass(currentLength));
            rb->SetSimulated(true);
        }
        line->SetInkColor(inkColor);
        if (isInkRainbow)
            if (auto* lr = line->lineRenderer.Get()) lr->colorGradient = inkRainbowGradient;
        lines.push_back(line);
        GameObject::Destroy(h->gameObject());
    }
    hintsToBeSpawned.clear();
}

void DrawController::SetDrawMode(DrawMode mode) {
    drawMode = mode;
    if (mode == DrawMode::Disabled && OverlayHomeActive()) SetPencilAlpha(0);
}

void DrawController::ClearLines() {
    auto* spawner = brisvel::Spawner::Instance();
    while (!lines.empty()) {
        engine::Ref<Line> ref = lines.front();
        lines.erase(lines.begin());
        if (Line* line = ref.Get()) {
            // The colliders come from a pool of their own and hang on the line, so they are
            // cleared before the line itself goes back.
            line->ClearColliders();
            if (spawner) spawner->UnSpawn(line->gameObject());
        }
    }
    ClearHints();
    if (auto* shine = ShineController::Instance()) shine->ClearShines();
}

// ---- hints and the tutorial ----

void DrawController::Hint() {
    LevelController* level = LevelController::Instance();
    items::Metadata* meta = level ? level->Metadata() : nullptr;
    if (!meta) return;
    for (const items::Metadata::Hint& data : meta->data.hints) {
        GameObject* go = engine::Templates::Instantiate(hintPrefab, nullptr, OwnScene());
        veved::Hint* h = go ? go->GetComponent<veved::Hint>() : nullptr;
        if (!h) continue;
        go->SetActive(true);
        go->SetPosition(data.position.xy());
        go->SetRotation(data.rotation);
        h->SetData(data.points);
        hints.emplace_back(h);
    }
    isHintShown = true;
}

void DrawController::ClearHints() {
    for (auto& h : hints)
        if (veved::Hint* hint = h.Get()) GameObject::Destroy(hint->gameObject());
    hints.clear();
    // A crossed hint may be gone now; the stroke keeps its own segments.
    hintsToBeSpawned.clear();
}

// Shows all the hints, but the pencil traces the first one alone. Its points are relative to the
// hint, so the hint's position is added to get the world path.
void DrawController::ShowTutorial() {
    LevelController* level = LevelController::Instance();
    items::Metadata* meta = level ? level->Metadata() : nullptr;
    if (!meta || meta->data.hints.empty()) return;
    Hint();
    isTutorial = true;
    if (auto* p = pencil.Get()) p->color = Color::White();
    const items::Metadata::Hint& first = meta->data.hints.front();
    tutorialPath.clear();
    for (Vec2 p : first.points)
        tutorialPath.push_back({first.position.x + p.x, first.position.y + p.y, first.position.z});
}

void DrawController::TutorialStep() {
    engine::SpriteRenderer* p = pencil.Get();
    if (!isTutorial || tutorialPath.empty() || currentLine || !p) return;
    GameObject* obj = p->gameObject();
    if (tween::IsTweening(obj)) return;
    FadePencil(1, kPencilFadeIn);
    obj->SetPosition(tutorialPath.front().xy());
    std::vector<Vec2> path;
    path.reserve(tutorialPath.size());
    for (const engine::Vec3& q : tutorialPath) path.push_back(q.xy());
    tween::MovePath(obj, std::move(path), kTutorialMoveDuration)
        .SetEase(tween::Ease::InOutQuad)
        .OnComplete([this, ref = engine::Ref<engine::SpriteRenderer>(p)] {
            if (ref) FadePencil(0, kPencilFadeOut);
        });
}

// ---- the pencil ----

void DrawController::UpdatePencil() {
    const CosmeticInk& ink = Cosmetics::GetUsedInk();
    // Both flags are set before SetInkColor, which reads isInkRainbow to choose between the plain
    // colour and the gradient.
    isInkShining = ink.isShining;
    isInkRainbow = ink.isRainbow;
    SetInkColor(ink.color);
    if (auto* p = pencil.Get()) p->sprite = Cosmetics::GetUsedPencil().LoadSprite();
}

void DrawController::SetInkColor(Color color) {
    inkColor = color;
    if (auto* lr = lineRenderer.Get())
        lr->colorGradient = engine::Gradient({{color, 1.f}}, {{1.f, 1.f}});
    if (auto* bad = invalidLineRenderer.Get()) {
        // The refused segment keeps its own transparency under a new plain colour, so its alpha is
        // read before the gradient is replaced.
        float alpha = bad->startColor().a;
        bad->colorGradient = engine::Gradient({{color, 1.f}}, {{alpha, 1.f}});
    }
    RainbowController* own = OwnRainbow();
    if (!isInkRainbow) {
        if (own) own->Disable();
        return;
    }
    if (auto* lr = lineRenderer.Get()) lr->colorGradient = inkRainbowGradient;
    if (auto* bad = invalidLineRenderer.Get()) bad->colorGradient = inkRainbowGradient;
    if (own) own->Init();
}

// Closes about a third of the gap on each call, so the sound swells and dies away smoothly: from 0
// towards 1 it goes 0.33, then 0.55. The pace depends on the frame rate.
void DrawController::MovePencilSound(float target) {
    if (auto* src = pencilAudioSource.Get())
        src->SetVolume(src->volume() + (target - src->volume()) * kSoundFollow);
}

float DrawController::PencilAlpha() const { return pencil ? pencil->color.a : 0.f; }

void DrawController::SetPencilAlpha(float alpha) {
    if (auto* p = pencil.Get()) p->color.a = alpha;
}

void DrawController::StopPencilTweens() {
    if (auto* p = pencil.Get()) tween::Kill(p->gameObject());
}

// Fading in ends on white at the given alpha, while fading out keeps the current tint. The tween
// is tied to the pencil's object so that StopPencilTweens can end it and TutorialStep can see it
// running; ref guards against the sprite going away meanwhile.
void DrawController::FadePencil(float alpha, float duration) {
    engine::SpriteRenderer* p = pencil.Get();
    if (!p) return;
    engine::Ref<engine::SpriteRenderer> ref(p);
    Color end = alpha > 0 ? Color(1, 1, 1, alpha) : Color(p->color.r, p->color.g, p->color.b, 0);
    tween::To([ref] { return ref ? ref->color : Color::Clear(); },
              [ref](Color c) {
                  if (ref) ref->color = c;
              },
              end, duration)
        .SetTarget(p->gameObject());
}

}  // namespace veved
