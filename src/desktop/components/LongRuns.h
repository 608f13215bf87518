// Word wrapping lays out a run of characters with no place to break it in a
// time that grows with the square of its length (one line of 800 000 letters
// took minutes). Such a run is broken anywhere anyway; once a text editor
// holds one, it breaks every line anywhere, which takes linear time.
#pragma once

#include <QPlainTextEdit>
#include <QTextEdit>

namespace mvx {

// From now on: text entering EDITOR's document by any path is looked at first.
void Break_Long_Runs_Anywhere(QPlainTextEdit* editor);
void Break_Long_Runs_Anywhere(QTextEdit* editor);

// Whether TEXT holds more characters in a row than kLongRun without a blank.
inline constexpr int kLongRun = 1000;
bool Holds_Long_Run(QStringView text);

}  // namespace mvx
