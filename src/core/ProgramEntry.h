#pragma once

// The program entry: builds the application, the main menu and the data module and runs the event loop
// until the main menu closes. No argument is read.
int RunProgram(int argc, char *argv[]);

// Settings the embedded web engine needs before the application object exists. They cost nothing
// until an animation is shown.
void PrepareApplicationAttributes();
