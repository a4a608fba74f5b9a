/*
 * Converts amounts between pesetas and euros and gives a year's currency name and decimals, with
 * 2002 as the first euro year. MDA_PASAR picks the target currency from EJERANY in the settings;
 * the function it hands over to returns an amount already in that currency as it is, unrounded.
 */
#include "common/currency.h"

#include "common/number_format.h"

namespace dz {
namespace {

bool is_euro_year(int year) { return year >= 2002; }

}  // namespace

// Euro years have 2 decimals and peseta years none, before the extra: 2005 with 1 extra gives 3.
int MDA_DEC(int year, int extra_decimals) {
  return (is_euro_year(year) ? 2 : 0) + extra_decimals;
}

int MDA_SIDEC(int year) { return MDA_DEC(year) != 0 ? 1 : 0; }

std::string MDA_NOM1(int year) { return is_euro_year(year) ? "EURO" : "PTAS"; }

std::string MDA_NOM2(int year) { return is_euro_year(year) ? "EUROS  " : "PESETAS"; }

double PTA_EURO(const Settings& settings, double pesetas, std::optional<int> year,
                int extra_decimals) {
  return rounded(pesetas / kPesetasPerEuro,
                 MDA_DEC(year.value_or(settings.EJERANY), extra_decimals));
}

double EURO_PTA(double euros) { return rounded(euros * kPesetasPerEuro, 0); }

double MDA_PTA(double amount, int year_of_amount, int decimals) {
  if (!is_euro_year(year_of_amount)) return amount;
  return rounded(amount * kPesetasPerEuro, decimals);
}

double MDA_EURO(const Settings& settings, double amount, int year_of_amount,
                int extra_decimals) {
  if (is_euro_year(year_of_amount)) return amount;
  return rounded(amount / kPesetasPerEuro, MDA_DEC(settings.EJERANY, extra_decimals));
}

// With EJERANY 2003 an amount of 2001 is divided by the rate and one of 2004 is unchanged; with
// EJERANY 2001 an amount of 2003 is multiplied. In the peseta branch extra_decimals is the whole
// count of decimals, as pesetas have none of their own.
double MDA_PASAR(const Settings& settings, double amount, int year_of_amount,
                 int extra_decimals) {
  if (is_euro_year(settings.EJERANY))
    return MDA_EURO(settings, amount, year_of_amount, extra_decimals);
  return MDA_PTA(amount, year_of_amount, extra_decimals);
}

std::vector<double> MDA_ARRAY() {
  return {500, 200, 100, 50, 20, 10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01};
}

}  // namespace dz
