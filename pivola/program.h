#pragma once
#include <QString>

namespace pivola {

class Form1;
class Form2;

// The program's title, shown on its message boxes.
inline constexpr const char* kTitle = "Pivola";

// What the whole program shares: its folder, its main window (which holds the status line
// and, through the configuration window it owns, the settings in force) and its end.
class Program {
public:
    static Program& instance();

    // The folder of pivola.dat and pivola.ini: $PIVOLA_HOME, else the user's data folder.
    QString folder() const;

    // The folder or resource that holds the help pages.
    QString helpBook() const { return helpBook_; }
    void setHelpBook(const QString& book) { helpBook_ = book; }

    Form1* form1() const { return form1_; }
    Form2* form2() const;
    void setForm1(Form1* form) { form1_ = form; }

    // Ends Pivola at once: leaves the event loop when it runs; a start that ends Pivola
    // before the event loop runs is seen through ended().
    void end();
    bool ended() const { return ended_; }
    void resetEnded() { ended_ = false; }

private:
    Form1* form1_ = nullptr;
    QString helpBook_ = QStringLiteral(":/pivola/help");
    bool ended_ = false;
};

// A message box with the program's title.
int Aviso(const QString& prompt, int style);

// Writes the main window's status line; an empty text blanks it.
void MostrarMensaje(const QString& text);

} // namespace pivola
