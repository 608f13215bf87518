// Program text laid out the one way the editor lays it out: blocks (IF, FOR,
// WHILE, REPEAT, SELECT and CASE, SUB) indented a unit each, an end or an
// ELSE where its opener is, a CASE one unit inside its SELECT, the
// language's words in upper case. Strings and comments are never touched,
// nor anything else of a line.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mvx {

// The indentation (columns) line k should have, from the lines above it.
int Block_Indent(const std::vector<std::string>& lines, int k, int unit = 2);

// The words of the language: statements, functions, system variables and the
// words between them (THEN, TO, STEP, AND ...), upper case.
const std::set<std::string_view>& Language_Words();

// The line with the language's words outside strings and comments in upper case.
std::string Upper_Case_Keywords(const std::string& line);

// Every line re-indented and its words put in upper case; a blank line
// becomes empty. Formatting formatted lines changes nothing.
std::vector<std::string> Format_Lines(const std::vector<std::string>& lines, int unit = 2);
// The same for a whole file's bytes, keeping its line ends (LF or CR LF) and
// whether it ends with one.
std::string Format_Text(const std::string& text, int unit = 2);

}  // namespace mvx
