/*
 * Defines the program's entry point, which creates and runs the VEXOEditApplication object.
 */
#include "app/VEXOEditApplication.h"

START_JUCE_APPLICATION(VEXOEditApplication)
