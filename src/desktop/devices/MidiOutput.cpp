// MIDI_ON, MIDI_OFF, MIDI_INSTRUMENT, MIDI_VOLUME and MIDI_PLAY on a
// software synthesiser with the General MIDI sound font, so notes sound on
// machines without a MIDI device; and the BEEP statements.
#include <fluidsynth.h>

#include <QApplication>
#include <QFileInfo>
#include <chrono>

#include "devices/Devices.h"
#include "host/LateLibrary.h"
#include "host/Runtime.h"
#include "interpreter/StatementDispatch.h"
#include "values/ErrorReporting.h"
#include "values/Evaluator.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// The synthesiser library and its sound drivers are loaded on the first
// MIDI_ON: linked at start-up they would cost every run a few milliseconds.
struct Fluid_Api {
  decltype(&new_fluid_settings) New_Settings = nullptr;
  decltype(&delete_fluid_settings) Delete_Settings = nullptr;
  decltype(&fluid_settings_setstr) Set_Text = nullptr;
  decltype(&new_fluid_synth) New_Synth = nullptr;
  decltype(&delete_fluid_synth) Delete_Synth = nullptr;
  decltype(&fluid_synth_sfload) Load_Font = nullptr;
  decltype(&new_fluid_audio_driver) New_Driver = nullptr;
  decltype(&delete_fluid_audio_driver) Delete_Driver = nullptr;
  decltype(&fluid_synth_all_notes_off) All_Notes_Off = nullptr;
  decltype(&fluid_synth_program_change) Program_Change = nullptr;
  decltype(&fluid_synth_noteon) Note_On = nullptr;
  decltype(&fluid_synth_noteoff) Note_Off = nullptr;
  decltype(&fluid_set_log_function) Set_Log_Function = nullptr;
};

// Null when the library or one of its functions is missing.
const Fluid_Api* Fluid() {
  static const Fluid_Api* api = []() -> const Fluid_Api* {
    static Fluid_Api f;
    Late_Library library("libfluidsynth.so.3");
    library.Find("new_fluid_settings", f.New_Settings)
        .Find("delete_fluid_settings", f.Delete_Settings)
        .Find("fluid_settings_setstr", f.Set_Text)
        .Find("new_fluid_synth", f.New_Synth)
        .Find("delete_fluid_synth", f.Delete_Synth)
        .Find("fluid_synth_sfload", f.Load_Font)
        .Find("new_fluid_audio_driver", f.New_Driver)
        .Find("delete_fluid_audio_driver", f.Delete_Driver)
        .Find("fluid_synth_all_notes_off", f.All_Notes_Off)
        .Find("fluid_synth_program_change", f.Program_Change)
        .Find("fluid_synth_noteon", f.Note_On)
        .Find("fluid_synth_noteoff", f.Note_Off)
        .Find("fluid_set_log_function", f.Set_Log_Function);
    if (!library.Ready()) return nullptr;
    // The synthesiser's own notices would mix with the program's output.
    for (int level = 0; level < LAST_LOG_LEVEL; ++level)
      f.Set_Log_Function(level, nullptr, nullptr);
    return &f;
  }();
  return api;
}

struct Midi_State {
  bool On = false;
  fluid_settings_t* Settings = nullptr;
  fluid_synth_t* Synth = nullptr;
  fluid_audio_driver_t* Driver = nullptr;
  int Velocity = 100;

  void Release() {
    if (Settings == nullptr) return;  // nothing made: the library need not load
    const Fluid_Api* f = Fluid();
    if (Driver != nullptr) f->Delete_Driver(Driver);
    if (Synth != nullptr) f->Delete_Synth(Synth);
    if (Settings != nullptr) f->Delete_Settings(Settings);
    Driver = nullptr;
    Synth = nullptr;
    Settings = nullptr;
  }
  // However the run ends, a file being written gets its last sound and its
  // header (the output closes with its driver).
  ~Midi_State() { Release(); }
};

Midi_State& Midi() {
  static Midi_State state;
  return state;
}

void Release_Device() {
  Midi().Release();
}

// $MORVANTEX_SOUNDFONT, else the General MIDI font of the system.
std::string Sound_Font() {
  if (qEnvironmentVariableIsSet("MORVANTEX_SOUNDFONT"))
    return qEnvironmentVariable("MORVANTEX_SOUNDFONT").toStdString();
  for (const char* path :
       {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/soundfonts/default.sf2"}) {
    if (QFileInfo::exists(QString::fromLatin1(path))) return path;
  }
  return {};
}

// The synthesiser and its output: the sound device, or the file named by
// $MORVANTEX_MIDI_FILE (a WAV file written as the notes play).
bool Open_Device() {
  Midi_State& m = Midi();
  const Fluid_Api* f = Fluid();
  if (f == nullptr) return false;
  m.Settings = f->New_Settings();
  if (qEnvironmentVariableIsSet("MORVANTEX_MIDI_FILE")) {
    f->Set_Text(m.Settings, "audio.driver", "file");
    f->Set_Text(m.Settings, "audio.file.name", qgetenv("MORVANTEX_MIDI_FILE").constData());
  }
  m.Synth = f->New_Synth(m.Settings);
  const std::string font = Sound_Font();
  if (m.Synth == nullptr || font.empty() ||
      f->Load_Font(m.Synth, font.c_str(), 1) == FLUID_FAILED) {
    return false;
  }
  m.Driver = f->New_Driver(m.Settings, m.Synth);
  return m.Driver != nullptr;
}

bool Number(Runtime& rt, std::size_t index, double& value) {
  value = Evaluate_Numeric(rt, rt.Host.Parameter[index]);
  if (Evaluation_Failed(rt)) return Report_Runtime_Error(rt, Error::Bad_Arithmetic), false;
  return true;
}

void On(Runtime& rt) {
  Midi_State& m = Midi();
  if (m.On) return void(Report_Runtime_Error(rt, Error::Midi_Already_On));
  m.On = true;
  Release_Device();
  if (!Open_Device()) {
    Release_Device();
    return void(Report_Runtime_Error(rt, Error::Cannot_Use_Midi));
  }
  m.Velocity = 100;
}

void Off(Runtime& rt) {
  Midi_State& m = Midi();
  if (!m.On) return void(Report_Runtime_Error(rt, Error::Midi_Not_On));
  m.On = false;
  if (m.Synth != nullptr) Fluid()->All_Notes_Off(m.Synth, 0);
  Release_Device();
}

void Instrument(Runtime& rt) {
  if (!Midi().On) return void(Report_Runtime_Error(rt, Error::Midi_Not_On));
  double p = 0;
  if (!Number(rt, 1, p)) return;
  if (!(p >= 1 && p <= 127)) return void(Report_Runtime_Error(rt, Error::Value_Not_1_To_127));
  if (Midi().Synth != nullptr) Fluid()->Program_Change(Midi().Synth, 0, Integer_From_Real(p));
}

void Volume(Runtime& rt) {
  if (!Midi().On) return void(Report_Runtime_Error(rt, Error::Midi_Not_On));
  double v = 0;
  if (!Number(rt, 1, v)) return;
  if (!(v >= 1 && v <= 127)) return void(Report_Runtime_Error(rt, Error::Value_Not_1_To_127));
  Midi().Velocity = Integer_From_Real(v);
}

void Play(Runtime& rt) {
  Midi_State& m = Midi();
  if (!m.On) return void(Report_Runtime_Error(rt, Error::Midi_Not_On));
  double note = 0, type = 0;
  if (!Number(rt, 1, note)) return;
  if (!(note >= 21 && note <= 108))
    return void(Report_Runtime_Error(rt, Error::Midi_Note_Out_Of_Range));
  if (!Number(rt, 2, type)) return;
  if (!(type >= 0 && type <= 11))
    return void(Report_Runtime_Error(rt, Error::Midi_Note_Type_Out_Of_Range));
  static constexpr int kDurations[12] = {4000, 6000, 2000, 3000, 1000, 1500,
                                         500,  750,  250,  375,  125,  188};
  const int key = Integer_From_Real(note);
  const int duration = kDurations[Integer_From_Real(type)];
  if (m.Synth != nullptr) Fluid()->Note_On(m.Synth, 0, key, m.Velocity);
  // Events keep running while the note sounds.
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start <= std::chrono::milliseconds(duration)) {
    rt.Platform.Process_Pending_Messages();
    rt.Platform.Sleep_Milliseconds(1);
    if (rt.Host.Terminate_Request) break;
  }
  if (m.Synth != nullptr) Fluid()->Note_Off(m.Synth, 0, key);
}

// The desktop has one bell; the four kinds of system sound share it.
void Beep(Runtime&) {
  QApplication::beep();
}

constexpr Statement_Binding kBindings[] = {
    {"MIDI_ON", On},
    {"MIDI_OFF", Off},
    {"MIDI_INSTRUMENT", Instrument},
    {"MIDI_VOLUME", Volume},
    {"MIDI_PLAY", Play},
    {"BEEP", Beep},
    {"BEEP_ERROR", Beep},
    {"BEEP_QUESTION", Beep},
    {"BEEP_INFORMATION", Beep},
    {"BEEP_EXCLAMATION", Beep},
};

}  // namespace

Statement_Family Midi_Statements() {
  return {"MIDI and beeps", kBindings};
}

void Install_Midi_Output(Runtime& rt) {
  // MIDI is off at the start of every run.
  rt.Desktop_Resets.push_back([](Runtime&) {
    Release_Device();
    Midi().On = false;
  });
}

}  // namespace mvx
