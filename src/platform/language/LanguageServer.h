// The language server: the Language Server Protocol's requests answered from
// the same checks, names, formatting and reference the command line and the
// editor use. It holds the open documents; a message in, the messages to send
// back out. Transport (the framing on standard input and output) is not its
// business.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/ProgramCheck.h"

namespace mvx {

class Language_Server {
 public:
  using Json = nlohmann::json;

  // reference_folder: the pages of the language reference, empty when none.
  explicit Language_Server(std::filesystem::path reference_folder);

  // One message as read: its answer and notifications, in the order to send.
  // A text that is not JSON gets the protocol's parse error answer.
  std::vector<Json> Receive_Text(const std::string& text);
  std::vector<Json> Receive(const Json& message);

  // After "exit": the exit code the protocol asks for (0 after "shutdown").
  bool Exit_Requested() const { return exit_requested_; }
  int Exit_Code() const { return shutdown_ ? 0 : 1; }

 private:
  struct Document {
    std::vector<std::string> Lines;  // Windows-1252, as a run reads them
    Program_Check Check;
  };

  Json Answer(const std::string& method, const Json& params);
  std::vector<Json> Notify(const std::string& method, const Json& params);

  Document& Open(const std::string& uri, const std::string& text);
  Document& Document_Of(const Json& params);
  Json Diagnostics(const std::string& uri, const Document& document) const;

  Json Completion(const Json& params);
  Json Hover(const Json& params);
  Json Signature_Help(const Json& params);
  Json Definition(const Json& params, bool references);
  Json Document_Symbols(const Json& params);
  Json Formatting(const Json& params);

  std::filesystem::path reference_folder_;
  std::map<std::string, Document> documents_;
  bool initialized_ = false;
  bool shutdown_ = false;
  bool exit_requested_ = false;
};

}  // namespace mvx
