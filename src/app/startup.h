#pragma once

// Runs the whole program: start-up in its fixed order, the message loop,
// and shutdown. Returns the process's exit code.
int runNomirad(int &argc, char **argv);
