// morvantex-cli: the run-time without a visible desktop, for tests and
// scripts. Printed lines go to standard output, dialogs and errors to
// standard error.
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/HostState.h"
#include "host/Provenance.h"
#include "host/Reference.h"
#include "platform/terminal/TerminalCheck.h"
#include "platform/terminal/TerminalRun.h"

namespace {

constexpr const char* kHelp =
    "Usage: morvantex-cli [OPTIONS] PROGRAM [ARGS...]\n"
    "       morvantex-cli --explain WORD\n"
    "       morvantex-cli --check [--errors=json] [--allow CODES] PROGRAM...\n"
    "       morvantex-cli --format [--in-place] PROGRAM...\n"
    "       morvantex-cli --check-format PROGRAM...\n"
    "\n"
    "Runs a MORVANTEX program without a visible desktop.\n"
    "Lines printed on the main window go to standard output; dialogs are\n"
    "written to standard error as \"[dialog] TEXT\" and answered from --answers.\n"
    "\n"
    "Options:\n"
    "  --answers LIST   answers for dialogs, comma-separated: yes, no, ok,\n"
    "                   cancel or text:SOMETHING (default: each dialog's default)\n"
    "  --timeout MS     end a run that has not finished after MS milliseconds\n"
    "  --events FILE    user actions, one per line: click N [X Y], double_click N,\n"
    "                   key N KEY, type N TEXT, mouse_move|mouse_down|mouse_up N X Y,\n"
    "                   close N, wait MS, snapshot N FILE.png; they start once the\n"
    "                   program's start has run and it waits for events\n"
    "  --gui            show real windows instead of the offscreen platform\n"
    "  --errors=FORM    json: an error that stops the run is also written on\n"
    "                   standard error as one JSON object (file, line, column,\n"
    "                   number, severity, code, message, statement, hint) after\n"
    "                   its usual line; with --check the problems are written so\n"
    "                   on standard output. text (the default): lines for people\n"
    "  --check          prepare each program as a run does and report every\n"
    "                   problem found (errors and warnings), running nothing\n"
    "  --allow CODES    with --check: warning codes not to report, comma-separated\n"
    "                   (undeclared-variable, unused-label, unused-sub, unreachable,\n"
    "                   gosub-no-return, label-line-not-declared); a comment\n"
    "                   \"' allow: CODE\" does so for its own line and the next\n"
    "  --no-warnings    with --check: report errors only\n"
    "  --format         print each program with its blocks indented as the\n"
    "                   editor indents them and the language's words in upper case\n"
    "  --in-place       with --format: rewrite the files instead\n"
    "  --check-format   name the programs --format would change\n"
    "  --explain WORD   print the reference entry of a statement, function or\n"
    "                   system variable, or of an error number (--explain 56)\n"
    "  --help           show this help\n"
    "  --version        show the version\n"
    "\n"
    "Exit status: 0 finished, 1 the program stopped on an error (an external\n"
    "error too), 2 unreadable program, bad options, or an --events action that\n"
    "could not be read or delivered, 3 timeout.\n"
    "--explain exits with 0 when it found the entry, 1 when there is none.\n"
    "--check and --check-format exit with 0 when all is well, 1 when they found\n"
    "something, 2 when a file could not be read.\n";

constexpr const char* kHelpFrench =
    "Utilisation : morvantex-cli [OPTIONS] PROGRAMME [ARGUMENTS...]\n"
    "              morvantex-cli --explain MOT\n"
    "              morvantex-cli --check [--errors=json] [--allow CODES] PROGRAMME...\n"
    "              morvantex-cli --format [--in-place] PROGRAMME...\n"
    "              morvantex-cli --check-format PROGRAMME...\n"
    "\n"
    "Exécute un programme MORVANTEX sans bureau visible.\n"
    "Les lignes affichées dans la fenêtre principale vont sur la sortie standard ;\n"
    "les dialogues sont écrits sur la sortie d'erreur sous la forme\n"
    "\"[dialog] TEXTE\" et reçoivent les réponses de --answers.\n"
    "\n"
    "Options :\n"
    "  --answers LISTE  réponses aux dialogues, séparées par des virgules : yes,\n"
    "                   no, ok, cancel ou text:QUELQUE_CHOSE (par défaut : la\n"
    "                   réponse par défaut de chaque dialogue)\n"
    "  --timeout MS     arrête une exécution qui n'est pas finie après MS\n"
    "                   millisecondes\n"
    "  --events FICHIER actions de l'utilisateur, une par ligne : click N [X Y],\n"
    "                   double_click N, key N TOUCHE, type N TEXTE,\n"
    "                   mouse_move|mouse_down|mouse_up N X Y, close N, wait MS,\n"
    "                   snapshot N FICHIER.png ; elles commencent quand le début du\n"
    "                   programme a été exécuté et qu'il attend des événements\n"
    "  --gui            montre de vraies fenêtres au lieu de la plate-forme hors écran\n"
    "  --errors=FORME   json : une erreur qui arrête l'exécution est aussi écrite\n"
    "                   sur la sortie d'erreur en un objet JSON (file, line, column,\n"
    "                   number, severity, code, message, statement, hint) après sa\n"
    "                   ligne habituelle ; avec --check les problèmes sont écrits\n"
    "                   ainsi sur la sortie standard. text (par défaut) : des lignes\n"
    "                   pour les personnes\n"
    "  --check          prépare chaque programme comme une exécution et signale\n"
    "                   chaque problème trouvé (erreurs et avertissements), sans\n"
    "                   rien exécuter\n"
    "  --allow CODES    avec --check : codes d'avertissement à taire, séparés par\n"
    "                   des virgules (undeclared-variable, unused-label, unused-sub,\n"
    "                   unreachable, gosub-no-return, label-line-not-declared) ; un\n"
    "                   commentaire \"' allow: CODE\" le fait pour sa ligne et la\n"
    "                   suivante\n"
    "  --no-warnings    avec --check : ne signale que les erreurs\n"
    "  --format         affiche chaque programme avec ses blocs indentés comme\n"
    "                   l'éditeur les indente et les mots du langage en majuscules\n"
    "  --in-place       avec --format : réécrit les fichiers à la place\n"
    "  --check-format   nomme les programmes que --format changerait\n"
    "  --explain MOT    affiche l'entrée de la référence d'une instruction, d'une\n"
    "                   fonction, d'une variable système ou d'un numéro d'erreur\n"
    "                   (--explain 56)\n"
    "  --help           affiche cette aide\n"
    "  --version        affiche la version\n"
    "\n"
    "Code de sortie : 0 terminé, 1 le programme s'est arrêté sur une erreur (une\n"
    "erreur externe aussi), 2 programme illisible, options incorrectes ou action\n"
    "de --events illisible ou impossible à livrer, 3 délai dépassé.\n"
    "--explain sort avec 0 quand il a trouvé l'entrée, 1 quand il n'y en a pas.\n"
    "--check et --check-format sortent avec 0 quand tout va bien, 1 quand ils ont\n"
    "trouvé quelque chose, 2 quand un fichier n'a pas pu être lu.\n";

// The help in the language of the locale's messages: French or English.
const char* Help_Text() {
  // The variables are checked in POSIX precedence, LC_ALL before LC_MESSAGES before LANG, and only
  // the first one that is set and not empty decides. For example, LC_ALL=C with LANG=fr_FR.UTF-8
  // gives English.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty value counts as unset, so the next variable in the list gets its turn.
    if (value == nullptr || *value == 0) continue;
    // Only the first two characters are compared, and the comparison is case-sensitive:
    // "fr_CA.UTF-8" and "fr" give French, while "FR" or "C.UTF-8" give English.
    return std::strncmp(value, "fr", 2) == 0 ? kHelpFrench : kHelp;
  }
  // With none of the three variables set, the help is in English.
  return kHelp;
}

// Returns the usage exit status, so main can end with return Usage_Error(...) in a single step.
int Usage_Error(const std::string& message) {
  std::fprintf(stderr, "morvantex-cli: %s\nTry 'morvantex-cli --help'.\n", message.c_str());
  return mvx::kExitUsage;
}

// On Linux, /proc/self/exe names the running binary. If it cannot be read, the error_code overload
// returns an empty path, so the result is an empty string rather than an exception.
std::string Executable_Path() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

// Prints every entry the word names; the reference needs no program run.
int Explain(const std::string& word) {
  // An empty folder means no installed reference could be found from the executable's location.
  const auto folder = mvx::Reference_Folder(Executable_Path());
  if (folder.empty()) {
    std::fputs("morvantex-cli: the language reference is not installed\n", stderr);
    return 1;
  }
  // One word can yield several entries, and each of them is printed.
  const auto entries = mvx::Find_Reference_Entries(folder, word);
  if (entries.empty()) {
    std::fprintf(stderr, "morvantex-cli: no entry for %s in the language reference\n",
                 word.c_str());
    return 1;
  }
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // A blank line separates consecutive entries, with none before the first.
    if (k > 0) std::fputs("\n", stdout);
    std::fputs(mvx::Reference_As_Text(entries[k].Text).c_str(), stdout);
    // The page's full path follows each entry in parentheses.
    std::printf("\n(%s)\n", (folder / entries[k].Page).c_str());
  }
  return 0;
}

// Rejects "", "12ms" (end is not at the terminator), "0", "-5" and values out of long's range
// (strtol sets ERANGE). errno is cleared first because strtol only sets it on failure. Leading
// blanks and a '+' pass, as strtol accepts them.
bool Parse_Milliseconds(const char* text, long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text, &end, 10);
  return errno == 0 && end != text && *end == '\0' && value > 0;
}

// Ends the process from outside the run loop, which may be busy forever.
void Start_Watchdog(long milliseconds) {
  // The detached thread sleeps beside the run, so nothing waits for it at exit.
  std::thread([milliseconds] {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    // _Exit does not flush stdio buffers, so output the program already printed is pushed out here
    // first.
    std::fflush(stdout);
    const char message[] = "morvantex-cli: timeout, the program did not finish\n";
    (void)!::write(STDERR_FILENO, message, sizeof message - 1);
    // _Exit runs no destructors or atexit handlers, so a run loop stuck in another thread cannot
    // hold the process open.
    std::_Exit(mvx::kExitTimeout);
  }).detach();
}

}  // namespace

int main(int argc, char** argv) {
  mvx::Terminal_Config config;
  config.Options.Program_Name = argv[0];
  long timeout = 0;
  // If several of --check, --format and --check-format are given, the last one wins.
  enum class Mode { Run, Check, Format, Check_Format } mode = Mode::Run;
  mvx::Check_Settings check;
  bool in_place = false;
  int i = 1;
  // When the loop ends, i is the index of the first argument that is not an option.
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    // Option parsing stops at the first word that does not start with '-', and at a lone "-".
    // Everything from there on is the program and its arguments: in "morvantex-cli prog.bas
    // --gui", the --gui goes to the program.
    if (arg.empty() || arg[0] != '-' || arg == "-") break;
    // "--" is skipped and ends the options, so a program file whose name starts with '-' can still
    // be named.
    if (arg == "--") {
      ++i;
      break;
    }
    // Accepts both "--name VALUE", which consumes the next argv entry, and "--name=VALUE". It is
    // only called when arg equals name or starts with name plus "=", so substr(name.size() + 1)
    // skips the '='. For example, "--timeout=500" gives "500", and "--timeout=" gives an empty
    // value. It fails only when the separate form is the last argument.
    const auto value_of = [&](const std::string& name, std::string& value) {
      if (arg == name) {
        if (i + 1 >= argc) return false;
        value = argv[++i];
        return true;
      }
      value = arg.substr(name.size() + 1);
      return true;
    };
    // --help and --version exit at once, and anything after them is not examined.
    if (arg == "--help") {
      std::fputs(Help_Text(), stdout);
      return 0;
    }
    if (arg == "--version") {
      std::puts(mvx::Version_Line("morvantex-cli").c_str());
      return 0;
    }
    // --explain runs immediately, whatever arguments follow it.
    if (arg == "--explain" || arg.starts_with("--explain=")) {
      std::string word;
      if (!value_of("--explain", word)) return Usage_Error("--explain needs a word");
      return Explain(word);
    }
    if (arg == "--gui") {
      config.Options.Gui = true;
    } else if (arg == "--check") {
      mode = Mode::Check;
    } else if (arg == "--format") {
      mode = Mode::Format;
    } else if (arg == "--check-format") {
      mode = Mode::Check_Format;
    } else if (arg == "--in-place") {
      in_place = true;
    } else if (arg == "--no-warnings") {
      check.Warnings = false;
    } else if (arg == "--allow" || arg.starts_with("--allow=")) {
      std::string list;
      if (!value_of("--allow", list)) return Usage_Error("--allow needs warning codes");
      // Splits on commas and skips empty pieces: "a,,b," adds a and b. After the last piece, start
      // becomes size + 1, which ends the loop.
      for (std::size_t start = 0; start <= list.size();) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        if (comma > start) check.Allowed.push_back(list.substr(start, comma - start));
        start = comma + 1;
      }
    } else if (arg == "--errors" || arg.starts_with("--errors=")) {
      std::string form;
      if (!value_of("--errors", form) || (form != "json" && form != "text"))
        return Usage_Error("--errors needs json or text");
      // The same choice is stored for both --check and a run, so --errors applies in either mode.
      check.Json = form == "json";
      config.Errors_As_Json = check.Json;
    } else if (arg == "--answers" || arg.starts_with("--answers=")) {
      if (!value_of("--answers", config.Options.Answers))
        return Usage_Error("--answers needs a list");
    } else if (arg == "--timeout" || arg.starts_with("--timeout=")) {
      std::string value;
      // A rejected value leaves no watchdog, and timeout stays 0, meaning no time limit, unless a
      // positive value is given.
      if (!value_of("--timeout", value) || !Parse_Milliseconds(value.c_str(), timeout)) {
        return Usage_Error("--timeout needs a positive number of milliseconds");
      }
    } else if (arg == "--events" || arg.starts_with("--events=")) {
      if (!value_of("--events", config.Options.Events_Path))
        return Usage_Error("--events needs a file");
    } else {
      // Any other dash argument, including a single-dash one such as "-x", is refused.
      return Usage_Error("unknown option " + arg);
    }
  }
  // Every mode needs at least one file after the options.
  if (i >= argc) return Usage_Error("no program file given");
  // Outside run mode, every remaining argument is a file, and the exit status comes straight from
  // Check_Files or Format_Files. --answers, --timeout, --events and --gui have no effect here.
  if (mode != Mode::Run) {
    const std::vector<std::string> files(argv + i, argv + argc);
    if (mode == Mode::Check) return mvx::Check_Files(files, check);
    // --in-place does not matter for --check-format, which only names files.
    if (mode == Mode::Check_Format) return mvx::Format_Files(files, mvx::Format_Mode::Check_Only);
    return mvx::Format_Files(files,
                             in_place ? mvx::Format_Mode::In_Place : mvx::Format_Mode::Print);
  }
  // In run mode, the first remaining argument is the program and the rest are handed to it
  // unchanged.
  config.Program_Path = argv[i++];
  for (; i < argc; ++i) config.Program_Arguments.emplace_back(argv[i]);

  // setenv is called with overwrite set to 1, so a QT_QPA_PLATFORM the caller set is replaced
  // unless --gui was given. It is done before Run_Terminal so the run sees it.
  if (!config.Options.Gui) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The watchdog starts before the run, so its time limit also covers loading and preparing the
  // program.
  if (timeout > 0) Start_Watchdog(timeout);
  // This is an empty string when /proc/self/exe cannot be read.
  config.Executable_Path = Executable_Path();
  return mvx::Run_Terminal(config);
}
