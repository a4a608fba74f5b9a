#include "platform/window/qt/keypad_decimal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace dz::window {

namespace {

class KeypadDecimal : public QObject {
 public:
  KeypadDecimal(QLineEdit* editor, char separator) : QObject(editor), separator_(separator) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!(key->modifiers() & Qt::KeypadModifier) ||
        (key->key() != Qt::Key_Period && key->key() != Qt::Key_Comma))
      return false;
    // The separator's own key, as if typed on the main keyboard.
    const Qt::Key own = separator_ == ',' ? Qt::Key_Comma : Qt::Key_Period;
    QKeyEvent typed(QEvent::KeyPress, own, key->modifiers() & ~Qt::KeypadModifier,
                    QString(QChar(separator_)));
    QApplication::sendEvent(watched, &typed);
    return true;
  }

 private:
  char separator_;
};

}  // namespace

QObject* keypad_decimal_types(QLineEdit* editor, char separator) {
  auto* filter = new KeypadDecimal(editor, separator);
  editor->installEventFilter(filter);
  return filter;
}

}  // namespace dz::window
