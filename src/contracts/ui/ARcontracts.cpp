#include "contracts/ui/ARcontracts.h"

namespace orv {

ARcontracts& ARcontracts::instance()
{
    // never destroyed, so its preview never outlives the program
    static ARcontracts* r = new ARcontracts;
    return *r;
}

} // namespace orv
