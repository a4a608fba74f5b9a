// The customer card driven through the scripted kit on sample data folders,
// with other workstations as real processes.
#include "lookups/customer_card.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "data/clientes.h"
#include "platform/base/text.h"
#include "platform/tables/session.h"
#include "tests/lookups/lookup_fixture.h"
#include "tests/tables/peer_process.h"

namespace dz::window {
// Readable failures.
void PrintTo(const MessageBox& box, std::ostream* out) {
  *out << "{icon " << int(box.icon) << ", \"" << box.title << "\", \"" << box.text << "\"}";
}
}  // namespace dz::window

namespace dz {
namespace {

using window::BoxButtons;
using window::BoxIcon;
using window::MessageBox;

using Boxes = std::vector<MessageBox>;
using Stored = std::map<std::string, std::string>;

// This list and kFieldsShown run in parallel: the same index pairs a box with its field, as
// T_Nombre with CLIENTE. A box added or moved here needs the same change there.
constexpr const char* kTextBoxes[] = {"T_Nombre",    "T_Direccion", "T_CodPos", "T_Poblacion", "T_Provincia",
                                      "T_Telefono", "T_Fax",       "T_Movil",  "T_CifCli",    "T_email"};
constexpr const char* kFieldsShown[] = {"CLIENTE",   "DIRECCION", "CODPOS", "POBLACION", "PROVINCIA",
                                        "TEL1",      "FAX",       "MOVIL",  "CIF",       "EMAIL"};

const MessageBox kSaved{BoxIcon::Information, BoxButtons::Ok, "Datos guardados", "Los datos han sido guardados"};
const MessageBox kNotStored{BoxIcon::Stop, BoxButtons::Ok, "error", "El codigo no esta dado de alta"};
// The literal is split so that the D of "Desea" is not read as part of the hex escape.
const MessageBox kQuestion{BoxIcon::Question, BoxButtons::YesNo, "Atencion", "\xBF" "Desea eliminar el codigo?"};
const MessageBox kDeleted{BoxIcon::Information, BoxButtons::Ok, "Information", "El cliente ha sido eliminado"};
const MessageBox kSaveRefused{BoxIcon::Stop, BoxButtons::Ok, "Error",
                              "No se han guardado los datos - \r\n"
                              "El registro esta siendo utilizado por otro usuario\r\n"
                              "Por favor, intentelo mas tarde"};
const MessageBox kDeleteRefused{BoxIcon::Stop, BoxButtons::Ok, "Error",
                                "No se ha eliminado el registro\r\n"
                                "El registro esta siendo utilizado por otro usuario\r\n"
                                "Por favor, intentelo mas tarde"};

// The sample folder holds the customers 1 to 60.
constexpr long kLastSampleCode = 60;

// Works the card through its control names and compares what it shows with what a second session
// reads from the files, so a value that is merely on the screen cannot pass for a stored one.
class CustomerCardTest : public LookupTest {
 protected:
  window::Form& open(double code) {
    CLIDAT(p, code);
    return card();
  }
  window::Form& card() const { return p.kit.form("WinCliDat"); }
  // The result tells whether the click was taken; a disabled button gives false, as Bt_Salir does
  // during an edit.
  bool click(const char* button) { return script.click(card(), button); }
  // A failed ASSERT leaves this helper but not the test that called it.
  void type(const char* box, const std::string& text) { ASSERT_TRUE(script.type_text(card(), box, text)) << box; }
  long code() const { return card().numeric("T_CodCli").value(); }
  std::string shown(const char* box) const { return card().text(box).value(); }
  std::vector<std::string> all_shown() const {
    std::vector<std::string> texts;
    for (const char* box : kTextBoxes) texts.push_back(shown(box));
    return texts;
  }

  // "view" or "edit" when every control is as that mode has it; otherwise
  // the first control that is not.
  std::string mode() const {
    // The name box alone decides which mode is expected, and the other controls are then held
    // against it. Texts must be writable in edit mode, where Guardar and Cancelar are the only
    // buttons enabled; view mode is the reverse. The code box is disabled in both.
    const bool edit = !card().text("T_Nombre").read_only();
    for (const char* box : kTextBoxes)
      if (card().text(box).read_only() == edit) return std::string("mixed at ") + box;
    for (const char* button : {"Bt_Nuevo", "Bt_Modif", "Bt_Eliminar", "Bt_Salir"})
      if (card().button(button).enabled() == edit) return std::string("mixed at ") + button;
    for (const char* button : {"Bt_Guardar", "Bt_Cancelar"})
      if (card().button(button).enabled() != edit) return std::string("mixed at ") + button;
    if (card().numeric("T_CodCli").enabled()) return "code box enabled";
    return edit ? "edit" : "view";
  }

  // CLIENTES opened shared in `other`, as another workstation has it, in
  // code order.
  tables::Area& customers_in(tables::Session& other) {
    // The area is reached through `other`, so callers keep that session alive for as long as they
    // use the reference.
    tables::Area* customers = other.open_table(test.file("CLIENTES.DBF"), "", true);
    EXPECT_TRUE(customers->add_index_file(test.file("CLIENTES.CDX")));
    return *customers;
  }
  // The customer of `code` as another workstation reads it now, each field
  // without its blanks; empty when no such customer is stored.
  Stored stored(long code) {
    Stored fields;
    tables::Session other;
    tables::Area* customers = &customers_in(other);
    // The seek does not find a customer marked as deleted either, which is how the tests recognise
    // a deletion.
    if (!customers->seek(Value(code))) return fields;
    for (const tables::FieldDef& field : customers->schema())
      fields[field.name] = alltrim(customers->text_view(field.name));
    return fields;
  }
  std::vector<std::string> stored_texts(long code) {
    const Stored fields = stored(code);
    std::vector<std::string> texts;
    // A missing customer gives "?" for each text, so it can never compare equal to an empty card.
    for (const char* field : kFieldsShown) texts.push_back(fields.count(field) ? fields.at(field) : "?");
    return texts;
  }
  // Every record of CLIENTES, deleted ones too.
  uint32_t record_count() {
    tables::Session other;
    return customers_in(other).record_count();
  }
  // CLIENTES anew with customers of these codes, named after them.
  void fill_codes(const std::vector<long>& codes) {
    std::vector<Fields> records;
    for (long c : codes) records.push_back({{"COD", c}, {"CLIENTE", "CLIENTE " + std::to_string(c)}});
    fill(data::clientes_table(), records);
  }
  // Nuevo, the name typed, Guardar: the code the card shows afterwards.
  long save_new(const std::string& name = "") {
    // Call this in view mode, since Nuevo is disabled during an edit. After a refused save the
    // result is 0.
    click("Bt_Nuevo");
    if (!name.empty()) type("T_Nombre", name);
    click("Bt_Guardar");
    return code();
  }
};

TEST_F(CustomerCardTest, OpensAsAChildWindowOnTheStoredCustomerInViewMode) {
  window::Form& f = open(3);
  EXPECT_EQ(f.kind(), window::WindowKind::Child);
  EXPECT_EQ(f.title(), "Datos clientes");
  EXPECT_EQ(f.col(), 0);
  EXPECT_EQ(f.row(), 50);
  EXPECT_EQ(f.width(), 600);
  EXPECT_EQ(f.height(), 400);
  EXPECT_FALSE(f.frame().resizable);
  EXPECT_TRUE(f.frame().minimize_box);
  EXPECT_FALSE(f.frame().maximize_box);
  EXPECT_EQ(f.back_color(), window::rgb(200, 200, 200));
  EXPECT_TRUE(f.shown());

  EXPECT_EQ(code(), 3);
  EXPECT_EQ(f.numeric("T_CodCli").text(), "3");
  EXPECT_FALSE(f.numeric("T_CodCli").tab_stop());
  EXPECT_EQ(all_shown(), stored_texts(3));
  // Keeps the comparison above from passing on a customer that has no texts.
  EXPECT_NE(shown("T_Nombre"), "");
  EXPECT_EQ(mode(), "view");
  EXPECT_TRUE(boxes().empty());
}

TEST_F(CustomerCardTest, EachBoxTakesNoMoreThanItsFieldHolds) {
  open(3);
  click("Bt_Modif");
  // Longer than the widest of these fields, EMAIL with 40, so each box has to cut the text.
  const std::string letters(45, 'N');
  for (const tables::FieldDef& field : data::clientes_table().schema) {
    // Fields are matched by name, as the schema need not list them in the order of the arrays.
    for (size_t i = 0; i < std::size(kFieldsShown); ++i) {
      if (field.name != kFieldsShown[i]) continue;
      type(kTextBoxes[i], letters);
      EXPECT_EQ(shown(kTextBoxes[i]).size(), size_t(field.width)) << kTextBoxes[i];
    }
  }
  click("Bt_Guardar");
  EXPECT_EQ(stored(3)["CLIENTE"], std::string(30, 'N'));
  EXPECT_EQ(stored(3)["EMAIL"], std::string(40, 'N'));
}

TEST_F(CustomerCardTest, CodeZeroShowsAnEmptyCardAndGuardarCreatesTheCustomer) {
  open(0);
  EXPECT_EQ(card().numeric("T_CodCli").text(), "0");
  EXPECT_EQ(all_shown(), std::vector<std::string>(10, ""));
  EXPECT_EQ(mode(), "view");

  // Code 0 stands for a customer not stored yet, so Modif followed by Guardar creates one just as
  // Nuevo does. The samples end at 60, so it gets 61.
  click("Bt_Modif");
  EXPECT_EQ(mode(), "edit");
  type("T_Nombre", "FERRETERIA NUEVA");
  type("T_Poblacion", "SORIA");
  click("Bt_Guardar");
  EXPECT_EQ(boxes(), Boxes{kSaved});
  EXPECT_EQ(code(), kLastSampleCode + 1);
  EXPECT_EQ(mode(), "view");
  EXPECT_EQ(stored(kLastSampleCode + 1)["CLIENTE"], "FERRETERIA NUEVA");
  EXPECT_EQ(stored(kLastSampleCode + 1)["POBLACION"], "SORIA");
}

TEST_F(CustomerCardTest, NoLockIsHeldWhileTheCardSaysTheCustomerIsSaved) {
  int checked = 0;
  // The handler runs while the message is on display. A second session then takes the numbering
  // lock and the record lock, which would fail if the card still held either one during the wait
  // for the user.
  test.script.on_box([&](const MessageBox&) {
    tables::Session other;
    tables::Area* customers = &customers_in(other);
    EXPECT_TRUE(customers->lock_numbering());
    ASSERT_TRUE(customers->seek(Value(kLastSampleCode + 1)));
    EXPECT_TRUE(customers->lock_record());
    ++checked;
  });
  open(0);
  EXPECT_EQ(save_new("SIN BLOQUEOS"), kLastSampleCode + 1);
  click("Bt_Modif");
  click("Bt_Guardar");
  EXPECT_EQ(boxes(), (Boxes{kSaved, kSaved}));
  // Shows that the handler got to its end for both saves, the new customer and the changed one;
  // without the count, a box that never appeared would go unnoticed.
  EXPECT_EQ(checked, 2);
}

TEST_F(CustomerCardTest, AnUnknownCodeShowsAnEmptyCardThatCannotBeSaved) {
  const uint32_t records = record_count();
  open(999);
  EXPECT_EQ(code(), 999);
  EXPECT_EQ(all_shown(), std::vector<std::string>(10, ""));
  EXPECT_EQ(mode(), "view");

  // 999 is not 0, so Guardar treats this as a change to an existing customer and must not create
  // one when the seek fails. The typed text stays on the card although the mode returns to view.
  click("Bt_Modif");
  type("T_Nombre", "NADIE");
  click("Bt_Guardar");
  EXPECT_EQ(boxes(), Boxes{kNotStored});
  EXPECT_EQ(mode(), "view");
  EXPECT_EQ(shown("T_Nombre"), "NADIE");
  EXPECT_EQ(record_count(), records);
  EXPECT_TRUE(stored(999).empty());
}

TEST_F(CustomerCardTest, ANewCodeFollowsTheHighestStoredCustomer) {
  fill_codes({});
  open(0);
  EXPECT_EQ(save_new("PRIMERO"), 1);

  // The card and the program's tables are closed first, because fill_codes builds anew the table
  // they have in use.
  card().release();
  p.tables.close_all();
  // The highest code is not in the last record: numbering from that one, 4, would give 5 instead
  // of 8.
  fill_codes({3, 7, 1, 5, 2, 6, 4});
  open(0);
  EXPECT_EQ(save_new("OCTAVO"), 8);
  EXPECT_EQ(stored(8)["CLIENTE"], "OCTAVO");
  script.answer_box(true);
  click("Bt_Eliminar");
  EXPECT_TRUE(stored(8).empty());
  // Deleted customers do not count for the numbering, so 8 is given out again.
  EXPECT_EQ(save_new("OTRO OCTAVO"), 8);
  EXPECT_EQ(stored(8)["CLIENTE"], "OTRO OCTAVO");
  // The seven filled in, the deleted 8 and the new 8: deletion only marks a record.
  EXPECT_EQ(record_count(), 9u);
}

// With no customer left that counts, numbering starts again at 1 instead of going on from the
// deleted 4. The deleted record is still in the table, which makes two.
TEST_F(CustomerCardTest, WhenEveryCustomerIsDeletedTheNextCodeIsOne) {
  fill_codes({4});
  open(4);
  script.answer_box(true);
  click("Bt_Eliminar");
  EXPECT_EQ(save_new(), 1);
  EXPECT_EQ(record_count(), 2u);
}

TEST_F(CustomerCardTest, ANewCustomerWithEveryBoxEmptyIsStoredWithItsCodeAlone) {
  // Starting from a filled card shows that nothing of customer 5 is carried over into the new
  // record.
  open(5);
  EXPECT_EQ(save_new(), kLastSampleCode + 1);
  for (const auto& [field, text] : stored(kLastSampleCode + 1))
    EXPECT_EQ(text, field == "COD" ? std::to_string(kLastSampleCode + 1) : "") << field;
}

TEST_F(CustomerCardTest, NoCodeAfterTheWidestOneTheFieldHolds) {
  // The next code would be 1000000, one digit more than the field holds. The save is refused
  // before a record is appended, and the code box goes back to 0.
  fill_codes({999999});
  open(0);
  EXPECT_EQ(save_new("SIN SITIO"), 0);
  EXPECT_EQ(boxes(), (Boxes{{BoxIcon::Stop, BoxButtons::Ok, "Error",
                             "No se han guardado los datos - \r\nNo quedan codigos de cliente libres"}}));
  EXPECT_EQ(record_count(), 1u);
  EXPECT_EQ(mode(), "view");
}

TEST_F(CustomerCardTest, GuardarWritesTheTenTextsOverTheStoredCustomerAndKeepsItsTerms) {
  // The whole record is taken beforehand and compared afterwards, so the fields that the card does
  // not show must survive the save unchanged. An emptied box is written as a blank field.
  const Stored before = stored(5);
  open(5);
  click("Bt_Modif");
  type("T_Nombre", "NOMBRE CAMBIADO");
  type("T_CodPos", "");
  type("T_email", "otro@correo.es");
  click("Bt_Guardar");
  EXPECT_EQ(boxes(), Boxes{kSaved});
  EXPECT_EQ(mode(), "view");
  EXPECT_EQ(shown("T_Nombre"), "NOMBRE CAMBIADO");

  Stored expected = before;
  expected["CLIENTE"] = "NOMBRE CAMBIADO";
  expected["CODPOS"] = "";
  expected["EMAIL"] = "otro@correo.es";
  EXPECT_EQ(stored(5), expected);
}

TEST_F(CustomerCardTest, CancelarReloadsTheCardAndNuevoThenCancelarLeavesItEmptyWithCodeZero) {
  const uint32_t records = record_count();
  open(3);
  click("Bt_Modif");
  type("T_Nombre", "A MEDIAS");
  EXPECT_FALSE(click("Bt_Salir"));
  click("Bt_Cancelar");
  EXPECT_EQ(all_shown(), stored_texts(3));
  EXPECT_EQ(mode(), "view");

  click("Bt_Nuevo");
  EXPECT_EQ(mode(), "edit");
  // Nuevo sets the code to 0 at once, so the Cancelar below reloads code 0, an empty card, and
  // does not bring customer 3 back.
  EXPECT_EQ(code(), 0);
  EXPECT_EQ(all_shown(), std::vector<std::string>(10, ""));
  EXPECT_EQ(card().focused(), &card().control("T_Nombre"));
  type("T_Nombre", "NO SE GUARDA");
  click("Bt_Cancelar");
  EXPECT_EQ(card().numeric("T_CodCli").text(), "0");
  EXPECT_EQ(all_shown(), std::vector<std::string>(10, ""));
  EXPECT_EQ(mode(), "view");
  EXPECT_EQ(record_count(), records);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(CustomerCardTest, EliminarMarksTheCustomerDeletedAndASecondEliminarFindsItGone) {
  const uint32_t records = record_count();
  // Read before the deletion, since afterwards the seek would no longer find the customer.
  const std::vector<std::string> customer = stored_texts(4);
  open(4);
  script.answer_box(true);
  click("Bt_Eliminar");
  EXPECT_EQ(boxes(), (Boxes{kQuestion, kDeleted}));
  EXPECT_TRUE(stored(4).empty());
  EXPECT_EQ(record_count(), records);
  EXPECT_EQ(code(), 4);
  // The card goes on showing the deleted customer. A second Eliminar therefore has to check the
  // table, and it reports the customer gone without asking the question.
  EXPECT_EQ(all_shown(), customer);
  EXPECT_EQ(mode(), "view");

  test.script.clear_boxes();
  click("Bt_Eliminar");
  EXPECT_EQ(boxes(), Boxes{kNotStored});
}

TEST_F(CustomerCardTest, NoToTheQuestionChangesNothing) {
  const Stored customer = stored(4);
  open(4);
  script.answer_box(false);
  click("Bt_Eliminar");
  EXPECT_EQ(boxes(), Boxes{kQuestion});
  EXPECT_EQ(stored(4), customer);
  EXPECT_EQ(mode(), "view");
}

TEST_F(CustomerCardTest, ACustomerDeletedElsewhereDuringTheQuestionIsReportedGone) {
  open(4);
  // The other workstation deletes the customer between the question and the answer, so the card
  // has to look for the record again after the Yes instead of relying on what it found before
  // asking.
  test.script.on_box([&](const MessageBox& box) {
    // The handler also runs for the box that reports the customer gone; by then the seek below
    // would fail.
    if (box.title != "Atencion") return;
    tables::Session other;
    tables::Area* customers = &customers_in(other);
    ASSERT_TRUE(customers->seek(Value(4)));
    ASSERT_TRUE(customers->lock_record());
    customers->mark_deleted();
    customers->unlock();
  });
  script.answer_box(true);
  click("Bt_Eliminar");
  EXPECT_EQ(boxes(), (Boxes{kQuestion, kNotStored}));
}

TEST_F(CustomerCardTest, ASecondOpeningOnlyBringsTheCardToTheFront) {
  open(3);
  click("Bt_Modif");
  type("T_Nombre", "EDITANDO");
  card().minimize();
  // With a card already open the code passed is ignored: customer 3, the unsaved name and edit
  // mode all stay, and the minimized window is restored.
  CLIDAT(p, 7);
  EXPECT_FALSE(card().minimized());
  EXPECT_TRUE(card().shown());
  EXPECT_EQ(code(), 3);
  EXPECT_EQ(shown("T_Nombre"), "EDITANDO");
  EXPECT_EQ(mode(), "edit");
  int cards = 0;
  for (window::Form* f : p.kit.forms()) cards += f->name() == "WinCliDat";
  EXPECT_EQ(cards, 1);
}

TEST_F(CustomerCardTest, TheCloseBoxLosesTheEditsWithoutAQuestion) {
  const Stored customer = stored(3);
  open(3);
  click("Bt_Modif");
  type("T_Nombre", "PERDIDO");
  ASSERT_TRUE(script.close_box(card()));
  EXPECT_FALSE(p.kit.exists("WinCliDat"));
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(stored(3), customer);

  // Opening again reads the stored customer, so neither the lost text nor edit mode outlives the
  // closed window.
  open(3);
  EXPECT_EQ(shown("T_Nombre"), customer.at("CLIENTE"));
  EXPECT_EQ(mode(), "view");
  ASSERT_TRUE(click("Bt_Salir"));
  EXPECT_FALSE(p.kit.exists("WinCliDat"));
}

// Other workstations: real processes on the same data folder.
class CustomerCardProcessTest : public CustomerCardTest {
 protected:
  std::unique_ptr<tables::PeerProcess> start_peer(const std::vector<std::string>& args) {
    auto peer = std::make_unique<tables::PeerProcess>(args);
    // Waiting for this line means that the peer already holds its lock, or stands by for its start
    // signal, before the test goes on. Without it the outcome would depend on how fast the process
    // starts.
    EXPECT_EQ(peer->read_line(), "ready");
    return peer;
  }
};

TEST_F(CustomerCardProcessTest, ARecordLockedElsewhereRefusesTheSaveAndTheDeleteUntilItIsFree) {
  const Stored customer = stored(5);
  auto peer = start_peer({"lock", test.folder(), "5"});
  open(5);
  click("Bt_Modif");
  type("T_Nombre", "CAMBIO PENDIENTE");
  click("Bt_Guardar");
  EXPECT_EQ(boxes(), Boxes{kSaveRefused});
  EXPECT_EQ(mode(), "view");
  EXPECT_EQ(shown("T_Nombre"), "CAMBIO PENDIENTE");
  // The lock stops changes but not reading, so the record can be compared while the peer still
  // holds it.
  EXPECT_EQ(stored(5), customer);

  test.script.clear_boxes();
  script.answer_box(true);
  click("Bt_Eliminar");
  EXPECT_EQ(boxes(), (Boxes{kQuestion, kDeleteRefused}));
  EXPECT_EQ(stored(5), customer);

  // Ending the peer frees the record. The refused text is still in the boxes, so Modif and Guardar
  // store it without typing it again.
  peer->finish();
  test.script.clear_boxes();
  click("Bt_Modif");
  click("Bt_Guardar");
  EXPECT_EQ(boxes(), Boxes{kSaved});
  EXPECT_EQ(stored(5)["CLIENTE"], "CAMBIO PENDIENTE");
}

TEST_F(CustomerCardProcessTest, ARefusedAppendStoresNothingAndTheCodeBoxShowsZeroAgain) {
  // Shortens the wait for the append lock, so that the refusal comes quickly.
  p.tables.set_append_lock_wait(std::chrono::milliseconds(20));
  const uint32_t records = record_count();
  auto peer = start_peer({"append-lock", test.folder()});
  open(0);
  EXPECT_EQ(save_new("ESPERA"), 0);
  EXPECT_EQ(card().numeric("T_CodCli").text(), "0");
  EXPECT_EQ(boxes(), Boxes{kSaveRefused});
  EXPECT_EQ(mode(), "view");
  EXPECT_EQ(record_count(), records);

  peer->finish();
  test.script.clear_boxes();
  click("Bt_Modif");
  click("Bt_Guardar");
  EXPECT_EQ(boxes(), Boxes{kSaved});
  // The refused attempt used up no code: the card went back to 0, and the retry creates customer
  // 61.
  EXPECT_EQ(code(), kLastSampleCode + 1);
  EXPECT_EQ(stored(kLastSampleCode + 1)["CLIENTE"], "ESPERA");
}

TEST_F(CustomerCardProcessTest, ANewCodeWaitsForTheWorkstationThatIsNumberingOne) {
  // The other workstation has read the highest code and appends a while later.
  auto peer = start_peer({"number", test.folder(), "100"});
  open(0);
  // The peer holds the numbering lock, has read 60 and appends 61 about 100 ms later. The card
  // must wait for that lock before it reads the highest code, and so gets 62; reading earlier,
  // both would have taken 61.
  EXPECT_EQ(save_new("TARJETA"), kLastSampleCode + 2);
  EXPECT_EQ(peer->read_line(), "stored " + std::to_string(kLastSampleCode + 1));
  EXPECT_EQ(stored(kLastSampleCode + 1)["CLIENTE"], "PEER");
  EXPECT_EQ(stored(kLastSampleCode + 2)["CLIENTE"], "TARJETA");
}

TEST_F(CustomerCardProcessTest, TwoWorkstationsSavingNewCustomersAtOnceGetDifferentCodes) {
  constexpr int kEach = 50;
  auto first = start_peer({"create", test.folder(), std::to_string(kEach)});
  auto second = start_peer({"create", test.folder(), std::to_string(kEach)});
  // Both peers are already up and waiting, so their saves overlap as much as possible instead of
  // being spread by the time each process takes to start.
  first->send("go");
  second->send("go");
  EXPECT_EQ(first->read_line(), "saved " + std::to_string(kEach));
  EXPECT_EQ(second->read_line(), "saved " + std::to_string(kEach));
  EXPECT_EQ(first->finish(), 0);
  EXPECT_EQ(second->finish(), 0);

  tables::Session other;
  tables::Area* customers = &customers_in(other);
  // A multiset keeps duplicates, so a code given out twice would show. Expected are 1 to 160 once
  // each: the 60 samples and 50 from each peer.
  std::multiset<long> codes;
  for (customers->go_top(); !customers->eof(); customers->skip()) codes.insert(long(customers->number("COD")));
  std::multiset<long> expected;
  for (long c = 1; c <= kLastSampleCode + 2 * kEach; ++c) expected.insert(c);
  EXPECT_EQ(codes, expected);
  // The walk above does not tell about deleted records, so the count confirms that no extra one
  // was left behind.
  EXPECT_EQ(customers->record_count(), uint32_t(kLastSampleCode + 2 * kEach));
}

}  // namespace
}  // namespace dz
