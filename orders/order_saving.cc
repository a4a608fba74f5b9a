// "Guardar" is bound here; the save itself comes with the order-saving work.
#include "orders/order_saving.h"

namespace dz {

void VSLDAT_GUARDAR(Program&) {}

}  // namespace dz
