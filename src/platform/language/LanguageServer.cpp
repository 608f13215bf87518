/*
 * Answers Language Server Protocol messages for the language. Receive_Text parses the JSON, and
 * Receive splits requests, which go through Answer, from notifications, which go through Notify;
 * anything thrown becomes a protocol error answer. Opened and changed documents are converted to
 * Windows-1252 lines and checked once in Open, and every later request reads those stored lines
 * and that check result from documents_, keyed by URI. Completion, hover, signature help,
 * definitions, references, symbols and formatting are built from the check's names, the keyword,
 * function and system variable tables, or the reference pages. Until initialize has been answered,
 * other requests are refused, and notifications other than exit are dropped.
 */
#include "platform/language/LanguageServer.h"

#include <algorithm>
#include <stdexcept>

#include "host/ProgramText.h"
#include "host/Reference.h"
#include "host/SourceFormat.h"
#include "interpreter/KeywordTable.h"
#include "values/Cp1252.h"
#include "values/FunctionNames.h"
#include "values/SystemVariables.h"
#include "values/Text.h"

namespace mvx {

namespace {

using Json = nlohmann::json;

// The protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
// Sent for any request except initialize that comes before initialize has been answered.
constexpr int kServerNotInitialized = -32002;

// Carries the protocol error code to Receive, which answers with Code and the message; any other
// exception gets a generic code there.
struct Protocol_Error : std::runtime_error {
  Protocol_Error(int code, const std::string& message) : std::runtime_error(message), Code(code) {}
  int Code;
};

// Completion item kinds and symbol kinds of the protocol.
constexpr int kItemFunction = 3;
constexpr int kItemVariable = 6;
constexpr int kItemKeyword = 14;
constexpr int kItemReference = 18;
constexpr int kItemConstant = 21;
constexpr int kSymbolFunction = 12;
constexpr int kSymbolKey = 20;

// Lines and characters here count from 0, as the protocol counts them.
Json Position(int line, int character) {
  return {{"line", line}, {"character", character}};
}

Json Range(int line, int start, int end) {
  return {{"start", Position(line, start)}, {"end", Position(line, end)}};
}

Json Range_Of(const Name_Place& place) {
  const int column = std::max(place.Column, 1) - 1;
  return Range(std::max(place.Line, 1) - 1, column, column + place.Length);
}

// The editor sends UTF-8. The stored lines are Windows-1252, so the check, the formatter and
// character positions all work on those single-byte lines.
std::vector<std::string> Document_Lines(const std::string& utf8_text) {
  return Split_Program_Lines(Program_Text_To_Cp1252(utf8_text));
}

// The first line of an entry's first code block: the form of the statement
// or function.
std::string Signature_Of(const std::string& entry) {
  // For example, an entry "About\n```\nLOCATE row, column\n```" gives "LOCATE row, column". When
  // no newline ends that line, the rest of the entry is taken, because substr clamps the oversized
  // count.
  const std::size_t fence = entry.find("```");
  if (fence == std::string::npos) return {};
  const std::size_t start = entry.find('\n', fence);
  if (start == std::string::npos) return {};
  const std::size_t end = entry.find('\n', start + 1);
  return Trim(std::string_view(entry).substr(start + 1, end - start - 1));
}

// The parameters a form names: inside its parentheses for a function, after
// the keyword for a statement; each a piece of the form as written.
std::vector<std::string> Parameters_Of(const std::string& form, bool function) {
  // For example, a function form "MID$(text$, start, length)" gives text$, start and length. rfind
  // takes the last ')', so nested parentheses stay inside one piece. A statement form gives
  // everything after its first blank, split at commas. Empty pieces are skipped, so a form with
  // nothing after the keyword gives no parameters.
  std::string list;
  if (function) {
    const std::size_t open = form.find('(');
    const std::size_t close = form.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    list = form.substr(open + 1, close - open - 1);
  } else {
    const std::size_t blank = form.find(' ');
    if (blank == std::string::npos) return {};
    list = form.substr(blank + 1);
  }
  std::vector<std::string> parameters;
  std::size_t start = 0;
  // Using <= rather than < lets the piece after the last comma, or the whole list when it has no
  // comma, be taken before start passes the end.
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const std::string piece = Trim(std::string_view(list).substr(start, comma - start));
    if (!piece.empty()) parameters.push_back(piece);
    start = comma + 1;
  }
  return parameters;
}

// Letters, digits, underscore and the $ and % suffixes. Signature_Help uses it to find the word
// before an open parenthesis, or the keyword at the start of a statement.
bool Is_Word_Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || c == '%';
}

}  // namespace

Language_Server::Language_Server(std::filesystem::path reference_folder)
    : reference_folder_(std::move(reference_folder)) {}

std::vector<Json> Language_Server::Receive_Text(const std::string& text) {
  // The parse runs with exceptions off, so text that is not JSON yields a discarded value. Its
  // answer carries a null id, because no id can be read from it.
  Json message = Json::parse(text, nullptr, false);
  if (message.is_discarded()) {
    return {{{"jsonrpc", "2.0"},
             {"id", nullptr},
             {"error", {{"code", kParseError}, {"message", "the message is not JSON"}}}}};
  }
  return Receive(message);
}

std::vector<Json> Language_Server::Receive(const Json& message) {
  const auto error_answer = [](const Json& id, int code, const std::string& text) {
    return Json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", text}}}};
  };
  // A message without a string method is either an answer to one of ours, which is dropped, or an
  // invalid request.
  if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
    // An answer to a request of ours (we send none) or a message of no shape.
    if (message.is_object() && message.contains("id") && !message.contains("method") &&
        (message.contains("result") || message.contains("error")))
      return {};
    // The id is echoed when the message has one, so the client can match the error to its request.
    const Json id = message.is_object() && message.contains("id") ? message["id"] : Json();
    return {error_answer(id, kInvalidRequest, "a request needs a method")};
  }
  const std::string method = message["method"].get<std::string>();
  // A missing params becomes an empty object. A handler's at() on it then throws a Json exception,
  // which becomes an invalid-params answer instead of an internal error.
  const Json params = message.contains("params") ? message["params"] : Json::object();
  // The presence of an id alone makes a message a request. Notifications never get an answer, not
  // even an error.
  const bool request = message.contains("id");
  const Json id = request ? message["id"] : Json();
  // An id of the wrong type cannot be echoed, so the error goes out with a null id.
  if (request && !id.is_string() && !id.is_number_integer()) {
    return {error_answer(nullptr, kInvalidRequest, "a request's id is a number or a text")};
  }
  try {
    if (!request) return Notify(method, params);
    if (!initialized_ && method != "initialize") {
      throw Protocol_Error(kServerNotInitialized, "the server is not initialized yet");
    }
    std::vector<Json> out;
    const Json result = Answer(method, params);
    // Diagnostics of a document the answer changed come after the answer.
    out.push_back({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
    return out;
  } catch (const Protocol_Error& failure) {
    if (!request) return {};
    return {error_answer(id, failure.Code, failure.what())};
  } catch (const Json::exception& failure) {
    if (!request) return {};
    return {error_answer(id, kInvalidParams, std::string("bad parameters: ") + failure.what())};
  } catch (const std::exception& failure) {
    if (!request) return {};
    return {error_answer(id, kInternalError, failure.what())};
  }
}

Json Language_Server::Answer(const std::string& method, const Json& params) {
  // Change kind 1 asks the client to send whole texts, which Notify's didChange relies on.
  // Signature help is triggered by a blank, a comma or an open parenthesis, and completion has no
  // trigger characters.
  if (method == "initialize") {
    initialized_ = true;
    return {{"capabilities",
             {{"textDocumentSync", {{"openClose", true}, {"change", 1}}},
              {"completionProvider", {{"triggerCharacters", Json::array()}}},
              {"hoverProvider", true},
              {"signatureHelpProvider", {{"triggerCharacters", {" ", ",", "("}}}},
              {"definitionProvider", true},
              {"referencesProvider", true},
              {"documentSymbolProvider", true},
              {"documentFormattingProvider", true}}},
            {"serverInfo", {{"name", "morvantex-language-server"}}}};
  }
  // Sets only the flag that makes Exit_Code 0. Later requests are still answered.
  if (method == "shutdown") {
    shutdown_ = true;
    return nullptr;
  }
  if (method == "textDocument/completion") return Completion(params);
  if (method == "textDocument/hover") return Hover(params);
  if (method == "textDocument/signatureHelp") return Signature_Help(params);
  if (method == "textDocument/definition") return Definition(params, false);
  if (method == "textDocument/references") return Definition(params, true);
  if (method == "textDocument/documentSymbol") return Document_Symbols(params);
  if (method == "textDocument/formatting") return Formatting(params);
  // Reached by every method not matched above, including document methods the capabilities do not
  // list.
  throw Protocol_Error(kMethodNotFound, "no method " + method);
}

std::vector<Json> Language_Server::Notify(const std::string& method, const Json& params) {
  // Exit is honoured at any time, even before initialize.
  if (method == "exit") {
    exit_requested_ = true;
    return {};
  }
  // Before initialize, document notifications are dropped, so no document is stored and no
  // diagnostics are sent.
  if (!initialized_) return {};
  std::string uri;
  if (method == "textDocument/didOpen") {
    uri = params.at("textDocument").at("uri").get<std::string>();
    Open(uri, params.at("textDocument").at("text").get<std::string>());
  } else if (method == "textDocument/didChange") {
    // Whole texts only, as the server asked.
    uri = params.at("textDocument").at("uri").get<std::string>();
    // With whole-text sync only the last change counts. An empty or non-array list changes nothing
    // and publishes nothing.
    const Json& changes = params.at("contentChanges");
    if (!changes.is_array() || changes.empty()) return {};
    Open(uri, changes.back().at("text").get<std::string>());
  } else if (method == "textDocument/didClose") {
    uri = params.at("textDocument").at("uri").get<std::string>();
    // The document is forgotten, and an empty diagnostics list clears what the client shows for
    // it.
    documents_.erase(uri);
    return {{{"jsonrpc", "2.0"},
             {"method", "textDocument/publishDiagnostics"},
             {"params", {{"uri", uri}, {"diagnostics", Json::array()}}}}};
  } else {
    return {};  // initialized, $/cancelRequest and the like need nothing
  }
  // After an open or a change, the fresh check's problems are published. The at() lookup cannot
  // fail, because Open has just inserted the URI.
  return {{{"jsonrpc", "2.0"},
           {"method", "textDocument/publishDiagnostics"},
           {"params", Diagnostics(uri, documents_.at(uri))}}};
}

// operator[] inserts a new document or replaces an open one's lines. The check runs here and only
// here, so every request sees a check that matches Lines.
Language_Server::Document& Language_Server::Open(const std::string& uri, const std::string& text) {
  Document& document = documents_[uri];
  document.Lines = Document_Lines(text);
  document.Check = Check_Program(document.Lines);
  return document;
}

// A request about a URI that was never opened, or was closed, is the client's error.
Language_Server::Document& Language_Server::Document_Of(const Json& params) {
  const std::string uri = params.at("textDocument").at("uri").get<std::string>();
  const auto found = documents_.find(uri);
  if (found == documents_.end()) throw Protocol_Error(kInvalidParams, "no open document " + uri);
  return found->second;
}

// Each problem's range runs from its column to the end of its line. A problem without a column
// starts at the line's first non-blank; for line "  PRINT X" that gives characters 2 to 9. A line
// past the document gives an empty range at 0. Errors have severity 1 and every other severity
// becomes 2, and a hint follows the message on a new line.
Json Language_Server::Diagnostics(const std::string& uri, const Document& document) const {
  Json list = Json::array();
  for (const Check_Problem& problem : document.Check.Problems) {
    const int line = std::max(problem.Line, 1) - 1;
    const std::string& text = line < static_cast<int>(document.Lines.size())
                                  ? document.Lines[static_cast<std::size_t>(line)]
                                  : std::string();
    int start = problem.Column > 0 ? problem.Column - 1 : 0;
    if (problem.Column <= 0) {
      const std::size_t first = text.find_first_not_of(" \t");
      start = first == std::string::npos ? 0 : static_cast<int>(first);
    }
    std::string message = problem.Message;
    if (!problem.Hint.empty()) message += "\n" + problem.Hint;
    list.push_back({{"range", Range(line, start, static_cast<int>(text.size()))},
                    {"severity", problem.Severity == Problem_Severity::Error ? 1 : 2},
                    {"code", problem.Code},
                    {"source", "morvantex"},
                    {"message", message}});
  }
  return {{"uri", uri}, {"diagnostics", list}};
}

namespace {

// The position of a request, checked against the document: past its end is
// the caller's error.
struct Place {
  int Line;
  int Character;
};
Place Position_In(const Json& params, const std::vector<std::string>& lines) {
  const Json& position = params.at("position");
  const int line = position.at("line").get<int>();
  const int character = position.at("character").get<int>();
  if (line < 0 || character < 0 ||
      line >= static_cast<int>(std::max<std::size_t>(lines.size(), 1)) ||
      (line < static_cast<int>(lines.size()) &&
       character > static_cast<int>(lines[static_cast<std::size_t>(line)].size()))) {
    throw Protocol_Error(kInvalidParams, "the position is past the end of the document");
  }
  return {line, character};
}

// A static empty string keeps the returned reference valid for a line past the end, which can
// reach here only for an empty document.
const std::string& Line_At(const std::vector<std::string>& lines, int line) {
  static const std::string none;
  return line < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(line)] : none;
}

}  // namespace

// The position is validated but does not narrow the list. Every item is offered every time, and
// the client filters them.
Json Language_Server::Completion(const Json& params) {
  const Document& document = Document_Of(params);
  Position_In(params, document.Lines);
  Json items = Json::array();
  const auto add = [&](std::string_view label, int kind, const char* detail) {
    items.push_back({{"label", std::string(label)}, {"kind", kind}, {"detail", detail}});
  };
  for (const Keyword_Info& k : Keywords()) add(k.Keyword, kItemKeyword, "statement");
  for (const Keyword_Alias& a : Keyword_Aliases()) add(a.Keyword, kItemKeyword, "statement");
  for (const Builtin_Function& f : Builtin_Functions()) add(f.Name, kItemFunction, "function");
  for (const System_Variable_Definition& v : System_Variable_Definitions()) {
    add(v.Name, kItemConstant, "system variable");
  }
  for (const Program_Name& name : document.Check.Names) {
    // Names that are only used, never defined, are not offered.
    if (name.Definitions.empty()) continue;
    if (name.Kind == Name_Kind::Label) add(name.Name, kItemReference, "label");
    if (name.Kind == Name_Kind::Sub) add(name.Name, kItemFunction, "SUB");
    if (name.Kind == Name_Kind::Variable) add(name.Name, kItemVariable, "variable");
  }
  // The same word may be a statement and a function: one item each way is enough.
  std::sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
    return a["label"] != b["label"] ? a["label"] < b["label"] : a["kind"] < b["kind"];
  });
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return {{"isIncomplete", false}, {"items", items}};
}

Json Language_Server::Hover(const Json& params) {
  const Document& document = Document_Of(params);
  const Place place = Position_In(params, document.Lines);
  const std::string& line = Line_At(document.Lines, place.Line);
  int start = 0;
  // Name_At is given a column counted from 1 and sets start the same way, so the range below
  // subtracts 1.
  const std::string word = Name_At(line, place.Character + 1, start);
  if (word.empty()) return nullptr;
  std::string text;
  if (!reference_folder_.empty()) {
    // Every reference entry for the word is shown, separated by horizontal rules. The document's
    // own names are used only when the pages say nothing.
    for (const Reference_Entry& entry : Find_Reference_Entries(reference_folder_, word)) {
      if (!text.empty()) text += "\n---\n\n";
      text += entry.Text;
    }
  }
  if (text.empty()) {
    for (const Program_Name& name : document.Check.Names) {
      if (name.Name != word || name.Definitions.empty()) continue;
      // Any name that is neither a label nor a SUB is described as a variable.
      const char* kind = name.Kind == Name_Kind::Label ? "label"
                         : name.Kind == Name_Kind::Sub ? "SUB"
                                                       : "variable";
      // The word is converted back to UTF-8 for the client. The line number is the first
      // definition's, counted from 1.
      text = std::string(kind) + " `" + Cp1252_To_Utf8(word) + "`, declared on line " +
             std::to_string(name.Definitions.front().Line);
      break;
    }
  }
  if (text.empty()) return nullptr;
  return {{"contents", {{"kind", "markdown"}, {"value", text}}},
          {"range", Range(place.Line, start - 1, start - 1 + static_cast<int>(word.size()))}};
}

// Only the text before the cursor counts. Quotes toggle off the scan, ':' starts a new statement
// and forgets open parentheses, and '(' and ')' push and pop the stack. For example, in "PRINT
// MID$(A$, 2" the '(' at index 10 stays open, the word before it is MID$, and the scan of
// arguments begins at 11.
Json Language_Server::Signature_Help(const Json& params) {
  const Document& document = Document_Of(params);
  const Place place = Position_In(params, document.Lines);
  const std::string before =
      Line_At(document.Lines, place.Line).substr(0, static_cast<std::size_t>(place.Character));
  // The statement the cursor is in, and the innermost parenthesis left open.
  std::size_t statement = 0;
  std::vector<std::size_t> open;
  bool in_quote = false;
  for (std::size_t k = 0; k < before.size(); ++k) {
    const char c = before[k];
    if (c == '"') in_quote = !in_quote;
    if (in_quote) continue;
    if (c == ':') statement = k + 1, open.clear();
    if (c == '(') open.push_back(k);
    if (c == ')' && !open.empty()) open.pop_back();
  }
  std::size_t from = 0;
  std::string word;
  bool function = false;
  if (!open.empty()) {
    // Blanks between the word and its parenthesis are skipped, so "MID$ (" finds MID$ as well.
    std::size_t end = open.back();
    while (end > statement && before[end - 1] == ' ') --end;
    std::size_t start = end;
    while (start > statement && Is_Word_Char(before[start - 1])) --start;
    word = Upper_Case(before.substr(start, end - start));
    from = open.back() + 1;
    function = true;
  } else {
    // With no parenthesis open, the keyword at the statement's start is used. "LOCATE 5, " gives
    // LOCATE, with arguments from index 6.
    const std::size_t start = before.find_first_not_of(' ', statement);
    if (start == std::string::npos) return nullptr;
    std::size_t end = start;
    while (end < before.size() && Is_Word_Char(before[end])) ++end;
    if (end >= before.size()) return nullptr;  // still typing the keyword
    word = Upper_Case(before.substr(start, end - start));
    from = end;
  }
  // Without reference pages there is no signature help at all, because forms come only from them.
  if (word.empty() || reference_folder_.empty()) return nullptr;
  const auto entries = Find_Reference_Entries(reference_folder_, word);
  if (entries.empty()) return nullptr;
  const std::string form = Signature_Of(entries.front().Text);
  if (form.empty()) return nullptr;
  int active = 0;
  int depth = 0;
  in_quote = false;
  // depth keeps commas inside nested calls from counting. In "MID$(LEFT$(A$, 3), " the comma
  // inside LEFT$ is at depth 1, so only the last comma counts, and active is 1.
  for (std::size_t k = from; k < before.size(); ++k) {
    const char c = before[k];
    if (c == '"') in_quote = !in_quote;
    if (in_quote) continue;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) ++active;
  }
  Json parameters = Json::array();
  for (const std::string& p : Parameters_Of(form, function)) parameters.push_back({{"label", p}});
  return {{"signatures",
           {{{"label", form},
             {"documentation", {{"kind", "markdown"}, {"value", entries.front().Text}}},
             {"parameters", parameters}}}},
          {"activeSignature", 0},
          {"activeParameter", active}};
}

// Definitions and references share the lookup of the name under the cursor. Definitions give every
// declaration, and references give the uses plus, unless the client declines, the declarations.
Json Language_Server::Definition(const Json& params, bool references) {
  const Document& document = Document_Of(params);
  const Place place = Position_In(params, document.Lines);
  int start = 0;
  const std::string word = Name_At(Line_At(document.Lines, place.Line), place.Character + 1, start);
  const std::string uri = params.at("textDocument").at("uri").get<std::string>();
  Json locations = Json::array();
  // Nothing at the place: references answer an empty list, and definitions answer null.
  if (word.empty()) return references ? locations : Json(nullptr);
  // The kind of name at the place: the one whose places include it, else the
  // first that defines the word.
  const Program_Name* found = nullptr;
  for (const Program_Name& name : document.Check.Names) {
    if (name.Name != word) continue;
    const auto here = [&](const Name_Place& p) {
      // The place must be exactly where the word starts, with the line shifted to count from 1, as
      // Name_Place counts.
      return p.Line == place.Line + 1 && p.Column == start;
    };
    if (std::any_of(name.Definitions.begin(), name.Definitions.end(), here) ||
        std::any_of(name.Uses.begin(), name.Uses.end(), here)) {
      found = &name;
      break;
    }
    if (found == nullptr && !name.Definitions.empty()) found = &name;
  }
  if (found == nullptr) return references ? locations : Json(nullptr);
  // A missing context or includeDeclaration counts as true.
  const bool with_declaration =
      !references || params.value("context", Json::object()).value("includeDeclaration", true);
  if (with_declaration) {
    for (const Name_Place& p : found->Definitions) {
      locations.push_back({{"uri", uri}, {"range", Range_Of(p)}});
    }
  }
  if (references) {
    for (const Name_Place& p : found->Uses)
      locations.push_back({{"uri", uri}, {"range", Range_Of(p)}});
  }
  return locations;
}

// Only labels and SUBs with a definition become symbols, one each at its first definition. The
// range covers the whole line, and the selection covers the name.
Json Language_Server::Document_Symbols(const Json& params) {
  const Document& document = Document_Of(params);
  Json symbols = Json::array();
  for (const Program_Name& name : document.Check.Names) {
    if (name.Kind == Name_Kind::Variable || name.Definitions.empty()) continue;
    const Name_Place& p = name.Definitions.front();
    const int line = std::max(p.Line, 1) - 1;
    const int length = static_cast<int>(Line_At(document.Lines, line).size());
    symbols.push_back({{"name", Cp1252_To_Utf8(name.Name)},
                       {"detail", name.Kind == Name_Kind::Label ? "label" : "SUB"},
                       {"kind", name.Kind == Name_Kind::Label ? kSymbolKey : kSymbolFunction},
                       {"range", Range(line, 0, length)},
                       {"selectionRange", Range_Of(p)}});
  }
  // The sort orders symbols by line. Symbols on the same line have no set order, because std::sort
  // is not stable.
  std::sort(symbols.begin(), symbols.end(), [](const Json& a, const Json& b) {
    return a["range"]["start"]["line"] < b["range"]["start"]["line"];
  });
  return symbols;
}

Json Language_Server::Formatting(const Json& params) {
  const Document& document = Document_Of(params);
  const std::vector<std::string> formatted = Format_Lines(document.Lines);
  // An unchanged format gives no edits, so the client's buffer is left untouched.
  if (formatted == document.Lines) return Json::array();
  std::string text;
  for (const std::string& line : formatted) text += Cp1252_To_Utf8(line) + "\n";
  // One edit replaces everything from (0, 0) to the start of the line after the last, so a final
  // line without a newline is replaced too. Three lines end at (3, 0).
  const int last = static_cast<int>(document.Lines.size());
  return Json::array(
      {{{"range", {{"start", Position(0, 0)}, {"end", Position(last, 0)}}}, {"newText", text}}});
}

}  // namespace mvx
