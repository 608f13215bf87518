// Parameter checks shared by the file statements. Each returns false after
// reporting its error, so that a handler can end at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/FileTables.h"

namespace mvx {

struct Runtime;

// File numbers run from 1 to this; the tables grow only up to it, so a
// mistyped number is an error rather than gigabytes of empty entries.
inline constexpr int kMaxFileNumber = 9999;

// A file number expression (error 55), rounded.
bool File_Number(Runtime& rt, std::string_view text, int& number);
// A file number that must name an entry of the table: 1..capacity (error 78).
bool File_Entry(Runtime& rt, std::vector<Tableau_Fichiers>& table, std::string_view text,
                int& number);
// A name or text (error 52).
bool Text_Argument(Runtime& rt, std::string_view text, std::string& value);
// Another number (error 29), rounded.
bool Integer_Argument(Runtime& rt, std::string_view text, int& value);
// Opening, in this order: the number (55, 78 below 1), the table grown to it,
// the entry free (122), the name (52), no entry open under that name (122).
bool Open_Arguments(Runtime& rt, std::vector<Tableau_Fichiers>& table, std::string_view number_text,
                    std::string_view name_text, int& n, std::string& name);

}  // namespace mvx
