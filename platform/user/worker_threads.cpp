#include "platform/user/worker_threads.h"

#include <malloc.h>

#include <QSemaphore>
#include <QThreadPool>
#include <memory>

namespace user {

namespace {

// The pool's work is short loops over pixels with buffers of a few KiB on the stack.
constexpr uint kWorkerStackBytes = 512 * 1024;
constexpr int kStartWaitMilliseconds = 5000;

}  // namespace

void StartWorkerThreads() {
    // Each thread's first allocation would otherwise reserve a heap of its own, 64 MiB of
    // address space that a limit on it would miss for pictures; the workers allocate little.
    mallopt(M_ARENA_MAX, 1);
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setStackSize(kWorkerStackBytes);
    pool->setExpiryTimeout(-1);
    // Each task holds its thread until all have started, so that each one starts a new thread.
    // A task given to a thread that failed to start never runs: it owns what it waits on.
    const auto started = std::make_shared<QSemaphore>();
    const auto release = std::make_shared<QSemaphore>();
    const int count = pool->maxThreadCount();
    for (int i = 0; i < count; ++i) {
        pool->start([started, release] {
            started->release();
            release->acquire();
        });
    }
    started->tryAcquire(count, kStartWaitMilliseconds);
    release->release(count);
}

}  // namespace user
