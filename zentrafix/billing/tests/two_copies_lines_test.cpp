// The scratch lines of two copies of the program on one data folder: each copy is a process
// of its own with its own connection, as a second seat would be.
#include "editor_fixture.h"

#include "zentrafix/billing/document_keys.h"
#include "zentrafix/billing/scratch_lines.h"

#include "platform/db/error.h"
#include "platform/db/key_lock.h"
#include "platform/testing/child_process.h"
#include "platform/testing/waiting_child.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>

using namespace editor_test;

namespace {

class TwoCopiesLinesTest : public EditorTest {
protected:
    // ANA RUIZ's delivery notes 1 (key 21) and 2 (key 22), one motor each, or those from
    // `first` on.
    static void notes(int first = 1)
    {
        for (const int n : {first, first + 1}) {
            addRow("CABECERA",
                   {{"FACTURA", false},
                    {"NUMERO", n},
                    {"FRAREAL", 20 + n},
                    {"SERIE", true},
                    {"FECHA", "10/02/2026"},
                    {"CLIENTE", "ANA RUIZ"}});
            addRow("LINEA",
                   {{"NUMEROREAL", 20 + n},
                    {"NUMERO", n},
                    {"FACTURA", false},
                    {"CODIGO", "MOT-1"},
                    {"DESCRIPCION", "MOTOR"},
                    {"IVA", 21.0},
                    {"CANTIDAD", 1.0},
                    {"PT", money("90")}});
        }
    }

    // What a copy that starts now clears at its editors' first activation, in a process of its
    // own: the lines LINEAS2 holds afterwards, or why it failed.
    static QByteArray anotherCopyStarts()
    {
        const QString path = datos().path();
        return testing_support::runInChild(
                   [&] {
                       try {
                           db::Database other = db::Database::open(path);
                           zentrafix::clearScratchLinesExcept(other, {});
                           return QByteArray::number(other.scalar("SELECT count(*) FROM LINEAS2").toInt());
                       } catch (const db::Error& e) {
                           return e.message().toUtf8();
                       }
                   },
                   {})
            .report;
    }

    static void closeEditor(DocumentEditor* e)
    {
        e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

// Copy B takes two delivery notes into a new invoice and starts a budget; copy A starts
// meanwhile. B's lines stay: the invoice is stored whole and the notes go.
TEST_F(TwoCopiesLinesTest, AnotherCopyStartingLeavesTheLinesUnderEditAlone)
{
    notes();
    addRow("LINEAS2", {{"NUMEROREAL", 7}, {"CODIGO", "RESTO"}}); // of an editor closed long ago
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "ANA");
    summary(f);
    ASSERT_EQ(f->takenDeliveryNotes(), std::vector<qint64>({21, 22}));
    ASSERT_EQ(f->lineModel()->lineCount(), 4);
    auto* b = editor<PRESUPUESTOS>("PRESUPUESTOS");
    startNew(b, "ANA");
    codeLine(b, "MO");
    addRow("LINEAS2", {{"NUMEROREAL", 8}, {"CODIGO", "RESTO"}}); // of a copy that ended since

    EXPECT_EQ(anotherCopyStarts(), "5");
    EXPECT_EQ(count("LINEAS2", db::eq("NUMEROREAL", f->key())), 4);
    EXPECT_EQ(count("LINEAS2", db::eq("NUMEROREAL", b->key())), 1);

    messages.clear();
    f->GRABA_FACTURA();
    EXPECT_EQ(prompts(), QStringList());
    EXPECT_EQ(count("LINEA", db::eq("NUMEROREAL", f->key())), 4);
    EXPECT_EQ(count("CABECERA", db::eq("FACTURA", false)), 0);
    b->GRABA_FACTURA();
    EXPECT_EQ(count("LINEAPRESUPUESTO", db::eq("NUMEROREAL", b->key())), 1);

    // Once B's editors have closed, their lines are anybody's to clear.
    closeEditor(f);
    closeEditor(b);
    EXPECT_EQ(anotherCopyStarts(), "0");
}

// Copy B takes two delivery notes into a new invoice; whatever is then done to a lock file
// beside DATOS.MDB, copy A starting leaves B's lines, and B stores its invoice whole.
TEST_F(TwoCopiesLinesTest, NothingDoneBesideTheDataFileLosesTheLinesUnderEdit)
{
    const QDir folder = QFileInfo(datos().path()).absoluteDir();
    const QString lockFile = folder.filePath(QStringLiteral(".DATOS.MDB.LINEAS2.lock"));
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
    const auto plant = [](const QString& path) {
        QFile planted(path);
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    };
    const struct {
        const char* what;
        std::function<void()> before;    // before B takes the notes
        std::function<void()> meanwhile; // while B holds their lines
    } cases[] = {
        {"deleted", [&] { plant(lockFile); }, [&] { QFile::remove(lockFile); }},
        {"replaced by a link", [&] { plant(lockFile); },
         [&] {
             plant(elsewhere);
             QFile::remove(lockFile);
             ASSERT_TRUE(QFile::link(elsewhere, lockFile));
         }},
        {"replaced by another file", [&] { plant(lockFile); },
         [&] {
             plant(elsewhere);
             ASSERT_EQ(std::rename(QFile::encodeName(elsewhere).constData(), QFile::encodeName(lockFile).constData()),
                       0);
         }},
        {"planted", [] {}, [&] { plant(lockFile); }},
    };
    int first = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        notes(first);
        c.before();
        auto* f = editor<FACTURAS>("FACTURAS");
        startNew(f, "ANA");
        summary(f);
        ASSERT_EQ(f->takenDeliveryNotes(), std::vector<qint64>({20 + first, 21 + first}));
        ASSERT_EQ(count("LINEAS2", db::eq("NUMEROREAL", f->key())), 4);
        c.meanwhile();

        EXPECT_EQ(anotherCopyStarts(), "4");
        messages.clear();
        f->GRABA_FACTURA();
        EXPECT_EQ(prompts(), QStringList());
        EXPECT_EQ(count("LINEA", db::eq("NUMEROREAL", f->key())), 4);
        closeEditor(f);
        QFile::remove(lockFile);
        QFile::remove(elsewhere);
        first += 2;
    }
}

// Copy B has lines under edit in two editors while copy A opens its windows: A leaves them,
// and clears them at the next first activation once B has ended, by itself or killed.
TEST_F(TwoCopiesLinesTest, TheLinesOfACopyGoOnlyOnceItHasEnded)
{
    const QString path = datos().path();
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "closed");
        addRow("LINEAS2", {{"NUMEROREAL", 7}, {"CODIGO", "RESTO"}});
        testing_support::WaitingChild other([&] {
            static std::vector<std::unique_ptr<db::KeyLock>> editors;
            try {
                db::Database datos = db::Database::open(path);
                QByteArray keys;
                for (const int lines : {3, 2}) {
                    editors.push_back(zentrafix::scratchHold(datos));
                    zentrafix::EditedLine line;
                    line.CODIGO = QStringLiteral("MO");
                    const qint64 key = zentrafix::replaceScratchLines(
                        datos, *editors.back(), 0, zentrafix::reserveDocumentKey(datos),
                        std::vector<zentrafix::EditedLine>(size_t(lines), line));
                    keys += QByteArray::number(key) + ' ';
                }
                return keys.trimmed();
            } catch (const db::Error& e) {
                return e.message().toUtf8();
            }
        });
        const QList<QByteArray> keys = other.ready().split(' ');
        ASSERT_EQ(keys.size(), 2) << other.ready().toStdString();
        auto linesOf = [&](int i) { return count("LINEAS2", db::eq("NUMEROREAL", keys[i].toLongLong())); };

        auto* f = editor<FACTURAS>("FACTURAS");
        auto* p = editor<PRESUPUESTOS>("PRESUPUESTOS");
        startNew(p, "ANA");
        codeLine(p, "MO");
        EXPECT_NE(p->key(), keys[0].toLongLong());
        EXPECT_NE(p->key(), keys[1].toLongLong());
        EXPECT_EQ(count("LINEAS2", db::eq("NUMEROREAL", 7)), 0);
        EXPECT_EQ(linesOf(0), 3);
        EXPECT_EQ(linesOf(1), 2);

        EXPECT_EQ(other.finish(killed).exited, !killed);
        closeEditor(f);
        editor<FACTURAS>("FACTURAS");
        EXPECT_EQ(linesOf(0), 0);
        EXPECT_EQ(linesOf(1), 0);
        EXPECT_EQ(count("LINEAS2", db::eq("NUMEROREAL", p->key())), 1);
        closeEditor(p);
    }
}

// Lines left under 20,000 keys nobody holds, among them keys of this copy's editor and of
// another copy (one with lines, one without): the first activation clears the left ones
// alone, with a cost that grows in line with them (holding every key at once made it grow
// with their square: 1.3 s for 10,000 keys, 6 s for 20,000).
TEST_F(TwoCopiesLinesTest, ManyLeftKeysGoAtOnceAroundTheKeysOfRunningCopies)
{
    constexpr qint64 kLeft = 20000;
    const QString path = datos().path();
    testing_support::WaitingChild other([&] {
        static std::unique_ptr<db::KeyLock> hold;
        try {
            db::Database datos = db::Database::open(path);
            hold = zentrafix::scratchHold(datos);
            zentrafix::EditedLine line;
            line.CODIGO = QStringLiteral("OTRO");
            zentrafix::replaceScratchLines(datos, *hold, 0, 30002, {line, line, line});
            return QByteArray(hold->take(45002) ? "held" : "taken");
        } catch (const db::Error& e) {
            return e.message().toUtf8();
        }
    });
    ASSERT_EQ(other.ready(), "held");
    auto* p = editor<PRESUPUESTOS>("PRESUPUESTOS");
    startNew(p, "ANA");
    codeLine(p, "MO");
    ASSERT_LT(p->key(), 3 * kLeft);
    ASSERT_NE(p->key() % 3, 1);
    {
        db::Transaction left(datos());
        for (qint64 key = 1; key < 3 * kLeft; key += 3)
            datos().execute(QStringLiteral("INSERT INTO LINEAS2 (NUMEROREAL, CODIGO) VALUES (?, 'RESTO')"), {key});
        left.commit();
    }

    QElapsedTimer opening;
    opening.start();
    editor<FACTURAS>("FACTURAS");
    const qint64 took = opening.elapsed();
    EXPECT_EQ(count("LINEAS2", db::eq("CODIGO", "RESTO")), 0);
    EXPECT_EQ(count("LINEAS2", db::eq("NUMEROREAL", 30002)), 3);
    EXPECT_EQ(count("LINEAS2", db::eq("NUMEROREAL", p->key())), 1);
    EXPECT_LT(took, 1500) << "ms to open the invoice window";
}

// One copy: the first activation of an editor clears what the editors closed before it left,
// and never the lines of one still open.
TEST_F(TwoCopiesLinesTest, TheLinesOfEditorsClosedInThisCopyGoAtTheNextFirstActivation)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "ANA");
    codeLine(f, "MOT-1");
    auto* o = editor<PEDIDOS>("PEDIDOS");
    startNew(o, "LUIS");
    codeLine(o, "MO");
    codeLine(o, "MO");
    const qint64 closed = o->key();
    closeEditor(o);
    EXPECT_EQ(count("LINEAS2", db::eq("NUMEROREAL", closed)), 2); // until an editor starts

    editor<PRESUPUESTOS>("PRESUPUESTOS");
    EXPECT_EQ(count("LINEAS2", db::eq("NUMEROREAL", closed)), 0);
    EXPECT_EQ(count("LINEAS2", db::eq("NUMEROREAL", f->key())), 1);
}

// Two copies find one stored invoice: each edits its own lines, under the invoice's key for
// the first and a key of its own for the second, and stores them under the invoice's key.
TEST_F(TwoCopiesLinesTest, CopiesFindingOneDocumentEachKeepTheirOwnLines)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "ANA");
    codeLine(f, "MOT-1");
    f->GRABA_FACTURA();
    const qint64 invoice = f->key();
    ASSERT_EQ(count("LINEA", db::eq("NUMEROREAL", invoice)), 1);
    const QString path = datos().path();
    // What a Find of the invoice does in the other copy: the lines of the key it was given.
    auto findThere = [&] {
        static std::unique_ptr<db::KeyLock> hold;
        try {
            db::Database other = db::Database::open(path);
            hold = zentrafix::scratchHold(other);
            zentrafix::EditedLine line;
            line.CODIGO = QStringLiteral("OTRO");
            return QByteArray::number(zentrafix::replaceScratchLines(other, *hold, 0, invoice, {line, line}));
        } catch (const db::Error& e) {
            return e.message().toUtf8();
        }
    };

    // Found here first: the other copy's lines go under a key of their own.
    {
        testing_support::WaitingChild other(findThere);
        EXPECT_EQ(count("LINEAS2", db::eq("NUMEROREAL", invoice)), 1);
        EXPECT_GT(other.ready().toLongLong(), invoice) << other.ready().toStdString();
        EXPECT_EQ(count("LINEAS2", db::eq("CODIGO", "OTRO")), 2);
        codeLine(f, "MO");
        f->edita_factura();
        EXPECT_EQ(count("LINEA", db::eq("NUMEROREAL", invoice)), 2);
    }
    closeEditor(f);

    // Found there first: the lines here go under a key of their own, and are stored whole.
    testing_support::WaitingChild other(findThere);
    ASSERT_EQ(other.ready().toLongLong(), invoice) << other.ready().toStdString();
    f = editor<FACTURAS>("FACTURAS");
    pickNext("ANA");
    f->busca();
    ASSERT_EQ(f->key(), invoice);
    EXPECT_NE(f->lineModel()->key(), invoice);
    ASSERT_EQ(f->lineModel()->lineCount(), 2);
    EXPECT_EQ(cell(f, 1, "CODIGO"), "MO");
    type(f, 1, "CANTIDAD", "3");
    f->edita_factura();
    EXPECT_EQ(prompts(), QStringList());
    EXPECT_EQ(field("LINEA", db::eq("NUMEROREAL", invoice) && db::eq("CODIGO", "MO"), "CANTIDAD").toDouble(), 3.0);
    EXPECT_EQ(count("LINEA", db::eq("NUMEROREAL", invoice)), 2);
    EXPECT_EQ(count("LINEAS2", db::eq("NUMEROREAL", invoice) && db::eq("CODIGO", "OTRO")), 2);
    EXPECT_EQ(count("LINEAS2", db::eq("NUMEROREAL", f->lineModel()->key())), 2);
}

// Copies that start new documents at the same moment never get one key, and none fails.
TEST_F(TwoCopiesLinesTest, CopiesStartingDocumentsAtOnceGetKeysOfTheirOwn)
{
    const QString path = datos().path();
    constexpr int kCopies = 3, kEach = 40;
    static std::unique_ptr<db::Database> opened;
    std::vector<std::unique_ptr<testing_support::WaitingChild>> copies;
    for (int i = 0; i < kCopies; ++i)
        copies.push_back(std::make_unique<testing_support::WaitingChild>(
            [&] {
                try {
                    opened = std::make_unique<db::Database>(db::Database::open(path));
                } catch (const db::Error& e) {
                    return e.message().toUtf8();
                }
                return QByteArray("opened");
            },
            [&] {
                QByteArray keys;
                try {
                    for (int k = 0; k < kEach; ++k)
                        keys += QByteArray::number(zentrafix::reserveDocumentKey(*opened)) + ' ';
                } catch (const db::Error& e) {
                    keys += e.message().toUtf8();
                }
                return keys.trimmed();
            }));
    for (const auto& copy : copies) {
        ASSERT_EQ(copy->ready(), "opened");
        copy->letGo();
    }
    std::set<qint64> taken;
    for (const auto& copy : copies) {
        const QByteArray report = copy->finish().report;
        for (const QByteArray& key : report.split(' '))
            EXPECT_TRUE(key.toLongLong() > 40 && taken.insert(key.toLongLong()).second) << report.toStdString();
    }
    EXPECT_EQ(taken.size(), size_t(kCopies * kEach));
    EXPECT_EQ(configField("NUMEROREAL").toInt64(), 40 + kCopies * kEach);
}
