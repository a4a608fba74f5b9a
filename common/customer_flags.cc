#include "common/customer_flags.h"

#include <vector>

#include "common/number_format.h"
#include "platform/base/text.h"

namespace dz {
namespace {

constexpr const char* kCarriageNames[] = {"Nada     ", "Debidos  ", "Pagados  ", "Reembolso"};
constexpr const char* kVatNames[] = {"Normal ", "Exento ", "Normal ", "Recargo",
                                     "U.E.   ", "Export.", "Import."};

// Characters from..from+count-1 (1-based), as far as the text goes.
std::string chars(std::string_view s, size_t from, size_t count) {
  return from - 1 < s.size() ? std::string(s.substr(from - 1, count)) : std::string();
}

// The class written in one character: a blank or a non-digit counts as 0.
int class_at(std::string_view flags, size_t position) {
  const std::string c = chars(flags, position, 1);
  return !c.empty() && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : 0;
}

template <size_t N>
std::string name_of_class(const char* const (&names)[N], double cls, size_t width) {
  for (size_t i = 0; i < N; ++i)
    if (cls == static_cast<double>(i)) return names[i];
  return std::string(width, ' ');
}

// The flags with `text` in place of the characters from `position` on, the
// text after it carried along to character `position + kept - 1`. Flags
// shorter than the position are filled with blanks first, so the setting
// lands where it belongs.
std::string written(std::string_view flags, size_t position, std::string_view text, size_t kept) {
  std::string f(flags);
  if (f.size() < position) f.resize(position, ' ');
  return chars(f, 1, position - 1) + std::string(text) + chars(f, position + text.size(), kept);
}

std::string first_char_of(double value) { return plain_text(value).substr(0, 1); }

}  // namespace

TextOrList CODCLI(std::string_view flags, double value, std::string_view mode) {
  auto is = [mode](const char* name) { return starts_with(mode, name); };
  if (is("POR1")) return TIP_PORTES(class_at(flags, 1));
  if (is("POR2")) return TIP_PORTES(value);
  if (is("PORI")) {
    const int cls = class_at(flags, 1);
    return cls == 0 ? std::string(9, ' ') : TIP_PORTES(cls);
  }
  if (is("POR3")) return written(flags, 1, first_char_of(value), 10);
  if (is("POR4")) return chars(flags, 1, 1);
  if (is("POR5")) return std::vector<std::string>{"", "Debidos", "Pagados", "Reembolso"};
  if (is("COP1") || is("COP4")) return chars(flags, 2, 1);
  if (is("COP3")) return written(flags, 2, first_char_of(value), 10);
  if (is("IVA1")) {
    const int cls = class_at(flags, 3);
    return TIP_IVA(cls == 0 ? 2 : cls);
  }
  if (is("IVA2")) return TIP_IVA(value);
  if (is("IVA3")) return written(flags, 3, first_char_of(value), 10);
  if (is("IVA4")) return chars(flags, 3, 1);
  if (is("IVA5"))
    return std::vector<std::string>{"Exento", "Normal", "Recargo", "U.E.", "Export.", "Import."};
  if (is("DES1") || is("DES4")) return chars(flags, 4, 5);
  if (is("DES3")) return written(flags, 4, pad_right(plain_text(value).substr(0, 5), 5), 10);
  return " ";
}

std::string TIP_IVA(double vat_class) { return name_of_class(kVatNames, vat_class, 7); }

std::string TIP_PORTES(double carriage_class) {
  return name_of_class(kCarriageNames, carriage_class, 9);
}

int TIP_PORTESNOM(std::string_view name) {
  const std::string u = upper(name);
  if (starts_with(u, "DEB")) return 1;
  if (starts_with(u, "PAG")) return 2;
  if (starts_with(u, "REE")) return 3;
  return 0;
}

}  // namespace dz
