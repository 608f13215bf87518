// The debug adapter: the Debug Adapter Protocol over standard input and
// output, a thin layer over the run-time's debugger link (host/EditorLink.h,
// host/Debugger.h). It starts the windowed run-time waiting for a program, in
// a link folder of its own where it also stands in the editor's place to
// receive what the program prints; then it turns the protocol's requests into
// the link's frames and the frames into the protocol's events.
#pragma once

#include <sys/types.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace mvx {

class Debug_Adapter {
 public:
  using Json = nlohmann::json;

  // runtime: the windowed run-time's executable.
  explicit Debug_Adapter(std::string runtime);
  ~Debug_Adapter();
  Debug_Adapter(const Debug_Adapter&) = delete;
  Debug_Adapter& operator=(const Debug_Adapter&) = delete;

  // Serves standard input and output until the client disconnects or its
  // input ends; the exit code.
  int Serve();

 private:
  void Send(Json message);
  void Event(const std::string& event, Json body = Json::object());
  void Request(const Json& message);
  Json Answer(const std::string& command, const Json& arguments);

  void Launch(const Json& arguments);
  void Start_Program();
  void Send_Frame(int kind, const std::string& payload = {});
  void Link_Frame(int kind, const std::string& payload);
  void Editor_Frame(int kind, const std::string& payload);
  void Ended();

  Json Stack_Trace();
  Json Scopes();
  Json Variables(int reference);
  Json Evaluate(const std::string& expression);

  std::string runtime_;
  std::string folder_;  // the private link folder
  std::string program_path_;
  std::string program_text_;
  bool stop_on_entry_ = false;
  bool stepped_ = false;
  bool configured_ = false;
  bool launched_ = false;
  bool program_sent_ = false;
  bool ended_ = false;
  bool done_ = false;
  pid_t child_ = -1;
  int link_ = -1;            // the debug session's connection
  int editor_listen_ = -1;   // where the run-time sends what the program prints
  std::vector<int> editor_;  // its connections
  std::map<int, std::string> buffers_;
  int sequence_ = 1;
  std::vector<int> breakpoints_;
  int paused_line_ = 0;
  std::string variables_text_;
  std::string stack_text_;
  // Variable references: 1 the program's own, then SUB scopes and arrays.
  struct Container {
    std::string Scope;  // "" the program's, else a SUB's name
    std::string Array;  // an array's name within its scope, else empty
  };
  std::vector<Container> containers_;
};

}  // namespace mvx
