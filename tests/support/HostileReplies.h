#pragma once

#include <string>

#include "tests/support/WebServer.h"

namespace zavolo {

// Bodies that a lying server sends, each against the bound on a reply's body (engine::ReplyLimit). Whatever never
// ends stops by itself after a few times the bound, or once the client has gone.
enum class HostileBody {
    AtTheBound,         // exactly the bound, with no length given: a real reply may be this large
    PastTheBound,       // one byte more, with no length given
    DeclaredPast,       // a length past the bound, and a body that follows it
    Endless,            // chunks that never end
    GzipBomb,           // a gzip body of a few hundred KiB that inflates to many times the bound
    EndlessEmptyBlocks  // a gzip body that never ends, of blocks that inflate to nothing
};

struct HostileCase {
    const char* what;
    HostileBody body;
};

// Those that pass the bound as they come off the wire, and so fail for every client.
inline constexpr HostileCase kOversizeBodies[] = {
    {"one byte past the bound", HostileBody::PastTheBound},
    {"a declared length past the bound", HostileBody::DeclaredPast},
    {"an endless body", HostileBody::Endless},
    {"an endless body of empty compressed blocks", HostileBody::EndlessEmptyBlocks},
};

// Answers with `body`, as a picture.
void answerHostile(HostileBody body, httplib::Response& response);

}  // namespace zavolo
