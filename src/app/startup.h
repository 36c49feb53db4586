#pragma once
#include <memory>

class TForm1;
class TfmAdd;
class TAboutForm;
class TfmSetup;

// The program's four lasting forms, created in start-up order and
// destroyed in the reverse order; the program-wide form variables point at
// them while they live.
class Forms {
public:
    ~Forms();
    std::unique_ptr<TForm1> mainWindow;
    std::unique_ptr<TfmAdd> add;
    std::unique_ptr<TAboutForm> about;
    std::unique_ptr<TfmSetup> setup;
};

// Start-up up to the message loop: the splash form, the title, the main
// window with the contact database, the three dialogs, the splash form
// destroyed. Returns nothing when the database cannot be opened (its
// error has been shown). Needs the application object.
std::unique_ptr<Forms> createForms();

// Runs the whole program: start-up in its fixed order, the message loop,
// and shutdown. Returns the process's exit code.
int runNomirad(int &argc, char **argv);
