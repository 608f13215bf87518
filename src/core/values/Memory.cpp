/*
 * Maps integer addresses onto the bytes of program variables: each variable entry owns one window
 * above kAddressBase, and Byte_At splits an address into an entry and an offset and checks the
 * offset against that entry's current storage. Peek_Byte and Poke_Byte read or write one byte
 * through it, and give nothing or false for any other address.
 */
#include "values/Memory.h"

#include <cstring>

#include "host/Runtime.h"

namespace mvx {

namespace {

// The bytes of a variable's storage: the scalar's value, or an array's
// elements one after the other (a string array exposes its element 0).
struct Storage {
  unsigned char* Bytes = nullptr;
  std::size_t Size = 0;
};

// Integer arrays count 4 bytes per element and real arrays 8. Other kinds give empty storage, so
// no offset in their window is accepted.
Storage Storage_Of(Variable_Entry& v) {
  switch (v.Kind) {
    case kIntegerScalar:
      return {reinterpret_cast<unsigned char*>(&v.Integer_Value), sizeof v.Integer_Value};
    case kRealScalar:
      return {reinterpret_cast<unsigned char*>(&v.Real_Value), sizeof v.Real_Value};
    case kStringScalar:
      return {reinterpret_cast<unsigned char*>(v.String_Value.data()), v.String_Value.size()};
    case kIntegerArray1:
    case kIntegerArray2:
      return {reinterpret_cast<unsigned char*>(v.Integers.data()), v.Integers.size() * 4};
    case kRealArray1:
    case kRealArray2:
      return {reinterpret_cast<unsigned char*>(v.Reals.data()), v.Reals.size() * 8};
    case kStringArray1:
    case kStringArray2:
      if (v.Strings.empty()) return {};
      return {reinterpret_cast<unsigned char*>(v.Strings[0].data()), v.Strings[0].size()};
    default:
      return {};
  }
}

unsigned char* Byte_At(Runtime& rt, std::int64_t address) {
  if (address < kAddressBase) return nullptr;
  // For example, kAddressBase + 2 * kAddressWindow + 3 gives entry 2, offset 3.
  const std::int64_t entry = (address - kAddressBase) / kAddressWindow;
  const auto offset = static_cast<std::size_t>((address - kAddressBase) % kAddressWindow);
  if (entry < 1 || entry >= rt.Variables.Next_Free) return nullptr;
  const Storage storage = Storage_Of(Variable_At(rt, static_cast<int>(entry)));
  // The size is taken at each call, so bytes past a shortened string are refused.
  if (offset >= storage.Size) return nullptr;
  return storage.Bytes + offset;
}

}  // namespace

std::int64_t Address_Of_Variable(int entry) {
  return kAddressBase + entry * kAddressWindow;
}

std::optional<int> Peek_Byte(const Runtime& rt, std::int64_t address) {
  // The byte is only read, never written.
  const unsigned char* byte = Byte_At(const_cast<Runtime&>(rt), address);
  if (byte == nullptr) return std::nullopt;
  return *byte;
}

bool Poke_Byte(Runtime& rt, std::int64_t address, int value) {
  unsigned char* byte = Byte_At(rt, address);
  if (byte == nullptr) return false;
  *byte = static_cast<unsigned char>(value);
  return true;
}

}  // namespace mvx
