// The editor's View menu: the panes shown or hidden, the zoom, and the
// settings kept between starts (font, tab width, theme).
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QFontDialog>
#include <QMenu>
#include <QMenuBar>

#include "editor/DebugPanel.h"
#include "editor/EditorHelp.h"
#include "editor/EditorSettings.h"
#include "editor/EditorWindow.h"
#include "editor/HelpBrowser.h"

namespace mvx {

// Builds the View menu once. run_menu_, output_dock_, debugger_, help_ and settings_ must already
// exist, because each is used here.
void Editor_Window::Build_View_Menu() {
  view_menu_ = new QMenu(tr("&View"), this);
  // The menu is placed just before the Run menu in the menu bar.
  menuBar()->insertMenu(run_menu_->menuAction(), view_menu_);
  QMenu* view = view_menu_;

  // A dock's toggle action keeps its check mark in step with the dock's visibility by itself. The
  // help browser has no such action, so the help entry is kept in step by hand below.
  QAction* output = output_dock_->toggleViewAction();
  output->setText(tr("&Output"));
  output->setObjectName(QStringLiteral("show_output"));
  view->addAction(output);
  QAction* debug = debugger_->Dock()->toggleViewAction();
  debug->setText(tr("&Debugger"));
  debug->setObjectName(QStringLiteral("show_debugger"));
  view->addAction(debug);
  QAction* help = view->addAction(tr("&Help"));
  help->setObjectName(QStringLiteral("show_help"));
  help->setCheckable(true);
  connect(help, &QAction::toggled, this, [this](bool shown) {
    help_->Browser()->setVisible(shown);
    if (shown) help_->Browser()->raise();
  });
  // Before the menu opens, the check mark is read from the browser's real visibility. The signal
  // blocker stops setChecked from emitting toggled, which would show or hide the browser again.
  connect(view, &QMenu::aboutToShow, this, [this, help] {
    const QSignalBlocker quiet(help);
    help->setChecked(help_->Browser()->isVisible());
  });

  view->addSeparator();
  const auto zoom = [this](const char* name, const QString& label, const QKeySequence& keys,
                           std::function<int()> level) {
    // level is called only when the action fires, so each step reads the zoom at that moment. At
    // zoom 2, Zoom in sets 3 and Zoom out sets 1.
    QAction* action =
        view_menu_->addAction(label, keys, this, [this, level] { settings_->Set_Zoom(level()); });
    action->setObjectName(QString::fromLatin1(name));
  };
  zoom("zoom_in", tr("Zoom &in"), QKeySequence::ZoomIn, [this] { return settings_->Zoom() + 1; });
  zoom("zoom_out", tr("Zoom o&ut"), QKeySequence::ZoomOut,
       [this] { return settings_->Zoom() - 1; });
  zoom("zoom_reset", tr("&Normal size"), QKeySequence(Qt::CTRL | Qt::Key_0), [] { return 0; });

  view->addSeparator();
  view->addAction(tr("&Font..."), this, [this] {
    bool ok = false;
    // A cancelled dialog leaves ok false, so the font setting stays as it was. Only monospaced
    // families are offered.
    const QFont font = QFontDialog::getFont(&ok, settings_->Font(), this, tr("The program's font"),
                                            QFontDialog::MonospacedFonts);
    if (ok) settings_->Set_Font(font);
  });
  QMenu* tabs = view->addMenu(tr("&Tab width"));
  // An action group is exclusive by default, so only one width stays checked. A stored width other
  // than 2, 3, 4 or 8 leaves none checked at first.
  auto* tab_group = new QActionGroup(tabs);
  for (const int columns : {2, 3, 4, 8}) {
    QAction* action = tabs->addAction(QString::number(columns), this,
                                      [this, columns] { settings_->Set_Tab_Width(columns); });
    action->setCheckable(true);
    action->setChecked(settings_->Tab_Width() == columns);
    action->setObjectName(QStringLiteral("tab_%1").arg(columns));
    tab_group->addAction(action);
  }
  QMenu* themes = view->addMenu(tr("T&heme"));
  auto* theme_group = new QActionGroup(themes);
  const struct {
    const char* Name;
    QString Label;
    Editor_Settings::Theme Theme;
  } choices[] = {
      {"theme_desktop", tr("As the &desktop"), Editor_Settings::Theme::Desktop},
      {"theme_light", tr("&Light"), Editor_Settings::Theme::Light},
      {"theme_dark", tr("D&ark"), Editor_Settings::Theme::Dark},
  };
  for (const auto& choice : choices) {
    const Editor_Settings::Theme theme = choice.Theme;
    QAction* action =
        themes->addAction(choice.Label, this, [this, theme] { settings_->Set_Theme(theme); });
    action->setCheckable(true);
    // The check mark starts from the stored theme. The group keeps exactly one theme checked after
    // a choice.
    action->setChecked(settings_->Chosen_Theme() == theme);
    action->setObjectName(QString::fromLatin1(choice.Name));
    theme_group->addAction(action);
  }
}

}  // namespace mvx
