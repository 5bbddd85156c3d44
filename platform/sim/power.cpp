// The mains: a power cut that stops a program between two file operations.
#include "platform/sim/pc_inside.h"

namespace sim::detail {

void FileOperation(Pc& pc) {
    PowerSupply& power = pc.power;
    if (power.cutAfterFileOperations >= 0 && power.fileOperations >= power.cutAfterFileOperations) {
        power.cutAfterFileOperations = -1;
        throw ProgramEnd{Pc::PowerCut};
    }
    ++power.fileOperations;
}

}  // namespace sim::detail
