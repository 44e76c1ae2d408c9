// Two seats of a shop on one DATOS.MDB, played at random: two forked copies of the program,
// each with its own connection, its main window and its windows, take turns at what a seat
// does (clients and articles, delivery notes, invoices, budgets, orders, the summary of
// notes, budgets invoiced, Busca and Regraba, deletes, cancels, the cash book). A third copy
// hands out the turns and, after each one, reads the file with plain SQL and checks it
// against sums of its own and against what the seat says it typed. Now and then it has both
// seats start a save at one moment; a seat refused as the file was held (Error:3218) counts
// against the run, unless the other seat held it past the busy timeout.
//
//   SUITE_SEATS_SEED      the first session's seed (1); session i plays seed + i
//   SUITE_SEATS_SESSIONS  how many sessions (3), each on a fresh file
//   SUITE_SEATS_STEPS     turns per session (60)
//
// A failing session prints its seed and its steps; SUITE_SEATS_SEED=<seed>
// SUITE_SEATS_SESSIONS=1 plays it again, step by step the same. A long run, about a second
// and a half a session: SUITE_SEATS_SESSIONS=2000 build/bin/zentrafix_tests
// --gtest_filter='TwoSeatsTest.*'; it ends with how often each thing was done.
#include "two_seats_support.h"

#include "zentrafix/billing/billing_windows.h"
#include "zentrafix/billing/facturas.h"
#include "zentrafix/billing/line_grid.h"
#include "zentrafix/billing/resumen.h"
#include "zentrafix/frame/office_windows.h"
#include "zentrafix/frame/zentra.h"
#include "zentrafix/ledger/diariodecaja.h"
#include "zentrafix/ledger/ledger_windows.h"
#include "zentrafix/masters/farticulos.h"
#include "zentrafix/masters/fclientes.h"
#include "zentrafix/masters/picker.h"
#include "zentrafix/testing/fixture.h"

#include "platform/forms/window_registry.h"
#include "platform/testing/child_process.h"
#include "platform/testing/environment.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <thread>

using namespace seats_test;
using zentrafix::Command;

namespace {

// prepare stores the prepared articles with the notes' quantities already taken off this, and
// addRecord types it, so checkStock can expect this figure less the CABECERA lines for every
// article.
constexpr int kStartingStock = 100;     // every article starts with it, typed or stored
// checkLocked excuses an Error:3218 only when the other seat's measured saveMs is above this many
// milliseconds.
constexpr qint64 kBusyTimeoutMs = 3000; // how long the layer waits for a file another holds

// Now on the steady clock, which every process of the session shares.
qint64 nowNs()
{
    // Given in nanoseconds, so Seat::step can rebuild the exact steady_clock time_point from the
    // number the referee sends.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Today as the integer yyyyMMdd, the form in which prepare stores FECHAREAL and checkCashShown
// compares it.
qint64 today() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLongLong(); }

// ---- A document line as a seat enters it and as the file holds it -----------------------------

struct Line {
    QString code; // "*": a delivery note's heading
    QString text;
    std::optional<double> quantity;
    bool taken = false; // came with a note or a budget taken into the invoice (not compared)

    // A line with an article is known by its code (its text is the article's at the time);
    // any other by its text.
    bool same(const Line& other) const
    {
        // An empty or "*" code falls back to the text, so headings and hand-typed lines match by
        // description.
        const bool byCode = !code.isEmpty() && code != QLatin1String("*");
        // Both quantities absent counts as equal, one absent never does; present values within
        // 1e-9 are equal.
        const bool sameQuantity = quantity.has_value() == other.quantity.has_value()
            && (!quantity || std::abs(*quantity - *other.quantity) < 1e-9);
        // Only the other line's code is trimmed, so a.same(b) and b.same(a) can differ when just
        // one of the codes has spaces.
        return sameQuantity && (byCode ? code == other.code.trimmed() : text == other.text);
    }
    QString shown() const
    {
        // Code P2 with quantity 3 shows as "P2 x3"; a heading shows its text alone.
        const QString what = !code.isEmpty() && code != QLatin1String("*") ? code : text;
        return quantity ? QStringLiteral("%1 x%2").arg(what).arg(*quantity) : what;
    }
};
using Lines = std::vector<Line>;

// Used in logs and failure messages, for example [P1 x2, P3 x1].
QString shown(const Lines& lines)
{
    QStringList parts;
    for (const Line& l : lines)
        parts << l.shown();
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

bool same(const Lines& a, const Lines& b)
{
    // Lines are compared position by position, so the same lines in another order differ.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i].same(b[i]))
            return false;
    return true;
}

QJsonArray toJson(const Lines& lines)
{
    QJsonArray out;
    // Each line travels as [code, text, quantity], with null for no quantity; the taken flag is
    // not sent.
    for (const Line& l : lines)
        out.append(QJsonArray{l.code, l.text, l.quantity ? QJsonValue(*l.quantity) : QJsonValue()});
    return out;
}

Lines linesFrom(const QJsonArray& array)
{
    Lines out;
    for (const QJsonValue& v : array) {
        const QJsonArray a = v.toArray();
        // A null third element gives no quantity; taken stays false on every rebuilt line.
        out.push_back(
            {a[0].toString(), a[1].toString(), a[2].isNull() ? std::nullopt : std::optional<double>(a[2].toDouble())});
    }
    return out;
}

std::optional<double> number(const QVariant& v)
{
    // A NULL column gives no quantity, as on a heading line.
    return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

// The lines of a document as stored, in their order.
Lines storedLines(const QString& path, const QString& table, qint64 key)
{
    Lines out;
    // Table and key are pasted into the SQL; ORDER BY rowid gives the entry order that the
    // position-by-position compare needs.
    for (const PlainRow& r : plainRows(path,
                                       QStringLiteral("SELECT CODIGO, DESCRIPCION, CANTIDAD FROM %1 "
                                                      "WHERE NUMEROREAL = %2 ORDER BY rowid")
                                           .arg(table)
                                           .arg(key)))
        out.push_back({r.value("CODIGO").toString(), r.value("DESCRIPCION").toString(), number(r.value("CANTIDAD"))});
    return out;
}

// A number as the program writes it in a heading or a posting: thousands with dots.
QString grouped(qint64 n)
{
    QString digits = QString::number(n);
    // Dots go in from the right every three digits: 1234567 gives 1.234.567, while 999 is left as
    // it is.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return digits;
}

// ---- The three editors -----------------------------------------------------------------------

struct Editor {
    // The window name as registered, which editorOf matches against.
    const char* window;
    // The headers table, each document keyed by FRAREAL.
    const char* headers;
    // The lines table, whose NUMEROREAL holds the header's FRAREAL.
    const char* lines;
    const char* parties; // the table whose names the documents' CLIENTE holds
    // The column in parties whose values findDocument and newDocument match with the headers'
    // CLIENTE.
    const char* partyField;
};

// readStored reads all three pairs of tables in this order after every step.
const Editor kEditors[] = {
    {"FACTURAS", "CABECERA", "LINEA", "CLIENTES", "CLIENTE"},
    {"PRESUPUESTOS", "CABECERAPRESUPUESTO", "LINEAPRESUPUESTO", "CLIENTES", "CLIENTE"},
    {"PEDIDOS", "CABECERAPEDIDO", "LINEAPEDIDO", "PROVEEDORES", "NOMBRE_COMERCIAL"},
};

const Editor& editorOf(const QString& window)
{
    for (const Editor& e : kEditors)
        if (window == QLatin1String(e.window))
            return e;
    // An unknown window name gets the invoices' tables.
    return kEditors[0];
}

// =============================================================================================
// A seat: one copy of the program, driven through its windows as a person at it would.
// =============================================================================================

class Seat;

// One thing a seat does, in the window it does it in. `can` says whether the seat's windows
// let it now; the seat draws among those that can, by weight.
struct Action {
    // The label that goes into the reply's action and is counted in the figures.
    const char* what;
    // Passed to can and run; the action's weight is multiplied by four when this window is in
    // front.
    const char* window;
    // A relative weight among the actions that can run now; only the ratios matter.
    int weight;
    bool (*can)(Seat&, const char* window);
    void (*run)(Seat&, const char* window);
};

class Seat {
public:
    // Each forked copy builds its own Seat, so the program singleton that the constructor resets
    // belongs to that process.
    Seat(QChar me, const QString& folder, forms::MessageScript& messages);
    // A step drawn by `draw`; with `together` (a moment, nowNs()), a save started then, in a
    // window holding a document, as the other seat starts one.
    QByteArray step(quint32 draw, qint64 together = 0);

    // ---- what the actions use ----
    QChar me;
    QString path; // DATOS.MDB
    // The fixture's script: the constructor installs the answering rule on it, and saidSince reads
    // the prompts it recorded.
    forms::MessageScript& messages;
    // Created only after the program is reset and the windows are defined; its MDI area is where
    // front() looks.
    std::unique_ptr<zentrafix::Zentra> main;
    // Reseeded at each step from the referee's draw, so a session replays step for step from its
    // seed.
    QRandomGenerator rng;
    int made = 0; // names and edits typed so far, so every value typed is new

    // What this seat entered into the document each editor holds, as it entered it: the
    // lines, and the notes and budgets taken into it since it was last stored.
    struct Held {
        Lines lines;
        QJsonArray took; // [table, key]
    };
    // Keyed by window name; emptied when that window closes, or when a document in it is started,
    // found, cancelled or deleted.
    QHash<QString, Held> held;

    // Emptied at each step; actions add stored, deleted, took, cash or retypedTaken, and step adds
    // saveMs, seat, action, did, said and odd.
    QJsonObject out; // the answer of the step
    // Joined with "; " into the reply's did, which the referee writes into its step log.
    QStringList did;
    QJsonArray odd; // what the seat saw go wrong on its screen

    // Returns 0 to n-1; for n of 0 or 1 the generator is not touched, so a draw with one or no
    // choice does not shift the later ones.
    int draw(int n) { return n <= 1 ? 0 : int(rng.bounded(quint32(n))); }
    // True one time in inN: chance(4) holds a quarter of the time.
    bool chance(int inN) { return draw(inN) == 0; }
    template <class T>
    const T& pick(const std::vector<T>& from)
    {
        // The vector must not be empty, since draw(0) gives 0.
        return from[size_t(draw(int(from.size())))];
    }
    // Each call opens a fresh read-only connection and reads the rows in full, so it sees what
    // either seat has committed.
    std::vector<PlainRow> rows(const QString& select) { return plainRows(path, select); }

    // nullptr when that window is not open.
    QWidget* openWindow(const char* name) const { return zentrafix::Program::instance().windows().find(name); }
    // Brings the window to the front, as its menu item does, unless it is in front already.
    template <class W>
    W* front(const char* name)
    {
        // Compared with the active subwindow's widget, so a window that is open but behind another
        // still goes through showChild.
        QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
        QWidget* w = openWindow(name);
        if (!w || !active || active->widget() != w)
            w = main->showChild(QString::fromLatin1(name));
        // Lets the activation and anything queued by it run before the action touches the window.
        QCoreApplication::processEvents();
        // nullptr when the window is not of type W.
        return qobject_cast<W*>(w);
    }
    // A false result stops addRecord and editRecord before they type anything.
    bool command(Command c) { return main->command(c); }
    // The prompts of the message boxes shown since `from`.
    QStringList saidSince(size_t from) const
    {
        QStringList out;
        // Counting from a size taken before an action gives just the prompts shown since then.
        for (size_t i = from; i < messages.shown().size(); ++i)
            out << messages.shown()[i].prompt;
        return out;
    }
    // Each entry goes into the reply's odd, and the referee turns each one into a screen
    // violation.
    void strange(const QString& what) { odd.append(what); }

    // The next modal window the call opens is answered by `act`; none opened, nothing done.
    class Answer {
    public:
        // The flag is shared with the queued callbacks, so they can tell once the Answer has gone.
        explicit Answer(std::function<void(QWidget*)> act) : armed_(std::make_shared<bool>(true))
        {
            // Checks for a modal up to 51 times (50 retries), each on a zero-delay timer, while
            // the command runs the dialog's own loop.
            arm(armed_, std::move(act), 50);
        }
        // Disarms on scope exit, so a callback still queued once the command has returned does
        // nothing; each use therefore wraps a single command in its own block.
        ~Answer() { *armed_ = false; }

    private:
        static void arm(std::shared_ptr<bool> armed, std::function<void(QWidget*)> act, int tries)
        {
            // A zero-delay timer runs at the next pass of whichever event loop is running,
            // including a modal dialog's.
            QTimer::singleShot(0, [armed, act, tries] {
                if (!*armed)
                    return;
                // The flag is cleared before act runs, so dialogs that act itself opens are not
                // answered a second time.
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    *armed = false;
                    act(modal);
                } else if (tries > 0) {
                    arm(armed, act, tries - 1);
                }
            });
        }
        std::shared_ptr<bool> armed_;
    };
};

// ---- Pickers and grids, as a person uses them -----------------------------------------------

// Types the start of a name into a picker's box and presses Enter; the list goes there (a
// two-step picker lists that party's documents, the last one current).
void typeInPicker(zentrafix::Picker* p, const QString& typed)
{
    // The text is set directly and only Return is sent; the listing that follows is the picker's
    // own doing.
    p->Text1->setText(typed);
    QTest::keyClick(p->Text1, Qt::Key_Return);
}

// Makes the document of that key the current row of a picker's documents; false when it is
// not listed.
bool chooseDocument(zentrafix::Picker* p, qint64 key)
{
    // Reads the picker's documents as loaded after typing; with no FRAREAL column (k < 0) the loop
    // never runs and the result is false.
    const db::Recordset docs = p->documentRecordset();
    const int k = docs.fieldIndex(QStringLiteral("FRAREAL"));
    for (int r = 0; k >= 0 && r < docs.recordCount(); ++r) {
        if (docs.rowAt(r).at(size_t(k)).toInt64() == key) {
            // Takes grid row r to be recordset row r; Aceptar then accepts the current row.
            p->DBGrid1->setCurrentIndex(p->DBGrid1->model()->index(r, 0));
            return true;
        }
    }
    return false;
}

zentrafix::DocumentEditor* editorWindow(Seat& s, const char* window)
{
    // nullptr when the window is closed or is not a DocumentEditor.
    return qobject_cast<zentrafix::DocumentEditor*>(s.openWindow(window));
}

// Types a cell of the lines grid and presses Enter there.
void typeCell(zentrafix::DocumentEditor* e, int row, const char* field, const QString& text)
{
    // The column comes from the editor's profile, so one field name finds its column in each of
    // the three editors.
    const QModelIndex cell = e->lineModel()->index(row, e->profile().columnOf(QString::fromLatin1(field)));
    e->list3->setCurrentIndex(cell);
    // The model is set directly, not through an item editor, and Return then goes through the
    // editor's own key handler.
    e->lineModel()->setData(cell, text);
    e->list3_KeyPress(Qt::Key_Return);
    QCoreApplication::processEvents(); // a refusal queued by the grid shows
}

// Typing in the grid was refused with a failure of the file. Only the other seat's delete of
// the document stored explains that; either way the seat goes on from what the grid shows.
bool typingRefused(Seat& s, zentrafix::DocumentEditor* e, const char* window, size_t before)
{
    // Only prompts beginning with "Error:" count as refusals; other messages of the step are
    // ignored here.
    QStringList failures;
    for (const QString& said : s.saidSince(before))
        if (said.startsWith(QLatin1String("Error:")))
            failures << said;
    if (failures.isEmpty())
        return false;
    // A refusal is excused only for a stored document whose header row is gone from the file; a
    // new document never has that excuse.
    const bool deleted = e->holdsStoredDocument()
        && s.rows(
                QStringLiteral("SELECT FRAREAL FROM %1 WHERE FRAREAL = %2").arg(editorOf(window).headers).arg(e->key()))
               .empty();
    if (!deleted)
        s.strange(QStringLiteral("typing in document %1, which nobody deleted, was refused: %2")
                      .arg(e->key())
                      .arg(failures.join(QStringLiteral(" | "))));
    // held is rebuilt from the grid, so the next gridShowsWhatWasEntered compares with what the
    // screen now holds instead of reporting the same gap again.
    Lines shown;
    for (const zentrafix::EditedLine& l : e->lineModel()->lines())
        shown.push_back({l.CODIGO, l.DESCRIPCION, l.CANTIDAD});
    s.held[window].lines = shown;
    s.did << QStringLiteral("refused: %1").arg(failures.join(QStringLiteral(" | ")));
    // true tells the caller to stop the action; held now mirrors the grid.
    return true;
}

// The grid must show the lines this seat entered; when it does not, something took them.
bool gridShowsWhatWasEntered(Seat& s, zentrafix::DocumentEditor* e, const char* window)
{
    // Only counts are compared: equal counts with different lines pass here and are left to the
    // referee's checkStoredAsEntered.
    const int onScreen = e->lineModel()->lineCount();
    const int entered = int(s.held[window].lines.size());
    if (onScreen == entered)
        return true;
    s.strange(QStringLiteral("the lines grid of %1 (document %2) shows %3 lines; this seat entered %4: %5")
                  .arg(window)
                  .arg(e->key())
                  .arg(onScreen)
                  .arg(entered)
                  .arg(shown(s.held[window].lines)));
    // false stops addLine, retypeQuantity and the taking actions, since row numbers would no
    // longer match held.
    return false;
}

// ---- Master files: clients and articles -------------------------------------------------------

bool isClients(const char* window) { return QLatin1String(window) == QLatin1String("FCLIENTES"); }

zentrafix::MasterFile* masterWindow(Seat& s, const char* window)
{
    return qobject_cast<zentrafix::MasterFile*>(s.openWindow(window));
}

// The value a seat types for a record names the record and the seat: "TEL CLI A3 B7" is
// the telephone seat B typed, its 7th value, for the client CLI A3.
QString typedFor(Seat& s, const char* window, const QString& key)
{
    // Gives TEL or ART, the key, the seat letter and a fresh count; checkTypedValues relies on the
    // space that follows the key.
    return QStringLiteral("%1 %2 %3%4")
        .arg(isClients(window) ? QStringLiteral("TEL") : QStringLiteral("ART"), key)
        .arg(s.me)
        .arg(++s.made);
}

void addRecord(Seat& s, const char* window)
{
    // The card is brought to the front first, so Nuevo goes to this master window.
    auto* m = s.front<zentrafix::MasterFile>(window);
    if (!s.command(Command::Nuevo))
        return;
    // typedFor counts again, so one record uses two numbers: seat A's fifth value makes client CLI
    // A5 with telephone "TEL CLI A5 A6".
    const int n = ++s.made;
    if (isClients(window)) {
        const QString name = QStringLiteral("CLI %1%2").arg(s.me).arg(n);
        // The name goes into the box the other actions read the shown key from, and the value into
        // the box editRecord types into for clients.
        m->Text1[11]->setText(name);
        m->Text1[3]->setText(typedFor(s, window, name));
        s.did << QStringLiteral("adds client %1").arg(name);
    } else {
        auto* a = static_cast<zentrafix::FARTICULOS*>(m);
        const QString code = QStringLiteral("%1%2").arg(s.me).arg(n);
        a->Text1[11]->setText(code);
        a->Text1[10]->setText(typedFor(s, window, code));
        // Typed as kStartingStock, so checkStock treats a new article like a prepared one.
        a->numero[6]->setText(QString::number(kStartingStock));
        (a->numero[1]->isEnabled() ? a->numero[1] : a->numero[0])->setText(QStringLiteral("12"));
        // Called by hand, so whatever the form does on its timer has run before Graba.
        a->Timer1_Timer();
        s.did << QStringLiteral("adds article %1").arg(code);
    }
    // The result is not checked: the referee judges from the file whether the record went in.
    s.command(Command::Graba);
}

// Shows a record on the card by typing it in the search box: often the one added last
// (the last row number), else any.
void showRecord(Seat& s, const char* window)
{
    auto* m = s.front<zentrafix::MasterFile>(window);
    const bool clients = isClients(window);
    const QString searched = clients ? QStringLiteral("CLIENTE") : QStringLiteral("DESCRIPCION");
    // Rows come in entry order, so all.back() is the newest; clients are searched by name and
    // articles by description.
    const auto all = s.rows(QStringLiteral("SELECT %1 AS SEARCHED FROM %2 ORDER BY rowid")
                                .arg(searched, clients ? QStringLiteral("CLIENTES") : QStringLiteral("ARTICULOS")));
    if (all.empty())
        return;
    // Half the time the newest row, otherwise any row with equal chance; with one row both choices
    // give it.
    const PlainRow& row = s.chance(2) ? all.back() : s.pick(all);
    // The search box alone is expected to bring the record up; processEvents lets the form react.
    m->Text8->setText(row.value("SEARCHED").toString());
    QCoreApplication::processEvents();
    // Reports what the card now shows, which can differ from the searched value when another
    // record matched.
    s.did << QStringLiteral("shows %1").arg(m->Text1[11]->text());
}

bool cardShown(Seat& s, const char* window)
{
    const auto* m = masterWindow(s, window);
    // Shown means locked, that is not being edited, with a key in the box; editing and deleting
    // need it.
    return m && m->isLocked() && !m->Text1[11]->text().isEmpty();
}

bool cardOpen(Seat& s, const char* window)
{
    const auto* m = masterWindow(s, window);
    // An unlocked card is open for typing, so saving it has something to store.
    return m && !m->isLocked();
}

void editRecord(Seat& s, const char* window)
{
    auto* m = s.front<zentrafix::MasterFile>(window);
    const QString shown = m->Text1[11]->text();
    // Counted first, so that a message from the program during Edita can account for a changed
    // record.
    const size_t before = s.messages.shown().size();
    // Edita refused, or the card still locked after it, means the card is not editable, and
    // nothing is typed.
    if (!s.command(Command::Edita) || m->isLocked()) {
        s.did << QStringLiteral("Edita on %1: not open for editing").arg(shown);
        return;
    }
    const QString now = m->Text1[11]->text();
    // If Edita brought up another record, the program must have said something; a silent switch is
    // reported.
    if (now != shown && s.saidSince(before).isEmpty())
        s.strange(QStringLiteral("Edita on %1 opened %2 without a word").arg(shown, now));
    // Clients get a telephone and articles a description, the columns checkTypedValues reads back
    // as TELEFONOS and DESCRIPCION.
    QLineEdit* box = isClients(window) ? m->Text1[3] : m->Text1[10];
    // Named after the record shown now, not the one shown before Edita, so the value names the row
    // it will be saved into.
    box->setText(typedFor(s, window, now));
    // Nothing is saved here; a later saveRecord step stores it, possibly after the other seat has
    // acted.
    s.did << QStringLiteral("Edita %1, types %2").arg(now, box->text());
}

void saveRecord(Seat& s, const char* window)
{
    auto* m = s.front<zentrafix::MasterFile>(window);
    s.did << QStringLiteral("Graba %1").arg(m->Text1[11]->text());
    s.command(Command::Graba);
}

void deleteRecord(Seat& s, const char* window)
{
    auto* m = s.front<zentrafix::MasterFile>(window);
    const QString shown = m->Text1[11]->text();
    const QString select = isClients(window) ? QStringLiteral("SELECT CLIENTE AS K FROM CLIENTES ORDER BY rowid")
                                             : QStringLiteral("SELECT CODIGO AS K FROM ARTICULOS ORDER BY rowid");
    // Reads every key afresh from the file on each call.
    auto keys = [&] {
        std::set<QString> k;
        for (const PlainRow& r : s.rows(select))
            k.insert(r.value("K").toString());
        return k;
    };
    const std::set<QString> before = keys();
    s.command(Command::Borra); // "¿Esta seguro…?" is answered Yes
    // Only one seat acts in a step unless both are saving, so any key that goes between the two
    // reads went with this delete.
    const std::set<QString> after = keys();
    QStringList gone;
    for (const QString& k : before)
        if (!after.count(k))
            gone << k;
    s.did << QStringLiteral("Borra %1").arg(shown);
    // Nothing gone is allowed, as for a refused delete; removing another key, or more than the one
    // shown, is reported.
    if (!gone.isEmpty() && gone != QStringList{shown})
        s.strange(QStringLiteral("Borra on %1 deleted %2").arg(shown, gone.join(QStringLiteral(", "))));
}

// ---- Documents --------------------------------------------------------------------------------

bool canStartNew(Seat& s, const char* window)
{
    const auto* e = editorWindow(s, window);
    // A window not yet open also counts, since newDocument opens it.
    return !e || e->command3d6->isEnabled();
}

bool holdsDocument(Seat& s, const char* window)
{
    const auto* e = editorWindow(s, window);
    return e && (e->holdsNewDocument() || e->holdsStoredDocument());
}

bool holdsStored(Seat& s, const char* window)
{
    const auto* e = editorWindow(s, window);
    return e && e->holdsStoredDocument();
}

bool holdsNewInvoice(Seat& s, const char*)
{
    const auto* e = editorWindow(s, "FACTURAS");
    // Only the invoices' editor, holding a new document with option3d4 checked, allows notes and
    // budgets to be taken in, whatever window the action names.
    return e && e->holdsNewDocument() && e->option3d4->isChecked();
}

bool cancellable(Seat& s, const char* window)
{
    // The seats never cancel or delete orders.
    return QLatin1String(window) != QLatin1String("PEDIDOS") && holdsDocument(s, window);
}

bool deletable(Seat& s, const char* window)
{
    return QLatin1String(window) != QLatin1String("PEDIDOS") && holdsStored(s, window);
}

void addLine(Seat& s, const char* window)
{
    auto* e = s.front<zentrafix::DocumentEditor>(window);
    // Stops when held and the grid disagree, since the row to type in would be wrong.
    if (!gridShowsWhatWasEntered(s, e, window))
        return;
    Seat::Held& h = s.held[window];
    // The blank row after the last line; typing into it adds a line.
    const int row = e->lineModel()->lineCount();
    const QString quantity = QString::number(1 + s.draw(5));
    const size_t before = s.messages.shown().size();
    // A hand-typed line only where the editor has a VAT column, and there one time in four.
    if (e->profile().columnOf(QStringLiteral("IVA")) >= 0 && s.chance(4)) {
        const QString text = QStringLiteral("A MANO %1%2").arg(s.me).arg(++s.made);
        typeCell(e, row, "DESCRIPCION", text);
        if (typingRefused(s, e, window, before))
            return;
        // The description must turn the blank row into a line before quantity, VAT and price go
        // into that row.
        if (e->lineModel()->lineCount() != row + 1) {
            s.strange(QStringLiteral("a description typed in the blank row made no line"));
            return;
        }
        typeCell(e, row, "CANTIDAD", quantity);
        // VAT 21 and price 5 are fixed; only text and quantity are compared later.
        typeCell(e, row, "IVA", QStringLiteral("21"));
        typeCell(e, row, "PU", QStringLiteral("5"));
        if (typingRefused(s, e, window, before))
            return;
        // Recorded with no code, so Line::same compares it by its text.
        h.lines.push_back({QString(), text, quantity.toDouble()});
        s.did << QStringLiteral("types line %1 x%2").arg(text, quantity);
        return;
    }
    // Any article in the file, including those the other seat added.
    const auto articles = s.rows(QStringLiteral("SELECT CODIGO FROM ARTICULOS ORDER BY rowid"));
    if (articles.empty())
        return;
    const QString code = s.pick(articles).value("CODIGO").toString();
    typeCell(e, row, "CODIGO", code);
    if (typingRefused(s, e, window, before))
        return;
    if (e->lineModel()->lineCount() != row + 1) {
        s.strange(QStringLiteral("the code %1 typed in the blank row made no line").arg(code));
        return;
    }
    typeCell(e, row, "CANTIDAD", quantity);
    if (typingRefused(s, e, window, before))
        return;
    // Recorded with a code and no text, since the stored DESCRIPCION is the article's and same
    // compares article lines by code.
    h.lines.push_back({code, QString(), quantity.toDouble()});
    s.did << QStringLiteral("types line %1 x%2").arg(code, quantity);
}

// Declared ahead so that newDocument can take notes into a fresh invoice.
void takeNotes(Seat& s, const char*);

void newDocument(Seat& s, const char* window)
{
    const Editor& ed = editorOf(window);
    QString party;
    if (QLatin1String(window) == QLatin1String("PRESUPUESTOS")) {
        // A budget goes to a client with a workshop ticket; the prepared file gives each client
        // one ticket.
        const auto tickets = s.rows(QStringLiteral("SELECT CLIENTE FROM ENTRADAS ORDER BY rowid"));
        party = s.pick(tickets).value("CLIENTE").toString(); // its tickets listed, the last current
    } else {
        // Most documents go to the shop's regular clients, so that their notes pile up.
        const auto parties
            = s.rows(QStringLiteral("SELECT %1 AS P FROM %2 ORDER BY rowid").arg(ed.partyField, ed.parties));
        if (!parties.empty())
            party = s.pick(parties).value("P").toString();
        // Three times in four an invoice goes to CLI P1 or CLI P2, the clients with prepared
        // notes.
        if (QLatin1String(window) == QLatin1String("FACTURAS") && !s.chance(4))
            party = QStringLiteral("CLI P%1").arg(1 + s.draw(2));
    }
    // An empty party makes the picker be cancelled; otherwise one time in twelve it is cancelled
    // on purpose.
    const bool cancelled = party.isEmpty() || s.chance(12);
    auto* e = s.front<zentrafix::DocumentEditor>(window);
    {
        // Armed before Nuevo, which is expected to open a picker; any other modal is rejected.
        Seat::Answer answer([&](QWidget* w) {
            auto* p = qobject_cast<zentrafix::Picker*>(w);
            if (!p || cancelled) {
                static_cast<QDialog*>(w)->reject();
                return;
            }
            typeInPicker(p, party);
            p->Aceptar->click();
        });
        s.command(Command::Nuevo);
    }
    // With the picker cancelled, or Nuevo refused, no new document appears and the step ends here.
    if (!e->holdsNewDocument()) {
        s.did << QStringLiteral("Nueva: no document (picker %1)").arg(cancelled ? "cancelled" : "answered");
        return;
    }
    // A new document starts with nothing entered and nothing taken.
    s.held[window] = {};
    auto* f = qobject_cast<zentrafix::FACTURAS*>(e);
    // Half of the new documents in the invoices' window become delivery notes through option3d7.
    const bool note = f && s.chance(2);
    if (note)
        f->option3d7->click();
    if (f && !note && s.chance(3))
        f->pg->click(); // outstanding
    s.did
        << QStringLiteral("Nueva %1 %2 for %3").arg(note ? "note" : "document").arg(e->key()).arg(e->Text1[14]->text());
    // Only a document that is not a note takes notes here, one time in three.
    if (f && !note && s.chance(3))
        takeNotes(s, window); // invoicing the client's notes
    // Zero to two lines are typed straight away.
    for (int n = s.draw(3); n > 0; --n)
        addLine(s, window);
}

void retypeQuantity(Seat& s, const char* window)
{
    auto* e = s.front<zentrafix::DocumentEditor>(window);
    if (!gridShowsWhatWasEntered(s, e, window))
        return;
    // A reference, so the retyped quantity goes into held itself.
    Lines& lines = s.held[window].lines;
    std::vector<int> rows, taken;
    for (int r = 0; r < int(lines.size()); ++r) {
        if (lines[size_t(r)].quantity)
            rows.push_back(r);
        if (lines[size_t(r)].quantity && lines[size_t(r)].taken)
            taken.push_back(r);
    }
    // When taken lines exist, two times in three one of them is retyped, so that the invoice edits
    // a note's line.
    if (!taken.empty() && !s.chance(3))
        rows = taken; // a line of a note taken in: what the note said is mended on the invoice
    if (rows.empty())
        return;
    const int row = s.pick(rows);
    // A quantity from 1 to 9, which may equal the old one; it still counts as retyped.
    const QString quantity = QString::number(1 + s.draw(9));
    const size_t before = s.messages.shown().size();
    typeCell(e, row, "CANTIDAD", quantity);
    if (typingRefused(s, e, window, before))
        return;
    lines[size_t(row)].quantity = quantity.toDouble();
    // Lets the referee count how often a taken line was edited.
    if (lines[size_t(row)].taken)
        s.out[QStringLiteral("retypedTaken")] = true;
    s.did << QStringLiteral("types UND. %1 on line %2 (%3)").arg(quantity).arg(row + 1).arg(lines[size_t(row)].shown());
}

bool hasLines(Seat& s, const char* window) { return holdsDocument(s, window) && !s.held[window].lines.empty(); }

// Graba a new document, Regraba a stored one. A number another seat took meanwhile is
// refused: the seat types the next free one, as the message asks, and saves again.
void saveDocument(Seat& s, const char* window)
{
    auto* e = s.front<zentrafix::DocumentEditor>(window);
    const Editor& ed = editorOf(window);
    // Read before the command, since a successful Graba turns the new document into a stored one.
    const bool isNew = e->holdsNewDocument();
    const qint64 key = e->key();
    size_t before = s.messages.shown().size();
    // A stored document is saved again through Edita.
    s.command(isNew ? Command::Graba : Command::Edita);
    const QStringList said = s.saidSince(before);
    // The case is recognised by there being exactly one message and it containing "ya está usado".
    if (isNew && said.size() == 1 && said[0].contains(QStringLiteral("ya está usado"))) {
        const bool note = e->option3d7 && e->option3d7->isChecked();
        const auto counter = s.rows(QStringLiteral("SELECT N_FRA, N_ALB FROM CONFIGURACION"));
        // The counter is read as the other seat left it: N_ALB for a note into numero[5],
        // otherwise N_FRA into numero[6].
        e->numero[note ? 5 : 6]->setText(counter.at(0).value(note ? "N_ALB" : "N_FRA").toString());
        before = s.messages.shown().size();
        s.command(Command::Graba);
    }
    // Counted as stored only with no message at all, a stored document on screen and the same key;
    // any warning counts as not stored, and then nothing is sent for checking.
    const bool stored = s.saidSince(before).isEmpty() && e->holdsStoredDocument() && e->key() == key;
    s.did << QStringLiteral("%1 %2 %3: %4")
                 .arg(isNew ? "Graba" : "Regraba")
                 .arg(key)
                 .arg(shown(s.held[window].lines))
                 .arg(stored ? "stored" : "not stored");
    if (!stored)
        return;
    Seat::Held& h = s.held[window];
    // The referee compares entered with the file in checkStoredAsEntered, and uses took to let
    // those documents leave their tables.
    s.out[QStringLiteral("stored")] = QJsonObject{
        {"headers", ed.headers}, {"lines", ed.lines}, {"key", key}, {"entered", toJson(h.lines)}, {"took", h.took}};
    // The lines stay held, as the document remains on screen, but what was taken has now been
    // reported and must not go out again with the next save.
    h.took = {};
}

void findDocument(Seat& s, const char* window)
{
    const Editor& ed = editorOf(window);
    std::set<QString> parties;
    for (const PlainRow& r :
         s.rows(QStringLiteral("SELECT %1 AS P FROM %2 ORDER BY rowid").arg(ed.partyField, ed.parties)))
        parties.insert(r.value("P").toString());
    // In the invoices' window, mostly a delivery note: the seats' notes are what the other
    // seat's invoices take.
    std::vector<PlainRow> docs, notes;
    for (const PlainRow& r :
         s.rows(QStringLiteral("SELECT FRAREAL, CLIENTE, FACTURA FROM %1 WHERE FRAREAL > 0 ORDER BY rowid")
                    .arg(ed.headers))) {
        // Only documents of a current party, since the picker is reached by typing the party.
        if (!parties.count(r.value("CLIENTE").toString()))
            continue;
        docs.push_back(r);
        // FACTURA 0 marks a delivery note.
        if (r.value("FACTURA").toLongLong() == 0)
            notes.push_back(r);
    }
    // When notes exist, two times in three the invoices' window looks for a note.
    if (QLatin1String(window) == QLatin1String("FACTURAS") && !notes.empty() && !s.chance(3))
        docs = notes;
    // The window comes to the front before the empty check, so even a find with nothing to find
    // leaves it open and in front.
    auto* e = s.front<zentrafix::DocumentEditor>(window);
    if (docs.empty()) {
        s.did << QStringLiteral("nothing to find");
        return;
    }
    const PlainRow& doc = s.pick(docs);
    const qint64 key = doc.value("FRAREAL").toLongLong();
    {
        Seat::Answer answer([&](QWidget* w) {
            auto* p = qobject_cast<zentrafix::Picker*>(w);
            if (!p) {
                static_cast<QDialog*>(w)->reject();
                return;
            }
            // The client's name lists that party's documents, and the chosen key is then made the
            // current one.
            typeInPicker(p, doc.value("CLIENTE").toString());
            // A document the file holds that the picker does not list is reported, and Aceptar is
            // still pressed on whatever row is current.
            if (!chooseDocument(p, key))
                s.strange(QStringLiteral("Busca does not list document %1 of %2")
                              .arg(key)
                              .arg(doc.value("CLIENTE").toString()));
            p->Aceptar->click();
        });
        s.command(Command::Busca);
    }
    Seat::Held& h = s.held[window];
    h = {};
    // held starts from the lines as stored now, so later typing is compared from the right
    // starting point.
    if (e->holdsStoredDocument())
        h.lines = storedLines(s.path, ed.lines, e->key());
    // Prints the key searched and the key shown; they differ when the picker accepted another row.
    s.did << QStringLiteral("Busca %1: shows %2 %3").arg(key).arg(e->key()).arg(shown(h.lines));
}

void cancelDocument(Seat& s, const char* window)
{
    auto* e = s.front<zentrafix::DocumentEditor>(window);
    s.did << QStringLiteral("Anula %1").arg(e->key());
    // Whatever Anula leaves on screen, held is emptied after it.
    s.command(Command::AnulaFacturas);
    s.held[window] = {};
}

void deleteDocument(Seat& s, const char* window)
{
    auto* e = s.front<zentrafix::DocumentEditor>(window);
    const qint64 key = e->key();
    const size_t before = s.messages.shown().size();
    s.command(Command::BorraFacturas); // "¿Realmente quiere borrar…?" is answered Yes
    // Only the FACTURA BORRADA message counts as deleted; otherwise held is kept as it was.
    const bool deleted = s.saidSince(before).contains(QStringLiteral("FACTURA BORRADA"));
    s.did << QStringLiteral("Borra %1: %2").arg(key).arg(deleted ? "deleted" : "not deleted");
    if (deleted) {
        // Reported so that checkTakenDocuments lets the deleted document leave its table.
        s.out[QStringLiteral("deleted")] = QJsonObject{{"headers", editorOf(window).headers}, {"key", key}};
        s.held[window] = {};
    }
}

// What a note or a budget taken into the invoice brings, read as stored when it was taken.
void noteTaken(Seat& s, const char* headers, qint64 key, const Lines& lines)
{
    // Always the invoices' held record, whichever window calls it.
    Seat::Held& h = s.held["FACTURAS"];
    for (Line l : lines) {
        // Marked taken, so retypeQuantity can prefer these lines.
        l.taken = true;
        h.lines.push_back(l);
    }
    // The table and key go out with the next stored save; out's took carries the lines as read
    // now, for the referee's taken_.
    h.took.append(QJsonArray{headers, key});
    // Appended, since one step can take several documents.
    QJsonArray took = s.out.value("took").toArray();
    took.append(QJsonObject{{"headers", headers}, {"key", key}, {"lines", toJson(lines)}});
    s.out[QStringLiteral("took")] = took;
}

void takeNotes(Seat& s, const char*)
{
    auto* f = s.front<zentrafix::FACTURAS>("FACTURAS");
    if (!gridShowsWhatWasEntered(s, f, "FACTURAS"))
        return;
    // The notes already taken before the summary; only keys added after it are recorded.
    const std::vector<qint64> before = f->takenDeliveryNotes();
    // One time in eight the summary dialog is rejected instead of accepted.
    const bool cancelled = s.chance(8);
    {
        Seat::Answer answer([&](QWidget* w) {
            auto* r = qobject_cast<zentrafix::resumen*>(w);
            if (!r || cancelled) {
                static_cast<QDialog*>(w)->reject();
                return;
            }
            r->dbpush1->click();
        });
        // The summary dialog this opens is answered by the Answer above.
        f->db4->click();
    }
    QStringList names;
    for (const qint64 key : f->takenDeliveryNotes()) {
        if (std::find(before.begin(), before.end(), key) != before.end())
            continue;
        // The note's number and date as stored, to build the heading line the invoice gets.
        const auto head = s.rows(QStringLiteral("SELECT NUMERO, FECHA FROM CABECERA WHERE FRAREAL = %1").arg(key));
        // A note no longer found in CABECERA is skipped and not reported as taken.
        if (head.empty())
            continue;
        // The heading carries the number grouped, so note 1234 reads "ALBARAN Nº:1.234";
        // withHeading builds the same text for the comparison.
        Lines lines{{QStringLiteral("*"),
                     QStringLiteral("ALBARAN Nº:%1 CON FECHA :%2")
                         .arg(grouped(head[0].value("NUMERO").toLongLong()), head[0].value("FECHA").toString()),
                     std::nullopt}};
        // The lines as stored at the moment of taking; checkTakenDocuments later compares them
        // with the note as it stood when it left.
        const Lines stored = storedLines(s.path, QStringLiteral("LINEA"), key);
        lines.insert(lines.end(), stored.begin(), stored.end());
        noteTaken(s, "CABECERA", key, lines);
        names << QString::number(key);
    }
    s.did << QStringLiteral("Resumen%1: takes notes [%2]")
                 .arg(cancelled ? " cancelled" : "")
                 .arg(names.join(QStringLiteral(", ")));
}

void takeBudget(Seat& s, const char*)
{
    auto* f = s.front<zentrafix::FACTURAS>("FACTURAS");
    if (!gridShowsWhatWasEntered(s, f, "FACTURAS"))
        return;
    const std::vector<qint64> before = f->takenBudgets();
    {
        Seat::Answer answer([&](QWidget* w) {
            auto* p = qobject_cast<zentrafix::Picker*>(w);
            // A modal that is not a picker, or a picker with no rows, is rejected.
            const int listed = p ? p->DBGrid1->model()->rowCount() : 0;
            if (listed == 0) {
                static_cast<QDialog*>(w)->reject();
                return;
            }
            // Any listed budget, drawn with the seat's own generator.
            p->DBGrid1->setCurrentIndex(p->DBGrid1->model()->index(s.draw(listed), 0));
            p->Aceptar->click();
        });
        f->Command2->click(); // "¿Realmente quiere facturarlo?" is answered Yes
    }
    QStringList names;
    for (const qint64 key : f->takenBudgets()) {
        if (std::find(before.begin(), before.end(), key) != before.end())
            continue;
        // Budgets come in without a heading line, unlike notes.
        noteTaken(s, "CABECERAPRESUPUESTO", key, storedLines(s.path, QStringLiteral("LINEAPRESUPUESTO"), key));
        names << QString::number(key);
    }
    s.did << QStringLiteral("Presupuesto: takes [%1]").arg(names.join(QStringLiteral(", ")));
}

// ---- Windows and the cash book ------------------------------------------------------------------

bool isOpen(Seat& s, const char* window) { return s.openWindow(window) != nullptr; }
bool always(Seat&, const char*) { return true; }

void closeWindow(Seat& s, const char* window)
{
    // The window must be open, which isOpen ensures for the close actions.
    QWidget* w = s.openWindow(window);
    // The MDI subwindow is closed, not only the widget, so the window leaves the area.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->close();
    else
        w->close();
    // The closed window is deleted now, so openWindow no longer finds it during this step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A document started or found later in this window starts clean.
    s.held[window] = {};
    s.did << QStringLiteral("closes %1").arg(window);
}

void cashEntry(Seat& s, const char* window)
{
    auto* c = s.front<zentrafix::DIARIODECAJA>(window);
    // A new entry is started before its boxes are filled.
    c->inserta_apunte();
    const bool income = s.chance(2);
    // The description is new every time.
    c->Text1->setText(QStringLiteral("CAJA %1%2").arg(s.me).arg(++s.made));
    // Income puts 12 in one box and a payment puts 7 in another; the reply's did says which.
    c->numero[income ? 3 : 2]->setText(income ? QStringLiteral("12") : QStringLiteral("7"));
    c->GRABA_APUNTE();
    s.did << QStringLiteral("cash entry %1 %2").arg(c->Text1->text(), income ? "income 12" : "payment 7");
}

void cashLook(Seat& s, const char* window)
{
    auto* c = s.front<zentrafix::DIARIODECAJA>(window);
    c->CandySphere1->click(); // the day typed: today
    const zentrafix::CashTotals& t = c->totals();
    // Raw values, which checkCashShown compares with the sums of today's CABECERA rows.
    s.out[QStringLiteral("cash")]
        = QJsonArray{double(t.income.raw()), double(t.expenses.raw()), double(t.balance.raw())};
    s.did << QStringLiteral("looks at today's cash book");
}

// What seats do, and how often.
const Action kActions[] = {
    {"add a client", "FCLIENTES", 2, always, addRecord},
    {"show a client", "FCLIENTES", 3, always, showRecord},
    {"edit the client shown", "FCLIENTES", 3, cardShown, editRecord},
    {"save the client card", "FCLIENTES", 4, cardOpen, saveRecord},
    {"delete the client shown", "FCLIENTES", 2, cardShown, deleteRecord},
    {"close the clients", "FCLIENTES", 1, isOpen, closeWindow},
    {"add an article", "FARTICULOS", 2, always, addRecord},
    {"show an article", "FARTICULOS", 3, always, showRecord},
    {"edit the article shown", "FARTICULOS", 3, cardShown, editRecord},
    {"save the article card", "FARTICULOS", 4, cardOpen, saveRecord},
    {"delete the article shown", "FARTICULOS", 2, cardShown, deleteRecord},
    {"close the articles", "FARTICULOS", 1, isOpen, closeWindow},

    {"new invoice or note", "FACTURAS", 8, canStartNew, newDocument},
    {"type a line", "FACTURAS", 8, holdsDocument, addLine},
    {"type a quantity", "FACTURAS", 6, hasLines, retypeQuantity},
    {"take the client's notes", "FACTURAS", 8, holdsNewInvoice, takeNotes},
    {"take a budget", "FACTURAS", 4, holdsNewInvoice, takeBudget},
    {"save", "FACTURAS", 10, holdsDocument, saveDocument},
    {"find", "FACTURAS", 5, always, findDocument},
    {"cancel", "FACTURAS", 1, cancellable, cancelDocument},
    {"delete", "FACTURAS", 1, deletable, deleteDocument},
    {"close", "FACTURAS", 1, isOpen, closeWindow},

    {"new budget", "PRESUPUESTOS", 3, canStartNew, newDocument},
    {"type a line", "PRESUPUESTOS", 3, holdsDocument, addLine},
    {"type a quantity", "PRESUPUESTOS", 2, hasLines, retypeQuantity},
    {"save", "PRESUPUESTOS", 4, holdsDocument, saveDocument},
    {"find", "PRESUPUESTOS", 2, always, findDocument},
    {"cancel", "PRESUPUESTOS", 1, cancellable, cancelDocument},
    {"delete", "PRESUPUESTOS", 1, deletable, deleteDocument},
    {"close", "PRESUPUESTOS", 1, isOpen, closeWindow},

    {"new order", "PEDIDOS", 2, canStartNew, newDocument},
    {"type a line", "PEDIDOS", 2, holdsDocument, addLine},
    {"save", "PEDIDOS", 2, holdsDocument, saveDocument},
    {"find", "PEDIDOS", 1, always, findDocument},
    {"close", "PEDIDOS", 1, isOpen, closeWindow},

    {"cash entry", "DIARIODECAJA", 1, always, cashEntry},
    {"look at the cash book", "DIARIODECAJA", 2, always, cashLook},
};

Seat::Seat(QChar letter, const QString& folder, forms::MessageScript& script)
    : me(letter), path(QDir(folder).filePath(QStringLiteral("DATOS.MDB"))), messages(script)
{
    zentrafix::Program& program = zentrafix::Program::instance();
    // Each copy resets the singleton and uses its own settings file, seatA.ini or seatB.ini.
    program.reset();
    program.setSettingsFile(QDir(folder).filePath(QStringLiteral("seat%1.ini").arg(me)));
    // Opens the data in the session folder that prepare filled.
    program.openData(folder);
    zentrafix::defineOfficeWindows(program.windows());
    zentrafix::defineBillingWindows(program.windows());
    zentrafix::defineLedgerWindows(program.windows());
    // Built only once the window kinds are defined, so showChild can find them.
    main = std::make_unique<zentrafix::Zentra>();
    main->Form_Load();
    // Set by hand after Form_Load.
    program.FORM_INICIADO = true;
    main->show();
    main->activateWindow();
    (void)QTest::qWaitForWindowActive(main.get());
    // Every question is answered Yes; any other box takes its default button.
    messages.onShow([](const forms::ShownMessage& m) {
        // Yes when the box offers it; otherwise 0, which takes the default button.
        const std::vector<int> buttons = forms::buttonsOf(m.style);
        return std::find(buttons.begin(), buttons.end(), forms::vbYes) != buttons.end() ? forms::vbYes : 0;
    });
}

QByteArray Seat::step(quint32 seed, qint64 together)
{
    // Reseeding from the referee's draw makes the step's choices depend only on that draw and the
    // seat's state.
    rng.seed(seed);
    out = {};
    did.clear();
    odd = {};
    // Counted before the action, so the reply carries only this step's messages.
    const size_t before = messages.shown().size();

    // The windows in front are where a person goes on working, most of the time.
    QString inFront;
    if (QMdiSubWindow* sub = main->mdiArea()->activeSubWindow())
        inFront = sub->widget()->objectName();
    std::vector<const Action*> open;
    std::vector<int> weights;
    int total = 0;
    for (const Action& a : kActions) {
        // In a shared step only saves may run; if none can, nothingToSave runs so the seat still
        // answers.
        if (!a.can(*this, a.window) || (together && a.run != saveDocument))
            continue;
        // The window in front weighs four times: an action of weight 8 in the front FACTURAS
        // counts 32.
        const int w = a.weight * (inFront == QLatin1String(a.window) ? 4 : 1);
        open.push_back(&a);
        weights.push_back(w);
        total += w;
    }
    // Its empty window name never matches the window in front.
    static const Action nothingToSave{"nothing to save", "", 0, always, [](Seat&, const char*) {}};
    // Walks the weights: with 3, 32 and 2 and a draw of 34, 34 − 3 = 31 is below 32, so the second
    // action is chosen.
    int left = draw(total);
    size_t chosen = 0;
    while (chosen < weights.size() && left >= weights[chosen])
        left -= weights[chosen++];
    const Action& action = open.empty() ? nothingToSave : *open[chosen];

    // A window left open by a step would stop the seat: it is closed, and said.
    QTimer watchdog;
    // Fires every five seconds while the action runs, also inside a dialog's own loop, so a box
    // nobody answers cannot hold the seat past the referee's 30-second wait.
    watchdog.setInterval(5000);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            strange(QStringLiteral("%1 was left open").arg(modal->objectName()));
            modal->close();
        }
    });
    watchdog.start();
    try {
        if (together) {
            // The window comes to the front before the wait, so the shared moment is spent on the
            // save itself.
            if (!open.empty())
                front<QWidget>(action.window);
            // Both copies sleep until the same moment, so their saves start at about the same
            // time.
            std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(together)));
            const qint64 started = nowNs();
            action.run(*this, action.window);
            // How long the save held this seat, in ms, which checkLocked reads in the other seat's
            // reply.
            out[QStringLiteral("saveMs")] = (nowNs() - started) / 1000000;
        } else {
            action.run(*this, action.window);
        }
    } catch (const std::exception& e) {
        // A failed plain read is reported as odd, and the step still answers.
        strange(QStringLiteral("the seat's own reading failed: %1").arg(QString::fromUtf8(e.what())));
    }
    // Runs whatever the action queued and deletes closed widgets before the reply is made.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    watchdog.stop();

    out[QStringLiteral("seat")] = QString(me);
    const QString what = QString::fromLatin1(action.what) + (together ? QStringLiteral(" together") : QString());
    out[QStringLiteral("action")] = QStringLiteral("%1: %2").arg(action.window, what);
    out[QStringLiteral("did")] = QStringLiteral("%1, %2: %3").arg(action.window, what, did.join(QStringLiteral("; ")));
    out[QStringLiteral("said")] = QJsonArray::fromStringList(saidSince(before));
    out[QStringLiteral("odd")] = odd;
    // One compact JSON line with no newline inside, as the line protocol needs.
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

// =============================================================================================
// The file as stored, read with plain SQL, and the checks on it.
// =============================================================================================

struct Document {
    qint64 key = 0;
    bool invoice = false; // CABECERA: an invoice, not a delivery note
    qint64 number = 0;
    QString client, date;
    // FECHAREAL as yyyyMMdd.
    qint64 day = 0;
    // The whole header row, for checks that need columns beyond these.
    PlainRow header;
    Lines lines;
};

struct Stored {
    // Keyed by article code.
    std::map<QString, double> stock;
    std::map<QString, QString> articleText;
    std::map<QString, QString> phones;
    std::map<QString, std::map<qint64, QString>> rowNumbers; // CLIENTES, ARTICULOS: row number → key
    std::map<QString, std::map<qint64, Document>> documents; // by header table, by key
    QStringList broken; // lines without their document, documents without lines, keys twice
    std::vector<PlainRow> postings, outstanding, cashRows;
};

// Amounts are compared as the integers SQLite returns, with no rounding.
qint64 money(const QVariant& v) { return v.toLongLong(); }

Stored readStored(const QString& path)
{
    Stored s;
    for (const PlainRow& r :
         plainRows(path, "SELECT rowid AS R, CODIGO, DESCRIPCION, EXISTENCIAS FROM ARTICULOS ORDER BY rowid")) {
        s.stock[r.value("CODIGO").toString()] = r.value("EXISTENCIAS").toDouble();
        s.articleText[r.value("CODIGO").toString()] = r.value("DESCRIPCION").toString();
        s.rowNumbers["ARTICULOS"][r.value("R").toLongLong()] = r.value("CODIGO").toString();
    }
    for (const PlainRow& r : plainRows(path, "SELECT rowid AS R, CLIENTE, TELEFONOS FROM CLIENTES ORDER BY rowid")) {
        s.phones[r.value("CLIENTE").toString()] = r.value("TELEFONOS").toString();
        s.rowNumbers["CLIENTES"][r.value("R").toLongLong()] = r.value("CLIENTE").toString();
    }
    for (const Editor& ed : kEditors) {
        std::map<qint64, Document>& docs = s.documents[ed.headers];
        for (const PlainRow& r : plainRows(path, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(ed.headers))) {
            const qint64 key = r.value("FRAREAL").toLongLong();
            // A FRAREAL of 0 or less is not a document; in CABECERA such rows are cash entries.
            if (key <= 0) {
                if (QLatin1String(ed.headers) == QLatin1String("CABECERA"))
                    s.cashRows.push_back(r); // a cash entry
                continue;
            }
            // A second header with the same key is reported, and its values then overwrite the
            // first.
            if (docs.count(key))
                s.broken << QStringLiteral("%1 holds document %2 twice").arg(ed.headers).arg(key);
            Document& d = docs[key];
            d.key = key;
            d.invoice = r.value("FACTURA").toLongLong() != 0;
            d.number = r.value("NUMERO").toLongLong();
            d.client = r.value("CLIENTE").toString();
            d.date = r.value("FECHA").toString();
            d.day = r.value("FECHAREAL").toLongLong();
            d.header = r;
            if (QLatin1String(ed.headers) == QLatin1String("CABECERA"))
                s.cashRows.push_back(r); // the cash book lists the documents too
        }
        for (const PlainRow& r : plainRows(path,
                                           QStringLiteral("SELECT NUMEROREAL, CODIGO, DESCRIPCION, CANTIDAD "
                                                          "FROM %1 ORDER BY rowid")
                                               .arg(ed.lines))) {
            const qint64 key = r.value("NUMEROREAL").toLongLong();
            const Line line{r.value("CODIGO").toString(), r.value("DESCRIPCION").toString(),
                            number(r.value("CANTIDAD"))};
            // A line whose NUMEROREAL matches no header is listed as broken.
            auto d = docs.find(key);
            if (d == docs.end())
                s.broken << QStringLiteral("%1 holds line %2 of document %3, which %4 does not hold")
                                .arg(ed.lines, line.shown())
                                .arg(key)
                                .arg(ed.headers);
            else
                d->second.lines.push_back(line);
        }
        // Every stored document must have at least one line.
        for (const auto& [key, d] : docs)
            if (d.lines.empty())
                s.broken << QStringLiteral("document %1 of %2 has no lines").arg(key).arg(ed.headers);
    }
    s.postings = plainRows(path, "SELECT * FROM APUNTES ORDER BY rowid");
    s.outstanding = plainRows(path, "SELECT * FROM PAGADAS ORDER BY rowid");
    return s;
}

// A violation found after a step, by the check that found it.
struct Violation {
    QString check;
    QString what;
};
using Violations = std::vector<Violation>;

// Each article's stock is its start less what the invoices and delivery notes stored take.
void checkStock(const Stored& s, Violations& v)
{
    std::map<QString, double> taken;
    // Only CABECERA lines take stock, notes and invoices alike; a line needs both a code and a
    // quantity, so hand-typed lines and headings never count.
    for (const auto& [key, d] : s.documents.at("CABECERA"))
        for (const Line& l : d.lines)
            if (l.quantity && !l.code.isEmpty())
                taken[l.code.trimmed()] += *l.quantity;
    for (const auto& [code, stock] : s.stock) {
        // An article never sold expects the full start; prepared P1 has notes taking 2 and 1, so
        // 97 is expected.
        const double expected = kStartingStock - taken[code];
        // A small tolerance, since quantities are read as doubles.
        if (std::abs(stock - expected) > 1e-6)
            v.push_back({"stock",
                         QStringLiteral("article %1 holds %2 in stock; its start and the documents stored give %3")
                             .arg(code)
                             .arg(stock)
                             .arg(expected)});
    }
}

void checkDocumentsWhole(const Stored& s, Violations& v)
{
    for (const QString& b : s.broken)
        v.push_back({"documents", b});
}

// Each value a seat typed names the record it was typed for.
void checkTypedValues(const Stored& s, Violations& v)
{
    // Passes an empty value, a value not starting with the prefix and a space (such as prepared
    // ones), or one naming the key followed by a space or by nothing; "TEL CLI A3 B7" passes for
    // CLI A3 and fails for CLI A31.
    auto names = [](const QString& value, const QString& prefix, const QString& key) {
        return value.isEmpty() || !value.startsWith(prefix + QLatin1Char(' '))
            || value.startsWith(prefix + QLatin1Char(' ') + key + QLatin1Char(' ')) || value == prefix + ' ' + key;
    };
    for (const auto& [client, phone] : s.phones)
        if (!names(phone, QStringLiteral("TEL"), client))
            v.push_back({"typed", QStringLiteral("client %1 holds the telephone %2").arg(client, phone)});
    for (const auto& [code, text] : s.articleText)
        if (!names(text, QStringLiteral("ART"), code))
            v.push_back({"typed", QStringLiteral("article %1 holds the description %2").arg(code, text)});
}

// Every invoice has its one posting in the register with its amounts, and no posting is of
// anything else; the outstanding invoices' rows are of stored invoices, with their totals.
void checkBooks(const Stored& s, Violations& v)
{
    std::map<QString, std::vector<const PlainRow*>> postingsNamed;
    // Postings with SERIE 0 are left out, as are invoices with SERIE 0 below; the rest are grouped
    // by CONCEPTO and FECHAREAL, so two postings of one invoice land in one list.
    for (const PlainRow& p : s.postings)
        if (p.value("SERIE").toLongLong() != 0)
            postingsNamed[p.value("CONCEPTO").toString() + '@' + p.value("FECHAREAL").toString()].push_back(&p);
    std::set<QString> invoiceNames;
    const auto& cabecera = s.documents.at("CABECERA");
    for (const auto& [key, d] : cabecera) {
        if (!d.invoice || d.header.value("SERIE").toLongLong() == 0)
            continue;
        // The concept the posting must carry: the grouped number, a dash and the client, cut to 45
        // characters, then '@' and the day; number 1234 for CLI P1 begins "1.234-CLI P1@".
        const QString named = (grouped(d.number) + '-' + d.client).left(45) + '@' + QString::number(d.day);
        invoiceNames.insert(named);
        const auto found = postingsNamed.find(named);
        const size_t n = found == postingsNamed.end() ? 0 : found->second.size();
        // No posting or several is a violation, and the amounts are not compared then.
        if (n != 1) {
            v.push_back(
                {"books", QStringLiteral("invoice %1 (number %2) has %3 postings").arg(key).arg(d.number).arg(n)});
            continue;
        }
        const PlainRow& p = *found->second.front();
        const PlainRow& h = d.header;
        const qint64 vat = money(h.value("IIVA")) + money(h.value("IIVA2")) + money(h.value("IIVA3"));
        // Base is TOTAL less carriage, VAT and surcharge: TOTAL 121 with VAT 21 and nothing else
        // gives 100.
        const qint64 base = money(h.value("TOTAL")) - money(h.value("PORTES")) - vat - money(h.value("IRE"));
        if (money(p.value("IIVA")) != vat || money(p.value("IRE")) != money(h.value("IRE"))
            || money(p.value("INGRESOS")) != base)
            v.push_back({"books",
                         QStringLiteral("the posting of invoice %1 holds base %2, VAT %3, surcharge %4; the "
                                        "invoice gives %5, %6, %7")
                             .arg(key)
                             .arg(money(p.value("INGRESOS")))
                             .arg(money(p.value("IIVA")))
                             .arg(money(p.value("IRE")))
                             .arg(base)
                             .arg(vat)
                             .arg(money(h.value("IRE")))});
    }
    // Any posting with a nonzero SERIE that matches no invoice is reported.
    for (const auto& [named, list] : postingsNamed)
        if (!invoiceNames.count(named))
            v.push_back({"books", QStringLiteral("posting %1 is of no stored invoice").arg(named)});
    std::set<qint64> seen;
    for (const PlainRow& o : s.outstanding) {
        const qint64 key = o.value("FRAREAL").toLongLong();
        const auto d = cabecera.find(key);
        // A duplicate is reported and the row is still checked.
        if (!seen.insert(key).second)
            v.push_back({"books", QStringLiteral("invoice %1 is outstanding twice").arg(key)});
        // A delivery note named as outstanding counts as not stored.
        if (d == cabecera.end() || !d->second.invoice)
            v.push_back({"books", QStringLiteral("an outstanding row names invoice %1, which is not stored").arg(key)});
        else if (money(o.value("TOTAL")) != money(d->second.header.value("TOTAL"))
                 || o.value("NUMERO").toLongLong() != d->second.number)
            v.push_back({"books",
                         QStringLiteral("the outstanding row of invoice %1 holds number %2 total %3; the "
                                        "invoice %4, %5")
                             .arg(key)
                             .arg(o.value("NUMERO").toLongLong())
                             .arg(money(o.value("TOTAL")))
                             .arg(d->second.number)
                             .arg(money(d->second.header.value("TOTAL")))});
    }
}

// What the cash book showed a seat: today's rows of CABECERA, income the positive totals,
// expenses the negative ones.
void checkCashShown(const Stored& s, const QJsonObject& reply, Violations& v)
{
    if (!reply.contains("cash"))
        return;
    qint64 income = 0, expenses = 0;
    for (const PlainRow& r : s.cashRows) {
        // Only today's rows; cashRows holds both cash entries and documents.
        if (r.value("FECHAREAL").toLongLong() != today())
            continue;
        const qint64 t = money(r.value("TOTAL"));
        (t > 0 ? income : expenses) += t;
    }
    const QJsonArray shown = reply.value("cash").toArray();
    // Expenses are negative, so the balance is their sum with income: 1200 in and −700 out gives
    // 500.
    if (qint64(shown[0].toDouble()) != income || qint64(shown[1].toDouble()) != expenses
        || qint64(shown[2].toDouble()) != income + expenses)
        v.push_back({"cash",
                     QStringLiteral("the cash book shows income %1, expenses %2, balance %3; today's rows "
                                    "give %4, %5, %6 (ten-thousandths)")
                         .arg(qint64(shown[0].toDouble()))
                         .arg(qint64(shown[1].toDouble()))
                         .arg(qint64(shown[2].toDouble()))
                         .arg(income)
                         .arg(expenses)
                         .arg(income + expenses)});
}

// =============================================================================================
// A session: the turns handed out, and the file checked after each one.
// =============================================================================================

struct TakenDocument {
    // The seat whose reply reported the taking.
    QChar by;
    Lines lines; // as stored when taken
};

class Referee {
public:
    // The pipe arrays belong to session's frame, which stays alive in this process while run goes
    // on.
    Referee(QString path, quint32 seed, int steps, Pipe (&toSeat)[2], Pipe (&fromSeat)[2])
        : path_(std::move(path)), rng_(seed), steps_(steps), toSeat_(toSeat), fromSeat_(fromSeat)
    {}

    // The report: what was wrong after which step, and the steps up to it (empty when the
    // file stayed right), and how often each thing happened.
    QByteArray run()
    {
        QStringList failure;
        // Waits up to a minute for each seat's "ready", seat A first; the second wait is skipped
        // once one has failed.
        for (int s = 0; s < 2 && failure.isEmpty(); ++s)
            if (readLine(fromSeat_[s].readEnd, 60000) != QByteArray("ready"))
                failure << QStringLiteral("seat %1 did not start").arg(QChar('A' + s));
        try {
            // The file before the first step, so checkTakenDocuments has something to compare
            // with.
            if (failure.isEmpty())
                before_ = readStored(path_);
        } catch (const std::exception& e) {
            failure << QString::fromUtf8(e.what());
        }
        int seat = 0;
        for (int step = 1; step <= steps_ && failure.isEmpty(); ++step) {
            // Now and then both seats start a save at one moment; else one seat takes a turn.
            std::vector<int> seats;
            // One step in six is a shared save.
            if (rng_.bounded(6u) == 0) {
                // The moment is 50 ms ahead, leaving time for both lines to arrive first.
                const QByteArray go = QByteArray::number(nowNs() + 50 * 1000000LL);
                for (const int s : {0, 1}) {
                    // Each seat gets its own draw but the same moment.
                    writeLine(toSeat_[s].writeEnd, "together " + QByteArray::number(rng_.generate()) + ' ' + go);
                    seats.push_back(s);
                }
            } else {
                // Otherwise the turn passes to the other seat half the time.
                if (rng_.bounded(2u) == 0)
                    seat = 1 - seat;
                writeLine(toSeat_[seat].writeEnd, QByteArray::number(rng_.generate()));
                seats.push_back(seat);
            }
            std::vector<QJsonObject> replies;
            for (const int s : seats) {
                // 30 seconds per answer; a missing answer ends the session.
                const std::optional<QByteArray> answer = readLine(fromSeat_[s].readEnd, 30000);
                if (!answer) {
                    failure << QStringLiteral("seat %1 gave no answer to step %2").arg(QChar('A' + s)).arg(step);
                    break;
                }
                // An answer that is not a JSON object becomes empty and is counted and logged with
                // empty values.
                replies.push_back(QJsonDocument::fromJson(*answer).object());
                const QJsonObject& reply = replies.back();
                count(reply);
                log_ << QStringLiteral("%1 %2 %3 → %4")
                            .arg(step, 3)
                            .arg(reply.value("seat").toString(), reply.value("did").toString(),
                                 reply.value("said").toVariant().toStringList().join(QStringLiteral(" | ")));
            }
            if (!failure.isEmpty())
                break;
            Violations v;
            try {
                const Stored after = readStored(path_);
                check(after, replies, v);
                // The file after this step is what the next step compares with.
                before_ = after;
            } catch (const std::exception& e) {
                v.push_back({"reading", QString::fromUtf8(e.what())});
            }
            for (const Violation& x : v)
                failure << QStringLiteral("[%1] %2").arg(x.check, x.what);
            // The step's line goes first, then one "[check] what" line per violation; the test
            // reads the check names back from the brackets.
            if (!v.empty())
                failure.prepend(QStringLiteral("after step %1:").arg(step));
        }
        // Each seat is told to quit, also after a failure, so its loop ends and it reports "done".
        for (const Pipe& p : toSeat_)
            writeLine(p.writeEnd, "quit");
        QJsonObject figures;
        for (const auto& [what, n] : figures_)
            figures[what] = n;
        QJsonObject report{{"figures", figures}};
        // The full step log is added only on failure.
        if (!failure.isEmpty())
            report[QStringLiteral("failure")] = failure.join('\n') + QStringLiteral("\nsteps:\n") + log_.join('\n');
        return QJsonDocument(report).toJson(QJsonDocument::Compact);
    }

private:
    void count(const QJsonObject& reply)
    {
        // Counts each action label, each event found in the reply, and each taken document by its
        // table.
        ++figures_[reply.value("action").toString()];
        for (const char* event : {"stored", "deleted", "retypedTaken", "cash"})
            if (reply.contains(event))
                ++figures_[QStringLiteral("* ") + event];
        for (const QJsonValue& t : reply.value("took").toArray())
            ++figures_[QStringLiteral("* took from ") + t.toObject().value("headers").toString()];
    }

    // After a step: the replies of the seats that took part (two when they saved together).
    void check(const Stored& after, const std::vector<QJsonObject>& replies, Violations& v)
    {
        for (const QJsonObject& reply : replies) {
            for (const QJsonValue& o : reply.value("odd").toArray())
                v.push_back({"screen", o.toString()});
            // The other seat's work may be told (a record deleted); a failure of the program
            // itself never.
            static const QRegularExpression internal(QStringLiteral("^Error:300[01]\\b"));
            for (const QJsonValue& said : reply.value("said").toArray())
                if (internal.match(said.toString()).hasMatch())
                    v.push_back({"said", QStringLiteral("the seat was shown %1").arg(said.toString())});
            // Checked per reply, since the lock excuse needs the other reply of the same step.
            checkLocked(reply, replies, v);
            checkCashShown(after, reply, v);
        }
        // The file-wide checks run once per step, whatever the replies hold.
        checkRowNumbers(after, v);
        checkStock(after, v);
        checkDocumentsWhole(after, v);
        checkTypedValues(after, v);
        checkBooks(after, v);
        checkStoredAsEntered(after, replies, v);
        checkTakenDocuments(after, replies, v);
    }

    // A seat waits for the other's write up to the busy timeout: it is refused as the file was
    // held (Error:3218) only when the other seat, saving at the same moment, held it longer.
    void checkLocked(const QJsonObject& reply, const std::vector<QJsonObject>& replies, Violations& v)
    {
        static const QRegularExpression locked(QStringLiteral("^Error:3218\\b"));
        for (const QJsonValue& said : reply.value("said").toArray()) {
            if (!locked.match(said.toString()).hasMatch())
                continue;
            qint64 otherMs = -1;
            // otherMs stays −1 when there is no other reply or it carries no saveMs; only shared
            // steps set it.
            for (const QJsonObject& other : replies)
                if (other.value("seat") != reply.value("seat"))
                    otherMs = other.value("saveMs").toInteger(-1);
            // Every such refusal is counted, excused or not.
            ++figures_[QStringLiteral("* refused as locked")];
            // The other seat's save taking 3500 ms excuses the refusal; 2000 ms does not.
            if (otherMs > kBusyTimeoutMs)
                continue;
            v.push_back({"locked",
                         otherMs < 0 ? QStringLiteral("seat %1 was shown %2, the other seat idle")
                                           .arg(reply.value("seat").toString(), said.toString())
                                     : QStringLiteral("seat %1 was shown %2; the other seat's save took %3 ms")
                                           .arg(reply.value("seat").toString(), said.toString())
                                           .arg(otherMs)});
        }
    }

    // A client or an article added never takes the row number of one deleted: a copy that
    // still holds that number would take the new row for the old one.
    void checkRowNumbers(const Stored& after, Violations& v)
    {
        for (const auto& [table, rows] : after.rowNumbers) {
            // everHeld_ keeps every row number's key from all earlier steps, so a reuse is caught
            // even after the first row is gone.
            std::map<qint64, QString>& held = everHeld_[table];
            for (const auto& [number, key] : rows) {
                const auto was = held.find(number);
                if (was != held.end() && was->second != key)
                    v.push_back({"numbers",
                                 QStringLiteral("%1 %2 was given row number %3, which %4 had")
                                     .arg(table, key)
                                     .arg(number)
                                     .arg(was->second)});
                // Updated after the check, so the new key becomes the one remembered for that
                // number.
                held[number] = key;
            }
        }
    }

    // A document a seat stored holds what the seat entered into it, line by line; one both
    // seats stored at the same moment holds what one of them entered, and one the other
    // seat's invoice took at that moment may have gone with it.
    void checkStoredAsEntered(const Stored& after, const std::vector<QJsonObject>& replies, Violations& v)
    {
        // A shared step where both replies stored the same document gives two candidates, and
        // matching either passes.
        std::map<std::pair<QString, qint64>, std::vector<Lines>> enteredInto;
        std::set<std::pair<QString, qint64>> takenNow;
        for (const QJsonObject& reply : replies) {
            if (!reply.contains("stored"))
                continue;
            const QJsonObject stored = reply.value("stored").toObject();
            enteredInto[{stored.value("headers").toString(), stored.value("key").toInteger()}].push_back(
                linesFrom(stored.value("entered").toArray()));
            for (const QJsonValue& t : stored.value("took").toArray())
                takenNow.insert({t.toArray()[0].toString(), t.toArray()[1].toInteger()});
        }
        for (const auto& [document, entered] : enteredInto) {
            const auto& [headers, key] = document;
            const auto& docs = after.documents.at(headers);
            const auto d = docs.find(key);
            // A document gone from the file is allowed when a save in this step took it, as when
            // one seat's invoice took the note the other was saving.
            if (d == docs.end() && takenNow.count(document))
                continue;
            if (d == docs.end()) {
                v.push_back(
                    {"entered", QStringLiteral("the seat saw %1 %2 stored, and it is not").arg(headers).arg(key)});
                continue;
            }
            QStringList shownEntered;
            for (const Lines& lines : entered)
                shownEntered << shown(lines);
            // Compared line by line in stored order: article lines by code, others by text.
            if (std::none_of(entered.begin(), entered.end(), [&](const Lines& l) { return same(l, d->second.lines); }))
                v.push_back({"entered",
                             QStringLiteral("%1 %2 holds %3; the seat entered %4")
                                 .arg(headers)
                                 .arg(key)
                                 .arg(shown(d->second.lines), shownEntered.join(QStringLiteral(" or ")))});
        }
    }

    // A delivery note or a budget leaves its table only when deleted, or with the save of an
    // invoice that took it, unchanged since: else its lines, as they stood, are in no
    // document. One stored in its table is in no stored invoice as well.
    void checkTakenDocuments(const Stored& after, const std::vector<QJsonObject>& replies, Violations& v)
    {
        std::set<std::pair<QString, qint64>> takenBySave, deletedNow;
        for (const QJsonObject& reply : replies) {
            for (const QJsonValue& t : reply.value("took").toArray()) {
                const QJsonObject o = t.toObject();
                // taken_ lasts across steps and keeps the latest lines any seat reported taking
                // for each document; a later taking replaces them.
                taken_[{o.value("headers").toString(), o.value("key").toInteger()}]
                    = {reply.value("seat").toString().at(0), linesFrom(o.value("lines").toArray())};
            }
            // Only documents taken by a save that stored count as leaving with it.
            for (const QJsonValue& t : reply.value("stored").toObject().value("took").toArray())
                takenBySave.insert({t.toArray()[0].toString(), t.toArray()[1].toInteger()});
            const QJsonObject deleted = reply.value("deleted").toObject();
            if (!deleted.isEmpty())
                deletedNow.insert({deleted.value("headers").toString(), deleted.value("key").toInteger()});
        }
        for (const char* headers : {"CABECERA", "CABECERAPRESUPUESTO"}) {
            const auto& was = before_.documents.at(headers);
            const auto& now = after.documents.at(headers);
            const bool notes = QLatin1String(headers) == QLatin1String("CABECERA");
            for (const auto& [key, d] : was) {
                // An invoice in CABECERA is not a note, and this check leaves it alone.
                if (notes && d.invoice)
                    continue;
                const auto still = now.find(key);
                if (still != now.end()) {
                    // still stored (a note stored again as an invoice too)
                    const auto taken = taken_.find({headers, key});
                    // A taken document that changed while still stored is only counted, as it may
                    // yet be taken again.
                    if (taken != taken_.end() && !same(d.lines, still->second.lines))
                        ++figures_[QStringLiteral("* a taken document changed")];
                    continue;
                }
                // A delete in this step accounts for its going.
                if (deletedNow.count({QString::fromLatin1(headers), key}))
                    continue;
                const QString what = QStringLiteral("%1 %2 (number %3, %4)")
                                         .arg(notes ? "note" : "budget")
                                         .arg(key)
                                         .arg(d.number)
                                         .arg(shown(d.lines));
                const auto taken = taken_.find({headers, key});
                // Going is allowed only when a save this step took it and some seat's taking was
                // recorded.
                if (!takenBySave.count({headers, key}) || taken == taken_.end()) {
                    v.push_back(
                        {"notes", what + QStringLiteral(" left its table with no delete and no invoice taking it")});
                    continue;
                }
                // The lines taken must equal the document as it stood just before, with the
                // heading added for a note; otherwise the change went nowhere.
                if (!same(taken->second.lines, notes ? withHeading(d) : d.lines))
                    v.push_back({"notes",
                                 what
                                     + QStringLiteral(" was changed after seat %1 took it as %2, and went "
                                                      "with the invoice's save: the change is in no document")
                                           .arg(taken->second.by)
                                           .arg(shown(taken->second.lines))});
            }
        }
        // A note or budget that an invoice stored holds is no longer stored itself, nor held
        // by another stored invoice: it would be sold twice.
        for (const QJsonObject& reply : replies) {
            // heldBy_ lasts across steps: each stored invoice is added to the set of every
            // document it took.
            const QJsonObject stored = reply.value("stored").toObject();
            for (const QJsonValue& t : stored.value("took").toArray())
                heldBy_[{t.toArray()[0].toString(), t.toArray()[1].toInteger()}].insert(
                    stored.value("key").toInteger());
        }
        const auto& invoices = after.documents.at("CABECERA");
        for (const auto& [document, by] : heldBy_) {
            QStringList holders;
            // Only invoices still stored count as holders; a deleted invoice holds nothing.
            for (const qint64 invoice : by)
                if (invoices.count(invoice))
                    holders << QString::number(invoice);
            const auto& own = after.documents.at(document.first);
            const auto still = own.find(document.second);
            // A CABECERA row that is now an invoice is the note saved as an invoice, not the note
            // stored itself.
            const bool stored = still != own.end() && !(document.first == "CABECERA" && still->second.invoice);
            // Two holders, or a holder while the document itself is still stored, is reported.
            if (holders.size() > 1 || (stored && !holders.isEmpty()))
                v.push_back({"notes",
                             QStringLiteral("%1 %2 is in invoices [%3]%4")
                                 .arg(document.first)
                                 .arg(document.second)
                                 .arg(holders.join(QStringLiteral(", ")))
                                 .arg(stored ? QStringLiteral(" and stored itself") : QString())});
        }
    }

    static Lines withHeading(const Document& note)
    {
        // The same heading text takeNotes builds, from the grouped number and FECHA as stored, so
        // the two compare line for line.
        Lines lines{{QStringLiteral("*"),
                     QStringLiteral("ALBARAN Nº:%1 CON FECHA :%2").arg(grouped(note.number), note.date), std::nullopt}};
        lines.insert(lines.end(), note.lines.begin(), note.lines.end());
        return lines;
    }

    QString path_;
    QRandomGenerator rng_;
    int steps_;
    Pipe (&toSeat_)[2];
    Pipe (&fromSeat_)[2];
    // The file as it stood after the previous step.
    Stored before_;
    std::map<std::pair<QString, qint64>, TakenDocument> taken_;
    std::map<QString, std::map<qint64, QString>> everHeld_;
    std::map<std::pair<QString, qint64>, std::set<qint64>> heldBy_; // a note or budget → the invoices that took it
    std::map<QString, int> figures_;
    QStringList log_;
};

// =============================================================================================

class TwoSeatsTest : public zentrafix_test::ZentrafixTest {
protected:
    // The shop as the seats find it: rates, two clients with a workshop ticket each, a
    // supplier, four articles, and for each client two delivery notes and a budget.
    void prepare(const QString& folder)
    {
        zentrafix::Program& p = program();
        p.reset();
        p.setSettingsFile(QDir(folder).filePath(QStringLiteral("prepare.ini")));
        p.openData(folder);
        {
            db::Recordset config = datos().openRecordset(QStringLiteral("CONFIGURACION"));
            config.edit();
            // The documents below take note numbers 1 to 4, budget numbers 1 and 2 and keys 1 to
            // 6; the counters here are set alongside them.
            for (const auto& [field, value] : std::vector<std::pair<const char*, db::Value>>{{"IVA1", 21.0},
                                                                                             {"IVA2", 10.0},
                                                                                             {"IVA3", 4.0},
                                                                                             {"RE", 5.2},
                                                                                             {"RECARGO_PROPIO", 1.4},
                                                                                             {"N_FRA", 1},
                                                                                             {"N_ALB", 5},
                                                                                             {"NUMEROPRESUPUESTO", 3},
                                                                                             {"NUMEROREAL", 6}})
                config.setValue(QString::fromLatin1(field), value);
            config.update();
        }
        for (int i = 1; i <= 2; ++i) {
            const QString client = QStringLiteral("CLI P%1").arg(i);
            // CLI P2 has RECARGO set and CLI P1 does not.
            addRow("CLIENTES", {{"CLIENTE", client}, {"TARIFA", "1"}, {"RECARGO", i == 2}});
            // One ticket per client, so a new budget finds its client through ENTRADAS.
            addRow("ENTRADAS",
                   {{"CLIENTE", client},
                    {"NUMERO", i},
                    {"NUMEROREAL", 1000 + i},
                    {"FECHA", QDate::currentDate()},
                    {"FECHAREAL", today()},
                    {"APARATO", QStringLiteral("TELEVISOR %1").arg(i)}});
        }
        addRow("PROVEEDORES", {{"NOMBRE_COMERCIAL", "PROV P1"}});
        struct Prepared {
            const char* headers;
            const char* lines;
            qint64 number;
            const char* client;
            std::vector<std::pair<int, int>> lines_; // article, quantity
        };
        const Prepared documents[] = {
            {"CABECERA", "LINEA", 1, "CLI P1", {{1, 2}, {2, 1}}},
            {"CABECERA", "LINEA", 2, "CLI P2", {{3, 3}}},
            {"CABECERA", "LINEA", 3, "CLI P1", {{2, 2}, {4, 1}}},
            {"CABECERA", "LINEA", 4, "CLI P2", {{1, 1}, {3, 2}}},
            {"CABECERAPRESUPUESTO", "LINEAPRESUPUESTO", 1, "CLI P1", {{4, 2}}},
            {"CABECERAPRESUPUESTO", "LINEAPRESUPUESTO", 2, "CLI P2", {{1, 1}, {2, 1}}},
        };
        // The quantities the notes take, per article, subtracted from stock below.
        std::map<int, int> taken;
        qint64 key = 0;
        for (const Prepared& d : documents) {
            const bool note = QLatin1String(d.headers) == QLatin1String("CABECERA");
            // Keys 1 to 6 in array order, shared by notes and budgets.
            ++key;
            qint64 total = 0;
            for (const auto& [article, quantity] : d.lines_) {
                // Article 3 times quantity 2 gives 10000 × 10 × 3 × 2 = 600000 in the scaled unit.
                const qint64 pt = 10000LL * 10 * article * quantity;
                total += pt;
                addRow(d.lines,
                       {{"NUMEROREAL", key},
                        {"NUMERO", d.number},
                        {"SERIE", true},
                        {"FACTURA", !note},
                        {"CODIGO", QStringLiteral("P%1").arg(article)},
                        {"IVA", 21.0},
                        {"DESCRIPCION", QStringLiteral("ART P%1").arg(article)},
                        {"CANTIDAD", double(quantity)},
                        {"PU", db::Value::fromCurrencyScaled(10000LL * 10 * article)},
                        {"PT", db::Value::fromCurrencyScaled(pt)}});
                // Only notes take stock, matching checkStock's count of CABECERA lines.
                if (note)
                    taken[article] += quantity;
            }
            // VAT at 21%, truncated: a total of 300000 gives 63000.
            const qint64 vat = total * 21 / 100;
            addRow(d.headers,
                   {{"FACTURA", !note},
                    {"NUMERO", d.number},
                    {"FRAREAL", key},
                    {"SERIE", true},
                    {"FECHA", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))},
                    {"FECHAREAL", today()},
                    {"CLIENTE", d.client},
                    {"NETO", db::Value::fromCurrencyScaled(total)},
                    {"TIVA", 21.0},
                    {"IIVA", db::Value::fromCurrencyScaled(vat)},
                    {"TOTAL", db::Value::fromCurrencyScaled(total + vat)}});
        }
        // Articles go in after the documents, so their stock already has the notes' quantities
        // taken off.
        for (int i = 1; i <= 4; ++i) {
            const QString code = QStringLiteral("P%1").arg(i);
            const auto price = db::Value::fromCurrencyScaled(10000LL * (10 * i));
            addRow("ARTICULOS",
                   {{"CODIGO", code},
                    {"DESCRIPCION", QStringLiteral("ART ") + code},
                    {"IVA", i == 4 ? 10.0 : 21.0},
                    {"PVP1", price},
                    {"PVP2", price},
                    {"PVP3", price},
                    {"COSTO1", price},
                    {"EXISTENCIAS", double(kStartingStock - taken[i])}});
        }
        p.reset(); // the copies open it themselves
    }

    struct Outcome {
        QString failure; // empty when the file stayed right
        QJsonObject figures;
    };

    Outcome session(quint32 seed, int steps)
    {
        // One folder per seed, removed at the end.
        const QString folder = home.file(QStringLiteral("session-%1").arg(seed));
        QDir().mkpath(folder);
        prepare(folder);
        // Made before the fork, so the referee and both seats inherit every pipe and each uses its
        // own ends.
        Pipe toSeat[2] = {makePipe(), makePipe()};
        Pipe fromSeat[2] = {makePipe(), makePipe()};
        // s is captured by value and the rest by reference, which each forked copy then holds as
        // its own.
        auto seatBody = [&](int s) {
            return [&, s] {
                // Built inside the child, so each copy has its own program and connection.
                Seat at(QChar('A' + s), folder, messages);
                writeLine(fromSeat[s].writeEnd, "ready");
                for (;;) {
                    // Waits up to two minutes for a turn; silence or "quit" ends the loop.
                    const std::optional<QByteArray> draw = readLine(toSeat[s].readEnd, 120000);
                    if (!draw || *draw == "quit")
                        break;
                    const QList<QByteArray> words = draw->split(' '); // [together] draw [moment]
                    // Three words starting with "together" make a shared save; anything else is
                    // read as a single draw.
                    const bool together = words.size() == 3 && words[0] == "together";
                    writeLine(fromSeat[s].writeEnd,
                              together ? at.step(words[1].toUInt(), words[2].toLongLong()) : at.step(draw->toUInt()));
                }
                // "done" tells the parent the seat ended normally.
                return QByteArray("done");
            };
        };
        testing_support::ChildLimits limits;
        // The deadline allows 60 seconds plus one second per step.
        limits.deadline = std::chrono::seconds(60 + steps);
        // results[0] is the referee's, and results[1] and results[2] are the seats', in the order
        // given.
        const auto results = testing_support::runInChildren(
            {[&] { return Referee(QDir(folder).filePath("DATOS.MDB"), seed, steps, toSeat, fromSeat).run(); },
             seatBody(0), seatBody(1)},
            limits);
        // This process's copies of every end are closed once the children have returned.
        for (Pipe* p : {&toSeat[0], &toSeat[1], &fromSeat[0], &fromSeat[1]})
            closePipe(*p);
        const QJsonObject report = QJsonDocument::fromJson(results[0].report).object();
        Outcome outcome{report.value("failure").toString(), report.value("figures").toObject()};
        // A report that is not a JSON object means the referee did not finish; its raw output is
        // shown instead.
        if (report.isEmpty())
            outcome.failure = QStringLiteral("[referee] the referee ended: ") + QString::fromUtf8(results[0].report);
        // Any seat report other than "done" is appended to the failure.
        for (int s = 1; s <= 2; ++s)
            if (results[size_t(s)].report != "done")
                outcome.failure += QStringLiteral("\n[seat] seat %1 ended: %2")
                                       .arg(QChar('A' + s - 1))
                                       .arg(QString::fromUtf8(results[size_t(s)].report));
        QDir(folder).removeRecursively();
        return outcome;
    }
};

} // namespace

TEST_F(TwoSeatsTest, RandomSessionsKeepStockNotesBooksAndTypedValuesRight)
{
    const quint32 first = quint32(testing_support::fromEnvironment("SUITE_SEATS_SEED", 1));
    const int sessions = testing_support::fromEnvironment("SUITE_SEATS_SESSIONS", 3);
    const int steps = testing_support::fromEnvironment("SUITE_SEATS_STEPS", 60);
    std::map<QString, QStringList> failedChecks; // check → seeds
    std::map<QString, int> figures;
    int failed = 0;
    for (int i = 0; i < sessions; ++i) {
        const quint32 seed = first + quint32(i);
        const Outcome outcome = session(seed, steps);
        // Figures are summed over all sessions for the final table.
        for (auto it = outcome.figures.begin(); it != outcome.figures.end(); ++it)
            figures[it.key()] += it.value().toInt();
        if (outcome.failure.isEmpty())
            continue;
        ++failed;
        std::set<QString> checks;
        // Each "[check]" line names a check, and the seed is listed once for each check it failed.
        for (const QString& line : outcome.failure.split('\n'))
            if (line.startsWith('['))
                checks.insert(line.mid(1, line.indexOf(']') - 1));
        for (const QString& c : checks)
            failedChecks[c] << QString::number(seed);
        // Only the first three failed sessions are printed in full; the rest appear only in the
        // summary.
        if (failed <= 3)
            ADD_FAILURE() << "session seed " << seed << " (SUITE_SEATS_SEED=" << seed
                          << " SUITE_SEATS_SESSIONS=1 plays it again):\n"
                          << outcome.failure.toStdString();
    }
    std::cout << "Two seats, " << sessions << " sessions of " << steps << " steps from seed " << first << ":\n";
    for (const auto& [what, n] : figures)
        std::cout << "  " << n << "  " << what.toStdString() << '\n';
    QStringList summary;
    for (const auto& [check, seeds] : failedChecks)
        summary << QStringLiteral("%1: %2 sessions (seeds %3)").arg(check).arg(seeds.size()).arg(seeds.join(' '));
    EXPECT_EQ(failed, 0) << failed << " of " << sessions << " sessions failed; by check:\n"
                         << summary.join('\n').toStdString();
}
