/*
 * Runs one statement: it recognises the statement's keyword, cuts its parameters and calls the
 * handler bound to that keyword, or else tries the fallbacks. Install_Statement_Interpreter binds
 * each family's handlers to keyword ids once and sets Execute_Statement as the executor. With the
 * fast engine on, each reading is cached by statement text and also remembered per place in the
 * statement list, so a statement run again is not read again. With it off, every statement is read
 * afresh. Handlers may come from deferred modules that are loaded at first need.
 */
#include "interpreter/StatementDispatch.h"

#include <algorithm>
#include <array>
#include <climits>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "host/RunLoop.h"
#include "host/Runtime.h"
#include "interpreter/KeywordTable.h"
#include "interpreter/ParameterSplit.h"
#include "interpreter/StatementFamilies.h"
#include "values/Text.h"
#include "values/functions/FunctionFamilies.h"

namespace mvx {

namespace {

std::vector<Statement_Handler>& Handlers() {
  // There is one slot per keyword id, null until a family binds it.
  static std::vector<Statement_Handler> handlers(Keywords().size(), nullptr);
  return handlers;
}

// The form chooses which of the keyword's ids get the handler: the one with parameters, the exact
// one, or both. A keyword found in neither throws, so a misspelt binding fails at install time.
void Bind(std::string_view keyword, Keyword_Form form, Statement_Handler handler) {
  bool bound = false;
  const auto bind_id = [&](int id) {
    if (id < 0) return;
    Handlers()[static_cast<std::size_t>(id)] = handler;
    bound = true;
  };
  if (form != Keyword_Form::Exact) bind_id(Find_Keyword_With_Parameters(keyword));
  if (form != Keyword_Form::With_Parameters) bind_id(Find_Keyword_Exact(keyword));
  if (!bound) throw std::logic_error("No such keyword: " + std::string(keyword));
}

[[noreturn]] void Not_Available(std::string_view what) {
  throw External_Error("Not available yet: " + std::string(what));
}

// The handler of a keyword, from a module kept out of start-up if need be.
Statement_Handler Handler_Or_Load(Runtime& rt, int keyword_id) {
  // The result is null when no module provides the keyword; the callers then report the keyword as
  // not available.
  Statement_Handler handler = Bound_Handler(keyword_id);
  // One load may install the next loader (the windows bring the media module's).
  while (handler == nullptr && Fallbacks().Load_Deferred != nullptr &&
         Fallbacks().Load_Deferred(rt))
    handler = Bound_Handler(keyword_id);
  return handler;
}

// FOR: the loop variable, then the start, end and step texts.
bool Split_For(Runtime& rt) {
  HostState& host = rt.Host;
  const std::string& s = host.Current_Statement;
  // Pos gives 1-based positions, and 0 when the text is absent.
  const long long equal = static_cast<long long>(Pos("=", s));
  if (equal == 0) return Report_Runtime_Error(rt, Error::Equals_Missing), false;
  const long long to = static_cast<long long>(Pos(" TO ", s));
  if (to == 0) return Report_Runtime_Error(rt, Error::To_Missing), false;
  // Example: "FOR I = 1 TO 10 STEP 2" gives equal 7, to 10 and step 17, so the variable is "I"
  // (taken from position 5, after "FOR "), the start "1", the end "10" and the step "2".
  host.For_Variable = Trim(Copy_Text(s, 5, equal - 5));
  host.Parameter[1] = host.For_Variable;
  host.Parameter[2] = Trim(Copy_Text(s, equal + 1, to - equal - 1));
  const long long step = static_cast<long long>(Pos("STEP ", s));
  if (step != 0) {
    host.Parameter[3] = Trim(Copy_Text(s, to + 4, step - (to + 4)));
    host.Parameter[4] = Trim(Copy_Text(s, step + 5, LLONG_MAX));
  } else {
    host.Parameter[3] = Trim(Copy_Text(s, to + 4, LLONG_MAX));
    // Without STEP, the step text is "1".
    host.Parameter[4] = "1";
  }
  return true;
}

// Fills the parameters of a keyword statement; false when the statement ended in an error.
bool Fill_Parameters(Runtime& rt, Parameter_Group group, std::size_t blank) {
  HostState& host = rt.Host;
  switch (group) {
    case Parameter_Group::Upper:
      // Upper takes the rest from the upper-cased text, and One takes it from the own-case text.
      host.Parameter[1] = Trim(std::string_view(host.Current_Statement).substr(blank + 1));
      return true;
    case Parameter_Group::One:
      host.Parameter[1] = Trim(std::string_view(host.Statement_Own_Case).substr(blank + 1));
      return true;
    case Parameter_Group::Two:
    case Parameter_Group::Three:
    case Parameter_Group::Four:
    case Parameter_Group::Five:
    case Parameter_Group::Six:
      if (!Separe_Expression(std::string_view(host.Statement_Own_Case).substr(blank + 1),
                             Parameter_Count_Of(group), host.Parameter)) {
        Report_Runtime_Error(rt, Error::Bad_Parameter_Count);
        return false;
      }
      return true;
    case Parameter_Group::For:
      return Split_For(rt);
    // The None groups have nothing to cut.
    default:
      return true;
  }
}

void Run_Fallbacks(Runtime& rt) {
  HostState& host = rt.Host;
  const std::string& upper = host.Current_Statement;
  const std::string& own = host.Statement_Own_Case;
  // Assignment is tried first for any statement that holds "="; if it declines, the other
  // fallbacks still run.
  if (upper.find('=') != std::string::npos) {
    if (Fallbacks().Assignment == nullptr) Not_Available("assignment");
    if (Fallbacks().Assignment(rt)) return;
  }
  // "NAME:" alone is a label line; Controle_Label decides on the name without its colon.
  if (upper.size() >= 2 && Ends_With(upper, ":") &&
      Controle_Label(rt, std::string_view(upper).substr(0, upper.size() - 1))) {
    return;
  }
  const std::size_t open = own.find('(');
  // Example: "Draw(1,2)" gives the name "Draw" and the arguments "1,2", taken between the first
  // "(" and the final ")". Only a declared SUB numbered within Sub_Count is called.
  if (Ends_With(own, ")") && open != std::string::npos) {
    const std::string name = own.substr(0, open);
    if (Is_Valid_Name(name)) {
      const auto found = rt.Blocks.Sub_By_Name.find(Upper_Case(name));
      if (found != rt.Blocks.Sub_By_Name.end() && found->second <= rt.Blocks.Sub_Count) {
        if (Fallbacks().Sub_Call == nullptr) Not_Available("SUB call");
        if (Fallbacks().Sub_Call(rt, found->second, own.substr(open + 1, own.size() - open - 2))) {
          return;
        }
      }
    }
  }
  // Library commands come last, so a SUB call or an assignment takes the statement first.
  if (Fallbacks().Library_Keyword != nullptr && Fallbacks().Library_Keyword(rt)) return;
  Report_Runtime_Error(rt, Error::Unknown_Statement);
}

}  // namespace

Statement_Fallbacks& Fallbacks() {
  static Statement_Fallbacks fallbacks;
  return fallbacks;
}

// Each binding also binds every alias whose target is its keyword, with the same form and handler.
void Bind_Statement_Family(const Statement_Family& family) {
  for (const Statement_Binding& b : family.Bindings) {
    Bind(b.Keyword, b.Form, b.Handler);
    for (const Keyword_Alias& alias : Keyword_Aliases()) {
      if (std::string_view(alias.Target) == b.Keyword) Bind(alias.Keyword, b.Form, b.Handler);
    }
  }
}

void Install_Statement_Interpreter() {
  static std::once_flag once;
  // call_once makes installation happen only once, even if it is called again or from several
  // threads.
  std::call_once(once, [] {
    for (const Statement_Family& family : Core_Statement_Families()) Bind_Statement_Family(family);
    Install_Core_Fallbacks(Fallbacks());
    Register_Core_Functions();
    Set_Statement_Executor(Execute_Statement);
  });
}

Statement_Handler Bound_Handler(int keyword_id) {
  return Handlers()[static_cast<std::size_t>(keyword_id)];
}

namespace {

struct Recognised_Statement;
void Execute_And_Recognise(Runtime& rt, Recognised_Statement& entry);

// What recognition found in a statement text, kept so that a statement run
// again (a loop's body) is not read again: it depends on the text alone.
// Statements the keyword table does not know are only upper-cased here; the
// fallbacks look at the run's own tables every time.
struct Recognised_Statement {
  // Bare_Comment and Data run nothing, Comment only sets its code, If and Keyword call a handler,
  // and Other goes to the fallbacks.
  enum class Form { Bare_Comment, Comment, Data, If, Keyword, Other };
  Form Shape = Form::Other;
  std::string Upper;
  int Keyword_Id = -1;
  int Command_Code = 0;
  // These are the parameters as cut; they are copied back into the host each time the statement
  // runs again.
  std::array<std::string, 7> Parameters;
  // FOR also keeps its loop variable, since Split_For sets For_Variable as well as the parameters.
  bool Sets_For_Variable = false;
  std::string For_Variable;
};

struct Statement_Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

std::unordered_map<std::string, Recognised_Statement, Statement_Hash, std::equal_to<>>&
Recognised_Cache() {
  static std::unordered_map<std::string, Recognised_Statement, Statement_Hash, std::equal_to<>>
      cache;
  return cache;
}

using Cached_Statement = std::pair<const std::string, Recognised_Statement>;

// The cache entry last run at each place of the statement list.
std::vector<const Cached_Statement*>& Recognised_By_Place() {
  // These are pointers into the cache's nodes. An unordered_map keeps its nodes in place when it
  // rehashes, but any erase or clear of the cache must also clear this list.
  static std::vector<const Cached_Statement*> places;
  return places;
}

void Run_Recognised(Runtime& rt, const Recognised_Statement& r) {
  HostState& host = rt.Host;
  // Current_Statement still holds the text as written here, so it becomes the own-case text before
  // the upper-case form replaces it.
  host.Statement_Own_Case = host.Current_Statement;
  host.Current_Statement = r.Upper;
  host.Statement_Length = static_cast<int>(r.Upper.size());
  rt.Errors.Reported_In_Evaluation = false;
  using Form = Recognised_Statement::Form;
  // Bare comments and DATA are not marked recognised, as on the first reading.
  host.Recognised = r.Shape == Form::Comment || r.Shape == Form::If || r.Shape == Form::Keyword;
  host.Command_Code = r.Command_Code;
  if (r.Shape == Form::Other) {
    // Nothing was cut from these: only cleared, not copied.
    for (std::string& p : host.Parameter) p.clear();
    return Run_Fallbacks(rt);
  }
  host.Parameter = r.Parameters;
  if (r.Shape == Form::Keyword) {
    if (r.Sets_For_Variable) host.For_Variable = r.For_Variable;
  } else if (r.Shape != Form::If) {
    return;
  }
  Statement_Handler handler = Handler_Or_Load(rt, r.Keyword_Id);
  if (handler == nullptr) Not_Available(Keywords()[static_cast<std::size_t>(r.Keyword_Id)].Keyword);
  handler(rt);
}

}  // namespace

void Execute_Statement(Runtime& rt) {
  HostState& host = rt.Host;
  if (!rt.Fast.On()) {
    // The reference engine reads every statement afresh.
    Recognised_Statement scratch;
    return Execute_And_Recognise(rt, scratch);
  }
  // When the fast engine runs the statement from a loaded form, nothing else is done.
  if (rt.Fast.Run_Loaded(rt)) return;
  auto& cache = Recognised_Cache();
  // Most statements run from their place in the list: the entry found there
  // last time is checked by its text before a search by text.
  auto& by_place = Recognised_By_Place();
  // A negative counter is treated as place 0.
  const auto place = static_cast<std::size_t>(std::max(host.Program_Counter, 0));
  const Cached_Statement* known = place < by_place.size() ? by_place[place] : nullptr;
  // The entry remembered for this place is used only if its text is the same; otherwise the cache
  // is searched by text and the place is updated.
  if (known == nullptr || known->first != host.Current_Statement) {
    const auto found = cache.find(host.Current_Statement);
    known = found == cache.end() ? nullptr : &*found;
    if (known != nullptr) {
      if (place >= by_place.size()) by_place.resize(place + 1, nullptr);
      by_place[place] = known;
    }
  }
  if (known != nullptr) return Run_Recognised(rt, known->second);
  // The cache is capped: at 50000 entries they are all dropped, together with the place list that
  // points into them.
  if (cache.size() >= 50000) {
    cache.clear();
    by_place.clear();
  }
  // This inserts an empty entry of form Other, which Execute_And_Recognise fills as it reads. If
  // reading ends in the fallbacks, the entry stays Other with only Upper set.
  Recognised_Statement& entry = cache[host.Current_Statement];
  Execute_And_Recognise(rt, entry);
}

namespace {

void Execute_And_Recognise(Runtime& rt, Recognised_Statement& entry) {
  using Form = Recognised_Statement::Form;
  HostState& host = rt.Host;
  // Every field a handler may read is reset, so nothing carries over from the previous statement.
  for (std::string& p : host.Parameter) p.clear();
  host.Recognised = false;
  host.Command_Code = 0;
  host.Statement_Own_Case = host.Current_Statement;
  rt.Errors.Reported_In_Evaluation = false;
  Upper_Case_In_Place(host.Current_Statement);
  const std::string& s = host.Current_Statement;
  host.Statement_Length = static_cast<int>(s.size());
  entry.Upper = s;

  // Comments, DATA and the two IF forms come before the keyword table.
  if (s == "REM" || s == "'") return void(entry.Shape = Form::Bare_Comment);
  if (Starts_With(s, "REM ") || Starts_With(s, "' ")) {
    host.Recognised = true;
    host.Command_Code = kCommentCode;
    entry.Shape = Form::Comment;
    entry.Command_Code = kCommentCode;
    return;
  }
  if (Starts_With(s, "DATA ")) return void(entry.Shape = Form::Data);
  // The IF handler reads the statement itself, so no parameters are cut. "IF A=1 THEN B=2" gets
  // code 2002, and "IF A=1" gets 2001.
  if (s.size() > 3 && Starts_With(s, "IF ")) {
    host.Recognised = true;
    const bool one_line = s.find(" THEN ") != std::string::npos;
    host.Command_Code = one_line ? kOneLineIfCode : kBlockIfCode;
    const int id = Find_Keyword_With_Parameters("IF");
    entry.Shape = Form::If;
    entry.Keyword_Id = id;
    entry.Command_Code = host.Command_Code;
    Statement_Handler handler = Handler_Or_Load(rt, id);
    if (handler == nullptr) Not_Available(one_line ? "IF ... THEN" : "IF");
    handler(rt);
    return;
  }

  // With no blank, the keyword is the whole statement and no parameters are cut.
  const std::size_t blank = s.find(' ');
  const int id = Find_Statement_Keyword(s);
  // An unknown keyword goes to the fallbacks, and the entry stays Other.
  if (id < 0) return Run_Fallbacks(rt);
  const Keyword_Info& info = Keywords()[static_cast<std::size_t>(id)];
  host.Recognised = true;
  host.Command_Code = info.Command_Code;
  if (blank != std::string::npos && !Fill_Parameters(rt, info.Group, blank)) {
    // Kept as a statement to read again: the error comes from reading it.
    Recognised_Cache().erase(host.Statement_Own_Case);
    Recognised_By_Place().clear();
    return;
  }
  // Only a successful reading is kept.
  entry.Shape = Form::Keyword;
  entry.Keyword_Id = id;
  entry.Command_Code = info.Command_Code;
  // The parameters are copied after cutting and before the handler runs, so changes a handler
  // makes to them are not kept.
  entry.Parameters = host.Parameter;
  if (info.Group == Parameter_Group::For) {
    entry.Sets_For_Variable = true;
    entry.For_Variable = host.For_Variable;
  }
  Statement_Handler handler = Handler_Or_Load(rt, id);
  if (handler == nullptr) Not_Available(info.Keyword);
  handler(rt);
}

}  // namespace

}  // namespace mvx
