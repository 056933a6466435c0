// The link tests double as the simulated console: "--sim-console" runs the console instead of
// the tests, so the console has a process (and a model) of its own.
#include "link/sim/sim_console.h"
#include "model/juce_shutdown.h"

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--sim-console") == 0) return vexosim::runSimConsole(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
