#pragma once

#include <map>
#include <string>

#include "engine/scene/Scene.h"

namespace zavolo {

// Counts, by name, the calls of a node's life on stage: "A enter", "A finished", "A exit".
using Journal = std::map<std::string, int>;

template <class Base>
class Journaled : public Base {
public:
    Journaled(std::string_view name, Journal& journal) : m_journal(journal) { this->setName(name); }

    void onEnter() override {
        ++m_journal[this->name() + " enter"];
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        ++m_journal[this->name() + " finished"];
        Base::onEnterTransitionDidFinish();
    }
    void onExit() override {
        ++m_journal[this->name() + " exit"];
        Base::onExit();
    }

protected:
    Journal& journal() { return m_journal; }

private:
    Journal& m_journal;
};

}  // namespace zavolo
