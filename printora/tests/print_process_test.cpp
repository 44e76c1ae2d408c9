/*
 * Tests of the print run's control flow: page-break pauses and the NewPage signal, the frmStatus
 * window and its Cancel button, StopPrint, page-number overflow, a document released mid-wait,
 * choice of destination, Delay, input blocking while printing, and a StartPrint nested in a print.
 * Waits go through FakeClock, whose onEvents hook runs where events would run during a wait, so a
 * test can act at a chosen moment. frmStatus is shared global state. The tests check that it is
 * unloaded after each print, and that a cancel stays set until the window is loaded again.
 */
#include "print_fixture.h"

#include "platform/print/pdf_surface.h"
#include "platform/print/system_printer.h"
#include "platform/testing/temp_home.h"
#include "printora/frm_status.h"
#include "printora/progress_picture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

using namespace printora;
using namespace printora_test;
using namespace std::chrono_literals;

namespace {

// The body has one "row n" line per row, each ended by CR. 150 rows give at least three pages.
QString rows(int count)
{
    QString body;
    for (int i = 1; i <= count; ++i)
        body += QStringLiteral("row %1\r").arg(i);
    return body;
}

void pressCancel()
{
    // An ASSERT here returns only from this helper, not from the calling test.
    ASSERT_TRUE(frmStatus::loaded());
    // Button 0 of the status window is its Cancel button.
    frmStatus::loaded()->cmdButton(0)->click();
}

// What the status window shows while a surface ends its document, Cancel pressed then.
struct AtTheEnd {
    // The defaults are the opposite of what the end-of-document test expects, so a hook that never
    // runs fails the checks.
    bool loaded = false;
    QString label;
    double progress = 0;
    bool cancelEnabled = true;
    bool stopAfterPress = true;
};

template <class Base>
class WatchingTheEnd : public Base {
public:
    using Base::Base;
    AtTheEnd seen;

protected:
    // The hook runs while the surface ends its document. It records what the status window shows,
    // presses Cancel, notes whether the stop flag took, then lets the base surface finish.
    bool finishDocument() override
    {
        if (frmStatus* status = frmStatus::loaded()) {
            seen.loaded = true;
            seen.label = status->lblPageCount->text();
            seen.progress = status->picProgress->filledFraction();
            seen.cancelEnabled = status->cmdButton(0)->isEnabled();
            status->cmdButton(0)->click();
            seen.stopAfterPress = frmStatus::StopPrint();
        }
        return Base::finishDocument();
    }
};

} // namespace

TEST_F(PrintTest, PageBreaksRaiseNewPageAndWaitForTheClient)
{
    doc->setAutoNewPage(false);
    // The window is shown, so its label, progress and visibility can be read at each break.
    doc->setShowStatus(true);
    doc->Body()->setText(rows(150));
    struct Seen {
        qint16 number;
        QString label;
        double progress;
        bool visible;
    };
    std::vector<Seen> seen;
    QObject::connect(doc.get(), &Connect::NewPage, [&](qint16 n) {
        const frmStatus* status = frmStatus::loaded();
        ASSERT_TRUE(status);
        seen.push_back({n, status->lblPageCount->text(), status->picProgress->filledFraction(), status->isVisible()});
    });
    // The client lets each page go after three one-second waits.
    int waits = 0;
    clock->onEvents = [&] {
        // Every third event run releases the pause, so each page break waits exactly three times.
        if (++waits % 3 == 0)
            doc->setPause(false);
    };
    print();

    const auto& d = printed();
    EXPECT_TRUE(d.ended);
    ASSERT_GE(d.pages.size(), 3u);
    // NewPage fires at each break, one fewer than the page count. The last page ends the document
    // without a pause.
    ASSERT_EQ(seen.size(), d.pages.size() - 1);
    double before = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].number, qint16(i + 1));
        EXPECT_EQ(seen[i].label, QStringLiteral("Printing page %1, please wait ...").arg(i + 1));
        // Progress rises strictly from break to break and stays below full.
        EXPECT_GT(seen[i].progress, before);
        EXPECT_LT(seen[i].progress, 1);
        EXPECT_TRUE(seen[i].visible);
        before = seen[i].progress;
    }
    EXPECT_EQ(waits, 3 * int(seen.size()));
    // Each wait moves the fake clock on by the time waited, so three waits per break add up to
    // more than three seconds per page.
    EXPECT_GT(clock->waited, 3s * seen.size());
    EXPECT_FALSE(frmStatus::loaded());
}

TEST_F(PrintTest, ClientReleasingThePauseAtOnceCostsNoWait)
{
    doc->setAutoNewPage(false);
    doc->Body()->setText(rows(150));
    int events = 0;
    QObject::connect(doc.get(), &Connect::NewPage, [&](qint16) {
        ++events;
        // Released inside the signal, the pause is never waited on.
        doc->setPause(false);
    });
    print();
    EXPECT_GE(events, 2);
    EXPECT_EQ(clock->waited, 0ms);
    EXPECT_TRUE(printed().ended);
}

TEST_F(PrintTest, CancelDuringAPageBreakWaitAbortsTheJob)
{
    doc->setAutoNewPage(false);
    doc->Body()->setText(rows(150));
    std::vector<qint16> events;
    QObject::connect(doc.get(), &Connect::NewPage, [&](qint16 n) { events.push_back(n); });
    // The first wait presses Cancel, so only the first break raises NewPage.
    clock->onEvents = [] { pressCancel(); };
    print();

    EXPECT_EQ(events, std::vector<qint16>{1});
    const auto& d = printed();
    EXPECT_TRUE(d.killed);
    EXPECT_FALSE(d.ended);
    // The break goes on (new page, header, the line in hand) and stops after that character.
    ASSERT_EQ(d.pages.size(), 2u);
    ASSERT_EQ(d.pages[1].texts.size(), 1u);
    // The first page holds its rows and then "Page 1".
    const auto rowsOnFirstPage = d.pages[0].texts.size() - 1; // then "Page 1"
    EXPECT_EQ(d.pages[1].texts[0].text, QStringLiteral("row %1").arg(rowsOnFirstPage + 1));
    EXPECT_FALSE(frmStatus::loaded());
    EXPECT_TRUE(frmStatus::StopPrint());       // kept until the next load
    EXPECT_EQ(doc->printFailure(), QString()); // a cancel is no failure

    // The next print starts with the flag cleared.
    clock->onEvents = [&] { doc->setPause(false); };
    print();
    EXPECT_TRUE(printed().ended);
    EXPECT_FALSE(frmStatus::StopPrint());
}

TEST_F(PrintTest, CancelPressedWhilePrintingStopsAfterTheCharacter)
{
    // Each clock reading moves on 1 ms.
    clock->step = 1ms; // the walk lets events run every 100 ms
    doc->Body()->setText(rows(400));
    int runs = 0;
    clock->onEvents = [&] {
        // Cancel is pressed at the second event run.
        if (++runs == 2)
            pressCancel();
    };
    print();
    const auto& d = printed();
    EXPECT_TRUE(d.killed);
    EXPECT_FALSE(d.ended);
    // No event run follows the cancel, and the print stops before the last row.
    EXPECT_EQ(runs, 2);
    EXPECT_LT(d.textLines().size(), 400);
    EXPECT_FALSE(frmStatus::loaded());
}

// Once the body is printed the document can no longer be stopped: while it is handed over
// the status window says what happens, with its bar full and Cancel off, and the document
// ends whole.
TEST_F(PrintTest, WhileTheDocumentIsHandedOverCancelIsOff)
{
    doc->setShowStatus(true);
    doc->Body()->setText(rows(150));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The check runs once per surface type. Each type shows its own label while its document is
    // handed over.
    const auto check = [&](auto surface, const QString& label) {
        SCOPED_TRACE(label.toStdString());
        doc->StartPrint(surface);
        const AtTheEnd& seen = surface->seen;
        ASSERT_TRUE(seen.loaded);
        EXPECT_EQ(seen.label, label);
        // At hand-over the bar is full, Cancel is off, and a click on it sets no stop.
        EXPECT_DOUBLE_EQ(seen.progress, 1.0);
        EXPECT_FALSE(seen.cancelEnabled);
        EXPECT_FALSE(seen.stopAfterPress);
        EXPECT_TRUE(doc->printFailure().isEmpty());
        EXPECT_FALSE(frmStatus::loaded());
    };
    auto recorder = std::make_shared<WatchingTheEnd<print::RecordingSurface>>();
    check(recorder, QStringLiteral("Sending to the printer, please wait ..."));
    ASSERT_EQ(recorder->recording().documents().size(), 1u);
    EXPECT_TRUE(recorder->recording().documents()[0].ended);
    EXPECT_GE(recorder->recording().documents()[0].pages.size(), 2u);

    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
    check(std::make_shared<WatchingTheEnd<print::PdfSurface>>(file),
          QStringLiteral("Writing the file, please wait ..."));
    // The PDF surface really writes the file.
    EXPECT_GT(QFileInfo(file).size(), 0);

    // the next print starts with Cancel on
    frmStatus::Load();
    EXPECT_TRUE(frmStatus::loaded()->cmdButton(0)->isEnabled());
    frmStatus::Unload();
}

TEST_F(PrintTest, StopPrintCancelsOnlyThePrintUnderWay)
{
    // Set before any print, the cancel has no effect, and all 5 rows and the page number print.
    doc->setStopPrint(false); // any value cancels, but nothing is printing yet
    doc->Body()->setText(rows(5));
    print();
    EXPECT_TRUE(printed().ended);
    EXPECT_EQ(printed().textLines().size(), 6);

    doc->setAutoNewPage(false);
    doc->Body()->setText(rows(150));
    // Setting StopPrint at a break kills the print, whatever value is passed.
    QObject::connect(doc.get(), &Connect::NewPage, [&](qint16) { doc->setStopPrint(false); });
    print();
    EXPECT_TRUE(printed().killed);
    // The pause wait sees the cancel before it waits at all.
    EXPECT_EQ(clock->waited, 0ms); // the wait sees the cancel at once
}

TEST_F(PrintTest, PageNumberPastTheLargestEndsThePrintWithItsReason)
{
    doc->setAutoNewPage(false);
    doc->Body()->setText(rows(150));
    QObject::connect(doc.get(), &Connect::NewPage, [&](qint16) {
        // Setting the number to the largest allowed at a break makes the next page number
        // overflow, which kills the print with a failure text.
        doc->Page()->setNumber(32767);
        doc->setPause(false);
    });
    print();
    EXPECT_TRUE(printed().killed);
    EXPECT_FALSE(printed().ended);
    // The counter is left at the largest number rather than wrapping.
    EXPECT_EQ(doc->Page()->Number(), 32767);
    EXPECT_FALSE(frmStatus::loaded());
    EXPECT_EQ(doc->printFailure(), "The document has more than 32767 pages.");

    // The next print that ends well clears it.
    doc->setAutoNewPage(true);
    doc->Body()->setText(rows(2));
    print();
    EXPECT_TRUE(printed().ended);
    EXPECT_EQ(doc->printFailure(), QString());
}

// The doc is destroyed from inside the wait. The print still stops and the status window is
// unloaded.
TEST_F(PrintTest, DocumentReleasedDuringAWaitEndsThePrint)
{
    doc->setAutoNewPage(false);
    doc->Body()->setText(rows(150));
    clock->onEvents = [&] { doc.reset(); };
    print();
    EXPECT_FALSE(doc);
    EXPECT_TRUE(printed().killed);
    EXPECT_FALSE(frmStatus::loaded());
}

TEST_F(PrintTest, StatusWindowIsLoadedHiddenWithoutShowStatus)
{
    // Without ShowStatus, the status window is still loaded during the print, but it is hidden.
    doc->setAutoNewPage(false);
    doc->Body()->setText(rows(150));
    bool loaded = false, visible = true;
    QObject::connect(doc.get(), &Connect::NewPage, [&](qint16) {
        loaded = frmStatus::loaded() != nullptr;
        visible = loaded && frmStatus::loaded()->isVisible();
        doc->setPause(false);
    });
    print();
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(visible);
}

TEST(PrintDestination, WithoutOneTheSystemPrinterIsTakenAndKept)
{
    // TempHome and PrinterCapture take the place of the user's settings and the system printer for
    // this test.
    testing_support::TempHome home(QStringLiteral("printora_tests"));
    print::PrinterCapture printer;
    Connect doc;
    doc.setShowStatus(false);
    doc.Body()->setText(QStringLiteral("first\r"));
    // With no destination passed, StartPrint takes the system printer and keeps it as its
    // destination.
    doc.StartPrint();
    const auto taken = doc.Destination();
    ASSERT_TRUE(taken);
    doc.Body()->setText(QStringLiteral("second\r"));
    doc.StartPrint();
    EXPECT_EQ(doc.Destination(), taken);

    const auto ended = printer.recording().endedDocuments();
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].textLines(), (QStringList{QStringLiteral("first"), QStringLiteral("Page 1")}));
    EXPECT_EQ(ended[1].textLines(), (QStringList{QStringLiteral("second"), QStringLiteral("Page 1")}));

    // A destination passed in replaces it.
    auto other = std::make_shared<print::RecordingSurface>();
    doc.StartPrint(other);
    EXPECT_EQ(doc.Destination(), other);
    EXPECT_EQ(other->recording().endedDocuments().size(), 1u);
    // The replaced system printer receives no third document.
    EXPECT_EQ(printer.recording().endedDocuments().size(), 2u);
}

TEST(WaitClock, DelayWaitsOnTheMonotonicClock)
{
    printora_test::FakeClock clock; // starts one second before midnight
    // Delay takes its seconds as a float and waits on the given clock, reading it until the time
    // has passed. The wait exceeds 1 s but stays under 1.1 s.
    Delay(clock, 1.0f);
    EXPECT_GT(clock.waited, 1s);
    EXPECT_LT(clock.waited, 1100ms);

    // The real one lets events run while it waits.
    bool ran = false;
    // A zero-time timer shows that the real clock runs pending events during the wait.
    QTimer::singleShot(0, [&] { ran = true; });
    const auto start = std::chrono::steady_clock::now();
    Delay(*systemWaitClock(), 0.05f);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
    EXPECT_TRUE(ran);
}

TEST_F(PrintTest, WhilePrintingOnlyTheStatusWindowTakesInput)
{
    clock->step = 1ms;
    doc->Body()->setText(rows(400));
    QPushButton other(QStringLiteral("Print again"));
    int otherClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
    // Mouse events are sent straight to a widget, so they pass through any input filter the print
    // installs.
    const auto click = [](QWidget* widget) {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    };
    // At each event run, the test clicks the other button first, then Cancel. Only the Cancel
    // click takes effect.
    clock->onEvents = [&] {
        click(&other);
        click(frmStatus::loaded()->cmdButton(0));
    };
    print();
    EXPECT_EQ(otherClicks, 0);
    EXPECT_TRUE(printed().killed);

    // Once the print is over, input reaches other widgets again.
    click(&other); // input is back once the print is over
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(PrintTest, StartPrintInsideItsOwnPrintIsIgnored)
{
    doc->setAutoNewPage(false);
    doc->Body()->setText(rows(150));
    auto other = std::make_shared<print::RecordingSurface>();
    QObject::connect(doc.get(), &Connect::NewPage, [&](qint16) {
        // A StartPrint inside its own print is ignored: the first print ends whole, and its
        // destination is not replaced.
        doc->StartPrint(other);
        doc->setPause(false);
    });
    print();
    EXPECT_TRUE(printed().ended);
    EXPECT_TRUE(other->recording().documents().empty());
    EXPECT_EQ(doc->Destination(), rec);
}
