// Words completed while typing: the language's words and the names the
// program uses, offered from the second letter of a word. The list never
// stands in the way of typing: a list that would only repeat the word does
// not open, and Return makes a new line unless an entry was picked with the
// arrow keys (Tab takes the entry shown).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QsciScintilla;

namespace mvx {

class Completion : public QObject {
  Q_OBJECT

 public:
  Completion(QsciScintilla* text, QStringList language_words);
  // What is offered for the start of a word typed: the words and the
  // program's names that begin with it (in any case), but the word itself.
  QStringList Offered(const QString& typed) const;
  // The names of the program: its words outside strings and comments, cut
  // where the language ends a name ($ and % end one).
  QStringList Program_Names() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Character_Added(int character);

  QsciScintilla* text_;
  QStringList words_;
  bool picked_ = false;  // an entry of the open list was chosen with the keys
};

}  // namespace mvx
