#include "protocol/records/GameDataBase.h"

#include <stdexcept>

namespace zavolo {

// The pool takes over the reference that new gives, so a record must not be deleted by hand or
// made on the stack.
GameDataBase::GameDataBase(int type) : m_type(type) {
    autorelease();
}

std::string GameDataBase::getStringData() {
    throw std::logic_error("The method or operation is not implemented.");
}

}  // namespace zavolo
