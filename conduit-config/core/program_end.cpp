/*
 * Ends the process at once with the given code after flushing C streams, or throws ProgramEnded
 * under the test seam.
 */
#include "conduit-config/core/program_end.h"

#include "platform/ui/dialogs.h"

#include <cstdio>
#include <cstdlib>

namespace program_end {

void end_program(int code) {
    if (ui::seam::test_mode())
        throw ProgramEnded{code};
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace program_end
