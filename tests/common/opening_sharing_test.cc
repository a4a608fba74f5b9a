// ABRIRDBF against another workstation: a second process holding the files.
#include <gtest/gtest.h>

#include "common/table_opening.h"
#include "tests/common/program_fixture.h"
#include "tests/tables/peer_process.h"

namespace dz {
namespace {

using tables::Area;
using tables::PeerProcess;

// The peer runs as a process of its own, and start_peer returns only after its "ready" line, so an
// ABRIRDBF called afterwards meets files that are already held.
class AbrirdbfSharing : public ProgramTest {
 protected:
  // Starts the other workstation and waits until it holds its files.
  void start_peer(const std::vector<std::string>& args) {
    peer = std::make_unique<PeerProcess>(args);
    // ASSERT_EQ returns from the function it stands in, which therefore has to be void.
    ASSERT_EQ(peer->read_line(), "ready");
  }
  std::string table_file() const { return test.file("DAZAZUD.DBF"); }
  std::string index_file() const { return test.file("DAZAZUD.CDX"); }

  std::unique_ptr<PeerProcess> peer;
};

TEST_F(AbrirdbfSharing, ATableHeldExclusivelyAsksTheTwelveLinesAndNoGivesUp) {
  start_peer({"table", table_file(), index_file(), "exclusive"});
  test.script.answer_box(false);
  // The call and __LINE__ must stay on one source line, because the box names the caller's line
  // under "Llamado por".
  Area* area = ABRIRDBF(p, "DAZAZUD"); const unsigned line = __LINE__;
  EXPECT_EQ(area, nullptr);
  ASSERT_EQ(test.script.boxes().size(), 1u);
  const window::MessageBox& box = test.script.boxes()[0];
  EXPECT_EQ(box.icon, window::BoxIcon::Question);
  EXPECT_EQ(box.buttons, window::BoxButtons::YesNo);
  EXPECT_EQ(box.title, "error");
  const std::string folder = test.folder();
  // DOS and DBF carry 32 while CDX stays 0, since the refusal came from the table. "\xBF" is a
  // literal of its own because a hex escape takes as many hex digits as follow and would swallow
  // the "De" of "Desea".
  EXPECT_EQ(box.text,
            "Fichero: " + folder + "/DAZAZUD\r\n"
            "Indice: " + folder + "/DAZAZUD\r\n"
            "Alias: DAZAZUD\r\n"
            "Compartido: Si\r\n"
            "Ruta: " + folder + "/\r\n"
            "Error DOS: 32\r\n"
            "Error DBF: 32-Sharing violation\r\n"
            "Error CDX: 0-Successful\r\n"
            "Llamado por: " + std::to_string(line) + "-TESTBODY\r\n"
            "\r\n"
            "El fichero esta siento usado\r\n"
            "\xBF" "Desea seguir intentando abrirlo?");
  EXPECT_EQ(test.tables.area("DAZAZUD"), nullptr);
  EXPECT_EQ(test.tables.current(), nullptr);
  EXPECT_TRUE(test.exit_codes.empty());
}

TEST_F(AbrirdbfSharing, YesTriesAgainAsOftenAsAnswered) {
  start_peer({"table", table_file(), index_file(), "exclusive"});
  int asked = 0;
  // Attempts 1, 2 and 3 fail and ask once each; the peer ends while question 3 is up, so the third
  // Yes leads to attempt 4, which opens the table.
  test.script.on_box([&](const window::MessageBox&) {
    if (++asked == 3) peer->finish();  // the other workstation lets go during the third question
  });
  for (int i = 0; i < 3; ++i) test.script.answer_box(true);
  Area* area = ABRIRDBF(p, "DAZAZUD", 1);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(area->order(), 1);
  EXPECT_EQ(test.tables.current(), area);
}

TEST_F(AbrirdbfSharing, AnIndexFileHeldAloneClosesTheTableBeforeTheQuestion) {
  start_peer({"file", index_file()});
  // Starts as true so that a box that never came would fail the test too. The peer holds just the
  // index, so the table can be opened but has to be closed again before the question.
  bool table_open_during_question = true;
  test.script.on_box([&](const window::MessageBox&) { table_open_during_question = test.tables.area("DAZAZUD"); });
  test.script.answer_box(false);
  EXPECT_EQ(ABRIRDBF(p, "DAZAZUD"), nullptr);
  EXPECT_FALSE(table_open_during_question);
  ASSERT_EQ(test.script.boxes().size(), 1u);
  const std::string& text = test.script.boxes()[0].text;
  EXPECT_NE(text.find("\r\nError DOS: 32\r\nError DBF: 0-Successful\r\nError CDX: 32-Sharing violation\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(test.tables.area("DAZAZUD"), nullptr);
}

TEST_F(AbrirdbfSharing, AnExclusiveRequestIsRefusedWhileAnotherWorkstationSharesTheTable) {
  start_peer({"table", table_file(), index_file(), "shared"});
  // No answer is scripted for this open, and the single box counted further down belongs to the
  // exclusive request, so sharing beside sharing asks nothing.
  ASSERT_NE(ABRIRDBF(p, "DAZAZUD"), nullptr) << "shared beside shared";
  test.script.answer_box(false);
  EXPECT_EQ(ABRIRDBF(p, "DAZAZUD", {.sharing = "Exclusive"}), nullptr);
  ASSERT_EQ(test.script.boxes().size(), 1u);
  const std::string& text = test.script.boxes()[0].text;
  EXPECT_NE(text.find("\r\nCompartido: No\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nError DBF: 32-Sharing violation\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace dz
