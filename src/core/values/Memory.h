// Addresses of variable storage, as ADR gives them and PEEK and POKE use them.
// Only the program's own variables can be reached: any other address is
// refused instead of touching the process's memory.
#pragma once

#include <cstdint>
#include <optional>

namespace mvx {

struct Runtime;

// Each variable owns a window of this many bytes above a fixed base.
inline constexpr std::int64_t kAddressBase = 0x10000000;
inline constexpr std::int64_t kAddressWindow = 0x100000;

std::int64_t Address_Of_Variable(int entry);
std::optional<int> Peek_Byte(const Runtime& rt, std::int64_t address);
bool Poke_Byte(Runtime& rt, std::int64_t address, int value);

}  // namespace mvx
