/*
 * Registers a global test environment during static initialisation; GoogleTest then owns it.
 */
#include "model/juce_shutdown.h"

namespace
{
const testing::Environment* const juceShutdown =
    testing::AddGlobalTestEnvironment(new vexotest::JuceShutdown);
} // namespace
