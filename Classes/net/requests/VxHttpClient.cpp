#include "net/requests/VxHttpClient.h"

#include "engine/base/Services.h"
#include "engine/io/Curl.h"
#include "net/requests/VxHttpMethod.h"
#include "net/requests/VxHttpMethodRunLoopParam.h"

namespace zavolo {
namespace {

// The instance lives with the engine's other services, so a restarted engine gets a client of its own.
struct ClientInstance {
    RefPtr<VxHttpClient> client;
};

}  // namespace

void VxHttpClient::init() {
    initialiseCurl();
    getInstance();
}

VxHttpClient* VxHttpClient::getInstance() {
    ClientInstance& instance = Services::get<ClientInstance>();
    if (!instance.client) {
        initialiseCurl();
        instance.client = makeRef<VxHttpClient>();
    }
    return instance.client;
}

void VxHttpClient::releaseInstance() {
    if (Services::find<ClientInstance>())
        cleanup();
}

void VxHttpClient::cleanup() {
    // libcurl itself stays set up: the engine's own HTTP client and the picture uploads share it.
    if (ClientInstance* instance = Services::find<ClientInstance>())
        instance->client = nullptr;
}

VxHttpClient::VxHttpClient() : m_runLoop(VxRunLoop::getInstance()), m_worker([this] { run(); }) {}

VxHttpClient::~VxHttpClient() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker.join();
    for (VxHttpMethod* method : std::exchange(m_queue, {}))
        method->release();
}

void VxHttpClient::executeMethod(VxHttpMethod* method) {
    if (!method)
        return;
    method->retain();
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(method);
    }
    m_wake.notify_one();
}

void VxHttpClient::cancelMethod(VxHttpMethod* method) {
    if (!method)
        return;
    std::unique_lock lock(m_mutex);
    const auto found = std::ranges::find(m_queue, method);
    if (found == m_queue.end() || method->getIsPerform())
        return;
    m_queue.erase(found);
    lock.unlock();
    method->release();
}

void VxHttpClient::post(VxRunLoopObserver* task) {
    m_runLoop->addObserver(task);
}

std::size_t VxHttpClient::queuedCount() {
    const std::lock_guard lock(m_mutex);
    return m_queue.size();
}

VxHttpMethod* VxHttpClient::frontMethod() {
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
    if (m_stop)
        return nullptr;
    VxHttpMethod* method = m_queue.front();
    method->setIsPerform(true);
    return method;
}

RefPtr<VxHttpMethod> VxHttpClient::popMethod() {
    const std::lock_guard lock(m_mutex);
    VxHttpMethod* method = m_queue.front();
    m_queue.pop_front();
    return RefPtr<VxHttpMethod>::adopt(method);
}

void VxHttpClient::pushHttpEventStep(RefPtr<VxHttpMethod> method, int step) {
    const auto task = makeRef<VxHttpMethodRunLoopParam>(std::move(method), step);
    post(task);
}

void VxHttpClient::run() {
    while (VxHttpMethod* method = frontMethod()) {
        const int step = method->synExecute();
        // Posted last: once the GL thread has it, it may destroy the method, so the worker is done with it by then.
        pushHttpEventStep(popMethod(), step);
    }
}

}  // namespace zavolo
