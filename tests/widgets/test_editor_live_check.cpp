// The program checked while it is typed: marks and underlines at the lines
// of structure errors, unknown statements and labels, with their messages,
// gone once the text is right.
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <functional>

#include "EditorDriving.h"
#include "editor/EditorWindow.h"
#include "editor/LiveCheck.h"

namespace mvx {
namespace {

constexpr int kProblemMarker = 23;
constexpr int kProblemIndicator = 8;

// Whether the statement of the line (from 0) is underlined, past its indentation.
bool Underlined(QsciScintilla* text, int line) {
  const long position = text->positionFromLineIndex(line, text->indentation(line) + 1);
  return text->SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT, kProblemIndicator, position) != 0;
}

TEST(EditorLiveCheck, MarksProblemsAsTheyAreTypedAndClearsThem) {
  Editor_Window window(QCoreApplication::applicationDirPath());
  window.show();
  QsciScintilla* text = window.Text();
  Live_Check* check = window.Checker();
  int checks = 0;
  QObject::connect(check, &Live_Check::Checked, [&] { ++checks; });
  // Typed as a user types: the check comes after the pause, on its own.
  Type(text, QStringLiteral("PRINT 1\nPRNT 2\nIF 1 = 1\nPRINT 3\nGOTO NOWHERE\n"));
  ASSERT_TRUE(Wait_Until([&] { return checks > 0 && !check->Problems().isEmpty(); }));
  // (line from 1, the start of its message)
  const struct {
    int Line;
    const char* Message;
  } found[] = {
      {2, "(32) Illegal instruction"},
      {3, "(6) More IF than END_IF"},
      {5, "(56) Not a legal label"},
  };
  EXPECT_EQ(check->Problems().keys(), (QList<int>{2, 3, 5}));
  for (const auto& f : found) {
    EXPECT_TRUE(check->Message_At(f.Line).startsWith(QString::fromUtf8(f.Message)))
        << f.Line << ": " << check->Message_At(f.Line).toStdString();
    EXPECT_TRUE(text->markersAtLine(f.Line - 1) & (1 << kProblemMarker)) << f.Line;
    EXPECT_TRUE(Underlined(text, f.Line - 1)) << f.Line;
  }
  EXPECT_FALSE(text->markersAtLine(0) & (1 << kProblemMarker));
  EXPECT_FALSE(Underlined(text, 0));
  EXPECT_EQ(check->Message_At(1), QString());

  // Put right, the marks go.
  text->setText(QStringLiteral("PRINT 1\nPRINT 2\nIF 1 = 1\nPRINT 3\nEND_IF\n"));
  const int before = checks;
  ASSERT_TRUE(Wait_Until([&] { return checks > before; }));
  EXPECT_TRUE(check->Problems().isEmpty());
  for (int line = 0; line < text->lines(); ++line) {
    EXPECT_FALSE(text->markersAtLine(line) & (1 << kProblemMarker)) << line;
    EXPECT_FALSE(Underlined(text, line)) << line;
  }
}

}  // namespace
}  // namespace mvx
