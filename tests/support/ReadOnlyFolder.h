#pragma once

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

namespace zavolo {

// Makes a folder read-only for as long as it lives, for this thread, as it would be for a user: a superuser would
// write there all the same, so the thread also stops using its right to override file permissions.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string folder) : m_folder(std::move(folder)) {
        ::chmod(m_folder.c_str(), S_IRUSR | S_IXUSR);
        overridePermissions(false);
    }
    ~ReadOnlyFolder() {
        overridePermissions(true);
        ::chmod(m_folder.c_str(), S_IRWXU);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    static void overridePermissions(bool on) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (::syscall(SYS_capget, &header, data) != 0)
            return;
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            const unsigned bit = 1U << (capability % 32);
            auto& set = data[capability / 32];
            set.effective = on ? set.effective | (set.permitted & bit) : set.effective & ~bit;
        }
        ::syscall(SYS_capset, &header, data);
    }

    std::string m_folder;
};

}  // namespace zavolo
