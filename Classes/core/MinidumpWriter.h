#pragma once

#include <signal.h>
#include <sys/ucontext.h>

namespace zavolo {

// Writes a minidump of this process as a signal found it: the signal, the thread that received it with its registers
// and stack, the loaded modules with their build ids, and the process's memory map and status, in the format that
// debuggers open. The constructor reserves everything that writing needs, so write() allocates nothing and calls
// nothing but the system: it is meant for a signal handler, on the thread that crashed. One write at a time.
class MinidumpWriter {
public:
    MinidumpWriter();
    ~MinidumpWriter();
    MinidumpWriter(const MinidumpWriter&) = delete;
    MinidumpWriter& operator=(const MinidumpWriter&) = delete;

    // Whether the constructor got the memory that write() needs.
    bool isReady() const { return m_workspace != nullptr; }

    // Writes the dump of the signal that `info` and `context` describe, received by the calling thread, into `fd`,
    // a file open for writing and still empty. False when the dump could not be written whole.
    bool write(int fd, const siginfo_t& info, const ucontext_t& context);

private:
    struct Workspace;
    Workspace* m_workspace = nullptr;
};

}  // namespace zavolo
