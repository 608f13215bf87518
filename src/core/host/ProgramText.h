// Reading a program file: Windows-1252 or UTF-8 text, lines split at CR LF,
// LF or CR.
#pragma once

#include <string>
#include <vector>

namespace mvx {

std::vector<std::string> Split_Program_Lines(const std::string& bytes);
// Converts UTF-8 text (with or without its byte-order mark) to Windows-1252;
// other text is taken as Windows-1252 already.
std::string Program_Text_To_Cp1252(const std::string& bytes);
// Throws std::runtime_error with a readable reason when the file cannot be read.
std::vector<std::string> Load_Program_File(const std::string& path);

}  // namespace mvx
