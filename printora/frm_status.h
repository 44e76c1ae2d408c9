#pragma once
#include <QWidget>

#include <map>

class QLabel;
class QPushButton;
class QTimer;

namespace printora {

class ProgressPicture;

// The library's progress window, "Print Status". There is one per process, shared by every
// Connect: the print process loads it, shows it when asked, writes the page and the progress
// into it and unloads it when the print ends. It also holds the cancel flag.
class frmStatus : public QWidget {
    Q_OBJECT
public:
    // Loads the window when it is not loaded (which clears the cancel flag and places it).
    static frmStatus& Load();
    static void Unload();
    static frmStatus* loaded(); // null when not loaded

    // The cancel flag: set by Cancel and by Connect::setStopPrint, cleared on load, kept
    // while the window is not loaded.
    static bool StopPrint();
    static void setStopPrint(bool stop);

    // Shows the window on top of all others, at its place and size, and repaints it.
    void ShowForm();
    // "Printing page n, please wait ..."
    void showPage(qint16 number);
    // Once the body is printed and the document is handed over, which cannot be stopped:
    // says that the file is written (or the printer is sent the document) and turns Cancel off.
    void showEnding(bool toFile);

    QLabel* Image1;
    QLabel* lblPageCount;
    ProgressPicture* picProgress;
    QTimer* Timer1;
    QPushButton* cmdButton(int index) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmStatus();
    ~frmStatus() override;

    void Form_Load();
    void cmdButton_Click(int index);
    void Timer1_Timer();

    std::map<int, QPushButton*> cmdButton_;
};

} // namespace printora
