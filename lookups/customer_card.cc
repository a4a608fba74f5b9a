#include "lookups/customer_card.h"

#include <string>

#include "common/icons.h"
#include "common/table_opening.h"
#include "common/window_colour.h"
#include "data/clientes.h"
#include "platform/tables/save_note.h"

namespace dz {

namespace {

using window::Form;

constexpr std::string_view kCard = "WinCliDat";
constexpr std::string_view kCodeBox = "T_CodCli";
constexpr int kByCode = 1;

// The labels, each at column 10 and sized to its caption.
struct Caption {
  const char* name;
  int row;
  const char* text;
};

constexpr Caption kCaptions[] = {
    {"L_CodCli", 15, "Codigo"},
    {"L_Nombre", 45, "Nombre"},
    {"L_Direccion", 75, "Direccion"},
    {"L_Poblacion", 105, "Poblacion"},  // postal code and town
    {"L_Provincia", 135, "Provincia"},
    {"L_Telefono", 165, "Telefono"},
    {"L_Fax", 195, "Fax"},
    {"L_Movil", 225, "Movil"},
    {"L_CifCli", 255, "Cif/Nif"},
    {"L_email", 285, "Email"},
};

// The ten text boxes and the fields of CLIENTES they show, in the order the
// fields are written; each takes no more than its field holds.
struct TextField {
  const char* box;
  int col, row, width;
  const char* field;
};

constexpr TextField kTextFields[] = {
    {"T_Nombre", 100, 40, 250, "CLIENTE"},
    {"T_Direccion", 100, 70, 250, "DIRECCION"},
    {"T_CodPos", 100, 100, 50, "CODPOS"},
    {"T_Poblacion", 150, 100, 200, "POBLACION"},
    {"T_Provincia", 100, 130, 250, "PROVINCIA"},
    {"T_Telefono", 100, 160, 150, "TEL1"},
    {"T_Fax", 100, 190, 150, "FAX"},
    {"T_Movil", 100, 220, 150, "MOVIL"},
    {"T_CifCli", 100, 250, 125, "CIF"},
    {"T_email", 100, 280, 250, "EMAIL"},
};

// The picture buttons along the bottom of the card.
struct CardButton {
  const char* name;
  const char* caption;
  int col, width;
  const char* picture;
};

constexpr CardButton kButtons[] = {
    {"Bt_Nuevo", "Nuevo", 10, 90, "nuevo"},
    {"Bt_Modif", "Modificar", 110, 90, "modificar"},
    {"Bt_Guardar", "Guardar", 210, 90, "guardar"},
    {"Bt_Cancelar", "Cancelar", 310, 90, "cancelar"},
    {"Bt_Eliminar", "Eliminar", 410, 90, "eliminar"},
    {"Bt_Salir", "Salir", 510, 80, "salir"},
};

// The buttons enabled in view mode only, and those enabled in edit mode only.
constexpr const char* kViewButtons[] = {"Bt_Nuevo", "Bt_Modif", "Bt_Eliminar", "Bt_Salir"};
constexpr const char* kEditButtons[] = {"Bt_Guardar", "Bt_Cancelar"};

constexpr const char* kNotStored = "El codigo no esta dado de alta";
constexpr const char* kRecordInUse =
    "El registro esta siendo utilizado por otro usuario\r\nPor favor, intentelo mas tarde";
constexpr const char* kNotSaved = "No se han guardado los datos - \r\n";

int field_width(const char* field) {
  for (const tables::FieldDef& def : data::clientes_table().schema)
    if (def.name == field) return def.width;
  return 0;
}

Form& card_form(Program& p) { return p.kit.form(kCard); }

long card_code(const Form& card) { return card.numeric(kCodeBox).value(); }

// The code box shows its digits also for 0.
void show_code(Form& card, long code) { card.numeric(kCodeBox).type_text(std::to_string(code)); }

Form& define_card(Program& p) {
  Form& card = p.kit.define_window(std::string(kCard), window::WindowKind::Child);
  card.set_title("Datos clientes");
  card.set_place({0, 50, 600, 400});
  card.set_frame({.resizable = false, .minimize_box = true, .maximize_box = false});
  card.set_back_color(window_colour("GRISCLARO"));

  for (const Caption& c : kCaptions) {
    window::Label& label = card.add_label(c.name, {10, c.row, 0, 21}, c.text);
    label.set_transparent(true);
    label.set_auto_size(true);
  }
  window::NumericBox& code = card.add_numeric(std::string(kCodeBox), {100, 10, 100, 24});
  code.set_alignment(window::Align::Right);
  code.set_enabled(false);
  code.set_tab_stop(false);
  for (const TextField& f : kTextFields)
    card.add_text(f.box, {f.col, f.row, f.width, 24}).set_max_length(size_t(field_width(f.field)));
  for (const CardButton& b : kButtons)
    card.add_picture_button(b.name, {b.col, 330, b.width, 25}, b.caption, ICOBUS(p.settings, b.picture));

  card.button("Bt_Nuevo").on_action([&p] { CLIDAT_NUEVO(p, "NUEVO"); });
  card.button("Bt_Modif").on_action([&p] { CLIDAT_MODIF(p, true); });
  card.button("Bt_Guardar").on_action([&p] { CLIDAT_GUARDAR(p); });
  card.button("Bt_Cancelar").on_action([&p] { CLIDAT_ACTUALIZ(p, "CANCELAR"); });
  card.button("Bt_Eliminar").on_action([&p] { CLIDAT_ELIMINAR(p); });
  card.button("Bt_Salir").on_action([&p] { card_form(p).release(); });
  card.on_init([&p] { CLIDAT_ACTUALIZ(p, "CODIGO"); });
  return card;
}

// The customer's record, sought by code and locked for a write: kGone when
// no such customer is stored, also when another workstation deleted it
// before the lock was had.
enum class Locking { kLocked, kRefused, kGone };

Locking lock_customer(tables::Area& customers, long code) {
  if (!customers.seek(Value(code))) return Locking::kGone;
  if (!customers.lock_record()) return Locking::kRefused;
  if (customers.deleted()) {
    customers.unlock();
    return Locking::kGone;
  }
  return Locking::kLocked;
}

// Holds the table's numbering lock for as long as it lives.
class NumberingLock {
 public:
  explicit NumberingLock(tables::Area& area) : area_(area), held_(area.lock_numbering()) {}
  ~NumberingLock() {
    if (held_) area_.unlock_numbering();
  }
  NumberingLock(const NumberingLock&) = delete;
  NumberingLock& operator=(const NumberingLock&) = delete;
  bool held() const { return held_; }

 private:
  tables::Area& area_;
  bool held_;
};

// What came of a save; told to the user once no lock is held any more.
enum class Outcome { kSaved, kInUse, kNotStored, kNoCodeLeft };

// Writes the card into the locked current record, commits and unlocks it.
Outcome store_card(const Form& card, tables::Area& customers) {
  customers.replace("COD", Value(card_code(card)));
  for (const TextField& f : kTextFields) customers.replace(f.field, Value(card.text(f.box).value()));
  customers.commit();
  customers.unlock();
  return Outcome::kSaved;
}

// A new customer takes the code after the highest stored one (1 when none
// is): read and appended while the numbering lock keeps other workstations
// from doing the same. Nothing is appended when the code would not fit its
// field or the append is refused, and the code box then shows 0 again.
Outcome save_new(Form& card, tables::Area& customers) {
  tables::SaveNote::settle_dead_saves(customers);  // a dead workstation's unfinished new customer goes
  NumberingLock numbering(customers);
  if (!numbering.held()) return Outcome::kInUse;
  customers.go_bottom();
  const long code = customers.eof() ? 1 : long(customers.number("COD")) + 1;
  if (std::to_string(code).size() > size_t(field_width("COD"))) return Outcome::kNoCodeLeft;
  show_code(card, code);
  tables::SaveNote note(customers, {});
  if (!customers.append_blank()) {
    show_code(card, 0);
    return Outcome::kInUse;
  }
  note.appended(customers.recno());
  const Outcome outcome = store_card(card, customers);
  note.finished();
  return outcome;
}

Outcome save_existing(const Form& card, tables::Area& customers) {
  switch (lock_customer(customers, card_code(card))) {
    case Locking::kGone: return Outcome::kNotStored;
    case Locking::kRefused: return Outcome::kInUse;
    case Locking::kLocked: break;
  }
  return store_card(card, customers);
}

void tell(Program& p, Outcome outcome) {
  switch (outcome) {
    case Outcome::kSaved: return p.kit.msg_info("Los datos han sido guardados", "Datos guardados");
    case Outcome::kNotStored: return p.kit.msg_stop(kNotStored, "error");
    case Outcome::kInUse: return p.kit.msg_stop(std::string(kNotSaved) + kRecordInUse, "Error");
    case Outcome::kNoCodeLeft:
      return p.kit.msg_stop(std::string(kNotSaved) + "No quedan codigos de cliente libres", "Error");
  }
}

}  // namespace

void CLIDAT(Program& p, double code) {
  if (p.kit.exists(kCard)) {
    Form& card = card_form(p);
    if (card.minimized()) card.restore();
    card.show();
    card.set_focus();
    return;
  }
  Form& card = define_card(p);
  show_code(card, long(code));
  CLIDAT_MODIF(p, false);
  card.activate();
}

void CLIDAT_ACTUALIZ(Program& p, std::string_view mode) {
  Form& card = card_form(p);
  if (tables::Area* customers = ABRIRDBF(p, "CLIENTES", kByCode)) {
    if (customers->seek(Value(card_code(card)))) {
      for (const TextField& f : kTextFields) card.text(f.box).set_value(customers->text(f.field));
    } else {
      CLIDAT_NUEVO(p, "ACTUALIZAR");
    }
  }
  if (mode == "CANCELAR") CLIDAT_MODIF(p, false);
}

void CLIDAT_NUEVO(Program& p, std::string_view mode) {
  Form& card = card_form(p);
  for (const TextField& f : kTextFields) card.text(f.box).set_value("");
  if (mode != "NUEVO") return;
  show_code(card, 0);
  CLIDAT_MODIF(p, true);
  card.text("T_Nombre").set_focus();
}

void CLIDAT_MODIF(Program& p, bool edit) {
  Form& card = card_form(p);
  for (const TextField& f : kTextFields) card.text(f.box).set_read_only(!edit);
  for (const char* name : kViewButtons) card.button(name).set_enabled(!edit);
  for (const char* name : kEditButtons) card.button(name).set_enabled(edit);
}

void CLIDAT_GUARDAR(Program& p) {
  Form& card = card_form(p);
  if (tables::Area* customers = ABRIRDBF(p, "CLIENTES", kByCode))
    tell(p, card_code(card) == 0 ? save_new(card, *customers) : save_existing(card, *customers));
  CLIDAT_MODIF(p, false);
}

void CLIDAT_ELIMINAR(Program& p) {
  const long code = card_code(card_form(p));
  tables::Area* customers = ABRIRDBF(p, "CLIENTES", kByCode);
  if (!customers) return;
  if (!customers->seek(Value(code))) return p.kit.msg_stop(kNotStored, "error");
  if (!p.kit.msg_yes_no("\xBF" "Desea eliminar el codigo?", "Atencion")) return;
  switch (lock_customer(*customers, code)) {
    case Locking::kGone: return p.kit.msg_stop(kNotStored, "error");
    case Locking::kRefused:
      return p.kit.msg_stop(std::string("No se ha eliminado el registro\r\n") + kRecordInUse, "Error");
    case Locking::kLocked:
      customers->mark_deleted();
      customers->commit();
      customers->unlock();
      return p.kit.msg_info("El cliente ha sido eliminado", "Information");
  }
}

}  // namespace dz
