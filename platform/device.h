#pragma once
// The device's stable identifiers. A desktop has no advertising or vendor id: each is derived
// from the machine's id (/etc/machine-id) through SHA-256 with a purpose of its own, so no two
// purposes share an id and the machine id itself is never sent. A machine without one gets a
// random id, kept in the plain preferences.
#include <string>
#include <string_view>

namespace platform::Device {

// 32 lower-case hex digits, the same on every run of this machine.
std::string UniqueIdentifier();
// The same kind of id for another purpose ("attribution", ...).
std::string Identifier(std::string_view purpose);

}  // namespace platform::Device
