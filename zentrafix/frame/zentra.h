#pragma once
#include "zentrafix/core/commands.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolButton;
class QFrame;

namespace zentrafix {

// The frame of the program: menus, the toolbar along the top, the button column on the left,
// the child windows in between and the status bar MENSAJE. It opens at its own size and may
// be resized or maximised; its place on the screen is kept in zentra.ini.
class Zentra : public QMainWindow {
    Q_OBJECT
public:
    explicit Zentra(QWidget* parent = nullptr);
    ~Zentra() override;

    static constexpr int kWidthTwips = 10440;
    static constexpr int kHeightTwips = 7335;
    static constexpr int kSaveFromTick = 180;

    // Startup: reads zentra.ini and places the window.
    void Form_Load();
    // Activation: the first one shows the splash, modally.
    void Form_Activate();

    QMdiArea* mdiArea() const { return area_; }
    QLabel* MENSAJE() const { return hint_; }
    QStatusBar* statusBarMENSAJE() const;
    QTimer* Timer1() const { return timer_; }
    int ticks() const { return ticks_; }

    // The menu items by caption path ("Ficheros/Ayuda", "Facturación/Pago/Extracto").
    QAction* menuItem(const QString& path) const;
    QMenu* menu(const QString& caption) const;
    // The toolbar buttons by tooltip (the last one, without tooltip, is "Salir"), and the
    // buttons of the left column by caption.
    QToolButton* toolButton(const QString& tooltip) const;
    QPushButton* columnButton(const QString& caption) const;

    // Opens a child window (or brings it back), brings it to the front and cascades the
    // child windows; does nothing for a window the program does not have.
    QWidget* showChild(const QString& name, bool cascade = true);

    // zentra.ini in the data folder.
    QString iniPath() const;

public slots:
    void Timer1_Timer();
    void Ayuda_Click();
    void AcercaDe_Click();
    void Salir_Click();
    void Euros_Click();
    void CalculaNif_Click();
    void DiarioDeCaja_Click();
    void Agenda_Click();
    // Sends a command to the child window that takes it (see CommandTarget); true when the
    // window ran it. A database failure in it is shown to the user.
    bool command(zentrafix::Command command);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus();
    void buildToolbar(QWidget* host);
    void buildColumn(QWidget* host);
    void placeChild(QWidget* window);
    void childActivated(QWidget* window);
    CommandTarget* currentTarget();
    QAction* addItem(QMenu* menu, const QString& caption, std::function<void()> action, const QKeySequence& key = {});
    QAction* addChildItem(QMenu* menu, const QString& caption, const QString& window);

    QMdiArea* area_ = nullptr;
    QLabel* hint_ = nullptr;
    QTimer* timer_ = nullptr;
    int ticks_ = 0;
    QMap<QString, QAction*> items_;
    QMap<QString, QMenu*> menus_;
    QList<QToolButton*> tools_;
    QList<QPushButton*> column_;
    QList<QKeySequence> commandKeys_;
    // The command target activated last and its name, to open it again once closed.
    QPointer<QWidget> lastTarget_;
    QString lastTargetName_;
    // The child window in front, which keeps the focus while a message box or a picker is
    // open and gets it back when the frame is active again.
    QPointer<QMdiSubWindow> front_;
};

} // namespace zentrafix
