#pragma once
#include <memory>

class MainWindow;
class AddContactDialog;
class AboutBox;
class OptionsDialog;

// The program's four lasting windows, made in start-up order and destroyed
// in the reverse order (the members' order), the main window last: it
// closes the database.
struct ProgramWindows {
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<AddContactDialog> addContact;
    std::unique_ptr<AboutBox> about;
    std::unique_ptr<OptionsDialog> options;
    ~ProgramWindows();
};

// Start-up up to the message loop: the splash form, the title, the main
// window with the contact database, the three dialogs, the splash form
// destroyed. Returns nothing when the database cannot be opened (its
// error has been shown). Needs the application object.
std::unique_ptr<ProgramWindows> createWindows();

// Runs the whole program: start-up in its fixed order, the message loop,
// and shutdown. Returns the process's exit code.
int runNomirad(int &argc, char **argv);
