// The order form on the Qt backend (offscreen), in Spanish: the clerk asks
// for an order by typing its number while another program has cut the order
// index short. The program shows its "Program Error" box and logs the error
// instead of dying of a signal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "orders/order_form.h"
#include "platform/base/text.h"
#include "tests/common/qt_program_fixture.h"
#include "tests/tables/peer_process.h"

namespace dz {
namespace {

using FileCutShortOnQt = QtProgramTest;

TEST_F(FileCutShortOnQt, TheClerkSeesAProgramErrorBox) {
  std::vector<std::string> boxes;  // "title: text" of every box shown, each then accepted
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxes.push_back((box->windowTitle() + ": " + box->text()).toStdString());
      box->accept();
    }
  });
  answer.start(10);
  run([&] {
    window::Form& form = order_form(p);
    tables::PeerProcess cut("/usr/bin/truncate", {"-s", "0", "DAZAZUD.CDX"});
    EXPECT_EQ(cut.finish(), 0);
    QWidget* number = qt.widget(form.control("T_NVsl"));
    number->setFocus();
    QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(number, "2");
    QTest::keyClick(number, Qt::Key_Tab);
    QApplication::processEvents();
    kit.input().click(form.control("Bt_Salir"));
  });
  ASSERT_FALSE(exit_codes.empty());
  EXPECT_EQ(exit_codes.front(), 1);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front().rfind("Program Error: ", 0), 0u) << boxes.front();
  EXPECT_NE(boxes.front().find("DAZAZUD.CDX: otro programa ha acortado"), std::string::npos) << boxes.front();
  EXPECT_TRUE(std::filesystem::exists(root.file("datos/ErrorLog.htm")));
}

}  // namespace
}  // namespace dz
