#pragma once
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// For one scope, file permissions bind this thread as they bind any user:
// the superuser's rights to pass them by are dropped from the effective set
// and given back after. Nothing changes for a user who lacks them.
class WithoutRootRights {
public:
    WithoutRootRights() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
        dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        dropped_ = ::syscall(SYS_capset, &header_, dropped) == 0;
    }
    ~WithoutRootRights() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }
    WithoutRootRights(const WithoutRootRights&) = delete;
    WithoutRootRights& operator=(const WithoutRootRights&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};
