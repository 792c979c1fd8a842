#pragma once
// Drops the power of the superuser to read and write where the permissions
// forbid it, for a test that needs an unreadable or unwritable file or
// folder; the tests may run as root. Restored when it goes out of scope.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class SinSuperusuario {
public:
    SinSuperusuario()
    {
        if (::geteuid() != 0)
            return;
        cabecera_.version = _LINUX_CAPABILITY_VERSION_3;
        cabecera_.pid = 0;
        if (::syscall(SYS_capget, &cabecera_, datos_) != 0)
            return;
        __user_cap_data_struct reducidos[2] = {datos_[0], datos_[1]};
        reducidos[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        activo_ = ::syscall(SYS_capset, &cabecera_, reducidos) == 0;
    }
    ~SinSuperusuario()
    {
        if (activo_)
            ::syscall(SYS_capset, &cabecera_, datos_);
    }
    SinSuperusuario(const SinSuperusuario&) = delete;
    SinSuperusuario& operator=(const SinSuperusuario&) = delete;

private:
    __user_cap_header_struct cabecera_{};
    __user_cap_data_struct datos_[2]{};
    bool activo_ = false;
};
