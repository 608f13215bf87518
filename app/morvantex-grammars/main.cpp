// morvantex-grammars FOLDER: writes the grammars of other editors from the
// highlighter's own word list, so that they colour what morvantex-editor
// colours: a TextMate grammar and a language configuration (VS Code and the
// editors that read TextMate grammars), a Vim syntax file with its file type
// detection, and a GtkSourceView language file (gedit, GNOME Builder).
// Run by the build; its output is installed.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/SyntaxScanner.h"

namespace {

namespace fs = std::filesystem;

// Longest first, so that an alternation takes 2D_LINE before 2D.
std::vector<std::string> Words_Longest_First() {
  // The words are copied into owned strings so that they can be sorted.
  std::vector<std::string> words;
  for (std::string_view word : mvx::Highlighted_Word_List()) words.emplace_back(word);
  // A stable sort keeps the highlighter's order among words of equal length, so the same word list
  // always yields the same files.
  std::stable_sort(words.begin(), words.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return words;
}

// Only '$' gets a backslash: "LEFT$" becomes "LEFT\$". GtkSourceView keyword text is a regex, and
// this function feeds it.
std::string Regex_Escaped(const std::string& word) {
  std::string out;
  for (char c : word) {
    if (c == '$') out += '\\';
    out += c;
  }
  return out;
}

// escape is the text placed before each '$'. Text_Mate passes one backslash, giving "LEFT\$",
// which Json_Text then doubles to "LEFT\\$" in the JSON file.
std::string Alternation(const std::vector<std::string>& words, const std::string& escape) {
  std::string out;
  for (const std::string& word : words) {
    if (!out.empty()) out += '|';
    for (char c : word) {
      if (c == '$') out += escape;
      out += c;
    }
  }
  return out;
}

// Returns false when the file cannot be opened or written. main chains the calls with &&, so the
// first false stops the rest.
bool Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// JSON strings: backslashes and quotes escaped.
std::string Json_Text(const std::string& text) {
  // Every backslash of a regex is doubled here, so "\s" is written as "\\s" and a JSON reader
  // decodes it back to "\s".
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Text_Mate(const std::vector<std::string>& words) {
  // (?i) makes the match case-insensitive. The lookarounds reject a word that has a letter, digit,
  // '_', '$' or '%' on either side, so PRINT is not coloured inside PRINTER or MYPRINT.
  const std::string keywords =
      "(?i)(?<![A-Za-z0-9_$%])(?:" + Alternation(words, "\\") + ")(?![A-Za-z0-9_$%])";
  // TextMate takes the earliest match in the line and breaks ties by list order. The comment
  // pattern is listed first, and it starts at line start or after ':'. REM must be followed by a
  // space or end of line, so REMARK is not a comment. The string's closing quote is optional, so
  // an unterminated string is coloured to the end of the line. A label only matches a line holding
  // nothing but "name:".
  return "{\n"
         "  \"name\": \"MORVANTEX\",\n"
         "  \"scopeName\": \"source.morvantex\",\n"
         "  \"fileTypes\": [\"bas\"],\n"
         "  \"patterns\": [\n"
         "    {\"name\": \"comment.line.morvantex\", \"match\": " +
         Json_Text("(?i)(?:^|(?<=:))\\s*(?:'|REM(?:\\s|$)).*$") +
         "},\n"
         "    {\"name\": \"string.quoted.double.morvantex\", \"match\": " +
         Json_Text("\"[^\"]*\"?") +
         "},\n"
         "    {\"name\": \"entity.name.label.morvantex\", \"match\": " +
         Json_Text("^\\s*[A-Za-z0-9_]+:\\s*$") +
         "},\n"
         "    {\"name\": \"keyword.other.morvantex\", \"match\": " +
         Json_Text(keywords) +
         "},\n"
         "    {\"name\": \"constant.numeric.morvantex\", \"match\": " +
         Json_Text("(?<![A-Za-z0-9_$%])[0-9]+(?:\\.[0-9]+)?(?:[eE][-+]?[0-9]+)?") +
         "}\n"
         "  ]\n"
         "}\n";
}

// In C++, "\\\\" becomes "\\" in the JSON text, which decodes to a single backslash in the regex.
// An IF line indents the next line only when no THEN follows on it. CASE and ELSE appear in both
// patterns, so such a line moves out itself and indents what follows.
constexpr const char* kLanguageConfiguration =
    "{\n"
    "  \"comments\": {\"lineComment\": \"'\"},\n"
    "  \"brackets\": [[\"(\", \")\"]],\n"
    "  \"autoClosingPairs\": [{\"open\": \"(\", \"close\": \")\"},\n"
    "                       {\"open\": \"\\\"\", \"close\": \"\\\"\", \"notIn\": [\"string\"]}],\n"
    "  \"wordPattern\": \"[A-Za-z0-9_]+[$%]?\",\n"
    "  \"indentationRules\": {\n"
    "    \"increaseIndentPattern\": "
    "\"(?i)^\\\\s*(IF\\\\s(?!.*\\\\bTHEN\\\\b)|FOR\\\\s|WHILE\\\\s|REPEAT\\\\s*$|SELECT\\\\s|"
    "CASE\\\\s|SUB\\\\s|ELSE\\\\s*$)\",\n"
    "    \"decreaseIndentPattern\": "
    "\"(?i)^\\\\s*(END_IF|NEXT\\\\s|END_WHILE|UNTIL\\\\s|END_SELECT|CASE\\\\s|END_SUB|ELSE)"
    "\\\\b\"\n"
    "  }\n"
    "}\n";

// syn case ignore matches words in any case. Adding '$' and '%' to iskeyword lets "LEFT$" be one
// keyword instead of LEFT followed by a symbol.
std::string Vim_Syntax(const std::vector<std::string>& words) {
  std::string out =
      "\" Vim syntax file for MORVANTEX programs, made from the words the\n"
      "\" editor's highlighter colours.\n"
      "if exists('b:current_syntax')\n"
      "  finish\n"
      "endif\n"
      "syn case ignore\n"
      "syn iskeyword @,48-57,_,$,%\n";
  std::string line;
  for (const std::string& word : words) {
    // The check runs before the word is added, so each syn keyword list stays at most 91
    // characters long: a word is added only while list plus word is at most 90, plus its leading
    // space.
    if (line.size() + word.size() > 90) {
      out += "syn keyword morvantexKeyword" + line + "\n";
      line.clear();
    }
    line += " " + word;
  }
  // The final partial list is written here, unless the word list was empty.
  if (!line.empty()) out += "syn keyword morvantexKeyword" + line + "\n";
  // Vim regex syntax is used: \+ is one or more, \%( opens a non-capturing group and \= makes it
  // optional. The string region ends at a closing quote or at the end of the line.
  out +=
      "syn match morvantexLabel \"^\\s*[A-Za-z0-9_]\\+:\\s*$\"\n"
      "syn region morvantexString start=+\"+ end=+\"+ end=+$+ oneline\n"
      "syn match morvantexComment \"\\%(^\\|:\\)\\s*\\%('\\|\\<REM\\>\\).*$\"\n"
      "syn match morvantexNumber \"\\<\\d\\+\\%(\\.\\d\\+\\)\\=\\>\"\n"
      "hi def link morvantexKeyword Statement\n"
      "hi def link morvantexLabel Label\n"
      "hi def link morvantexString String\n"
      "hi def link morvantexComment Comment\n"
      "hi def link morvantexNumber Number\n"
      "let b:current_syntax = 'morvantex'\n";
  return out;
}

// Every *.bas file gets this file type, set on reading and on creating a buffer.
constexpr const char* kVimDetect =
    "\" MORVANTEX programs: *.bas files, whatever other BASIC the name suggests.\n"
    "autocmd BufRead,BufNewFile *.bas set filetype=morvantex\n";

// Inside the XML, "<" in regexes is written as "&lt;". The keyword context's prefix and suffix
// repeat the TextMate word boundaries.
std::string Source_View(const std::vector<std::string>& words) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!-- MORVANTEX programs for gedit and GNOME Builder, made from the words the\n"
      "     editor's highlighter colours. -->\n"
      "<language id=\"morvantex\" name=\"MORVANTEX\" version=\"2.0\" section=\"Source\">\n"
      "  <metadata>\n"
      "    <property name=\"mimetypes\">text/x-morvantex</property>\n"
      "    <property name=\"globs\">*.bas</property>\n"
      "    <property name=\"line-comment-start\">'</property>\n"
      "  </metadata>\n"
      "  <styles>\n"
      "    <style id=\"comment\" name=\"Comment\" map-to=\"def:comment\"/>\n"
      "    <style id=\"string\" name=\"String\" map-to=\"def:string\"/>\n"
      "    <style id=\"keyword\" name=\"Keyword\" map-to=\"def:keyword\"/>\n"
      "    <style id=\"label\" name=\"Label\" map-to=\"def:preprocessor\"/>\n"
      "    <style id=\"number\" name=\"Number\" map-to=\"def:decimal\"/>\n"
      "  </styles>\n"
      "  <default-regex-options case-sensitive=\"false\"/>\n"
      "  <definitions>\n"
      "    <context id=\"morvantex\">\n"
      "      <include>\n"
      "        <context id=\"comment\" style-ref=\"comment\" end-at-line-end=\"true\">\n"
      "          <start>(^|(?&lt;=:))\\s*('|REM(\\s|$))</start>\n"
      "        </context>\n"
      "        <context id=\"string\" style-ref=\"string\" end-at-line-end=\"true\">\n"
      "          <start>\"</start>\n"
      "          <end>\"</end>\n"
      "        </context>\n"
      "        <context id=\"label\" style-ref=\"label\">\n"
      "          <match>^\\s*[A-Za-z0-9_]+:\\s*$</match>\n"
      "        </context>\n"
      "        <context id=\"number\" style-ref=\"number\">\n"
      "          <match>(?&lt;![\\w$%])[0-9]+(\\.[0-9]+)?</match>\n"
      "        </context>\n"
      "        <context id=\"keywords\" style-ref=\"keyword\">\n"
      "          <prefix>(?&lt;![\\w$%])</prefix>\n"
      "          <suffix>(?![\\w$%])</suffix>\n";
  // One keyword element is written per word, in the same longest-first order.
  for (const std::string& word : words)
    out += "          <keyword>" + Regex_Escaped(word) + "</keyword>\n";
  out +=
      "        </context>\n"
      "      </include>\n"
      "    </context>\n"
      "  </definitions>\n"
      "</language>\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument not starting with '-' is accepted. A single dash argument such as --help
  // prints the usage on standard output and returns 0. A wrong argument count prints it on
  // standard error and returns 2.
  if (argc != 2 || std::string(argv[1]).starts_with("-")) {
    std::fputs("Usage: morvantex-grammars FOLDER\n", argc == 2 ? stdout : stderr);
    return argc == 2 ? 0 : 2;
  }
  const fs::path folder = argv[1];
  const std::vector<std::string> words = Words_Longest_First();
  // Through && short-circuiting, the files after a failed one are not written at all.
  const bool written =
      Write(folder / "vscode/syntaxes/morvantex.tmLanguage.json", Text_Mate(words)) &&
      Write(folder / "vscode/language-configuration.json", kLanguageConfiguration) &&
      Write(folder / "vim/syntax/morvantex.vim", Vim_Syntax(words)) &&
      Write(folder / "vim/ftdetect/morvantex.vim", kVimDetect) &&
      Write(folder / "gtksourceview/morvantex.lang", Source_View(words));
  if (!written) {
    std::fprintf(stderr, "morvantex-grammars: cannot write into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
