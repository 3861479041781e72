#include "contracts/ui/ARcontracts1.h"

namespace orv {

ARcontracts1& ARcontracts1::instance()
{
    // never destroyed, so its preview never outlives the program
    static ARcontracts1* r = new ARcontracts1;
    return *r;
}

} // namespace orv
