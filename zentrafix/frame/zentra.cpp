/*
 * Builds and runs the application's main window: a toolbar on top, a column of large buttons at
 * the left, an MDI area for the child windows, menus, and a status-bar hint. The program's window
 * registry makes child windows parented here and places them in the area. Activating a child
 * records it as the target of the Opciones commands and runs its own activation step, and
 * command() sends each command to the active target or to the last one, reopening it if it was
 * closed. A one-second timer saves the place to zentra.ini, and an application-wide event filter
 * gives the menu keys priority over child widgets. Form_Load sets size and place, and the first
 * activation shows the splash once.
 */
#include "zentrafix/frame/zentra.h"

#include "zentrafix/agenda/agenda.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/window_focus.h"
#include "zentrafix/frame/column_button.h"
#include "zentrafix/frame/manual.h"
#include "zentrafix/frame/modal_windows.h"
#include "zentrafix/frame/pictures.h"
#include "zentrafix/frame/presentacion.h"
#include "zentrafix/frame/zentra_ini.h"

#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "platform/forms/window_registry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentrafix {

namespace {

// Toolbar height and button-column width in twips, turned into pixels where the panels are sized.
constexpr int kToolbarTwips = 765;
constexpr int kColumnTwips = 1365;

} // namespace

// The layout is built in order. The toolbar and the body go into the vertical layout; the column
// goes into the horizontal one before the MDI area, so it stands at the left. The builders add
// their panels through host->layout(), so each layout must exist before its builder runs.
Zentra::Zentra(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Zentra"));
    setWindowTitle(QStringLiteral("Zentrafix, Gestión de Serviciós Técnicos"));
    setWindowIcon(icon(Picture::Program));

    auto* central = new QWidget(this);
    auto* vertical = new QVBoxLayout(central);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(0);
    buildToolbar(central);
    auto* body = new QWidget(central);
    auto* horizontal = new QHBoxLayout(body);
    horizontal->setContentsMargins(0, 0, 0, 0);
    horizontal->setSpacing(0);
    buildColumn(body);
    area_ = new QMdiArea(body);
    area_->setObjectName(QStringLiteral("MDIClient"));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Stretch 1 gives the MDI area all the width the fixed column leaves, and the body likewise
    // takes all the height under the fixed toolbar.
    horizontal->addWidget(area_, 1);
    vertical->addWidget(body, 1);
    setCentralWidget(central);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("MENSAJE"));
    bar->setSizeGripEnabled(false);
    hint_ = new QLabel(bar);
    hint_->setObjectName(QStringLiteral("MENSAJE_Panel1"));
    // Keeps the hint panel at least 6000 twips wide.
    hint_->setMinimumWidth(forms::twipsToPixels(6000));
    bar->addWidget(hint_, 1);
    setStatusBar(bar);

    buildMenus();

    Program& program = Program::instance();
    // Hints from any window land in the status label; the lambda captures this, so the destructor
    // removes it.
    program.setHintSink([this](const QString& text) { hint_->setText(text); });
    forms::WindowRegistry& windows = program.windows();
    // Child windows the registry makes get the frame as parent, and placeChild puts each one into
    // the MDI area.
    windows.setParentWidget(this);
    windows.setPlacer([this](QWidget* w) { placeChild(w); });
    // Remembers the last sub-window that became active; a null sub, as when the area loses
    // activation, keeps the old one so event() can give the focus back to it.
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (sub)
            front_ = sub;
        if (sub && sub->widget())
            childActivated(sub->widget());
    });

    // Ticks every second for Timer1_Timer; the position is saved only after enough ticks.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &Zentra::Timer1_Timer);
    timer_->start();

    // Filters the events of every object in the application, so ShortcutOverride from any child
    // box and the MDI viewport's resizes both reach eventFilter.
    qApp->installEventFilter(this);
}

Zentra::~Zentra()
{
    // Undoes the constructor's global hooks, so neither the filter nor the hint sink points at a
    // destroyed frame.
    qApp->removeEventFilter(this);
    Program::instance().setHintSink(nullptr);
}

QStatusBar* Zentra::statusBarMENSAJE() const { return statusBar(); }

// zentra.ini lives in the program's folder.
QString Zentra::iniPath() const { return QDir(Program::instance().folder()).filePath(QStringLiteral("zentra.ini")); }

// ---- building -------------------------------------------------------------------------

QAction* Zentra::addItem(QMenu* m, const QString& text, std::function<void()> action, const QKeySequence& key)
{
    // The shortcut uses WindowShortcut context, so it fires from any widget of the frame,
    // including those inside MDI children. The loop below prefixes each enclosing QMenu's title
    // and stops at the menu bar: "Extracto" in "Pago" in "Facturación" is stored as
    // "Facturación/Pago/Extracto".
    QAction* a = m->addAction(text);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    connect(a, &QAction::triggered, this, [action] { action(); });
    QString path = text;
    for (QObject* o = m; o; o = o->parent()) {
        auto* owner = qobject_cast<QMenu*>(o);
        if (!owner)
            break;
        path = owner->title() + QLatin1Char('/') + path;
    }
    items_.insert(path, a);
    return a;
}

QAction* Zentra::addChildItem(QMenu* m, const QString& text, const QString& window)
{
    // Items that only open a child window by its registry name.
    return addItem(m, text, [this, window] { showChild(window); });
}

void Zentra::buildMenus()
{
    QMenuBar* bar = menuBar();
    // Top menus are recorded by title for menu(); the Pago submenu is added by hand under its
    // path.
    auto top = [&](const QString& title) {
        QMenu* m = bar->addMenu(title);
        menus_.insert(title, m);
        return m;
    };

    QMenu* ficheros = top(QStringLiteral("Ficheros"));
    addChildItem(ficheros, QStringLiteral("Repuestos"), QStringLiteral("FARTICULOS"));
    addChildItem(ficheros, QStringLiteral("Clientes"), QStringLiteral("FCLIENTES"));
    ficheros->addSeparator();
    addItem(
        ficheros, QStringLiteral("Ayuda"), [this] { Ayuda_Click(); }, QKeySequence(Qt::Key_F1));
    addItem(ficheros, QStringLiteral("Acerca de..."), [this] { AcercaDe_Click(); });
    addItem(ficheros, QStringLiteral("&Salir"), [this] { Salir_Click(); });

    QMenu* misc = top(QStringLiteral("Miscelanea"));
    addChildItem(misc, QStringLiteral("Configuración"), QStringLiteral("configuracion"));
    addChildItem(misc, QStringLiteral("Formatos Impresos"), QStringLiteral("Formato"));
    addItem(misc, QStringLiteral("Convierte los precios de Pesetas a Euros"), [this] { Euros_Click(); });
    misc->addSeparator();
    addItem(misc, QStringLiteral("Calcula NIF"), [this] { CalculaNif_Click(); });
    addItem(misc, QStringLiteral("Agenda"), [this] { Agenda_Click(); });

    QMenu* proveedores = top(QStringLiteral("Proveedores"));
    addChildItem(proveedores, QStringLiteral("Proveedores"), QStringLiteral("FPROVEEDORES"));
    addChildItem(proveedores, QStringLiteral("Pedidos  a proveedores"), QStringLiteral("PEDIDOS"));
    addChildItem(proveedores, QStringLiteral("Articulos por Proveedores"), QStringLiteral("AP"));

    QMenu* reparaciones = top(QStringLiteral("Reparaciones"));
    addChildItem(reparaciones, QStringLiteral("Entradas en Taller"), QStringLiteral("ENTRADAS"));
    addChildItem(reparaciones, QStringLiteral("Historico de entradas"), QStringLiteral("HISTORICOCLIENTES"));
    addChildItem(reparaciones, QStringLiteral("Salidas"), QStringLiteral("SALIDAS"));
    addChildItem(reparaciones, QStringLiteral("Entradas Pendientes de Retirar"), QStringLiteral("LPENDIENTE"));
    addChildItem(reparaciones, QStringLiteral("Articulos Reparados o Sin Reparar"), QStringLiteral("Lreparado"));

    QMenu* facturacion = top(QStringLiteral("Facturación"));
    addChildItem(facturacion, QStringLiteral("Presupuestos"), QStringLiteral("PRESUPUESTOS"));
    addChildItem(facturacion, QStringLiteral("Facturas/Albaranes"), QStringLiteral("FACTURAS"));
    QMenu* pago = facturacion->addMenu(QStringLiteral("Pago"));
    menus_.insert(QStringLiteral("Facturación/Pago"), pago);
    addChildItem(pago, QStringLiteral("Control de Pagos"), QStringLiteral("PAGOCLIENTES"));
    addChildItem(pago, QStringLiteral("Extracto"), QStringLiteral("EXTRACTOA"));
    addItem(facturacion, QStringLiteral("Diario de Caja"), [this] { DiarioDeCaja_Click(); });
    addChildItem(facturacion, QStringLiteral("Libro de Ingresos y Gastos"), QStringLiteral("LIBRO"));

    QMenu* listados = top(QStringLiteral("Listados"));
    addChildItem(listados, QStringLiteral("Clientes"), QStringLiteral("LCLIENTE"));
    addChildItem(listados, QStringLiteral("Tarifa de precios"), QStringLiteral("Tarifa"));
    addChildItem(listados, QStringLiteral("Listado de Existencias"), QStringLiteral("EXISTENCIAS"));

    QMenu* opciones = top(QStringLiteral("Opciones"));
    const struct {
        const char* text;
        Command command;
        QKeySequence key;
    } commands[] = {
        {"Nuevo", Command::Nuevo, QKeySequence(Qt::Key_F2)},
        {"Graba", Command::Graba, QKeySequence(Qt::Key_F5)},
        {"Edita", Command::Edita, QKeySequence(Qt::Key_F3)},
        {"Borra ", Command::Borra, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {"Busca", Command::Busca, QKeySequence(Qt::Key_F11)},
        {"Imprime", Command::Imprime, QKeySequence(Qt::Key_F7)},
        {"Busca Clientes", Command::BuscaClientes, QKeySequence(Qt::Key_F4)},
        {"Anula Facturas", Command::AnulaFacturas, QKeySequence()},
        {"Borra Facturas", Command::BorraFacturas, QKeySequence()},
    };
    // Each Opciones item calls command() with its Command. Keys that exist are also kept in
    // commandKeys_ for eventFilter, so the two items without a key are not.
    for (const auto& c : commands) {
        const Command which = c.command;
        addItem(
            opciones, QString::fromUtf8(c.text), [this, which] { command(which); }, c.key);
        if (!c.key.isEmpty())
            commandKeys_ << c.key;
    }
    // F1 joins the list so help opens even while a child's box has focus.
    commandKeys_ << QKeySequence(Qt::Key_F1);
}

void Zentra::buildToolbar(QWidget* host)
{
    auto* panel = new QFrame(host);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setFixedHeight(forms::twipsToPixels(kToolbarTwips));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);

    auto* logo = new QLabel(panel);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(picture(Picture::Program, 40));
    row->addWidget(logo);
    row->addSpacing(8);

    // Tool buttons take no focus, so clicking one leaves the focus in the child window; tools_
    // keeps them in order for toolButton().
    auto tool = [&](Picture pic, const QString& tip, std::function<void()> action) {
        auto* b = new QToolButton(panel);
        b->setIcon(icon(pic));
        b->setIconSize(QSize(32, 32));
        b->setAutoRaise(true);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [action] { action(); });
        row->addWidget(b);
        tools_ << b;
        return b;
    };
    // Returns an action that opens the named child window.
    auto child = [this](const QString& w) { return [this, w] { showChild(w); }; };
    tool(Picture::Articles, QStringLiteral("Fichero de Artículos/Repuestos"), child(QStringLiteral("FARTICULOS")));
    tool(Picture::Clients, QStringLiteral("Fichero de Clientes"), child(QStringLiteral("FCLIENTES")));
    tool(Picture::Suppliers, QStringLiteral("Fichero de Proveedores"), child(QStringLiteral("FPROVEEDORES")));
    tool(Picture::History, QStringLiteral("Historico de Entradas"), child(QStringLiteral("HISTORICOCLIENTES")));
    tool(Picture::Orders, QStringLiteral("Pedidos a proveedores"), child(QStringLiteral("PEDIDOS")));
    tool(Picture::Pending, QStringLiteral("Entradas Pendientes de Retirar"), child(QStringLiteral("LPENDIENTE")));
    tool(Picture::Repaired, QStringLiteral("Articulos Reparados o Sin Reparar"), child(QStringLiteral("Lreparado")));
    tool(Picture::Nif, QStringLiteral("Calcula N.I.F."), [this] { CalculaNif_Click(); });
    tool(Picture::Design, QStringLiteral("Diseño formato impreso"), child(QStringLiteral("Formato")));
    auto* separator = new QFrame(panel);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    row->addWidget(separator);
    tool(Picture::Settings, QStringLiteral("Cónfiguración"), child(QStringLiteral("configuracion")));
    // The exit button is the only one without a tooltip; toolButton(QString()) finds it.
    tool(Picture::Exit, QString(), [this] { Salir_Click(); });
    row->addStretch(1);
    // host's layout is the frame's vertical one, so the toolbar sits above the body.
    host->layout()->addWidget(panel);
}

void Zentra::buildColumn(QWidget* host)
{
    auto* panel = new QFrame(host);
    panel->setObjectName(QStringLiteral("SSPanel2"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setFixedWidth(forms::twipsToPixels(kColumnTwips));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(3, 3, 3, 3);
    column->setSpacing(3);
    // Column buttons are 70 pixels high and take no focus, like the tools; column_ serves
    // columnButton().
    auto button = [&](Picture pic, const QString& text, std::function<void()> action) {
        auto* b = new ColumnButton(icon(pic), text, panel);
        b->setFixedHeight(70);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [action] { action(); });
        column->addWidget(b);
        column_ << b;
    };
    auto child = [this](const QString& w) { return [this, w] { showChild(w); }; };
    button(Picture::Intake, QStringLiteral("Entrada de Artículos en reparación"), child(QStringLiteral("ENTRADAS")));
    button(Picture::Budgets, QStringLiteral("Presupuestos"), child(QStringLiteral("PRESUPUESTOS")));
    button(Picture::Invoices, QStringLiteral("Facturas/Albaranes"), child(QStringLiteral("FACTURAS")));
    button(Picture::Release, QStringLiteral("Salidas de Taller"), child(QStringLiteral("SALIDAS")));
    // The stretch pushes the Agenda button to the bottom of the column.
    column->addStretch(1);
    button(Picture::Agenda, QStringLiteral("Agenda"), [this] { Agenda_Click(); });
    host->layout()->addWidget(panel);
}

// ---- lookups for the windows and tests -------------------------------------------------

QAction* Zentra::menuItem(const QString& path) const { return items_.value(path); }

QMenu* Zentra::menu(const QString& title) const { return menus_.value(title); }

QToolButton* Zentra::toolButton(const QString& tooltip) const
{
    // Linear search: the first button whose tooltip matches exactly wins, and null is returned
    // when none does.
    for (QToolButton* b : tools_)
        if (b->toolTip() == tooltip)
            return b;
    return nullptr;
}

QPushButton* Zentra::columnButton(const QString& text) const
{
    for (QPushButton* b : column_)
        if (b->text() == text)
            return b;
    return nullptr;
}

// ---- start-up, activation, size and place ----------------------------------------------

void Zentra::Form_Load()
{
    // Reads the saved place, leaves any maximised or minimised state so resize and move apply,
    // sets the fixed size, and moves in twips. A file with 0 and 2000 gives left 900, top 2000.
    const WindowPlace place = readZentraIni(iniPath());
    setWindowState(Qt::WindowNoState);
    resize(forms::twipsToPixels(kWidthTwips, kHeightTwips));
    move(forms::twipsToPixels(place.left), forms::twipsToPixels(place.top));
}

void Zentra::Form_Activate()
{
    // The flag is set before exec, so an activation that arrives while the splash is open does not
    // open a second one; exec returns only when the splash closes.
    Program& program = Program::instance();
    if (program.FORM_INICIADO)
        return;
    program.FORM_INICIADO = true;
    presentacion splash(this);
    splash.exec();
}

bool Zentra::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        // The frame is active again (a message box or a picker closed, the user came back from
        // another program): Qt is about to give the focus back to the frame's focus widget, or
        // when there is none to the first one of its chain, which may lie in another child
        // window and bring that one to the front. The child in front takes it.
        if (front_ && front_->widget() && area_->subWindowList().contains(front_)) {
            QWidget* focused = focusWidget();
            if (!focused || !front_->isAncestorOf(focused) || !focused->isEnabled())
                focusInto(front_->widget());
        }
        // Deferred by a zero-time single shot, so the splash's exec starts after this activation
        // event is handled; Form_Activate checks the flag again, so extra queued calls do nothing.
        if (!Program::instance().FORM_INICIADO)
            QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
    return QMainWindow::event(e);
}

void Zentra::Timer1_Timer()
{
    // ticks_ counts every call, and below kSaveFromTick nothing is written. The tests expect 179
    // calls to leave the file alone, the 180th to write it, and every later call to write again.
    // The frame's position is stored in twips.
    ++ticks_;
    if (ticks_ < kSaveFromTick)
        return;
    // A failed write leaves the old file; the next tick tries again.
    writeZentraIni(iniPath(), WindowPlace{forms::pixelsToTwips(x()), forms::pixelsToTwips(y())});
}

void Zentra::closeEvent(QCloseEvent* e)
{
    // Every registered child is closed first, so Salir and the exit button close them together
    // with the frame.
    Program::instance().windows().closeAll();
    QMainWindow::closeEvent(e);
}

// ---- child windows -------------------------------------------------------------------

void Zentra::placeChild(QWidget* window)
{
    // Called by the registry for each new window: wraps it in a sub-window, using the program icon
    // when the window has none.
    QMdiSubWindow* sub = area_->addSubWindow(window);
    sub->setWindowIcon(window->windowIcon().isNull() ? icon(Picture::Program) : window->windowIcon());
    sub->show();
}

void Zentra::childActivated(QWidget* window)
{
    // Windows that take commands become the fallback target. Their registry name is found by
    // matching the pointer among the open names, so currentTarget can make the window again after
    // it is closed.
    if (commandTarget(window)) {
        lastTarget_ = window;
        forms::WindowRegistry& windows = Program::instance().windows();
        for (const QString& name : windows.openNames())
            if (windows.find(name) == window)
                lastTargetName_ = name;
    }
    // Each child window's activation step: registering its name, maximising itself.
    ChildWindow* child = childWindow(window);
    if (!child)
        return;
    try {
        // A database error in the child's activation step is shown as a message with an OK button,
        // parented to that window, and goes no further.
        child->Form_Activate();
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbOKOnly, window);
    }
}

// The active child window when it takes commands; else the last one that did, opened again
// when it was closed since.
CommandTarget* Zentra::currentTarget()
{
    if (QMdiSubWindow* sub = area_->currentSubWindow())
        if (CommandTarget* target = commandTarget(sub->widget()))
            return target;
    // When the last target is gone but its name is known, the registry gives the window again,
    // building it anew if needed; the router tests see its maker run a second time.
    if (!lastTarget_ && !lastTargetName_.isEmpty())
        lastTarget_ = Program::instance().windows().window(lastTargetName_);
    return commandTarget(lastTarget_);
}

QWidget* Zentra::showChild(const QString& name, bool cascade)
{
    forms::WindowRegistry& windows = Program::instance().windows();
    // Returns null when the name is not defined or the registry gives no window.
    if (!windows.isDefined(name))
        return nullptr;
    QWidget* w = windows.window(name);
    if (!w)
        return nullptr;
    // A window in the MDI area is brought forward; one outside it is shown as its own top-level
    // window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        if (cascade)
            area_->cascadeSubWindows();
        sub->show();
        sub->raise();
        // setActiveSubWindow on the sub-window already active emits no subWindowActivated, so the
        // step is called directly.
        if (area_->activeSubWindow() == sub)
            childActivated(w); // it is in front again: its activation step runs again
        else
            area_->setActiveSubWindow(sub);
    } else {
        w->show();
        w->raise();
        w->activateWindow();
    }
    return w;
}

// ---- menu actions --------------------------------------------------------------------

void Zentra::Ayuda_Click() { openManual(); }

void Zentra::AcercaDe_Click() { showAbout(this); }

void Zentra::Salir_Click() { close(); }

void Zentra::Euros_Click()
{
    showEuros(this);
    // The prices changed under the window in front, which is active again: it reads them again.
    if (QMdiSubWindow* sub = area_->activeSubWindow())
        childActivated(sub->widget());
}

void Zentra::CalculaNif_Click() { showCalculaNif(this); }

void Zentra::DiarioDeCaja_Click()
{
    // Opened without cascading; once it opens, the frame itself is raised and made active.
    if (showChild(QStringLiteral("DIARIODECAJA"), false)) {
        raise();
        activateWindow();
    }
}

// The agenda keeps one window of its own, fixed in size, and opens in the frame's area;
// no cascade, which would take the other windows out of their maximised state.
void Zentra::Agenda_Click() { agenda::open(area_); }

bool Zentra::command(Command which)
{
    // Returns false when there is no target or the target refuses the command (an editor whose
    // matching button is off). A database error during the run is shown by showFailure and still
    // counts as handled.
    CommandTarget* target = currentTarget();
    if (!target || !target->canRun(which))
        return false;
    try {
        target->run(which);
    } catch (const db::Error& e) {
        showFailure(e);
    }
    return true;
}

// Keys of the menu win over the boxes of the child windows (a text box would take
// Shift+Del as "cut" otherwise), as the old menus did.
bool Zentra::eventFilter(QObject* watched, QEvent* e)
{
    // The MDI background is rebuilt at the viewport's new size.
    if (e->type() == QEvent::Resize && watched == area_->viewport())
        area_->setBackground(frameBackground(area_->viewport()->size()));
    if (e->type() == QEvent::ShortcutOverride) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Only widgets inside this frame window count, so dialogs keep their keys. Ignoring the
        // ShortcutOverride and stopping it here keeps the focused widget from claiming the key, so
        // the matching QAction fires: Shift+Del in a text box runs Borra instead of cutting, as
        // the router test checks.
        if (w && w->window() == this) {
            auto* k = static_cast<QKeyEvent*>(e);
            // keyCombination keeps the modifiers, so Shift+Del compares equal to the stored
            // sequence.
            const QKeySequence pressed(k->keyCombination());
            if (commandKeys_.contains(pressed)) {
                e->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

} // namespace zentrafix
