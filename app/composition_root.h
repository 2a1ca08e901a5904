#pragma once
// The one place that knows every subsystem: it registers their scenes, templates and views
// (explicit calls, since a static library drops what nothing references) and clears their
// run-wide state. The game's start-up, the tests, the benchmarks and the tools all go through
// it, so none of them lists the subsystems again.
namespace veved::app {

// Once per process: the language table, then every folder's templates, views and scenes.
void RegisterAll();
// The engine torn down and every subsystem's statics as a new process has them.
void ResetRunState();

}  // namespace veved::app
