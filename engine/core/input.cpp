/*
 * Collects pointer, back and key events in a queue and turns them into per-frame state. SDL events
 * and injected ones enter the same queue, and BeginFrame applies them, so the getters give steady
 * answers for a whole frame, apart from the consumed flag, which ConsumePointer sets at once.
 * Events must be queued before BeginFrame to count in that frame.
 */
#include "engine/core/input.h"

#include <SDL.h>

#include <deque>
#include <vector>

namespace engine::Input {

namespace {
enum class Kind { Down, Move, Up, BackDown, BackUp, Key };
struct Pending {
    Kind kind;
    Vec2 pos;
    int key = 0;
};
// Applied in order of arrival; what BeginFrame leaves behind is first in line for the next frame.
std::deque<Pending> queue;
struct State {
    bool down = false, held = false, up = false;
    bool backDown = false, backUp = false;
    bool consumed = false;
    Vec2 pos{};
    std::vector<int> keysDown;
} st;
}  // namespace

bool GetPointerDown() { return st.down; }
bool GetPointer() { return st.held; }
bool GetPointerUp() { return st.up; }
Vec2 pointerPosition() { return st.pos; }
bool GetBackDown() { return st.backDown; }
bool GetBackUp() { return st.backUp; }
bool GetKeyDown(int key) {
    for (int k : st.keysDown)
        if (k == key) return true;
    return false;
}
void ConsumePointer() { st.consumed = true; }
bool pointerConsumed() { return st.consumed; }

void InjectPointerDown(Vec2 p) { queue.push_back({Kind::Down, p}); }
void InjectPointerMove(Vec2 p) { queue.push_back({Kind::Move, p}); }
void InjectPointerUp(Vec2 p) { queue.push_back({Kind::Up, p}); }
// Both edges show in the same frame, since only pointer edges are split.
void InjectBack() {
    queue.push_back({Kind::BackDown, {}});
    queue.push_back({Kind::BackUp, {}});
}
void InjectKey(int key) { queue.push_back({Kind::Key, {}, key}); }

void HandleSdlEvent(const SDL_Event& e, int h) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Only the left button acts as the pointer. SDL counts y downwards, so in a window 960
            // high a click at y 100 is stored as 860.
            if (e.button.button == SDL_BUTTON_LEFT)
                InjectPointerDown({float(e.button.x), float(h - e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                InjectPointerUp({float(e.button.x), float(h - e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            InjectPointerMove({float(e.motion.x), float(h - e.motion.y)});
            break;
        case SDL_KEYDOWN:
            // SDL repeats key-down events while a key is held; only the first one counts as a
            // press.
            if (e.key.repeat) break;
            // These keys become the back key and so do not show up in GetKeyDown.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                e.key.keysym.sym == SDLK_AC_BACK)
                queue.push_back({Kind::BackDown, {}});
            else InjectKey(e.key.keysym.sym);
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                e.key.keysym.sym == SDLK_AC_BACK)
                queue.push_back({Kind::BackUp, {}});
            break;
        default:
            break;
    }
}

void BeginFrame() {
    // Edges last one frame; held and the position carry over until an event changes them.
    st.down = st.up = st.backDown = st.backUp = st.consumed = false;
    st.keysDown.clear();
    bool pressedThisFrame = false, releasedThisFrame = false;
    // With Down, Move and Up queued, this frame applies Down and Move and stops at Up; the next
    // frame reports the release. Events behind the one that stopped the loop wait as well, which
    // keeps their order.
    while (!queue.empty()) {
        Pending ev = queue.front();
        // One press or release edge per frame, so every edge is seen by per-frame code.
        if ((ev.kind == Kind::Up && pressedThisFrame) ||
            (ev.kind == Kind::Down && releasedThisFrame))
            break;
        queue.pop_front();
        switch (ev.kind) {
            case Kind::Down:
                st.down = st.held = true;
                st.pos = ev.pos;
                pressedThisFrame = true;
                break;
            case Kind::Move:
                st.pos = ev.pos;
                break;
            case Kind::Up:
                // A release without a known press, as after Reset, moves the pointer but reports
                // no release.
                if (st.held) st.up = true;
                st.held = false;
                st.pos = ev.pos;
                releasedThisFrame = true;
                break;
            case Kind::BackDown:
                st.backDown = true;
                break;
            case Kind::BackUp:
                st.backUp = true;
                break;
            case Kind::Key:
                st.keysDown.push_back(ev.key);
                break;
        }
    }
}

void Reset() {
    // Waiting events go too, or input from before the reset would show up in the first frame after
    // it.
    queue.clear();
    st = State{};
}

}  // namespace engine::Input
