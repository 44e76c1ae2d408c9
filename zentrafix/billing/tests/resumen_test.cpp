/*
 * Tests the resumen dialog, which gathers a client's delivery notes dated within a range. The
 * fixture resets the Program singleton, opens its data in a fresh temporary folder, collects hints
 * into a list and stores three notes, two of them for one client. The destructor resets the
 * singleton again so that no state leaks into the next test. The tests cover the dialog's fixed
 * layout and hints, that Aceptar takes notes without deleting rows, that an unreadable date keeps
 * it open, and that Cancellar rejects.
 */
#include "zentrafix/billing/resumen.h"

#include "zentrafix/core/program.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/forms/messages.h"
#include "platform/testing/temp_home.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>

// Lets googletest print QString values in failure output as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using zentrafix::resumen;

namespace {

// The program's DATOS.MDB in a fresh data folder, with delivery notes of two clients.
class ResumenTest : public ::testing::Test {
protected:
    ResumenTest()
    {
        // Resetting first keeps data or hint sinks left by an earlier test from carrying over.
        program().reset();
        program().openData(home.path());
        program().setHintSink([this](const QString& hint) { hints << hint; });
        note(201, 11, QDate(2025, 5, 5), "Ana Ruiz");
        note(202, 12, QDate(2025, 6, 6), "Ana Ruiz");
        note(203, 13, QDate(2025, 6, 6), "Luis Gil");
    }
    ~ResumenTest() override { program().reset(); }

    static zentrafix::Program& program() { return zentrafix::Program::instance(); }

    // Stores a note (FACTURA 0) under key FRAREAL, with FECHA as dd/MM/yyyy text and FECHAREAL as
    // a yyyymmdd number, e.g. 6 June 2025 gives 20250606. One LINEA row is tied to it by
    // NUMEROREAL.
    static void note(qint64 key, qint64 number, QDate date, const char* client)
    {
        db::Database& datos = program().datos();
        datos.execute(QStringLiteral("INSERT INTO CABECERA (FACTURA, NUMERO, FRAREAL, FECHA, FECHAREAL, CLIENTE) "
                                     "VALUES (0, ?, ?, ?, ?, ?)"),
                      {number, key, date.toString(QStringLiteral("dd/MM/yyyy")),
                       qint64(date.year()) * 10000 + date.month() * 100 + date.day(), client});
        datos.execute(QStringLiteral("INSERT INTO LINEA (NUMEROREAL, CODIGO, PT) VALUES (?, 'P', 1)"), {key});
    }

    static std::vector<qint64> keys(const resumen& w)
    {
        std::vector<qint64> out;
        for (const auto& n : w.taken())
            out.push_back(n.key);
        return out;
    }

    // Members are built before the constructor body runs, so this folder exists when the data is
    // opened in it.
    testing_support::TempHome home{QStringLiteral("zentrafix")};
    forms::MessageScript messages;
    QStringList hints;
};

TEST_F(ResumenTest, ShowsItsControlsAndHints)
{
    resumen w(QStringLiteral("Ana Ruiz"), {});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Resumen Albaranes"));
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Fecha Inicial"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("Fecha Final"));
    // With no range given, the start date defaults to 17/11/1972 and the end date to today.
    EXPECT_EQ(w.numero2(0)->text(), QStringLiteral("17/11/1972"));
    EXPECT_EQ(w.numero2(1)->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(w.numero2(0)->inputMask(), w.numero2(1)->inputMask());
    EXPECT_FALSE(w.numero2(0)->inputMask().isEmpty());
    EXPECT_EQ(w.dbpush1->text(), QStringLiteral("Aceptar"));
    EXPECT_EQ(w.dbpush11->text(), QStringLiteral("Cancellar"));
    EXPECT_EQ(w.ProgressBar1->minimum(), 0);
    EXPECT_EQ(w.ProgressBar1->maximum(), 100);

    // An Enter event on each button emits its hint, and the hints arrive in the order the events
    // were sent.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w.dbpush1, &enter);
    QApplication::sendEvent(w.dbpush11, &enter);
    EXPECT_EQ(hints, (QStringList{"Comienza Facturación", "Cancela la facturación"}));
    EXPECT_EQ(w.dbpush1->toolTip(), QStringLiteral("Comienza Facturación"));
    EXPECT_EQ(w.dbpush11->toolTip(), QStringLiteral("Cancela la facturación"));
}

TEST_F(ResumenTest, AceptarTakesTheClientsNotesAndRemovesNothing)
{
    // The lower-case name still matches "Ana Ruiz". Note 201 is passed in, and it is left out of
    // what is taken.
    resumen w(QStringLiteral("ana ruiz"), {201});
    // A zero-delay timer fires only after exec has started the modal loop, so the edit and click
    // happen inside it.
    QTimer::singleShot(0, &w, [&] {
        w.numero2(0)->setText(QStringLiteral("01/01/2025"));
        w.dbpush1->click();
    });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_EQ(keys(w), std::vector<qint64>{202});
    EXPECT_EQ(w.ProgressBar1->value(), 100);
    // A taken note brings a heading line with its number and date, followed by its own stored
    // line.
    ASSERT_EQ(w.taken()[0].lines.size(), 2u);
    EXPECT_EQ(w.taken()[0].lines[0].DESCRIPCION, QStringLiteral("ALBARAN Nº:12 CON FECHA :06/06/2025"));
    // Both counts stay at 3: taking notes deletes no header and no line.
    EXPECT_EQ(program().datos().scalar(QStringLiteral("SELECT COUNT(*) FROM CABECERA")).toInt(), 3);
    EXPECT_EQ(program().datos().scalar(QStringLiteral("SELECT COUNT(*) FROM LINEA")).toInt(), 3);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ResumenTest, AnUnreadableDateKeepsTheDialogOpen)
{
    resumen w(QStringLiteral("Ana Ruiz"), {});
    w.show();
    // 31/02/2025 is not a real date, and the blank mask gives no date at all; each must be refused
    // with a message.
    for (const char* bad : {"31/02/2025", "  /  /    "}) {
        w.numero2(1)->setText(QString::fromLatin1(bad));
        w.dbpush1->click();
        EXPECT_TRUE(w.isVisible()) << bad;
        EXPECT_TRUE(messages.lastPrompt().contains(QStringLiteral("Fecha Final"))) << bad;
    }
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(w.taken().empty());

    // With a valid end date and the default start date, both of Ana's notes, 201 and 202, are
    // taken.
    w.numero2(1)->setText(QStringLiteral("31/12/2025"));
    w.dbpush1->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(keys(w), (std::vector<qint64>{201, 202}));
}

TEST_F(ResumenTest, CancellarRejectsAndTakesNothing)
{
    resumen w(QStringLiteral("Ana Ruiz"), {});
    QTimer::singleShot(0, &w, [&] { w.dbpush11->click(); });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_TRUE(w.taken().empty());
}

} // namespace
