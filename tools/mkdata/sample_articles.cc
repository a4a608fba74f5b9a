#include "tools/mkdata/sample_articles.h"

#include <cmath>
#include <cstdio>

#include "platform/base/text.h"
#include "tools/mkdata/sample_random.h"

namespace dz::tools {
namespace {

struct ArticleFamily {
  const char* code;
  const char* text;
  std::vector<const char*> variants;
  double price;
  int box;
  char mark;  // 'x', '/' or 0
};

const ArticleFamily kFamilies[] = {
    {"TORH", "TORN. HEXAGONAL", {"M5X25", "M6X30", "M6X40", "M8X40", "M8X60", "M10X50"}, 0.085, 100, 'x'},
    {"TORA", "TORN. AGLOMERADO", {"3,5X16", "4X30", "4X40", "5X50", "5X60"}, 0.0215, 200, 'x'},
    {"TUER", "TUERCA HEXAGONAL", {"M5", "M6", "M8", "M10"}, 0.031, 100, 'x'},
    {"ARAN", "ARANDELA PLANA", {"M5", "M6", "M8", "M10"}, 0.012, 250, 'x'},
    {"TACO", "TACO NYLON", {"6MM", "8MM", "10MM", "12MM"}, 0.04, 100, 'x'},
    {"CLAV", "CLAVO ACERO", {"20MM", "30MM", "40MM", "60MM"}, 0.008, 500, 'x'},
    {"MART", "MARTILLO CARPINTERO MANGO MADERA", {"300G", "500G", "750G"}, 9.5, 0, 0},
    {"DESP", "DESTORNILLADOR PLANO", {"3MM", "5MM", "6MM", "8MM"}, 3.2, 0, 0},
    {"DESF", "DESTORNILLADOR PHILLIPS", {"PH0", "PH1", "PH2", "PH3"}, 3.4, 0, 0},
    {"ALIC", "ALICATE UNIVERSAL", {"160MM", "180MM", "200MM"}, 11.9, 0, 0},
    {"LLAV", "LLAVE COMBINADA", {"8MM", "10MM", "13MM", "17MM", "19MM"}, 4.75, 0, 0},
    {"METR", "METRO FLEXIBLE", {"3M", "5M", "8M"}, 4.2, 0, 0},
    {"NIVE", "NIVEL DE BURBUJA ALUMINIO", {"40CM", "60CM", "100CM"}, 12.5, 0, 0},
    {"SIER", "SIERRA DE COSTILLA", {"300MM", "350MM"}, 14.9, 0, 0},
    {"TALA", "TALADRO PERCUTOR", {"600W", "750W", "1010W"}, 49.9, 0, 0},
    {"AMOL", "AMOLADORA ANGULAR", {"115MM", "125MM", "230MM"}, 39.95, 0, 0},
    {"ATOR", "ATORNILLADOR BATERÍA", {"12V", "18V"}, 69, 0, 0},
    {"CALA", "SIERRA CALADORA", {"500W", "650W"}, 54, 0, 0},
    {"PPLA", "PINTURA PLÁSTICA BLANCA MATE", {"750ML", "4L", "15L"}, 6.9, 0, 0},
    {"ESMA", "ESMALTE 750ML", {"BLANCO", "NEGRO", "ROJO", "VERDE", "AZUL"}, 8.4, 6, 'x'},
    {"BARN", "BARNIZ MADERA INCOLORO", {"750ML", "4L"}, 11.5, 0, 0},
    {"RODI", "RODILLO ANTIGOTA", {"18CM", "22CM"}, 4.6, 0, 0},
    {"BRCH", "BROCHA PLANA", {"30MM", "50MM", "70MM"}, 1.95, 12, 'x'},
    {"CINT", "CINTA DE CARROCERO", {"19MM", "38MM", "48MM"}, 1.35, 36, 'x'},
    {"CABL", "CABLE H07V-K 1,5MM 100M", {"AZUL", "MARRÓN", "NEGRO", "GRIS"}, 24.5, 0, 0},
    {"BOMB", "BOMBILLA LED E27", {"6W", "10W", "15W"}, 2.9, 10, 'x'},
    {"PKBO", "PACK BOMBILLAS LED E14", {"4W", "6W"}, 12, 6, '/'},
    {"ENCH", "ENCHUFE SCHUKO", {"BLANCO", "MARFIL"}, 3.1, 10, 'x'},
    {"INTE", "INTERRUPTOR SIMPLE", {"BLANCO", "MARFIL"}, 2.8, 10, 'x'},
    {"REGL", "REGLETA 5 TOMAS CON INTERRUPTOR", {"1,5M", "3M"}, 8.9, 0, 0},
    {"CAIS", "CINTA AISLANTE 20M", {"NEGRA", "AZUL", "ROJA"}, 0.95, 10, 'x'},
    {"GRIF", "GRIFO MONOMANDO CROMADO", {"LAVABO", "FREGADERO", "BAÑO-DUCHA"}, 42, 0, 0},
    {"TUBC", "TUBO COBRE 5M", {"12MM", "15MM", "18MM", "22MM"}, 18.6, 0, 0},
    {"CODO", "CODO COBRE 90º", {"12MM", "15MM", "18MM", "22MM"}, 0.62, 25, 'x'},
    {"TEFL", "CINTA TEFLÓN 12MM", {"10M", "12M"}, 0.55, 10, 'x'},
    {"SILI", "SILICONA 280ML", {"BLANCA", "TRANSP."}, 4.25, 12, 'x'},
    {"PKSI", "PACK SILICONA", {"GRIS", "BLANCA"}, 18, 4, '/'},
    {"MANG", "MANGUERA JARDÍN 3 CAPAS", {"15M", "25M", "50M"}, 16.9, 0, 0},
    {"TIJE", "TIJERA DE PODAR", {"BYPASS", "YUNQUE"}, 12.9, 0, 0},
    {"SACO", "SACO TIERRA UNIVERSAL", {"20L", "50L"}, 3.9, 0, 0},
    {"ABON", "ABONO UNIVERSAL", {"1KG", "5KG"}, 4.8, 0, 0},
    {"RAST", "RASTRILLO 14 PÚAS", {"CON MANGO"}, 9.9, 0, 0},
    {"PKGU", "PACK GUANTES JARDÍN", {"T8", "T9", "T10"}, 7.5, 3, '/'},
    {"BRME", "BROCA METAL HSS", {"3MM", "4MM", "5MM", "6MM", "8MM", "10MM"}, 1.8, 10, 'x'},
    {"BRPA", "BROCA PARED WIDIA", {"6MM", "8MM", "10MM"}, 2.2, 0, 0},
    {"DISC", "DISCO CORTE 115MM", {"1MM", "1,6MM"}, 1.1, 25, 'x'},
    {"LIJA", "PLIEGO LIJA", {"GRANO 80", "GRANO 120", "GRANO 180", "GRANO 240"}, 0.45, 50, 'x'},
    {"GUAN", "GUANTE NITRILO", {"T8", "T9", "T10"}, 1.6, 12, 'x'},
    {"CAND", "CANDADO LATÓN", {"30MM", "40MM", "50MM"}, 5.9, 0, 0},
};

double rounded_to(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

}  // namespace

std::string with_box_mark(const std::string& text, int units, char mark) {
  const std::string digits = std::to_string(units);
  const size_t body = 28 - digits.size();
  return pad_right(rtrim(text.substr(0, body - 1)), body) + digits + mark;
}

std::vector<SampleArticle> sample_articles() {
  SampleRandom random(0xA271);
  std::vector<SampleArticle> list;
  for (const ArticleFamily& family : kFamilies) {
    for (size_t k = 0; k < family.variants.size(); ++k) {
      SampleArticle a;
      char code[32];
      std::snprintf(code, sizeof code, "%s-%02zu", family.code, k + 1);
      a.code = code;
      const std::string text = cp1252_from_utf8(std::string(family.text) + " " + family.variants[k]);
      a.description = family.mark ? with_box_mark(text, family.box, family.mark) : text;
      a.box = family.mark ? family.box : 0;
      const double price = family.price * (1 + 0.35 * static_cast<double>(k));
      a.price = rounded_to(price, price < 1 ? 4 : 2);
      a.cost = rounded_to(a.price * (0.58 + 0.02 * random.below(8)), 4);
      const int step = family.mark == 'x' ? family.box : 1;
      a.stock = random.one_in(12) ? 0 : step * random.between(1, family.mark == 'x' ? 30 : 400);
      list.push_back(a);
    }
  }
  // A supplier's reference that fills the whole 30-character code.
  list.push_back({"REFERENCIA-PROVEEDOR-000012345", cp1252_from_utf8("ESCALERA ALUMINIO 5 PELDAÑOS"),
                  69.9, 44.5, 12, 0, 0});
  return list;
}

SampleRecord article_record(const RecordBuilder& b, const SampleArticle& a) {
  SampleRecord r = b.blank();
  b.set(r, "COD", a.code);
  b.set(r, "ARTICULO", a.description);
  b.set(r, "PRECIO", a.price);
  b.set(r, "UNIDADES", a.stock);
  b.set(r, "PCOSTE", a.cost);
  b.set(r, "RESERVA", a.reserved);
  return r;
}

}  // namespace dz::tools
