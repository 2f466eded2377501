#pragma once

#include "core/Zavolo.h"
#include "engine/base/Services.h"

namespace zavolo {

// Gives T one process-wide instance, made on first use and destroyed when the engine stops.
template <class T>
class Singleton {
public:
    static T* getInstance() { return &Services::get<T>(); }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace zavolo
