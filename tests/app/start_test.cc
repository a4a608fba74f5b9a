/*
 * Drives the program's start and end over the scripted kit: settings, first load, leaving, a
 * refused second start and the about box. The tests call start(), act through clicks on the order
 * form, and then read what was recorded: boxes, exit codes, modal windows and open table areas.
 * Exit codes are recorded instead of ending the process, so the state after "Salir" can still be
 * checked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/about_box.h"
#include "app/program_start.h"
#include "orders/order_form.h"
#include "platform/base/text.h"
#include "tests/orders/order_form_fixture.h"

namespace dz {
namespace {

using ProgramStart = OrderFormTest;

TEST_F(ProgramStart, TheRunLongValuesComeFromTheStartFolderAndDate) {
  start();
  const Settings& s = p.settings;
  const std::string folder = std::filesystem::current_path().string();
  EXPECT_EQ(s.RUTAEMPRESA, folder);
  EXPECT_EQ(s.RUTAPROGRAMA, folder);
  EXPECT_EQ(s.EJERANY, Date::today().year());
  EXPECT_EQ(s.NUMEMP, 1);
  EXPECT_EQ(s.DMA1, Date::from_ymd(2008, 1, 1));
  EXPECT_EQ(s.DMA2, Date::from_ymd(2008, 12, 31));
  // The window for two-digit years opens 50 years back: a start in 2013 gives 1963.
  EXPECT_EQ(s.century_window_start, Date::today().year() - 50);
  EXPECT_TRUE(test.kit.enter_moves_next());
  EXPECT_TRUE(test.tables.hide_deleted());
  EXPECT_EQ(test.kit.errors().program_folder(), folder);
}

TEST_F(ProgramStart, TheFirstLoadOpensOnlyTheOrdersAndShowsTheFormCleared) {
  start();
  EXPECT_TRUE(form().shown());
  EXPECT_FALSE(form().defining());
  EXPECT_NE(test.tables.area("DAZAZUD"), nullptr);
  EXPECT_EQ(test.tables.area("CLIENTES"), nullptr) << "order A 0 is not stored";
  EXPECT_EQ(test.script.modal_log(), std::vector<std::string>{"WinVslDat"});
  EXPECT_TRUE(test.script.boxes().empty());
  EXPECT_TRUE(test.exit_codes.empty());
}

TEST_F(ProgramStart, AStoredOrderZeroIsLoadedAtTheStart) {
  // Order A 0 is looked for at the start; with a line stored under it, customer 4 and one grid row
  // appear in place of the cleared form.
  append_line("A", 0, 1, {{"CODCLI", 4}, {"CODART", "+"}, {"NOMART", "VARIOS"}, {"UNIDAD", 1}});
  start();
  EXPECT_EQ(number("T_CodCli"), 4);
  EXPECT_EQ(grid().row_count(), 1);
}

TEST_F(ProgramStart, SalirEndsTheProgramWithEveryTableClosed) {
  start();
  load("A", 1);
  // Proves that CLIENTES was open, or its absence after the click would show nothing.
  ASSERT_NE(test.tables.area("CLIENTES"), nullptr);
  click("Bt_Salir");
  EXPECT_EQ(test.exit_codes, std::vector<int>{0});
  EXPECT_EQ(test.tables.area("DAZAZUD"), nullptr);
  EXPECT_EQ(test.tables.area("CLIENTES"), nullptr);
  EXPECT_FALSE(test.kit.exists(kOrderForm));
}

TEST_F(ProgramStart, TheCloseBoxEndsAnEditWithoutAQuestionAndSalirIsNotOffered) {
  start();
  click("Bt_Nuevo");
  // The scripted click reports false because the button cannot be used while a new order is being
  // edited.
  EXPECT_FALSE(test.script.click(form(), "Bt_Salir"));
  EXPECT_TRUE(test.exit_codes.empty());
  EXPECT_TRUE(test.script.close_box(form()));
  EXPECT_EQ(test.exit_codes, std::vector<int>{0});
  EXPECT_TRUE(test.script.boxes().empty());
  EXPECT_EQ(test.tables.area("DAZAZUD"), nullptr);
}

TEST_F(ProgramStart, AnotherInstanceOfTheSameFileIsRefusedBeforeAnythingOpens) {
  const std::string program = test.file("dazazud");
  // flock ties a lock to each open of the file, so this object conflicts with the one made during
  // run_program even within one process.
  window::SingleInstance first(program);
  ASSERT_FALSE(first.another_runs());
  run_program(p, program);
  ASSERT_EQ(test.script.boxes().size(), 1u);
  EXPECT_EQ(test.script.boxes()[0].icon, window::BoxIcon::Stop);
  EXPECT_EQ(test.script.boxes()[0].title, "Stop");
  EXPECT_EQ(test.script.boxes()[0].text, "EL programa ya est\xE1 ejecut\xE1ndose");
  EXPECT_EQ(test.exit_codes, std::vector<int>{0});
  EXPECT_FALSE(test.kit.exists(kOrderForm));
  EXPECT_EQ(test.tables.current(), nullptr);
  // The lock file outlives its holder, so the test has to remove it.
  std::filesystem::remove(window::SingleInstance::lock_path_for(program));
}

// Splits at CR LF and keeps empty pieces: "a\r\n\r\nb" gives "a", "" and "b". The rest after the
// last break is a line too, so n breaks give n + 1 lines and an empty text gives one empty line.
std::vector<std::string> lines_of(std::string text) {
  std::vector<std::string> lines;
  for (size_t at; (at = text.find("\r\n")) != std::string::npos; text.erase(0, at + 2))
    lines.push_back(text.substr(0, at));
  lines.push_back(text);
  return lines;
}

TEST_F(ProgramStart, AcercaDeShowsTheSevenLinesOfTheAboutBox) {
  start();
  click("Bt_DatPro");
  ASSERT_EQ(test.script.boxes().size(), 1u);
  const window::MessageBox& box = test.script.boxes()[0];
  EXPECT_EQ(box.title, "Acerca de");
  EXPECT_EQ(box.icon, window::BoxIcon::Information);
  const std::vector<std::string> lines = lines_of(box.text);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Datos del programa: Dazazud");
  EXPECT_FALSE(lines[1].empty());
  EXPECT_NE(lines[2].find('@'), std::string::npos);
  EXPECT_EQ(lines[3], "");
  EXPECT_TRUE(starts_with(lines[4], "Compilador :")) << lines[4];
  EXPECT_GT(lines[4].size(), std::string("Compilador :").size());
  EXPECT_EQ(lines[5], "Lenguaje Programa :" + test.kit.version_text());
  EXPECT_TRUE(starts_with(lines[6], "Sistema Operativo :")) << lines[6];
  EXPECT_NE(lines[6].find("Linux"), std::string::npos) << lines[6];
}

}  // namespace
}  // namespace dz
