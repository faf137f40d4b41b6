#pragma once
// Clock points of the start-up, for finding where the time and the memory go
// before the first frame. Off unless the program enables it (its
// "--startup-trace"); then every mark writes one line to standard error:
//
//   startup <phase> <ms since main> ms, <ms since exec> ms since exec, rss <MB> MB, threads <n>
//
// "since exec" counts from the process's start as the kernel records it (in its
// clock ticks, 10 ms on most systems), so it also holds the loading of the
// program's libraries and its static initialisation before main.
namespace Quorvane::Engine::StartupTrace {

// Starts the clock (call first thing in main) and turns the marks on.
void Enable();
bool Enabled();
// One line for this phase, ended now; nothing when the trace is off.
void Mark(const char* phase);

}  // namespace Quorvane::Engine::StartupTrace
