// Text editors that take a run of characters with no place to break it
// (which word wrapping lays out in quadratic time) break lines anywhere.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include "components/LongRuns.h"

namespace mvx {
namespace {

// kLong is one character longer than kLongRun and contains no blanks, while kWords contains many
// word breaks.
const QString kLong(kLongRun + 1, QLatin1Char('a'));
const QString kWords = QString(QStringLiteral("word ")).repeated(kLongRun);

template <typename Editor>
void Expect_Modes() {
  const struct {
    const char* Name;
    void (*Enter)(Editor&, const QString&);
  } ways[] = {
      {"setPlainText", [](Editor& e, const QString& t) { e.setPlainText(t); }},
      {"insertPlainText", [](Editor& e, const QString& t) { e.insertPlainText(t); }},
      {"a cursor at the end",
       [](Editor& e, const QString& t) {
         // This path appends a new block at the end and inserts the text there.
         QTextCursor cursor(e.document());
         cursor.movePosition(QTextCursor::End);
         cursor.insertBlock();
         cursor.insertText(t);
       }},
  };
  const struct {
    QString Text;
    QTextOption::WrapMode Mode;
  } texts[] = {
      {kLong, QTextOption::WrapAnywhere},
      {QStringLiteral("x ") + kLong + QStringLiteral(" y"), QTextOption::WrapAnywhere},
      {kWords, QTextOption::WrapAtWordBoundaryOrAnywhere},
      {QString(kLongRun, QLatin1Char('a')), QTextOption::WrapAtWordBoundaryOrAnywhere},
  };
  for (const auto& way : ways) {
    for (const auto& text : texts) {
      // Each insertion path gets a fresh editor per text, so a mode switched by one case cannot
      // carry over into the next.
      Editor editor;
      // Installed before any text is entered, so every insertion path in ways is exercised against
      // it.
      Break_Long_Runs_Anywhere(&editor);
      editor.resize(200, 100);
      way.Enter(editor, text.Text);
      EXPECT_EQ(editor.wordWrapMode(), text.Mode) << way.Name << " of " << text.Text.size();
      EXPECT_TRUE(editor.toPlainText().contains(text.Text)) << way.Name;
    }
  }
}

TEST(LongRuns, AMemoBreaksLinesAnywhereOnceItHoldsARunWithoutBlanks) {
  Expect_Modes<QPlainTextEdit>();
}

TEST(LongRuns, ARichMemoToo) {
  Expect_Modes<QTextEdit>();
}

}  // namespace
}  // namespace mvx
