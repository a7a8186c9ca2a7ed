#pragma once

// Lets a test running as root see permission bits the way an ordinary user does.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Running as root (as CI does), permission bits stop nobody. This takes the file-access
// override out of the thread's effective capabilities for the guard's lifetime, so a read-only
// folder or an unreadable file behaves as it does for an ordinary user.
class WithoutAccessOverride
{
public:
    WithoutAccessOverride()
    {
        m_saved = syscall(SYS_capget, &m_header, m_caps) == 0;
        if (!m_saved)
            return;
        __user_cap_data_struct lowered[2] = {m_caps[0], m_caps[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &m_header, lowered);
    }
    ~WithoutAccessOverride()
    {
        if (m_saved)
            syscall(SYS_capset, &m_header, m_caps);
    }
    WithoutAccessOverride(const WithoutAccessOverride &) = delete;
    WithoutAccessOverride &operator=(const WithoutAccessOverride &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_caps[2]{};
    bool m_saved = false;
};
