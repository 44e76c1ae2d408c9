/*
 * Drives the Tarot window through draws, readings, spread changes, failures and printing, and
 * checks button states, box pictures, the fenix.txt file and what the print dialog records. Each
 * test gets a fresh temporary home filled with the shipped data files and a window built on that
 * home. Draws are scripted through a random source that replays chosen card values. Message boxes
 * shown during a test are recorded by a MessageScript and inspected through shown() and
 * lastPrompt(). Printing is checked through PrinterCapture recordings, an injected printer
 * function, or a PDF written into the home when there is no printer.
 */
#include "arcanilla/first_start.h"
#include "arcanilla/frm_prn.h"
#include "arcanilla/info_autor.h"
#include "arcanilla/picture_box.h"
#include "arcanilla/reading.h"
#include "arcanilla/tarot.h"
#include "platform/forms/messages.h"
#include "platform/print/font_fallback.h"
#include "platform/print/recording_surface.h"
#include "platform/print/system_printer.h"
#include "platform/runtime/cp1252.h"
#include "platform/testing/temp_home.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>
#include "platform/testing/files.h"

using namespace arcanilla;

namespace {

using testing_support::readFile;

// Random numbers that make the first cards of a draw come out as the values given.
UniformSource drawing(std::vector<int> values)
{
    // Pads the list to seven values: n counts up from 1, and each card number not yet among the
    // values' card numbers is appended. So five given values gain the two smallest unused numbers,
    // and the script always covers seven cards.
    for (int n = 1; values.size() < 7; ++n)
        if (std::find_if(values.begin(), values.end(), [&](int v) { return cardNumberOf(v) == n; }) == values.end())
            values.push_back(n);
    // The queue is held in a shared_ptr so every copy of the returned function consumes the same
    // script.
    auto script = std::make_shared<std::deque<double>>();
    for (int v : values) {
        // Each card gives two numbers. The first is the midpoint of the card number's slice when
        // [0,1) is cut into 22; for example, card number 3 gives 2.5 / 22 ≈ 0.114. The second is
        // 0.1 for a reversed value and 0.6 for an upright one.
        script->push_back((cardNumberOf(v) - 0.5) / 22.0);
        script->push_back(isReversed(v) ? 0.1 : 0.6);
    }
    // Each call hands out the next scripted number, in the order pushed.
    return [script] {
        const double r = script->front();
        script->pop_front();
        return r;
    };
}

class TarotWindow : public ::testing::Test {
protected:
    // Installs the shipped data into the temporary home, then builds and shows the window on that
    // home. An install error fails the test, but construction still goes on.
    TarotWindow()
    {
        QString error;
        installShippedFiles(QStringLiteral(SUITE_SOURCE_DIR "/arcanilla/data"), home.path(), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        window = std::make_unique<Tarot>(home.path());
        // Zeroed before the window is shown and before any draw the tests start.
        window->shufflePauseMs = 0;
        window->show();
    }

    void drawAs(std::vector<int> values)
    {
        // randomSource is a factory. Each call builds a fresh drawing from the captured values, so
        // every source it hands out starts at the first scripted number.
        window->randomSource = [values] { return drawing(values); };
        // Clicking the deck box is what starts a draw in these tests.
        window->Picture1_Click(kDeckBox);
    }

    QImage file(const QString& name) const { return QImage(home.file(name)); }
    QImage box(int i) const { return window->Picture1[static_cast<std::size_t>(i)]->picture(); }
    // Whether the drawn cards can be shown or printed is read straight from the enabled state of
    // these two buttons.
    bool mostrar() const { return window->Command6.at(1)->isEnabled(); }
    bool imprimir() const { return window->Command1->isEnabled(); }

    // Members are built in declaration order and destroyed in reverse. So home exists before the
    // window opens on it and outlives it, and messages records any box from the window's
    // construction onward.
    testing_support::TempHome home{"arcanilla"};
    forms::MessageScript messages;
    std::unique_ptr<Tarot> window;
};

} // namespace

// A fresh window offers the horseshoe spread, with boxes 0 to 6 visible. It has no draw yet, so
// neither Mostrar nor Imprimir is enabled, and it has shown no message.
TEST_F(TarotWindow, StartsWithTheHorseshoeAndNothingToShow)
{
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Arcanilla Versión 1.9"));
    EXPECT_TRUE(window->Option1[0]->isChecked());
    EXPECT_EQ(window->Option1[1]->text(), "en Cruz");
    EXPECT_EQ(window->Frame1->title(), QString::fromUtf8("Métodos de Consulta "));
    EXPECT_FALSE(mostrar());
    EXPECT_FALSE(imprimir());
    EXPECT_EQ(window->Command6.at(1)->text(), "&Mostrar");
    EXPECT_EQ(window->Command1->text(), "Im&primir");
    EXPECT_EQ(window->Command2.at(0)->text(), "&Terminar");
    // Every box, hidden or visible, already holds a picture at startup.
    for (int i = 0; i < kCardBoxes; ++i) {
        EXPECT_EQ(window->Picture1[static_cast<std::size_t>(i)]->isVisible(), i < 7) << i;
        EXPECT_FALSE(box(i).isNull());
    }
    // At 15 twips per pixel, 4200,1080 twips give the 280,72 pixel origin.
    EXPECT_EQ(window->Picture1[3]->geometry(), QRect(280, 72, 81, 153)); // 4200,1080 twips
    EXPECT_TRUE(window->Text1->toPlainText().isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(TarotWindow, CaptionsShowOnClickAndHideOverTheBareWindow)
{
    // Boxes 11 and 2 have captions, and both stay shown together. Box 12 has none, so exactly two
    // labels end up visible.
    window->Picture1_Click(11);
    window->Picture1_Click(2);
    window->Picture1_Click(12); // Deseo: no caption
    std::vector<int> visible;
    for (int i = 0; i < kCaptions; ++i)
        if (window->Label1[static_cast<std::size_t>(i)]->isVisible())
            visible.push_back(i);
    EXPECT_EQ(visible, (std::vector<int>{2, 11}));
    EXPECT_EQ(window->Label1[11]->text(), QString::fromUtf8(" 5 - Síntesis"));
    EXPECT_EQ(window->Label1[8]->text(), "2 - Lo que esta en contra");

    // Over a card nothing changes; over the bare window every caption goes.
    QMouseEvent overCard(QEvent::MouseMove, window->Picture1[0]->geometry().center(),
                         window->mapToGlobal(window->Picture1[0]->geometry().center()), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    // The move is sent straight to a card box, and the captions stay.
    QApplication::sendEvent(window->Picture1[0], &overCard);
    EXPECT_TRUE(window->Label1[2]->isVisible());
    const QPoint bare(window->width() - 5, window->height() - 5);
    // Guards that the point near the bottom right corner hits no child, so the next event reaches
    // the window itself.
    ASSERT_EQ(window->childAt(bare), nullptr);
    QMouseEvent overBackground(QEvent::MouseMove, bare, window->mapToGlobal(bare), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
    QApplication::sendEvent(window.get(), &overBackground);
    for (QLabel* label : window->Label1)
        EXPECT_FALSE(label->isVisible());
}

TEST_F(TarotWindow, CruzDrawShowsBacksThenTheReading)
{
    // Choosing en Cruz hides the horseshoe boxes and shows boxes 7 to 11. Box 12 belongs to Deseo
    // and stays hidden.
    window->Option1[1]->click();
    EXPECT_FALSE(window->Picture1[0]->isVisible());
    EXPECT_TRUE(window->Picture1[7]->isVisible());
    EXPECT_FALSE(window->Picture1[12]->isVisible());

    // Only five values are given; drawing pads the script to seven cards. The window keeps the
    // drawn values in CartasTiradas in draw order.
    drawAs({3, 27, 14, 40, 8});
    EXPECT_TRUE(mostrar());
    EXPECT_FALSE(imprimir());
    EXPECT_EQ(window->cards().CartasTiradas[1], 27);
    for (int b = 7; b <= 11; ++b)
        EXPECT_EQ(box(b), file("carta.bmp")) << b;
    EXPECT_EQ(box(kDeckBox), file("baraja2.bmp"));
    EXPECT_EQ(box(0), box(12)) << "the other spreads keep their stored picture";

    // Mostrar turns the backs into faces in draw order, writes fenix.txt and fills Text1.
    // Afterwards only Imprimir stays enabled.
    window->Command6_Click(1);
    ASSERT_TRUE(messages.shown().empty()) << messages.lastPrompt().toStdString();
    EXPECT_FALSE(mostrar());
    EXPECT_TRUE(imprimir());
    const char* faces[] = {"3.bmp", "27.bmp", "14.bmp", "40.bmp", "8.bmp"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(box(7 + i), file(faces[i])) << faces[i];

    QByteArray joined;
    // Each reading file is named c, then the drawn value, then the place letter a to e. fenix.txt
    // must hold exactly their bytes joined in that order.
    for (const char* name : {"c3a.txt", "c27b.txt", "c14c.txt", "c40d.txt", "c8e.txt"})
        joined += readFile(home.file(name));
    EXPECT_EQ(readFile(home.file("fenix.txt")), joined);
    const QString heading = readingHeading(QDate::currentDate(), userLocale());
    // The box holds the dated heading followed by the joined text decoded from Windows-1252,
    // passed through toBoxText.
    EXPECT_EQ(window->Text1->toPlainText(), toBoxText(heading + runtime::fromCp1252(joined)));
    EXPECT_TRUE(window->Text1->toPlainText().startsWith("Consulta realizada el "));
}

TEST_F(TarotWindow, DeseoUsesFourCardsOfTheSevenDrawn)
{
    // Option 2 is Deseo, whose boxes are 12 to 15.
    window->Option1_Click(2);
    // The first value lands in box 12 and the fourth in box 15. The reading file for the fourth
    // place uses letter d.
    drawAs({44, 1, 2, 30});
    window->Command6_Click(1);
    ASSERT_TRUE(messages.shown().empty()) << messages.lastPrompt().toStdString();
    EXPECT_EQ(box(12), file("44.bmp"));
    EXPECT_EQ(box(15), file("30.bmp"));
    EXPECT_TRUE(readFile(home.file("fenix.txt")).endsWith(readFile(home.file("d30d.txt"))));
}

TEST_F(TarotWindow, SpreadChangeKeepsPicturesAndOffersPrintOnlyForTheSpreadRead)
{
    drawAs({1, 2, 3, 4, 5, 6, 7});
    window->Command6_Click(1);
    ASSERT_TRUE(imprimir());
    const QImage face = box(3);

    // Leaving the spread hides boxes 0 to 6 and disables Imprimir. Coming back restores the same
    // pictures and Imprimir, but never Mostrar.
    window->Option1_Click(1);
    EXPECT_FALSE(mostrar());
    EXPECT_FALSE(imprimir()) << "the Cruz boxes do not show this reading";
    for (int b = 0; b < 7; ++b)
        EXPECT_FALSE(window->Picture1[static_cast<std::size_t>(b)]->isVisible());

    window->Option1_Click(0);
    EXPECT_FALSE(mostrar());
    EXPECT_TRUE(imprimir());
    EXPECT_EQ(box(3), face);
    EXPECT_EQ(box(3), file("4.bmp"));

    // After a draw and a spread change Mostrar stays off until the next draw.
    drawAs({1, 2, 3, 4, 5, 6, 7});
    window->Option1_Click(2);
    window->Option1_Click(0);
    EXPECT_FALSE(mostrar());
}

// Draw and read once, then draw again so that Mostrar is on before carta2.bmp goes missing.
TEST_F(TarotWindow, AFailedDrawLeavesNothingToShow)
{
    drawAs({1, 2, 3, 4, 5, 6, 7});
    window->Command6_Click(1);
    drawAs({8, 9, 10, 11, 12, 13, 14});
    ASSERT_TRUE(mostrar());
    QFile::remove(home.file("carta2.bmp"));

    // The draw that needs the missing file shows one critical box naming it and disables both
    // buttons. CartasTiradas still holds the earlier draw, whose first value was 8.
    drawAs({15, 16, 17, 18, 19, 20, 21});
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].style, forms::vbCritical);
    EXPECT_EQ(messages.shown()[0].title, "Arcanilla");
    EXPECT_TRUE(messages.lastPrompt().contains("carta2.bmp")) << messages.lastPrompt().toStdString();
    EXPECT_FALSE(mostrar()) << "the cards on the table are the old ones";
    EXPECT_FALSE(imprimir());
    EXPECT_TRUE(window->Text1->toPlainText().isEmpty());
    EXPECT_EQ(window->cards().CartasTiradas[0], 8);

    // A missing card back stops the draw after the cards are drawn: still nothing to show.
    messages.clear();
    // carta2.bmp is restored from the source data, and the card back is removed instead.
    QFile::copy(QStringLiteral(SUITE_SOURCE_DIR "/arcanilla/data/carta2.bmp"), home.file("carta2.bmp"));
    QFile::remove(home.file("carta.bmp"));
    drawAs({15, 16, 17, 18, 19, 20, 21});
    EXPECT_TRUE(messages.lastPrompt().contains("carta.bmp"));
    EXPECT_FALSE(mostrar());
}

TEST_F(TarotWindow, AFailedReadingLeavesNothingToPrint)
{
    // This is a Cruz reading with c40d.txt missing, the file for value 40 in place d.
    window->Option1_Click(1);
    drawAs({3, 27, 14, 40, 8});
    QFile::remove(home.file("c40d.txt"));
    window->Command6_Click(1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].style, forms::vbCritical);
    EXPECT_TRUE(messages.lastPrompt().contains("c40d.txt")) << messages.lastPrompt().toStdString();
    EXPECT_FALSE(mostrar());
    EXPECT_FALSE(imprimir());
    EXPECT_TRUE(window->Text1->toPlainText().isEmpty());
    EXPECT_EQ(box(11), file("8.bmp")) << "the faces loaded before the failure stay";
    // fenix.txt is left empty rather than holding the files read before the failure.
    EXPECT_TRUE(readFile(home.file("fenix.txt")).isEmpty());

    // A missing face stops the reading where it is.
    messages.clear();
    QFile::remove(home.file("14.bmp"));
    // With 14.bmp gone, the reading stops at the third card: box 8 shows the second face, and box
    // 9 still shows the back.
    drawAs({3, 27, 14, 40, 8});
    window->Command6_Click(1);
    EXPECT_TRUE(messages.lastPrompt().contains("14.bmp"));
    EXPECT_EQ(box(8), file("27.bmp"));
    EXPECT_EQ(box(9), file("carta.bmp"));
    EXPECT_FALSE(imprimir());

    // With the files back, the next reading works and fenix.txt opens again.
    messages.clear();
    QString error;
    // Reinstalling the shipped data puts both removed files back.
    installShippedFiles(QStringLiteral(SUITE_SOURCE_DIR "/arcanilla/data"), home.path(), &error);
    drawAs({3, 27, 14, 40, 8});
    window->Command6_Click(1);
    EXPECT_TRUE(messages.shown().empty()) << messages.lastPrompt().toStdString();
    EXPECT_TRUE(imprimir());
}

namespace {

// Counts how many times the injected printer function runs.
struct Printed {
    int calls = 0;
};

// Puts a stand-in printer behind the dialog.
void capture(FrmPrn& dialog, Printed& printed, bool succeed = true)
{
    // Replaces the dialog's printer with a function that counts each call and, when succeed is
    // false, sets the error text and reports failure. printed is captured by reference, so it must
    // outlive every print the dialog makes.
    dialog.printer = [&printed, succeed](const PrintPlan&, const BoxPictures&, QString* error) {
        ++printed.calls;
        if (!succeed)
            *error = QStringLiteral("No hay ninguna impresora predeterminada instalada.");
        return succeed;
    };
}

// Counts, per recorded page, the text items that begin with eight spaces, which is how reading
// lines are indented. The empty lines laid out before the text have no such prefix, so they are
// not counted.
std::vector<int> readingLinesPerPage(const print::RecordedDocument& doc)
{
    std::vector<int> counts;
    for (const print::RecordedPage& page : doc.pages)
        counts.push_back(static_cast<int>(std::count_if(page.texts.begin(), page.texts.end(), [](const auto& t) {
            return t.text.startsWith(QStringLiteral("        "));
        })));
    return counts;
}

// Points the program's data folder somewhere it cannot be created, for a while.
class UnusableDataFolder {
public:
    // Creates an ordinary file named no-es-carpeta in the home and points ARCANILLA_HOME at a path
    // beneath it, where no folder can be made because its parent is a file. The former value is
    // kept for the destructor.
    explicit UnusableDataFolder(const QString& home) : previous_(qgetenv("ARCANILLA_HOME"))
    {
        QFile blocker(QDir(home).filePath(QStringLiteral("no-es-carpeta")));
        EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
        qputenv("ARCANILLA_HOME", (blocker.fileName() + QStringLiteral("/dentro")).toUtf8());
    }
    // Puts back the variable's former contents when the object leaves scope.
    ~UnusableDataFolder() { qputenv("ARCANILLA_HOME", previous_); }

private:
    QByteArray previous_;
};

} // namespace

// The 49 lines plus the final line end make 50 box lines, printed 22, 23 and 5 per page.
TEST_F(TarotWindow, PrintDialogPrintsTheEditedTextInItsPages)
{
    drawAs({1, 2, 3, 4, 5, 6, 7});
    window->Command6_Click(1);
    QStringList lines;
    for (int i = 1; i <= 49; ++i)
        lines << QStringLiteral("línea %1").arg(i);
    window->Text1->setPlainText(lines.join('\n') + '\n'); // the box ends with a line end: 50 lines

    FrmPrn dialog(window->printSource(), window.get());
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Opciones de Impresión"));
    EXPECT_TRUE(dialog.Opcion1[2]->isChecked());
    EXPECT_EQ(dialog.Opcion1[0]->text(), QString::fromUtf8("Sólo texto"));
    EXPECT_TRUE(dialog.Command1.at(0)->isDefault());
    print::PrinterCapture printer;
    // Option 2 starts checked; option 0 prints the text without pictures.
    dialog.Opcion1[0]->setChecked(true);
    dialog.Command1_Click(0);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.shown().empty()) << messages.lastPrompt().toStdString();
    const auto docs = printer.recording().endedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    const print::RecordedDocument& doc = docs[0];
    EXPECT_EQ(readingLinesPerPage(doc), (std::vector<int>{22, 23, 5}));
    // No pictures; three empty lines in the printer's font, two in the reading font, then the text.
    const QStringList first = doc.pages[0].textLines();
    ASSERT_GE(first.size(), 6);
    EXPECT_EQ(first.mid(0, 5), QStringList(5, QString()));
    EXPECT_EQ(first[5], QString::fromUtf8("        línea 1"));
    // Indices 0 to 2 are the empty lines in the printer's 12 point font, and 3 and 4 are those in
    // the reading font.
    EXPECT_EQ(doc.pages[0].texts[2].font.size, 12);
    EXPECT_EQ(doc.pages[0].texts[3].font.name, QStringLiteral("Mistral"));
    EXPECT_EQ(doc.pages[1].textLines().at(3), QString::fromUtf8("        línea 23"));
    // The 50th, empty line is printed as the eight-space indent alone.
    EXPECT_EQ(doc.pages[2].textLines().last(), "        ");
    for (const print::RecordedPage& page : doc.pages)
        EXPECT_TRUE(page.pictures.empty());
    // fenix.txt receives the edited text in Latin-1, with CRLF line ends and one extra CRLF at the
    // end.
    EXPECT_EQ(readFile(home.file("fenix.txt")), QString(lines.join("\r\n") + "\r\n\r\n").toLatin1());
}

TEST_F(TarotWindow, PrintDialogPrintsTheCrossAsShown)
{
    window->Option1_Click(1);
    drawAs({3, 27, 14, 40, 8});
    window->Command6_Click(1);
    FrmPrn dialog(window->printSource(), window.get());
    print::PrinterCapture printer;
    dialog.Command1_Click(0); // "Texto y gráficos"

    const auto docs = printer.recording().endedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    const print::RecordedPage& first = docs[0].pages.at(0);
    // Top, left, centre, right, bottom, each card as its box shows it.
    const std::pair<QPointF, const char*> cross[] = {
        {{760 + 3750, 1300}, "14.bmp"},        {{760 + 2500, 1300 + 2500}, "3.bmp"},
        {{760 + 3750, 1300 + 2500}, "8.bmp"},  {{760 + 5000, 1300 + 2500}, "27.bmp"},
        {{760 + 3750, 1300 + 5000}, "40.bmp"},
    };
    // Pictures come out top, left, centre, right, bottom. For values 3, 27, 14, 40, 8 drawn into
    // boxes 7 to 11, that order means boxes 9, 7, 11, 8 and 10. Neighbours sit 1250 units apart.
    ASSERT_EQ(first.pictures.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const print::RecordedPicture& p = first.pictures[i];
        EXPECT_EQ(QPointF(p.x, p.y), cross[i].first);
        EXPECT_EQ(QSizeF(p.width, p.height), QSizeF(1215, 2295));
        EXPECT_EQ(p.image, file(QString::fromLatin1(cross[i].second)));
    }
    EXPECT_EQ(readingLinesPerPage(docs[0]).at(0), 8);
    // After 32 empty lines in the printer's font and 2 in the reading font, the heading.
    ASSERT_GT(first.texts.size(), 34u);
    EXPECT_TRUE(first.texts[34].text.startsWith("        Consulta realizada el "))
        << first.texts[34].text.toStdString();
    EXPECT_EQ(first.texts[34].font.name, QStringLiteral("Mistral"));
    EXPECT_EQ(first.texts[34].font.size, 19);
    // The family is compared with chooseFont's pick for Mistral rather than with a fixed name.
    EXPECT_EQ(first.texts[34].family, print::chooseFont(QStringLiteral("Mistral")).family);
    EXPECT_EQ(first.texts[31].font.size, 12);
}

TEST_F(TarotWindow, WithoutAPrinterTheReadingGoesToAPdf)
{
    drawAs({1, 2, 3, 4, 5, 6, 7});
    window->Command6_Click(1);
    // With no printer available, the dialog writes one PDF into the home and reports it in an
    // information box that names the file.
    print::PrinterCapture noPrinter(std::nullopt);
    FrmPrn dialog(window->printSource(), window.get());
    dialog.Command1_Click(0);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QStringList pdfs = QDir(home.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(readFile(home.file(pdfs[0])).startsWith("%PDF"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].style, forms::vbInformation);
    EXPECT_TRUE(messages.lastPrompt().contains(pdfs[0])) << messages.lastPrompt().toStdString();
}

TEST_F(TarotWindow, CancelOrAFailedPrintKeepsTheDialogHonest)
{
    drawAs({1, 2, 3, 4, 5, 6, 7});
    window->Command6_Click(1);
    const QByteArray before = readFile(home.file("fenix.txt"));
    print::PrinterCapture printer;
    {
        FrmPrn dialog(window->printSource(), window.get());
        // Button 1 cancels. Nothing is printed, the dialog is rejected, and fenix.txt is
        // untouched.
        dialog.Command1_Click(1);
        EXPECT_TRUE(printer.recording().documents().empty());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(readFile(home.file("fenix.txt")), before);
    }
    {
        FrmPrn dialog(window->printSource(), window.get());
        dialog.show();
        Printed printed;
        // The injected printer fails: it runs once, the dialog stays visible, and one critical box
        // appears. messages was not cleared, so the count of one also shows that the cancel showed
        // nothing.
        capture(dialog, printed, false);
        dialog.Command1_Click(0);
        EXPECT_EQ(printed.calls, 1);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open after a failure";
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].style, forms::vbCritical);
        EXPECT_EQ(messages.shown()[0].title, "Arcanilla");
    }
    {
        // U+2605 is not in Windows-1252. With it in the text, no document is started, and the
        // message names fenix.txt.
        window->Text1->setPlainText(QString::fromUtf8("una estrella \u2605"));
        FrmPrn dialog(window->printSource(), window.get());
        dialog.Command1_Click(0);
        EXPECT_TRUE(printer.recording().documents().empty());
        EXPECT_TRUE(messages.lastPrompt().contains("fenix.txt")) << messages.lastPrompt().toStdString();
    }
}

TEST_F(TarotWindow, APrinterThatFailsIsReportedOnceAndTheDialogStays)
{
    drawAs({1, 2, 3, 4, 5, 6, 7});
    window->Command6_Click(1);
    const QString name = QApplication::applicationName();
    // The name is set for the block and put back after it, because the box title is checked
    // against Arcanilla.
    QApplication::setApplicationName(QStringLiteral("Arcanilla"));
    {
        print::PrinterCapture noPrinter(std::nullopt); // the PDF stand-in, which cannot be written
        // Declared after noPrinter and before the dialog, it is destroyed after the dialog and
        // before noPrinter, restoring ARCANILLA_HOME once the dialog is gone.
        UnusableDataFolder unusable(home.path());
        FrmPrn dialog(window->printSource(), window.get());
        dialog.show();
        dialog.Command1_Click(0);
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(messages.shown().size(), 1u) << messages.lastPrompt().toStdString();
        EXPECT_EQ(messages.shown()[0].style, forms::vbCritical);
        EXPECT_EQ(messages.shown()[0].title, "Arcanilla");
        EXPECT_TRUE(messages.lastPrompt().contains(QStringLiteral("carpeta de datos")))
            << messages.lastPrompt().toStdString();
    }
    QApplication::setApplicationName(name);
    // The failed PDF left no file behind in the home.
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

TEST_F(TarotWindow, ButtonsOpenTheModalDialogs)
{
    drawAs({1, 2, 3, 4, 5, 6, 7});
    window->Command6_Click(1);
    QString seen;
    // click() runs the modal dialog's own event loop, so this zero-delay timer fires inside it.
    // The callback finds the dialog, records its title and presses Cancel, which lets click()
    // return.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<FrmPrn*>(QApplication::activeModalWidget())) {
            seen = dialog->windowTitle();
            dialog->Command1.at(1)->click();
        }
    });
    window->Command1->click();
    EXPECT_EQ(seen, QString::fromUtf8("Opciones de Impresión"));

    seen.clear();
    // Same pattern for the about box, which is closed with Escape.
    QTimer::singleShot(0, [&] {
        if (auto* about = qobject_cast<InfoAutor*>(QApplication::activeModalWidget())) {
            seen = about->Command1->text();
            QTest::keyClick(about, Qt::Key_Escape);
        }
    });
    window->Command2.at(1)->click();
    EXPECT_EQ(seen, "&Aceptar");
}

TEST_F(TarotWindow, TerminarClosesEveryWindow)
{
    // Terminar hides the main window.
    window->Command2.at(0)->click();
    EXPECT_FALSE(window->isVisible());
}
