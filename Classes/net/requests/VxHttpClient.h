#pragma once

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "core/VxRunLoop.h"
#include "core/Zavolo.h"

namespace zavolo {

class VxHttpMethod;
class VxRunLoopObserver;

// The second request stack's one worker: it performs the queued methods one at a time, in the order they came, and
// hands the end of each to the GL thread through VxRunLoop, after it has finished with the method. Each queued
// method holds one reference of the client's, which the hand-over carries until the delegate has heard the end.
// The instance is made on the GL thread on first use and lives until cleanup() or the engine's end; destroying it
// stops the worker and drops what is still queued unperformed. Queueing and cancelling belong to the GL thread.
class VxHttpClient : public Ref {
public:
    // Sets libcurl up for the process and makes the instance.
    static void init();
    static VxHttpClient* getInstance();
    // Destroys the instance, if there is one. GL thread.
    static void releaseInstance();
    static void cleanup();

    VxHttpClient();
    ~VxHttpClient() override;

    // Queues the method, taking a reference to it. Null is ignored.
    void executeMethod(VxHttpMethod* method);
    // Drops a method that is still waiting, without a word to its delegate; one being performed runs to its end.
    void cancelMethod(VxHttpMethod* method);

    // Hands a task to the GL thread. Any thread.
    void post(VxRunLoopObserver* task);

    // How many methods are queued or being performed. Any thread.
    std::size_t queuedCount();

private:
    // The first queued method, marked as performing, or null when the stop came first.
    VxHttpMethod* frontMethod();
    // Takes the first method off the queue and answers it with the client's reference.
    RefPtr<VxHttpMethod> popMethod();
    // Hands the step that ends a method to the GL thread, with the client's reference to it.
    void pushHttpEventStep(RefPtr<VxHttpMethod> method, int step);
    void run();

    RefPtr<VxRunLoop> m_runLoop;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::list<VxHttpMethod*> m_queue;
    bool m_stop = false;
    std::thread m_worker;
};

}  // namespace zavolo
