#include "tools/mkdata/sample_codes.h"

#include "data/codigos.h"
#include "platform/base/text.h"

namespace dz::tools {

const std::vector<SampleCode>& sample_codes() {
  static const std::vector<SampleCode> codes = [] {
    struct Row {
      int group, code;
      const char *name, *phone;
      double commission;
    };
    const Row rows[] = {
        {data::kSellerGroup, 1, "JUAN MARTÍNEZ", "600 112 233", 3},
        {data::kSellerGroup, 2, "ANA BELÉN GÓMEZ", "600 445 566", 5},
        {data::kSellerGroup, 3, "CARLOS NUÑEZ", "611 778 899", 2.5},
        {data::kSellerGroup, 4, "BEATRIZ ÁLVAREZ", "622 010 203", 4},
        {data::kSellerGroup, 5, "Oficina", "", 0},
        {1, 1, "ZONA CENTRO", "", 0},
        {1, 2, "ZONA NORTE", "", 0},
        {1, 3, "ZONA SUR", "", 0},
        {1, 4, "LEVANTE", "", 0},
        {2, 1, "RUTA 1 LUNES", "", 0},
        {2, 2, "RUTA 2 MIÉRCOLES", "", 0},
        {2, 3, "RUTA 3 VIERNES", "", 0},
        {3, 1, "FERRETERÍA", "", 0},
        {3, 2, "CONSTRUCCIÓN", "", 0},
        {3, 3, "INDUSTRIA", "", 0},
        {3, 4, "PARTICULAR", "", 0},
        {6, 1, "TORNILLERÍA", "", 0},
        {6, 2, "HERRAMIENTA MANUAL", "", 0},
        {6, 3, "HERRAMIENTA ELÉCTRICA", "", 0},
        {6, 4, "PINTURA", "", 0},
        {6, 5, "ELECTRICIDAD", "", 0},
        {6, 6, "FONTANERÍA", "", 0},
        {6, 7, "JARDÍN", "", 0},
        {data::kCarrierGroup, 1, "TRANSPORTES AZKAR", "902 333 400", 0},
        {data::kCarrierGroup, 2, "SEUR", "902 101 010", 0},
        {data::kCarrierGroup, 3, "MRW", "902 300 400", 0},
        {data::kCarrierGroup, 4, "NACEX", "900 100 000", 0},
        {data::kCarrierGroup, 5, "TIPSA", "902 101 047", 0},
        {data::kCarrierGroup, 6, "AGENCIA PROPIA", "915 550 101", 0},
    };
    std::vector<SampleCode> list;
    for (const Row& row : rows)
      list.push_back({row.group, row.code, cp1252_from_utf8(row.name), row.phone, row.commission});
    return list;
  }();
  return codes;
}

double seller_commission(int seller) {
  for (const SampleCode& code : sample_codes())
    if (code.group == data::kSellerGroup && code.code == seller) return code.commission;
  return 0;
}

SampleRecord code_record(const RecordBuilder& b, const SampleCode& code) {
  SampleRecord r = b.blank();
  b.set(r, "GRUPO", code.group);
  b.set(r, "COD", code.code);
  b.set(r, "NOMCOD", code.name);
  b.set(r, "TEL1", code.phone);
  b.set(r, "MES1", code.commission);
  return r;
}

}  // namespace dz::tools
