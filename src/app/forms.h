#pragma once

class TForm1;
class TfmAdd;
class TAboutForm;
class TfmSetup;

// The program's forms, one instance each, alive from start-up to the end.
extern TForm1 *Form1;
extern TfmAdd *fmAdd;
extern TAboutForm *AboutForm;
extern TfmSetup *fmSetup;
