// K_IVA.MEM: the memory-variable file holding the two VAT rates.
#pragma once

namespace dz::data {

inline constexpr const char* kIvaMemFile = "K_IVA.MEM";
inline constexpr const char* kIvaGeneralRate = "K_IVA21";     // general VAT percentage
inline constexpr const char* kIvaSurchargeRate = "K_IVA22";   // equivalence surcharge percentage

}  // namespace dz::data
