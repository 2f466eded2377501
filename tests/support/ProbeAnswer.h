#pragma once

namespace zavolo {

// Holds the frame while the client's probe of its game connection waits for the answer, which a server gives in real
// time: a test's manual clock could otherwise run past the probe's time-out before the answer has had a chance to
// come. Bounded by a generous real-time limit, so that a server made to stay silent still costs the connection.
void awaitTheProbesAnswer();

}  // namespace zavolo
