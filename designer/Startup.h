// Start-up of the designer: the registrations of every unit in their fixed order, then the
// main routine.
#pragma once

// The style classes, the design-time units, the property-editor registry and the inspector's
// editors, then the designer's own editors. Only the first call acts.
void InitializeQuorlin();

// The program: application, start-up, main window, message loop.
int QuorlinMain(int argc, char** argv);
