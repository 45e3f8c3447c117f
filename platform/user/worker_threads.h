// Qt's worker threads, started with the window system and kept for its whole life.
//
// Qt hands image conversions and the antialiased fills of tall areas (a slider's groove, a
// picture drawn through a clip with holes) to its global thread pool and waits for the work
// without end. A pool thread that cannot be started, once a large picture has taken the address
// space, leaves that wait hanging forever. So every pool thread starts here, while there is
// room, and none ever expires: later work never starts a thread, and what the threads take is
// part of what the process maps when a picture is measured.
#pragma once

namespace user {

// Call once the application object exists, before anything paints. Threads that cannot be
// started within a few seconds are given up on; the pool then works with those it has.
void StartWorkerThreads();

}  // namespace user
