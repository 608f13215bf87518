/*
 * Loads a program file as lines of Windows-1252 text. Load_Program_File checks the path with stat
 * and reads the whole file as bytes. Program_Text_To_Cp1252 then drops a UTF-8 byte-order mark and
 * converts UTF-8 text. Split_Program_Lines finally cuts the result at CR LF, LF or a lone CR.
 */
#include "host/ProgramText.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "values/Cp1252.h"

namespace mvx {

std::vector<std::string> Split_Program_Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      // CR LF counts as one break, so "a\r\nb" gives "a" and "b" with no empty line between them.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A last line without a break is kept, but a trailing break adds no empty line: "a\n" gives one
  // line and "a\n\n" gives "a" and "".
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string Program_Text_To_Cp1252(const std::string& bytes) {
  std::string_view text = bytes;
  const bool bom = text.starts_with("\xEF\xBB\xBF");
  if (bom) text.remove_prefix(3);
  // With a byte-order mark the mark alone decides, and the text is converted whatever
  // Looks_Like_Utf8 would say.
  if (bom || Looks_Like_Utf8(text)) return Utf8_To_Cp1252(text);
  return std::string(text);
}

std::vector<std::string> Load_Program_File(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    throw std::runtime_error("Cannot open program file \"" + path + "\": " + std::strerror(errno));
  }
  // A directory is refused with its own reason before any read is tried.
  if (S_ISDIR(info.st_mode)) {
    throw std::runtime_error("Cannot open program file \"" + path + "\": it is a directory");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw std::runtime_error("Cannot open program file \"" + path + "\": " + std::strerror(errno));
  }
  std::ostringstream content;
  content << file.rdbuf();
  if (file.bad()) throw std::runtime_error("Cannot read program file \"" + path + "\"");
  return Split_Program_Lines(Program_Text_To_Cp1252(content.str()));
}

}  // namespace mvx
