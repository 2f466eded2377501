#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <utility>

namespace engine {

// Base of everything that is shared by counting. The count is atomic and starts at 1, the creator's reference.
// Make objects with make() or makeRef(), and keep them in a RefPtr.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) noexcept {}  // A copy is a new object with a count of its own.
    Ref& operator=(const Ref&) noexcept { return *this; }
    virtual ~Ref() = default;

    void retain() const { m_count.fetch_add(1, std::memory_order_relaxed); }
    void release() const;

    // Hands one reference to the pool, which releases it at the end of the frame. GL thread only.
    void autorelease() const;

    int referenceCount() const { return m_count.load(std::memory_order_relaxed); }

private:
    mutable std::atomic<int> m_count = 1;
};

// Releases what was autoreleased since the last call. The frame loop calls it.
void drainAutoreleasePool();

// Holds one reference for as long as it points at an object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : m_object(object) {
        if (m_object)
            m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(other.leak()) {}
    template <std::derived_from<T> U>
    RefPtr(RefPtr<U> other) : m_object(other.leak()) {}
    ~RefPtr() {
        if (m_object)
            m_object->release();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    // Takes over a reference that the caller already holds.
    static RefPtr adopt(T* object) {
        RefPtr pointer;
        pointer.m_object = object;
        return pointer;
    }

    // Gives up the object without releasing it.
    [[nodiscard]] T* leak() { return std::exchange(m_object, nullptr); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; }

private:
    T* m_object = nullptr;
};

// A new object, held by the result alone. Any thread.
template <std::derived_from<Ref> T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

// A new object that lives until the end of the frame unless somebody keeps it. When T has a `bool init()`, that runs
// after the constructor, and its failure gives null. GL thread only.
template <std::derived_from<Ref> T, class... Args>
T* make(Args&&... args) {
    RefPtr<T> object = makeRef<T>(std::forward<Args>(args)...);
    if constexpr (requires { bool{object->init()}; }) {
        if (!object->init())
            return nullptr;
    }
    object->autorelease();
    return object.leak();
}

}  // namespace engine
