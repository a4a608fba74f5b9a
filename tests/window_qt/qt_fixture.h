// A kit on the Qt backend (offscreen in the test run), and the widgets of
// its shown forms.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/text.h"
#include "platform/window/kit.h"
#include "platform/window/qt/qt_backend.h"

namespace dz::window {

class QtKitTest : public ::testing::Test {
 protected:
  QtKitTest() {
    kit.errors().set_exit([this](int code) { exit_codes.push_back(code); });
    // A run under a named locale (LC_ALL) fails on a machine that lacks it
    // instead of passing in the C locale.
    const char* wanted = std::getenv("LC_ALL");
    if (wanted && *wanted) {
      EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), wanted) << "locale " << wanted << " not installed";
    }
  }

  // Activates a child (or modeless) form and waits until its window has
  // the focus.
  QWidget* show(Form& form) {
    form.activate();
    QWidget* window = qt.window(form);
    EXPECT_TRUE(window && QTest::qWaitForWindowActive(window)) << form.name();
    return window;
  }

  template <class W = QWidget>
  W* widget(const Control& control) {
    W* found = qobject_cast<W*>(qt.widget(control));
    EXPECT_TRUE(found) << control.name();
    return found;
  }

  static QString utf8(const char* text) { return QString::fromUtf8(text); }

  // A double-click as the user makes it: a click, then the second press.
  static void double_click(QWidget* target, QPoint at) {
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
  }

  // Types the characters one key at a time, accented ones too.
  static void type_keys(QWidget* target, const QString& text) {
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(target, &press);
      QApplication::sendEvent(target, &release);
    }
  }

  QtBackend qt;
  Kit kit{qt};
  std::vector<int> exit_codes;
  std::vector<std::string> log;
};

}  // namespace dz::window
