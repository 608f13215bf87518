// The numbered text files and binary files of a run. Text and binary numbers
// are separate spaces; entries are used from 1 and the tables grow on demand.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace mvx {

struct Runtime;

struct File_Closer {
  void operator()(std::FILE* file) const {
    if (file != nullptr) std::fclose(file);
  }
};
using File_Handle = std::unique_ptr<std::FILE, File_Closer>;

// One entry: mode "R", "W" or "" (free), the name as the program wrote it,
// and the open file.
struct Tableau_Fichiers {
  std::string Mode;
  std::string Name;
  File_Handle Handle;
};

struct File_Tables {
  std::vector<Tableau_Fichiers> Text;
  std::vector<Tableau_Fichiers> Binary;
};

// The rest of the current line of a text file; consume_end also moves past
// its line end (CR LF, LF or CR).
std::string Read_Text_Line(std::FILE* file, bool consume_end);
bool Text_File_At_End(std::FILE* file);

// Sized at run start: every file still open is flushed and closed first.
void Reset_File_Tables(Runtime& rt);
// Writes buffered text out, for when a run stops.
void Flush_Open_Files(Runtime& rt);

}  // namespace mvx
