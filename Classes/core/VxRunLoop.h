#pragma once

#include <mutex>
#include <vector>

#include "core/VxRunLoopObserver.h"
#include "core/Zavolo.h"

namespace zavolo {

// Brings work from other threads to the GL thread. Any thread posts a task; on the next frame the GL thread runs
// every task posted since the frame before, in posting order, without holding the lock, so a running task may post
// more (they run on the frame after). There is one instance, made on the GL thread at launch. It is a counted owner
// rather than a node: it never goes on stage, where a node's timers would stand still.
class VxRunLoop : public Ref, public Owner {
public:
    // Makes the instance on the first call, which must come from the GL thread. Any thread afterwards.
    static VxRunLoop* getInstance();
    // The instance once it has been made, and until the engine stops; null otherwise. Any thread.
    static VxRunLoop* running();

    VxRunLoop();
    VxRunLoop(const VxRunLoop&) = delete;
    VxRunLoop& operator=(const VxRunLoop&) = delete;
    // Deletes or releases the tasks still pending without running them.
    ~VxRunLoop() override;

    // Takes a task over (retaining it when counted) and runs it on the next frame. Null is ignored. Any thread.
    void addObserver(VxRunLoopObserver* task);

    // Runs the tasks posted until now. The engine's scheduler calls it every frame.
    void update(float elapsed);

private:
    static void dispose(VxRunLoopObserver* task);

    std::mutex m_mutex;
    std::vector<VxRunLoopObserver*> m_pending;
};

}  // namespace zavolo
