/*
 * Builds a minidump from inside the failing process, using system calls and one block of memory
 * reserved beforehand. The constructor maps that block and fills in what needs library calls, the
 * description of the processor and the kernel. write() then parses the process's memory map,
 * derives the modules and their build ids from it, and copies the saved registers. After that the
 * file goes out front to back through DumpFile, whose running position supplies the offsets that
 * the records hold. Room for the header and the directory is left at the start and filled at the
 * end, once sizes and offsets are known.
 */
#include "core/MinidumpWriter.h"

#include <cpuid.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

namespace zavolo {
namespace {

// The file format. Numbers are little-endian; an RVA is a position from the start of the file.
constexpr std::uint32_t kSignature = 0x504d444d;  // "MDMP"
constexpr std::uint32_t kFormatVersion = 0xa793;

// Unscoped, so that a value converts by itself to the 32-bit type that add() takes in write().
enum StreamType : std::uint32_t {
    kThreadListStream = 3,
    kModuleListStream = 4,
    kMemoryListStream = 5,
    kExceptionStream = 6,
    kSystemInfoStream = 7,
    // The raw text of /proc/self/status and /proc/self/maps, in the range of stream types kept for Linux.
    kLinuxProcStatusStream = 0x47670004,
    kLinuxMapsStream = 0x47670009,
};
// The directory array in write() has exactly this many slots and add() does not check the bound,
// so a new stream needs this raised with it. It also fixes where the first record lies: 32 + 7 *
// 12 = 116.
constexpr int kStreamCount = 7;

constexpr std::uint16_t kArchitectureAmd64 = 9;
constexpr std::uint32_t kPlatformLinux = 0x8201;
constexpr std::uint32_t kContextAmd64 = 0x00100000;
// Each of these part flags includes kContextAmd64, so they can be OR-ed freely: control, integer
// and segments give 0x00100007, and floating point makes it 0x0010000f.
constexpr std::uint32_t kContextControl = kContextAmd64 | 0x1;
constexpr std::uint32_t kContextInteger = kContextAmd64 | 0x2;
constexpr std::uint32_t kContextSegments = kContextAmd64 | 0x4;
constexpr std::uint32_t kContextFloatingPoint = kContextAmd64 | 0x8;
// The CodeView record of a module that carries its ELF build id.
constexpr std::uint32_t kBuildIdRecordSignature = 0x4270454c;  // "LEpB"

// The default, zero for both, stands for a part that is absent, such as the build id record of a
// module without one.
struct Location {
    std::uint32_t size = 0;
    std::uint32_t rva = 0;
};

// The records from here to ContextAmd64 go to the file byte for byte, so the order, width and
// padding of their members are the file layout. The size assertions stop a build in which a
// changed member would shift what follows it.
struct Header {
    std::uint32_t signature = kSignature;
    std::uint32_t version = kFormatVersion;
    std::uint32_t streamCount = 0;
    std::uint32_t directoryRva = 0;
    std::uint32_t checksum = 0;
    std::uint32_t timeStamp = 0;
    std::uint64_t flags = 0;
};
static_assert(sizeof(Header) == 32);

struct Directory {
    std::uint32_t type = 0;
    Location location;
};
static_assert(sizeof(Directory) == 12);

struct MemoryDescriptor {
    std::uint64_t start = 0;
    Location memory;
};
static_assert(sizeof(MemoryDescriptor) == 16);

struct Thread {
    std::uint32_t id = 0;
    std::uint32_t suspendCount = 0;
    std::uint32_t priorityClass = 0;
    std::uint32_t priority = 0;
    std::uint64_t environmentBlock = 0;
    // The memory list repeats this descriptor and points to the same bytes, so the stack is stored
    // once.
    MemoryDescriptor stack;
    Location context;
};
static_assert(sizeof(Thread) == 48);

struct SystemInfo {
    std::uint16_t processorArchitecture = kArchitectureAmd64;
    std::uint16_t processorLevel = 0;
    std::uint16_t processorRevision = 0;
    std::uint8_t processorCount = 0;
    std::uint8_t productType = 0;
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t buildNumber = 0;
    std::uint32_t platformId = kPlatformLinux;
    std::uint32_t versionTextRva = 0;
    std::uint16_t suiteMask = 0;
    std::uint16_t reserved = 0;
    std::uint32_t vendorId[3] = {};
    std::uint32_t versionInformation = 0;
    std::uint32_t featureInformation = 0;
    std::uint32_t extendedFeatures = 0;
};
static_assert(sizeof(SystemInfo) == 56);

struct ExceptionStream {
    std::uint32_t threadId = 0;
    std::uint32_t alignment = 0;
    // On Linux the code is the signal and the flags are its si_code.
    std::uint32_t code = 0;
    std::uint32_t flags = 0;
    std::uint64_t nestedRecord = 0;
    std::uint64_t address = 0;
    std::uint32_t parameterCount = 0;
    std::uint32_t unused = 0;
    std::uint64_t parameters[15] = {};
    Location context;
};
static_assert(sizeof(ExceptionStream) == 168);

// Packed because 108 is no multiple of 8: with natural alignment `reserved` would move from 92 to
// 96 and the record would grow to 112 bytes.
struct [[gnu::packed]] Module {
    std::uint64_t base = 0;
    std::uint32_t size = 0;
    std::uint32_t checksum = 0;
    std::uint32_t timeStamp = 0;
    std::uint32_t nameRva = 0;
    std::uint32_t versionInfo[13] = {};
    Location codeViewRecord;
    Location miscRecord;
    std::uint64_t reserved[2] = {};
};
static_assert(sizeof(Module) == 108);

// The registers of an x86-64 thread as the format keeps them.
struct ContextAmd64 {
    std::uint64_t homes[6];
    std::uint32_t flags;
    std::uint32_t mxcsr;
    std::uint16_t cs, ds, es, fs, gs, ss;
    std::uint32_t eflags;
    std::uint64_t debugRegisters[6];
    std::uint64_t rax, rcx, rdx, rbx, rsp, rbp, rsi, rdi, r8, r9, r10, r11, r12, r13, r14, r15;
    std::uint64_t rip;
    std::uint8_t floatingPoint[512];  // As FXSAVE stores it, which is how the kernel hands it over too.
    // fillContext() leaves this and the members after it zero.
    std::uint8_t vectorRegisters[26 * 16];
    std::uint64_t vectorControl;
    std::uint64_t debugControl;
    std::uint64_t lastBranches[4];
};
static_assert(sizeof(ContextAmd64) == 1232);
// A register dropped or moved ahead of rip shows here even if the total size still fits. The
// offset 256 keeps the FXSAVE area on a 16-byte boundary whenever the record itself starts on one.
static_assert(offsetof(ContextAmd64, rip) == 248 && offsetof(ContextAmd64, floatingPoint) == 256);

constexpr std::size_t kPage = 4096;
// Above the stack pointer: the frames of the crashed thread; below it: the red zone, which a leaf function may use.
constexpr std::uint64_t kMostStack = std::uint64_t{512} * 1024;
constexpr std::uint64_t kRedZone = 128;

// These limits size the arrays of the reserved block, which cannot grow while a dump is written.
// Mappings and modules past their limit are left out, and the dump is still written.
constexpr std::size_t kMapsCapacity = std::size_t{8} * 1024 * 1024;
constexpr std::size_t kMostMappings = 65536;
constexpr std::size_t kMostModules = 4096;
constexpr std::size_t kStatusCapacity = std::size_t{16} * 1024;
constexpr std::size_t kMostBuildId = 64;
constexpr std::size_t kMostProgramHeaders = 64;
constexpr std::size_t kMostNotes = std::size_t{8} * 1024;
constexpr std::size_t kVersionTextCapacity = 512;

// One line of /proc/self/maps. This and the next record have no initial values, so that reserving room for thousands
// of them touches no memory; each is written whole, from a value-initialised record, before it is read.
struct Mapping {
    std::uint64_t start;
    std::uint64_t end;
    std::uint64_t offset;
    std::uint64_t inode;
    std::uint32_t device;
    std::uint32_t pathStart;  // In the text of the maps.
    std::uint32_t pathLength;
    bool readable;
    bool executable;
};

// A loaded ELF file: its mappings from the one at offset 0 to the last one of the same file.
struct ModuleEntry {
    std::uint64_t start;
    std::uint64_t end;
    std::uint32_t pathStart;
    std::uint32_t pathLength;
    // Worked out ahead, so that write() can tell where each name will lie before it has written
    // any of them.
    std::uint32_t nameUnits;  // The path's length in UTF-16 units.
    std::uint32_t buildIdLength;
    std::uint8_t buildId[kMostBuildId];
};

// System calls without the C library, which may hold locks or be intercepted; each answers -1 and sets errno on
// failure, as the calls do.
long sys(long number, auto... arguments) {
    return syscall(number, arguments...);
}

int openForReading(const char* path) {
    return static_cast<int>(sys(SYS_openat, AT_FDCWD, path, O_RDONLY | O_CLOEXEC));
}

// Reads the whole file into `buffer`, as far as it holds; answers how many bytes came.
std::size_t readWhole(const char* path, char* buffer, std::size_t capacity) {
    const int fd = openForReading(path);
    if (fd < 0)
        return 0;
    // A read may return less than asked for before the end of the file, so the loop goes on until
    // a read gives 0 or fails for good. An error keeps what came so far. No terminating zero is
    // added, so callers go by the length.
    std::size_t length = 0;
    while (length < capacity) {
        const long got = sys(SYS_read, fd, buffer + length, capacity - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        length += static_cast<std::size_t>(got);
    }
    sys(SYS_close, fd);
    return length;
}

// Leaves `at` on the first character that is not a digit, and answers false if there was no digit
// at all. From "7f-80" in base 16 it takes 127 and stops at the '-'. Hexadecimal letters are
// accepted in lower case, as the maps have them.
bool parseNumber(const char*& at, const char* end, int base, std::uint64_t& value) {
    const char* first = at;
    value = 0;
    for (; at < end; ++at) {
        int digit = -1;
        if (*at >= '0' && *at <= '9')
            digit = *at - '0';
        else if (base == 16 && *at >= 'a' && *at <= 'f')
            digit = *at - 'a' + 10;
        if (digit < 0)
            break;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return at != first;
}

// Moves on when the character matches and stays put otherwise, which lets parseMapping() chain the
// steps with || and stop at the first one that fails.
bool skip(const char*& at, const char* end, char expected) {
    if (at == end || *at != expected)
        return false;
    ++at;
    return true;
}

void skipSpaces(const char*& at, const char* end) {
    while (at < end && *at == ' ')
        ++at;
}

// Reads "start-end perms offset major:minor inode   path" from a line of the maps, without its newline.
bool parseMapping(const char* text, const char* line, const char* end, Mapping& mapping) {
    const char* at = line;
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    // The last test makes sure that the four permission characters are there before at[0] and
    // at[2] are read. On failure the record may be half filled, so the caller must drop it.
    if (!parseNumber(at, end, 16, mapping.start) || !skip(at, end, '-') || !parseNumber(at, end, 16, mapping.end) ||
        !skip(at, end, ' ') || end - at < 4)
        return false;
    mapping.readable = at[0] == 'r';
    mapping.executable = at[2] == 'x';
    at += 4;
    skipSpaces(at, end);
    if (!parseNumber(at, end, 16, mapping.offset))
        return false;
    skipSpaces(at, end);
    if (!parseNumber(at, end, 16, major) || !skip(at, end, ':') || !parseNumber(at, end, 16, minor))
        return false;
    // Device 08:01 becomes 0x80001. The number serves for comparing two mappings, together with
    // the inode.
    mapping.device = static_cast<std::uint32_t>(major << 16 | minor);
    skipSpaces(at, end);
    if (!parseNumber(at, end, 10, mapping.inode))
        return false;
    skipSpaces(at, end);
    // All that is left of the line is the path, spaces included; an anonymous mapping gets length
    // 0. The path is kept as a position, so the text of the maps must stay unchanged while the
    // mapping is in use.
    mapping.pathStart = static_cast<std::uint32_t>(at - text);
    mapping.pathLength = static_cast<std::uint32_t>(end - at);
    return true;
}

// Calls `put` with each UTF-16 unit of the UTF-8 text; a malformed sequence gives U+FFFD.
template <class Put>
void forEachUtf16Unit(const char* text, std::size_t length, Put put) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t at = 0;
    while (at < length) {
        const unsigned char lead = bytes[at];
        // The number of continuation bytes, or -1 for a byte that cannot start a sequence: 0x80 to
        // 0xC1 and 0xF5 upwards. For C3 A9 the lead leaves 3, and 3 << 6 | 0x29 gives U+00E9.
        int extra = 0;
        char32_t point = lead;
        if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            point = lead & 0x07;
        } else if (lead >= 0xE0) {
            extra = lead <= 0xEF ? 2 : -1;
            point = lead & 0x0F;
        } else if (lead >= 0xC2) {
            extra = 1;
            point = lead & 0x1F;
        } else if (lead >= 0x80) {
            extra = -1;
        }
        // The bound is tested before a continuation byte is read, so a sequence cut off by the end
        // of the text counts as malformed instead of being read past it.
        bool valid = extra >= 0 && at + static_cast<std::size_t>(extra) < length;
        for (int i = 1; valid && i <= extra; ++i) {
            const unsigned char next = bytes[at + static_cast<std::size_t>(i)];
            valid = (next & 0xC0) == 0x80;
            point = point << 6 | (next & 0x3F);
        }
        // A longer form than the character needs is malformed too. Two-byte forms need no test
        // here, since the leads 0xC0 and 0xC1 were already turned away.
        const bool shortest = (extra != 2 || point >= 0x800) && (extra != 3 || point >= 0x10000);
        if (!valid || !shortest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            put(static_cast<char16_t>(kReplacement));
            // Steps over one byte alone, so that a good character right after a bad lead is not
            // lost. E2 82 at the end of the text therefore gives two replacements.
            ++at;
            continue;
        }
        at += static_cast<std::size_t>(extra) + 1;
        // Characters past U+FFFF take a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper
        // bits give 0xD83D and its lower ten 0xDE00.
        if (point >= 0x10000) {
            put(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
            put(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        } else {
            put(static_cast<char16_t>(point));
        }
    }
}

// Makes the same walk as appendString(), so the count matches what is later written, with
// replacements and surrogate pairs included.
std::uint32_t utf16Length(const char* text, std::size_t length) {
    std::uint32_t units = 0;
    forEachUtf16Unit(text, length, [&](char16_t) { ++units; });
    return units;
}

// The size that a text takes in the file: its length in bytes, its UTF-16 units and a terminating zero.
std::uint32_t stringSize(std::uint32_t units) {
    // For "ab" this is 4 + 4 + 2 = 10 bytes. It must agree with what appendString() writes, or the
    // module name positions computed ahead in write() would be off.
    return 4 + 2 * units + 2;
}

// The dump as it is written, front to back. A failed write of the file spoils it for good; memory that cannot be read
// is written as zeros, so that every part stays where the directory says.
class DumpFile {
public:
    // The descriptor is borrowed and not closed here. Positions count from zero, so writing has to
    // begin at the start of the file.
    explicit DumpFile(int fd) : m_fd(fd) {}

    std::uint32_t position() const { return m_position; }
    bool ok() const { return m_ok; }

    template <class Record>
    void append(const Record& record) {
        appendBytes(&record, sizeof record);
    }

    // For data of the writer itself, where a short count spoils the dump. appendMemory() is the
    // one that puts up with unreadable addresses.
    void appendBytes(const void* data, std::size_t size) {
        if (writeSome(reinterpret_cast<std::uintptr_t>(data), size) != size)
            m_ok = false;
    }

    // Appends `size` bytes of the process's memory from `address`.
    void appendMemory(std::uint64_t address, std::size_t size) {
        const std::uint64_t end = address + size;
        // The kernel reads the memory as part of the write, so a bad address comes back as an
        // error rather than as a second fault in the signal handler. Each round writes as far as
        // it can, then fills up to the next page and tries again from there.
        while (m_ok && address < end) {
            address += writeSome(address, end - address);
            if (m_ok && address < end) {
                // The page at `address` cannot be read.
                const std::uint64_t next = std::min(end, (address | (kPage - 1)) + 1);
                // If reading stops at 0x1f80, `next` is 0x2000 and 128 zeros take the place of the
                // missing bytes. On the last page the requested end is the limit instead.
                appendZeros(next - address);
                address = next;
            }
        }
    }

    void appendZeros(std::size_t size) {
        static constexpr char kZeros[256] = {};
        while (m_ok && size > 0) {
            const std::size_t part = std::min(size, sizeof kZeros);
            appendBytes(kZeros, part);
            size -= part;
        }
    }

    void appendString(const char* text, std::size_t length) {
        // The length goes in front of the text, so the units are counted in a first pass. It is
        // given in bytes and leaves out the terminating zero.
        const std::uint32_t units = utf16Length(text, length);
        const std::uint32_t bytes = 2 * units;
        append(bytes);
        char16_t buffer[128];
        std::size_t used = 0;
        forEachUtf16Unit(text, length, [&](char16_t unit) {
            buffer[used++] = unit;
            // Emptying the buffer as soon as it is full leaves a free slot for the terminating
            // zero after the loop, even when the text has exactly 128 units.
            if (used == std::size(buffer)) {
                appendBytes(buffer, sizeof buffer);
                used = 0;
            }
        });
        buffer[used++] = 0;
        appendBytes(buffer, used * sizeof(char16_t));
    }

    // At position 116 an alignment of 16 adds 12 zeros. The outer remainder turns a full 16 into 0
    // when the position is aligned already.
    void alignTo(std::uint32_t alignment) { appendZeros((alignment - m_position % alignment) % alignment); }

    // Writes over what the file holds at `position`, and goes on at the end afterwards.
    void overwrite(std::uint32_t position, const void* data, std::size_t size) {
        if (!m_ok || sys(SYS_lseek, m_fd, static_cast<long>(position), SEEK_SET) < 0) {
            m_ok = false;
            return;
        }
        // appendBytes() moves m_position along, so the real end is kept aside and put back.
        // Otherwise positions taken afterwards would count from the overwritten part.
        const std::uint32_t end = m_position;
        m_position = position;
        appendBytes(data, size);
        m_position = end;
        if (sys(SYS_lseek, m_fd, static_cast<long>(end), SEEK_SET) < 0)
            m_ok = false;
    }

private:
    // Writes from `address` until done, until memory there cannot be read, or until the file fails; answers how many
    // bytes went in.
    std::size_t writeSome(std::uint64_t address, std::size_t size) {
        std::size_t done = 0;
        while (m_ok && done < size) {
            const long written = sys(SYS_write, m_fd, address + done, size - done);
            if (written > 0) {
                done += static_cast<std::size_t>(written);
                m_position += static_cast<std::uint32_t>(written);
            } else if (written < 0 && errno == EINTR) {
                continue;
            } else {
                // EFAULT speaks of the source memory and not of the file, so m_ok stays and the
                // caller sees a short count. Other errors, and a write that takes no bytes and
                // would keep the loop spinning, end the dump.
                if (!(written < 0 && errno == EFAULT))
                    m_ok = false;
                break;
            }
        }
        return done;
    }

    int m_fd;
    std::uint32_t m_position = 0;
    bool m_ok = true;
};

}  // namespace

// The one block that holds all the large data of a dump, too big for a signal handler's stack. The
// text and the table of mappings alone take 11 MiB; they have no initial values, so their pages
// cost no memory until something is written there.
struct MinidumpWriter::Workspace {
    SystemInfo systemInfo;
    char versionText[kVersionTextCapacity] = {};
    std::size_t versionTextLength = 0;

    char maps[kMapsCapacity];
    std::size_t mapsLength = 0;
    Mapping mappings[kMostMappings];
    std::size_t mappingCount = 0;
    char status[kStatusCapacity];
    std::size_t statusLength = 0;
    ModuleEntry modules[kMostModules];
    std::size_t moduleCount = 0;

    ContextAmd64 context;
    ExceptionStream exception;
    Elf64_Phdr programHeaders[kMostProgramHeaders];
    alignas(4) std::uint8_t notes[kMostNotes];
    // Set by write() before the modules are collected, because readMemory() hands it to the
    // kernel.
    long pid = 0;

    // The mapping that holds [address, address + size), or null.
    const Mapping* mappingOf(std::uint64_t address, std::uint64_t size = 1) const;
    bool readMemory(void* to, std::uint64_t from, std::size_t size) const;

    void readMaps();
    void collectModules();
    // Whether the module is an ELF file; reads its build id when it has one.
    bool inspectElf(ModuleEntry& module);
    void fillContext(const ucontext_t& from);
};

const Mapping* MinidumpWriter::Workspace::mappingOf(std::uint64_t address, std::uint64_t size) const {
    for (std::size_t i = 0; i < mappingCount; ++i) {
        const Mapping& mapping = mappings[i];
        // Compares the size with what is left of the mapping, as address + size could wrap round.
        // A range that runs on into the next mapping gives null even where the two touch.
        if (address >= mapping.start && address < mapping.end)
            return size <= mapping.end - address ? &mapping : nullptr;
    }
    return nullptr;
}

bool MinidumpWriter::Workspace::readMemory(void* to, std::uint64_t from, std::size_t size) const {
    // The whole range must lie in one readable mapping. The plain copy at the end has nothing else
    // to rely on.
    const Mapping* mapping = mappingOf(from, size);
    if (!mapping || !mapping->readable)
        return false;
    // The kernel copies and answers EFAULT where a plain copy would fault.
    iovec local{to, size};
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the dump reads this process's memory at addresses it listed as numbers
    iovec remote{reinterpret_cast<void*>(from), size};
    const long got = sys(SYS_process_vm_readv, pid, &local, 1UL, &remote, 1UL, 0UL);
    // A short count means that part of the range could not be read, and is treated as a failure so
    // that callers do not use a half-filled buffer.
    if (got == static_cast<long>(size))
        return true;
    // ENOSYS and EPERM say that the call is not available and tell nothing about the address. Any
    // other error may well be about the address, so no plain copy is tried after it.
    if (got >= 0 || (errno != ENOSYS && errno != EPERM))
        return false;
    // Where the system does not let a process read itself that way, the map's word has to do.
    // NOLINTNEXTLINE(performance-no-int-to-ptr): as above, an address of this process's memory held as a number
    std::memcpy(to, reinterpret_cast<const void*>(from), size);
    return true;
}

void MinidumpWriter::Workspace::readMaps() {
    mapsLength = readWhole("/proc/self/maps", maps, kMapsCapacity);
    // A full buffer may end in the middle of a line. It is cut back to the last newline, or a
    // shortened address or path would be parsed as a whole one.
    if (mapsLength == kMapsCapacity) {
        while (mapsLength > 0 && maps[mapsLength - 1] != '\n')
            --mapsLength;
    }
    mappingCount = 0;
    const char* const end = maps + mapsLength;
    for (const char* line = maps; line < end && mappingCount < kMostMappings;) {
        const char* lineEnd = line;
        while (lineEnd < end && *lineEnd != '\n')
            ++lineEnd;
        // Parsed into a record of its own, so that a line that fails halfway leaves no trace in
        // the table.
        Mapping mapping{};
        if (parseMapping(maps, line, lineEnd, mapping))
            mappings[mappingCount++] = mapping;
        line = lineEnd + 1;
    }
}

void MinidumpWriter::Workspace::collectModules() {
    const auto isFile = [this](const Mapping& mapping) {
        // The length is tested first, since an empty path has no character of its own at
        // pathStart. Names such as [heap] and [stack] fail the second test.
        return mapping.pathLength > 0 && maps[mapping.pathStart] == '/';
    };
    const auto sameFile = [this](const Mapping& a, const Mapping& b) {
        return a.inode == b.inode && a.device == b.device && a.pathLength == b.pathLength &&
               std::memcmp(maps + a.pathStart, maps + b.pathStart, a.pathLength) == 0;
    };
    moduleCount = 0;
    std::size_t next = 0;
    while (next < mappingCount && moduleCount < kMostModules) {
        // `next` is past the head when the inner loop starts, and stays on the mapping that ends
        // it, so that mapping is in turn tried as the head of a module.
        const Mapping& head = mappings[next++];
        if (!isFile(head) || head.offset != 0 || !head.readable)
            continue;
        ModuleEntry module{};
        module.start = head.start;
        module.end = head.end;
        module.pathStart = head.pathStart;
        module.pathLength = head.pathLength;
        bool executable = head.executable;
        // The file's further mappings follow it, with its zero-filled data between them; another file ends it.
        for (; next < mappingCount; ++next) {
            const Mapping& mapping = mappings[next];
            // Passed over: it neither ends the module nor moves its end.
            if (!isFile(mapping))
                continue;
            // Offset 0 of the same file marks the start of another load of it, which becomes a
            // module of its own.
            if (!sameFile(mapping, head) || mapping.offset == 0)
                break;
            // Mappings of one file at 0x1000-0x2000, 0x2000-0x5000 and 0x6000-0x7000 give one
            // module from 0x1000 to 0x7000, with the gap inside.
            module.end = mapping.end;
            executable = executable || mapping.executable;
        }
        // Files mapped without execute permission drop out before their contents are looked at.
        if (!executable || !inspectElf(module))
            continue;
        module.nameUnits = utf16Length(maps + module.pathStart, module.pathLength);
        modules[moduleCount++] = module;
    }
}

bool MinidumpWriter::Workspace::inspectElf(ModuleEntry& module) {
    Elf64_Ehdr header{};
    if (!readMemory(&header, module.start, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64)
        return false;
    const std::size_t count = std::min<std::size_t>(header.e_phnum, kMostProgramHeaders);
    // From here on the answer is true whatever else fails: the file is known to be ELF, and a
    // module without a build id is still listed.
    if (header.e_phentsize != sizeof(Elf64_Phdr) ||
        !readMemory(programHeaders, module.start + header.e_phoff, count * sizeof(Elf64_Phdr)))
        return true;
    // The module starts where the file's first loaded page lies; the addresses in the headers count from the bias.
    std::uint64_t firstAddress = UINT64_MAX;
    for (std::size_t i = 0; i < count; ++i) {
        if (programHeaders[i].p_type == PT_LOAD)
            firstAddress = std::min<std::uint64_t>(firstAddress, programHeaders[i].p_vaddr & ~(kPage - 1));
    }
    // The starting value is still there, so no segment is loaded and no bias can be worked out.
    if (firstAddress == UINT64_MAX)
        return true;
    // A library whose first segment has address 0 gets its own start as the bias; a program linked
    // for 0x400000 and loaded there gets 0. Adding p_vaddr then gives the address in memory in
    // both cases.
    const std::uint64_t bias = module.start - firstAddress;
    for (std::size_t i = 0; i < count; ++i) {
        const Elf64_Phdr& segment = programHeaders[i];
        const std::size_t size = std::min<std::size_t>(segment.p_filesz, kMostNotes);
        if (segment.p_type != PT_NOTE || !readMemory(notes, bias + segment.p_vaddr, size))
            continue;
        const auto align = [](std::uint64_t value) { return (value + 3) & ~std::uint64_t{3}; };
        for (std::uint64_t at = 0; at + sizeof(Elf64_Nhdr) <= size;) {
            Elf64_Nhdr note{};
            std::memcpy(&note, notes + at, sizeof note);
            // Name and description are each padded to four bytes. For a note at 0 with a 4-byte
            // name and a 20-byte description, the name is at 12, the description at 16 and the end
            // at 36. The sums are 64 bits wide, so the 32-bit lengths cannot wrap them.
            const std::uint64_t name = at + sizeof note;
            const std::uint64_t description = name + align(note.n_namesz);
            const std::uint64_t end = description + align(note.n_descsz);
            // Checked before the name or the description is read, which keeps a damaged length
            // from leading out of the buffer.
            if (end > size)
                break;
            // The four bytes compared include the zero after "GNU". The upper limit on the
            // description is the size of the array that it is copied into.
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(notes + name, "GNU", 4) == 0 &&
                note.n_descsz > 0 && note.n_descsz <= kMostBuildId) {
                std::memcpy(module.buildId, notes + description, note.n_descsz);
                module.buildIdLength = note.n_descsz;
                return true;
            }
            at = end;
        }
    }
    return true;
}

void MinidumpWriter::Workspace::fillContext(const ucontext_t& from) {
    // The stack segment of user code, for kernels that do not report it.
    constexpr std::uint16_t kUserStackSegment = 0x2b;
    constexpr unsigned long kContextHasStackSegment = 0x2;
    const auto reg = [&](int index) { return static_cast<std::uint64_t>(from.uc_mcontext.gregs[index]); };
    ContextAmd64& c = context;
    // Clears what an earlier write left. Members not set below, such as the debug registers, stay
    // zero.
    c = {};
    c.flags = kContextControl | kContextInteger | kContextSegments;
    c.rax = reg(REG_RAX);
    c.rcx = reg(REG_RCX);
    c.rdx = reg(REG_RDX);
    c.rbx = reg(REG_RBX);
    c.rsp = reg(REG_RSP);
    c.rbp = reg(REG_RBP);
    c.rsi = reg(REG_RSI);
    c.rdi = reg(REG_RDI);
    c.r8 = reg(REG_R8);
    c.r9 = reg(REG_R9);
    c.r10 = reg(REG_R10);
    c.r11 = reg(REG_R11);
    c.r12 = reg(REG_R12);
    c.r13 = reg(REG_R13);
    c.r14 = reg(REG_R14);
    c.r15 = reg(REG_R15);
    c.rip = reg(REG_RIP);
    c.eflags = static_cast<std::uint32_t>(reg(REG_EFL));
    // Packed as cs, gs, fs and, on newer kernels, ss, 16 bits each.
    const std::uint64_t segments = reg(REG_CSGSFS);
    // A value of 0x002b000000000033 gives cs 0x33, gs and fs 0, and ss 0x2b.
    c.cs = static_cast<std::uint16_t>(segments);
    c.gs = static_cast<std::uint16_t>(segments >> 16);
    c.fs = static_cast<std::uint16_t>(segments >> 32);
    c.ss = (from.uc_flags & kContextHasStackSegment) ? static_cast<std::uint16_t>(segments >> 48) : kUserStackSegment;
    // Without saved floating-point state the area stays zero and its flag stays off, which tells a
    // reader that the area holds nothing.
    if (from.uc_mcontext.fpregs) {
        static_assert(sizeof(*from.uc_mcontext.fpregs) == sizeof c.floatingPoint);
        std::memcpy(c.floatingPoint, from.uc_mcontext.fpregs, sizeof c.floatingPoint);
        c.mxcsr = from.uc_mcontext.fpregs->mxcsr;
        c.flags |= kContextFloatingPoint;
    }
}

MinidumpWriter::MinidumpWriter() {
    void* memory = mmap(nullptr, sizeof(Workspace), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // m_workspace stays null, so isReady() answers false and write() gives up at once.
    if (memory == MAP_FAILED)
        return;
    // No parentheses after the type: with them the whole block would be zeroed first, which would
    // touch all of its pages.
    m_workspace = new (memory) Workspace;
    SystemInfo& info = m_workspace->systemInfo;
    // The field is one byte wide. A failed query, -1, becomes 1, and 300 processors become 255.
    info.processorCount = static_cast<std::uint8_t>(std::clamp(sysconf(_SC_NPROCESSORS_ONLN), 1L, 255L));
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    if (__get_cpuid(0, &eax, &ebx, &ecx, &edx)) {
        // The processor spells its vendor name across ebx, edx and ecx in this order.
        info.vendorId[0] = ebx;
        info.vendorId[1] = edx;
        info.vendorId[2] = ecx;
    }
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        // For eax 0x000906ea the family is 6 and the model 0xe. The extended model 9 makes that
        // 0x9e, and with stepping 0xa the revision becomes 0x9e0a.
        unsigned family = (eax >> 8) & 0xf;
        unsigned model = (eax >> 4) & 0xf;
        if (family == 0xf)
            family += (eax >> 20) & 0xff;
        if (family >= 6)
            model += ((eax >> 16) & 0xf) << 4;
        info.processorLevel = static_cast<std::uint16_t>(family);
        info.processorRevision = static_cast<std::uint16_t>(model << 8 | (eax & 0xf));
        info.versionInformation = eax;
        info.featureInformation = edx;
    }
    if (__get_cpuid(0x80000001, &eax, &ebx, &ecx, &edx))
        info.extendedFeatures = edx;

    utsname names{};
    if (uname(&names) == 0) {
        unsigned numbers[3] = {};
        const char* at = names.release;
        for (unsigned& number : numbers) {
            std::uint64_t value = 0;
            // A release of "6.8.0-45-generic" gives 6, 8 and 0. Where a number is missing the loop
            // stops, and the remaining ones stay 0.
            if (!parseNumber(at, at + std::strlen(at), 10, value))
                break;
            number = static_cast<unsigned>(value);
            if (*at == '.')
                ++at;
        }
        info.majorVersion = numbers[0];
        info.minorVersion = numbers[1];
        info.buildNumber = numbers[2];
        const int length = std::snprintf(m_workspace->versionText, kVersionTextCapacity, "%s %s %s %s", names.sysname,
                                         names.release, names.version, names.machine);
        // snprintf answers the length that the full text would have had, so a cut text is brought
        // back to the 511 characters that fit.
        m_workspace->versionTextLength = std::clamp<std::size_t>(length, 0, kVersionTextCapacity - 1);
    }
}

MinidumpWriter::~MinidumpWriter() {
    if (!m_workspace)
        return;
    // The object was built in mapped memory, so its destructor is called by hand and the pages go
    // back with the size they were mapped with.
    m_workspace->~Workspace();
    munmap(m_workspace, sizeof(Workspace));
}

bool MinidumpWriter::write(int fd, const siginfo_t& info, const ucontext_t& context) {
    if (!m_workspace)
        return false;
    Workspace& w = *m_workspace;
    // The order matters from here: the pid is needed to read memory, the maps to find the modules,
    // and both the maps and the copied rsp to find the stack.
    w.pid = sys(SYS_getpid);
    const auto threadId = static_cast<std::uint32_t>(sys(SYS_gettid));
    w.readMaps();
    w.collectModules();
    w.statusLength = readWhole("/proc/self/status", w.status, kStatusCapacity);
    w.fillContext(context);
    timespec now{};
    sys(SYS_clock_gettime, CLOCK_REALTIME, &now);

    // The stack in use: from under the red zone up to the top of its mapping.
    MemoryDescriptor stack;
    if (const Mapping* mapping = w.mappingOf(w.context.rsp); mapping && mapping->readable) {
        // The inner min keeps a stack pointer below 128 from wrapping round, and the max keeps the
        // start inside the mapping. With rsp 0x7ffd1000 in a mapping from 0x7ffd0000 to
        // 0x7fff0000, the start is 0x7ffd0f80 and the size 0x1f080.
        stack.start = std::max(mapping->start, w.context.rsp - std::min(kRedZone, w.context.rsp));
        stack.memory.size = static_cast<std::uint32_t>(std::min(mapping->end - stack.start, kMostStack));
    }

    DumpFile file(fd);
    Directory directory[kStreamCount];
    int streams = 0;
    const auto add = [&](std::uint32_t type, std::uint32_t rva, std::size_t size) {
        directory[streams++] = {type, {static_cast<std::uint32_t>(size), rva}};
    };
    // Holds the place of the header and the directory, 116 bytes in all, which are overwritten
    // last.
    file.appendZeros(sizeof(Header) + sizeof directory);

    // A copy, so that the description prepared by the constructor stays as it was for another
    // write.
    SystemInfo systemInfo = w.systemInfo;
    const std::uint32_t systemInfoRva = file.position();
    // The text is appended straight after the record: with the record at 116 it lies at 172.
    // Nothing may be written between the two.
    systemInfo.versionTextRva = systemInfoRva + sizeof systemInfo;
    file.append(systemInfo);
    file.appendString(w.versionText, w.versionTextLength);
    add(kSystemInfoStream, systemInfoRva, sizeof systemInfo);

    file.alignTo(16);
    const Location contextLocation{sizeof w.context, file.position()};
    file.append(w.context);

    file.alignTo(16);
    stack.memory.rva = file.position();
    // Without a usable mapping both the start and the size are 0, so nothing is written, and the
    // lists below still carry their one entry.
    file.appendMemory(stack.start, stack.memory.size);

    file.alignTo(8);
    const std::uint32_t threadsRva = file.position();
    Thread thread;
    thread.id = threadId;
    thread.stack = stack;
    thread.context = contextLocation;
    // A list stream is a 32-bit count followed by its records, so the size of this one is 4 + 48 =
    // 52.
    file.append(std::uint32_t{1});
    file.append(thread);
    add(kThreadListStream, threadsRva, file.position() - threadsRva);

    const std::uint32_t memoryRva = file.position();
    file.append(std::uint32_t{1});
    file.append(stack);
    add(kMemoryListStream, memoryRva, file.position() - memoryRva);

    file.alignTo(8);
    const std::uint32_t exceptionRva = file.position();
    w.exception = {};
    w.exception.threadId = threadId;
    w.exception.code = static_cast<std::uint32_t>(info.si_signo);
    w.exception.flags = static_cast<std::uint32_t>(info.si_code);
    // For an abort, si_addr shares its storage with the details of who sent the signal, so it is
    // no address and the field stays 0.
    if (info.si_signo != SIGABRT)
        w.exception.address = reinterpret_cast<std::uintptr_t>(info.si_addr);
    w.exception.context = contextLocation;
    file.append(w.exception);
    add(kExceptionStream, exceptionRva, sizeof w.exception);

    // The module records, then each one's name and build id record.
    const std::uint32_t modulesRva = file.position();
    const auto moduleCount = static_cast<std::uint32_t>(w.moduleCount);
    // Where the first name will lie, behind the count and all the module records. The loop moves
    // it on by the size of each name and build id record, so that the records can point ahead to
    // data not yet written.
    std::uint32_t extra = modulesRva + 4 + moduleCount * static_cast<std::uint32_t>(sizeof(Module));
    file.append(moduleCount);
    for (std::size_t i = 0; i < w.moduleCount; ++i) {
        const ModuleEntry& entry = w.modules[i];
        Module module;
        module.base = entry.start;
        module.size = static_cast<std::uint32_t>(entry.end - entry.start);
        module.nameRva = extra;
        extra += stringSize(entry.nameUnits);
        if (entry.buildIdLength > 0) {
            // The signature takes 4 bytes, so a build id of 20 bytes makes a record of 24.
            module.codeViewRecord = {4 + entry.buildIdLength, extra};
            extra += module.codeViewRecord.size;
        }
        file.append(module);
    }
    // Taken before the names are written: the stream covers the count and the records, which reach
    // the rest through their RVAs.
    add(kModuleListStream, modulesRva, file.position() - modulesRva);
    // Must write the same parts in the same order as the loop above counted them, with no padding
    // between, or the RVAs already in the file would point to the wrong place.
    for (std::size_t i = 0; i < w.moduleCount; ++i) {
        const ModuleEntry& entry = w.modules[i];
        file.appendString(w.maps + entry.pathStart, entry.pathLength);
        if (entry.buildIdLength > 0) {
            file.append(kBuildIdRecordSignature);
            file.appendBytes(entry.buildId, entry.buildIdLength);
        }
    }

    file.alignTo(8);
    const std::uint32_t mapsRva = file.position();
    file.appendBytes(w.maps, w.mapsLength);
    add(kLinuxMapsStream, mapsRva, w.mapsLength);

    const std::uint32_t statusRva = file.position();
    file.appendBytes(w.status, w.statusLength);
    add(kLinuxProcStatusStream, statusRva, w.statusLength);

    // Written last, because the number of streams and the directory are complete only now. If
    // writing stops earlier, the start of the file still holds zeros and no signature.
    Header header;
    header.streamCount = static_cast<std::uint32_t>(streams);
    header.directoryRva = sizeof header;
    header.timeStamp = static_cast<std::uint32_t>(now.tv_sec);
    file.overwrite(0, &header, sizeof header);
    file.overwrite(sizeof header, directory, sizeof directory);
    // Covers all the writes above, as one failure keeps the flag down for good.
    return file.ok();
}

}  // namespace zavolo
