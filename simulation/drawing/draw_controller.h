#pragma once
// Strokes become falling lines. While the finger moves the stroke is cut into segments of more
// than LineSegmentLength; a segment that crosses nothing solid gets a box collider and counts as
// ink, one that crosses an obstacle is refused and shown apart. When the finger lifts the stroke
// becomes a Line dropped at the centre of its bounds, or, if it crossed hint lines, those hints
// become lines instead; then the level's simulation starts. The controller also shows the hints,
// runs the tutorial pencil and applies the ink and pencil in use.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/render/gradient.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "framework/singleton.h"

namespace veved {

class Hint;
class Line;
class PencilAnimator;
class RainbowController;

class DrawController : public brisvel::SceneSingleton<DrawController> {
public:
    enum class DrawMode : int32_t { Enabled = 0, Disabled = 1, InvalidOnly = 2 };

    static constexpr float LineSegmentLength = 0.05f;
    static constexpr int kMaxLinePoints = 1000;
    static constexpr int kMaxRaycastHits = 10;
    static constexpr int kMaxHintsToBeSpawned = 5;
    static constexpr float kSoundFollow = 0.33f;
    static constexpr float kMinMass = 0.001f;
    static constexpr float kMaxMass = 4;
    static constexpr float kMassPerLength = 0.5f;
    // With mergeStraightRuns, straight runs of segment boxes become one box each: a long line
    // as hundreds of tiny fixtures costs Box2D dearly when it sweeps or lands. A run stays
    // within kMergeTolerance of its chord and no longer than kMaxMergedLength.
    static constexpr float kMergeTolerance = 0.005f;
    static constexpr float kMaxMergedLength = 1.0f;

    // Per-frame stroke step; forceEnd closes an open stroke at once (level completed).
    void UpdateDrawings(bool forceEnd);
    void SetDrawMode(DrawMode mode);
    void ClearLines();
    void RefillInk() { inkUsed = 0; }

    // Hints and the tutorial pencil.
    void Hint();
    void ClearHints();
    void MarkHintShown() { isHintShown = true; }
    void ShowTutorial();
    // Applies the ink and the pencil in use.
    void UpdatePencil();
    void SetInkColor(engine::Color color);

    bool IsTutorial() const { return isTutorial; }
    bool IsHintShown() const { return isHintShown; }
    bool IsDrawing() const { return isDrawing; }
    float InkUsed() const { return inkUsed; }
    DrawMode CurrentDrawMode() const { return drawMode; }
    Line* CurrentLine() const { return currentLine.Get(); }

    // Fields.
    std::vector<engine::Ref<Line>> lines;
    std::vector<engine::Ref<veved::Hint>> hints;
    bool isTutorial = false;
    std::vector<engine::Vec3> tutorialPath;
    DrawMode drawMode = DrawMode::Enabled;
    engine::Vec2 lastPosition{};
    engine::Vec2 lastValidPosition{};
    std::vector<engine::Vec2> linePoints;   // kMaxLinePoints, made once
    engine::Vec2 boundsMin{}, boundsMax{};  // of the stroke being drawn
    bool isDrawing = false;
    std::array<engine::RaycastHit, kMaxRaycastHits> drawRaycastHit{};
    engine::Ref<Line> currentLine;
    float currentLength = 0;
    std::vector<engine::Ref<veved::Hint>>
        hintsToBeSpawned;  // crossed by the current stroke, first first
    float inkUsed = 0;
    engine::Color inkColor = engine::Color::Black();
    bool isHintShown = false;
    engine::LayerMask addLineMask;
    bool isInkRainbow = false;
    bool isInkShining = false;
    // On: the shipped levels are checked to win their hints both merged and unmerged.
    bool mergeStraightRuns = true;

    // Set by the scene.
    engine::Ref<engine::LineRenderer> lineRenderer;         // the live stroke, world space
    engine::Ref<engine::LineRenderer> invalidLineRenderer;  // the refused segment
    std::string hintPrefab;                                 // the hint template's path
    engine::Gradient inkRainbowGradient;
    engine::Ref<engine::SpriteRenderer> pencil;
    engine::Ref<engine::AudioSource> pencilAudioSource;
    engine::Ref<PencilAnimator> pencilAnimator;

    engine::Event<> onDrawBegin;
    engine::Event<> onDrawEnded;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BeginStroke(engine::Vec2 point);
    void AddNewLinePoint(engine::Vec2 v);
    void EndStroke();
    void EndStrokeAsDrawn();
    void EndStrokeAsHints();
    engine::BoxCollider* AddSegmentCollider(Line& line, engine::Vec2 from, engine::Vec2 to,
                                            bool enabled);
    // Switches the line's segment colliders on, one box per straight run; segment i runs
    // from ends[i].first to ends[i].second in the line's space.
    void EnableMergedColliders(Line& line,
                               const std::vector<std::pair<engine::Vec2, engine::Vec2>>& ends);
    void Grow(engine::Vec2 p);
    void TutorialStep();
    void MovePencilSound(float target);
    void SetPencilAlpha(float alpha);
    float PencilAlpha() const;
    void FadePencil(float alpha, float duration);
    void StopPencilTweens();
    bool OverlayHomeActive() const;
    RainbowController* OwnRainbow() const;
    engine::Scene* OwnScene() const;

    bool firstEnable_ = true;
    bool capped_ = false;  // the stroke filled the point buffer; a new one waits for a release
};

}  // namespace veved
