// What the editor looks like, kept in the user's settings from one start to
// the next: the text's font and size, the tab width, the zoom, and the theme
// (the desktop's palette, or light or dark whatever the desktop uses).
#pragma once

#include <QFont>
#include <QObject>

class QsciScintilla;

namespace mvx {

class Morvantex_Lexer;

class Editor_Settings : public QObject {
  Q_OBJECT

 public:
  enum class Theme { Desktop = 0, Light = 1, Dark = 2 };

  // Reads the settings and gives them to text and its highlighter.
  Editor_Settings(QsciScintilla* text, Morvantex_Lexer* lexer);

  QFont Font() const { return font_; }
  void Set_Font(const QFont& font);
  int Tab_Width() const { return tab_width_; }
  void Set_Tab_Width(int columns);
  int Zoom() const { return zoom_; }
  // Points added to the font's size, -8 to +20 (Ctrl+plus, Ctrl+minus, Ctrl+0).
  void Set_Zoom(int points);
  Theme Chosen_Theme() const { return theme_; }
  void Set_Theme(Theme theme);
  // Whether the text is drawn on a dark paper: the theme chosen, or the
  // desktop's palette for Desktop.
  bool Dark() const;

 private:
  void Apply();
  void Fit_Margin();
  void Save() const;

  QsciScintilla* text_;
  Morvantex_Lexer* lexer_;
  QFont font_;
  int tab_width_ = 2;
  int zoom_ = 0;
  Theme theme_ = Theme::Desktop;
};

}  // namespace mvx
