/*
 * Unloads libraries held in declaration slots and clears the declarations for a new run.
 * Release_Libraries clamps its range to the slots that exist and leaves each slot in it unloaded
 * with no module.
 */
#include "host/LibraryTables.h"

#include <dlfcn.h>

#include <algorithm>

namespace mvx {

void Release_Libraries(Library_Declarations& libraries, int first, int last) {
  last = std::min(last, static_cast<int>(libraries.Slots.size()) - 1);
  for (int k = std::max(first, 0); k <= last; ++k) {
    Library_Slot& slot = libraries.Slots[static_cast<std::size_t>(k)];
    if (slot.Loaded && slot.Module != nullptr) dlclose(slot.Module);
    slot.Loaded = false;
    slot.Module = nullptr;
  }
}

void Reset_Library_Declarations(Library_Declarations& libraries) {
  Release_Libraries(libraries, 1, 10);
  // Slot 0 is moved aside because assign rebuilds every slot, and it is then put back as it was.
  Library_Slot zero = std::move(libraries.Slots[0]);
  libraries.Slots.assign(Library_Declarations::kInitialCapacity + 1, Library_Slot{});
  libraries.Slots[0] = std::move(zero);
  libraries.Commands.clear();
  libraries.Functions.clear();
}

}  // namespace mvx
