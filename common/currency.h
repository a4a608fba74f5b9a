// Money decimals and the names of the currency of a year, and conversion of
// amounts between pesetas (years before 2002, no decimals) and euros (from
// 2002 on, two decimals) at the fixed rate of 166.386 pesetas per euro.
//
// Defaults that are the working year come from the run's settings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/settings.h"

namespace dz {

constexpr double kPesetasPerEuro = 166.386;

int MDA_DEC(int year, int extra_decimals = 0);
int MDA_SIDEC(int year);
std::string MDA_NOM1(int year);  // "EURO" or "PTAS"
std::string MDA_NOM2(int year);  // "EUROS  " or "PESETAS", always 7 characters
double PTA_EURO(const Settings& settings, double pesetas, std::optional<int> year = {},
                int extra_decimals = 0);
double EURO_PTA(double euros);
double MDA_PTA(double amount, int year_of_amount, int decimals = 0);
double MDA_EURO(const Settings& settings, double amount, int year_of_amount,
                int extra_decimals = 0);
// The amount in the currency of the working year.
double MDA_PASAR(const Settings& settings, double amount, int year_of_amount,
                 int extra_decimals = 0);
// The 15 euro notes and coins, largest first; a new list at every call.
std::vector<double> MDA_ARRAY();

}  // namespace dz
