#pragma once

// Lets the console initialisation of the model recall default documents through the library.
// Called once by the start-up routine (and by tests) before the console is initialised.
void installConsoleInitLoader();
