/*
 * Checks message boxes and error handling against a scripted backend, which records each box and
 * supplies the answers to questions. Windows or questions the script did not foresee are reported
 * as failures and then got out of the way, so the calling code goes on. An error inside a handler
 * goes through the kit's error handler, which writes the log, shows a box, runs the shutdown hook
 * and passes on an exit code that the fixture only records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit_fixture.h"

namespace dz::window {
namespace {

using Boxes = KitTest;

TEST_F(Boxes, AreRecordedAndQuestionsTakeTheScriptedAnswers) {
  kit.msg_info("Los datos han sido guardados");
  kit.msg_stop("La tabla no tiene regitros");
  kit.msg_info("No se puede eliminar la linea\r\nExisten albaranes de este vorsal", "error");
  // Answers are queued before the questions and used in order: the first question gets no, the
  // second yes.
  script.answer_box(false);
  script.answer_box(true);
  EXPECT_FALSE(kit.msg_yes_no("Desea copiar la tabla al portapapeles"));
  EXPECT_TRUE(kit.ask("Desea seguir intentando abrirlo?", "error", BoxIcon::Question));
  // Without a title given, msg_info and msg_stop supply their own, while msg_yes_no leaves it
  // empty.
  const std::vector<MessageBox> expected = {
      {BoxIcon::Information, BoxButtons::Ok, "Information", "Los datos han sido guardados"},
      {BoxIcon::Stop, BoxButtons::Ok, "Stop", "La tabla no tiene regitros"},
      {BoxIcon::Information, BoxButtons::Ok, "error",
       "No se puede eliminar la linea\r\nExisten albaranes de este vorsal"},
      {BoxIcon::Question, BoxButtons::YesNo, "", "Desea copiar la tabla al portapapeles"},
      {BoxIcon::Question, BoxButtons::YesNo, "error", "Desea seguir intentando abrirlo?"},
  };
  EXPECT_EQ(script.boxes(), expected);
}

// Builds its own backend and kit instead of using the fixture, so that the failures provoked here
// are collected in a list and can be counted.
TEST(ScriptFailures, NameTheUnexpectedWindowAndBox) {
  ScriptedBackend script;
  std::vector<std::string> failures;
  script.on_failure([&](const std::string& m) { failures.push_back(m); });
  Kit kit(script);
  kit.define_window("WinFpago", WindowKind::Modal).activate();
  EXPECT_FALSE(kit.exists("WinFpago"));  // closed so that the program goes on
  EXPECT_FALSE(kit.msg_yes_no("Desea eliminar el registro activo"));
  // This window has a script, but the script returns without releasing it, which is the third
  // failure.
  script.on_modal("WinBRcli1", [](Form&) {});
  kit.define_window("WinBRcli1", WindowKind::Modal).activate();
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_NE(failures[0].find("WinFpago"), std::string::npos);
  EXPECT_NE(failures[1].find("Desea eliminar el registro activo"), std::string::npos);
  EXPECT_NE(failures[2].find("WinBRcli1 still open"), std::string::npos);
}

// Gives the error handler a folder of its own and notes when the shutdown hook runs. The folder
// stays the same for all tests in the process, so the constructor deletes the log left by the test
// before; the appending test relies on starting without one.
class ErrorHandlerTest : public KitTest {
 protected:
  ErrorHandlerTest() {
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder / "ErrorLog.htm");
    kit.errors().set_program_folder(folder.string());
    kit.set_shutdown_hook([this] { tables_closed = true; });
  }
  std::string log_text() const {
    std::ifstream in(folder / "ErrorLog.htm");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The process id keeps test programs running at the same time out of each other's log. The
  // member is initialised before the constructor body uses it.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("dz_window_errors_" + std::to_string(getpid()));
  bool tables_closed = false;
};

TEST_F(ErrorHandlerTest, AnErrorInAHandlerIsLoggedShownAndEndsTheProgram) {
  Form& form = kit.define_window("WinVslDat", WindowKind::Main);
  bool after = false;
  form.add_button("Bt_A", {}, "A").on_action([&] {
    // The lookup throws, so the line after it is not reached. The error is caught before it gets
    // back to the test, and the click still counts as done.
    kit.form("WinNada");  // a window that does not exist
    after = true;
  });
  form.activate();
  EXPECT_TRUE(script.click(form, "Bt_A"));
  EXPECT_FALSE(after);
  ASSERT_EQ(script.boxes().size(), 1u);
  EXPECT_EQ(script.boxes()[0].title, "Program Error");
  EXPECT_EQ(script.boxes()[0].icon, BoxIcon::Stop);
  EXPECT_NE(script.boxes()[0].text.find("WinNada"), std::string::npos);
  EXPECT_TRUE(tables_closed);
  // The code is only recorded, which lets the test go on and read the log after the program has
  // "ended".
  EXPECT_EQ(exit_codes, std::vector<int>{1});
  EXPECT_NE(log_text().find("WinNada"), std::string::npos);
}

TEST_F(ErrorHandlerTest, TheLogIsAppendedAndEscaped) {
  // Markup characters in a message must be escaped, since the log is an HTML file. Each report
  // asks for an end with code 1, hence two codes below.
  kit.errors().report("first <b>&</b>");
  kit.errors().report("second");
  const std::string log = log_text();
  EXPECT_NE(log.find("first &lt;b&gt;&amp;&lt;/b&gt;"), std::string::npos);
  EXPECT_LT(log.find("first"), log.find("second"));
  EXPECT_EQ(exit_codes, (std::vector<int>{1, 1}));
}

TEST(Divide, ByZeroGivesZero) {
  EXPECT_EQ(divide(1, 0), 0);
  EXPECT_EQ(divide(-5, 0), 0);
  EXPECT_EQ(divide(6, 3), 2);
}

}  // namespace
}  // namespace dz::window
