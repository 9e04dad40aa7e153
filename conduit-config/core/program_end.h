#pragma once

// Ends the program at once: no window's closing handler and no further code
// runs. Under the test seam (ui::seam::test_mode) it throws ProgramEnded
// instead, which the handlers let through to the test.
namespace program_end {

struct ProgramEnded {
    int code = 0;
};

[[noreturn]] void end_program(int code = 0);

} // namespace program_end
