/*
 * Keeps the editor's font, tab width, zoom and theme in QSettings, reading them once in the
 * constructor and writing all four after each change. Every setter stores its clamped value,
 * pushes it to the QsciScintilla and the lexer through Apply (for zoom, only through zoomTo and
 * Fit_Margin), and then calls Save. Apply replaces the whole application's palette as well as the
 * editor's colours. The desktop's own palette is captured the first time the settings are built,
 * so that choosing Desktop again can restore it.
 */
#include "editor/EditorSettings.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>

#include "components/MorvantexLexer.h"

namespace mvx {

namespace {

// A fresh QSettings object is made each time, so each read or write goes straight to the same
// organisation and application store.
QSettings Settings() {
  return QSettings(QStringLiteral("morvantex"), QStringLiteral("editor"));
}

bool Is_Dark(const QPalette& palette) {
  // Lightness runs from 0 to 255, so a window colour below the midpoint counts as dark.
  return palette.color(QPalette::Window).lightness() < 128;
}

// The palettes the editor sets itself when a theme is chosen over the desktop's.
QPalette Dark_Palette() {
  // The colours are fixed; the three text roles are dimmed to grey in the Disabled group so that
  // disabled controls stay readable on the dark background.
  QPalette p;
  const QColor window(45, 45, 48), base(30, 30, 30), text(220, 220, 220);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::ToolTipBase, window);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, QColor(255, 110, 110));
  p.setColor(QPalette::Link, QColor(120, 170, 255));
  p.setColor(QPalette::Highlight, QColor(38, 79, 120));
  p.setColor(QPalette::HighlightedText, Qt::white);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
  }
  return p;
}

// The desktop's palette, as the application had it before any theme was set.
const QPalette& Desktop_Palette() {
  // As a function-local static, the palette is copied on the first call only; later calls return
  // that copy even after Apply has changed the application palette.
  static const QPalette palette = QApplication::palette();
  return palette;
}

}  // namespace

Editor_Settings::Editor_Settings(QsciScintilla* text, Morvantex_Lexer* lexer)
    : QObject(text), text_(text), lexer_(lexer) {
  // The desktop palette is captured here, before Apply's first setPalette; captured any later, it
  // would record the editor's own theme instead.
  Desktop_Palette();
  QSettings s = Settings();
  font_ = QFont(QStringLiteral("Courier New"), 11);
  font_.setStyleHint(QFont::Monospace);
  if (s.contains(QStringLiteral("font")))
    font_.fromString(s.value(QStringLiteral("font")).toString());
  // Stored values are clamped as well as new ones: a stored 40 becomes 16, and a missing value
  // gives 2.
  tab_width_ = std::clamp(s.value(QStringLiteral("tab_width"), 2).toInt(), 1, 16);
  zoom_ = std::clamp(s.value(QStringLiteral("zoom"), 0).toInt(), -8, 20);
  const int theme = s.value(QStringLiteral("theme"), 0).toInt();
  // Any stored number other than 1 or 2 falls back to Desktop; Save writes the enum's integer,
  // which matches this mapping.
  theme_ = theme == 1 ? Theme::Light : theme == 2 ? Theme::Dark : Theme::Desktop;
  Apply();
  // Ctrl and the wheel zoom the text too.
  connect(text_, &QsciScintilla::SCN_ZOOM, this, [this] {
    const int now = static_cast<int>(text_->SendScintilla(QsciScintilla::SCI_GETZOOM));
    if (now != zoom_) Set_Zoom(now);
  });
}

void Editor_Settings::Set_Font(const QFont& font) {
  font_ = font;
  Apply();
  Save();
}

void Editor_Settings::Set_Tab_Width(int columns) {
  tab_width_ = std::clamp(columns, 1, 16);
  Apply();
  Save();
}

void Editor_Settings::Set_Zoom(int points) {
  zoom_ = std::clamp(points, -8, 20);
  // Zoom only needs the margin refitted, so Apply is skipped.
  text_->zoomTo(zoom_);
  Fit_Margin();
  Save();
}

void Editor_Settings::Set_Theme(Theme theme) {
  theme_ = theme;
  Apply();
  Save();
}

bool Editor_Settings::Dark() const {
  // Light always gives false; Desktop follows the palette captured at start, not whatever palette
  // is in use now.
  return theme_ == Theme::Dark || (theme_ == Theme::Desktop && Is_Dark(Desktop_Palette()));
}

void Editor_Settings::Apply() {
  // A chosen theme holds for the whole window, its menus and panes too.
  if (theme_ == Theme::Desktop) {
    QApplication::setPalette(Desktop_Palette());
  } else {
    // Light uses the current style's standard palette.
    QApplication::setPalette(theme_ == Theme::Dark ? Dark_Palette()
                                                   : QApplication::style()->standardPalette());
  }
  const bool dark = Dark();
  lexer_->Use_Dark_Colours(dark);
  // Both calls are made so that the lexer's default font and every one of its styles use font_.
  lexer_->setDefaultFont(font_);
  lexer_->setFont(font_);
  text_->setMarginsFont(font_);
  text_->setMarginsBackgroundColor(dark ? QColor(40, 40, 40) : QColor(235, 235, 235));
  text_->setMarginsForegroundColor(dark ? QColor(170, 170, 120) : QColor(110, 110, 0));
  text_->setCaretForegroundColor(dark ? QColor(240, 240, 240) : QColor(Qt::black));
  text_->setCaretLineBackgroundColor(dark ? QColor(50, 50, 50) : QColor(245, 245, 235));
  text_->setSelectionBackgroundColor(dark ? QColor(38, 79, 120) : QColor(173, 214, 255));
  text_->setSelectionForegroundColor(dark ? QColor(Qt::white) : QColor(Qt::black));
  text_->setMatchedBraceBackgroundColor(dark ? QColor(70, 90, 70) : QColor(200, 240, 200));
  text_->setMatchedBraceForegroundColor(dark ? QColor(Qt::white) : QColor(Qt::black));
  text_->setTabWidth(tab_width_);
  // Tabs and indentation share the same width, so one indent step equals one tab.
  text_->setIndentationWidth(tab_width_);
  text_->zoomTo(zoom_);
  Fit_Margin();
}

void Editor_Settings::Fit_Margin() {
  // Five digits of line numbers in the font as it is drawn, zoom included.
  QFont drawn = font_;
  // The margin is measured at the font's size plus the zoom, never below 2 points: an 11-point
  // font at zoom -8 is measured at 3 points. One average character is added as padding after the
  // five digits.
  drawn.setPointSizeF(std::max(2.0, font_.pointSizeF() + zoom_));
  text_->setMarginWidth(0, QFontMetrics(drawn).horizontalAdvance(QStringLiteral("00000")) +
                               QFontMetrics(drawn).averageCharWidth());
}

void Editor_Settings::Save() const {
  QSettings s = Settings();
  // The font is saved as QFont's string form, which the constructor reads back with fromString.
  s.setValue(QStringLiteral("font"), font_.toString());
  s.setValue(QStringLiteral("tab_width"), tab_width_);
  s.setValue(QStringLiteral("zoom"), zoom_);
  s.setValue(QStringLiteral("theme"), static_cast<int>(theme_));
}

}  // namespace mvx
