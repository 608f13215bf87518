#include "files/FileTables.h"

#include "host/Runtime.h"

namespace mvx {

void Reset_File_Tables(Runtime& rt) {
  // Closing flushes: nothing a program wrote is lost when the next run starts.
  rt.Files.Text.clear();
  rt.Files.Binary.clear();
  rt.Files.Text.resize(static_cast<std::size_t>(rt.Capacities.Text_Files) + 1);
  rt.Files.Binary.resize(static_cast<std::size_t>(rt.Capacities.Binary_Files) + 1);
}

void Flush_Open_Files(Runtime& rt) {
  for (auto* table : {&rt.Files.Text, &rt.Files.Binary}) {
    for (Tableau_Fichiers& entry : *table) {
      if (entry.Handle) std::fflush(entry.Handle.get());
    }
  }
}

}  // namespace mvx
