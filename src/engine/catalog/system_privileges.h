#pragma once

#include <span>
#include <string_view>

namespace orx::engine {

// Every system privilege the engine knows; granting another name gives ORA-00990.
std::span<const std::string_view> systemPrivileges();
bool isSystemPrivilege(std::string_view name);

// What the predefined roles hold (DBA holds every privilege above but SYSDBA and SYSOPER).
std::span<const std::string_view> connectRolePrivileges();
std::span<const std::string_view> resourceRolePrivileges();

}  // namespace orx::engine
