// SOUND and MOVIE objects: a media player without a window, and a silent
// clip shown in the container; PLAY, PLAY_WAIT, and their files by FILE_LOAD.
// Built as the module "media", loaded by the first of these statements: the
// multimedia libraries are not linked at start-up.
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

#include "devices/Devices.h"
#include "host/Runtime.h"
#include "interpreter/StatementDispatch.h"
#include "objects/ObjectRegistry.h"
#include "values/Cp1252.h"
#include "values/ErrorReporting.h"

namespace mvx {

namespace {

// The player a PLAY statement waits on: its failure is thrown by the
// statement itself, which ends the run like any statement's failure.
QMediaPlayer* g_statement_player = nullptr;

// A failure of the player ends the run with its message.
void Watch_Failures(QMediaPlayer* player) {
  QObject::connect(
      player, &QMediaPlayer::errorOccurred, player,
      [player](QMediaPlayer::Error, const QString& message) {
        if (player == g_statement_player) return;
        if (Runtime* rt = Objects().Rt) {
          Run_Guarded(*rt, [&] { throw External_Error(Utf8_To_Cp1252(message.toStdString())); });
        }
      });
}

void Create_Sound(Runtime& rt) {
  int n = 0;
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  auto* player = new QMediaPlayer(Container_For_New_Object(rt));
  player->setAudioOutput(new QAudioOutput(player));
  Watch_Failures(player);
  Register_Object(rt, n, kSound, player, rt.Select.Command_Target);
}

void Create_Movie(Runtime& rt) {
  int n = 0;
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  auto* view = new QVideoWidget(Container_For_New_Object(rt));
  view->setGeometry(0, 0, 100, 80);
  view->setVisible(Objects().Create_Visible);
  auto* player = new QMediaPlayer(view);
  player->setVideoOutput(view);
  player->setLoops(QMediaPlayer::Infinite);  // an animation repeats until stopped
  Watch_Failures(player);
  Register_Object(rt, n, kMovie, view, rt.Select.Command_Target);
}

QMediaPlayer* Player_Of(int n) {
  QObject* control = Objects().Record(n).Control.data();
  if (auto* player = qobject_cast<QMediaPlayer*>(control)) return player;
  return control != nullptr ? control->findChild<QMediaPlayer*>() : nullptr;
}

template <bool Wait>
void Play(Runtime& rt) {
  int n = 0;
  if (!Check_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  const int kind = n == 0 ? kForm0 : Objects().Kind_Of(n);
  if (kind != kSound && (Wait || kind != kMovie))
    return void(Report_Runtime_Error(rt, Error::Not_For_This_Object));
  QMediaPlayer* player = Player_Of(n);
  if (player == nullptr) return;
  if (player->source().isEmpty()) {
    throw External_Error(kind == kSound ? "The SOUND object has no file to play"
                                        : "The MOVIE object has no file to play");
  }
  struct Watching {
    explicit Watching(QMediaPlayer* p) { g_statement_player = p; }
    ~Watching() { g_statement_player = nullptr; }
  } watching(player);
  const auto failed = [player] {
    return player->error() != QMediaPlayer::NoError ||
           player->mediaStatus() == QMediaPlayer::InvalidMedia;
  };
  // A clip that cannot be read fails while it loads: wait for that, so the
  // failure is this statement's.
  while (player->mediaStatus() == QMediaPlayer::LoadingMedia && !failed() &&
         !rt.Host.Terminate_Request) {
    rt.Platform.Process_Pending_Messages();
    rt.Platform.Sleep_Milliseconds(5);
  }
  if (!failed()) {
    player->setPosition(0);
    player->play();
  }
  // PLAY_WAIT: until the end of the clip, a failure, or the end of the application.
  while (Wait && player->playbackState() == QMediaPlayer::PlayingState && !failed() &&
         !rt.Host.Terminate_Request) {
    rt.Platform.Process_Pending_Messages();
    rt.Platform.Sleep_Milliseconds(5);
  }
  if (failed()) {
    const QString message = player->errorString().isEmpty()
                                ? QStringLiteral("Cannot play ") + player->source().toLocalFile()
                                : player->errorString();
    throw External_Error(Utf8_To_Cp1252(message.toStdString()));
  }
}

constexpr Statement_Binding kBindings[] = {
    {"SOUND", Create_Sound},
    {"MOVIE", Create_Movie},
    {"PLAY", Play<false>},
    {"PLAY_WAIT", Play<true>},
};

bool Load_Media_File(int n, const QString& path) {
  QMediaPlayer* player = Player_Of(n);
  if (player == nullptr) return false;
  player->setSource(QUrl::fromLocalFile(path));
  return true;
}

}  // namespace

}  // namespace mvx

extern "C" __attribute__((visibility("default"))) void morvantex_module_install(mvx::Runtime&) {
  mvx::Bind_Statement_Family({"sound and movies", mvx::kBindings});
  mvx::Media_Hooks().Load_File = mvx::Load_Media_File;
}
