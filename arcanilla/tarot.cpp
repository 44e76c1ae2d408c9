/*
 * Builds the main window with twips-based geometry and drives three stages: choosing a spread with
 * the option buttons, drawing with a click on the deck, and reading with Mostrar. A draw shuffles
 * the deck picture, picks new cards from a fresh randomSource, lays card backs in the chosen
 * spread's boxes and only then enables Mostrar. Mostrar loads the faces, puts the assembled
 * reading into Text1 and records readingSpread_, which decides whether Imprimir is enabled.
 * Picture1 holds the 16 card boxes plus the deck at kDeckBox, and Label1 holds the captions a box
 * click shows and a move over the bare window hides.
 */
#include "arcanilla/tarot.h"

#include "arcanilla/first_start.h"
#include "arcanilla/frm_prn.h"
#include "arcanilla/info_autor.h"
#include "arcanilla/look.h"
#include "arcanilla/picture_box.h"
#include "arcanilla/reading.h"
#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace arcanilla {
namespace {

constexpr auto kCardBack = "carta.bmp";
// The frames shown in turn on the deck during a shuffle; each shuffle loads all four from the
// program folder.
constexpr std::array kShuffleFrames{"carta2.bmp", "baraja2.bmp", "carta2.bmp", "baraja2.bmp"};

// Places and sizes the button from twips and gives it the program cursor; the parent widget owns
// it.
QPushButton* makeButton(QWidget* parent, const QString& caption, int x, int y, int w, int h)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(forms::twipsRect(x, y, w, h));
    button->setCursor(programCursor());
    return button;
}

} // namespace

Tarot::Tarot(const QString& programFolder, QWidget* parent) : QWidget(parent), folder_(programFolder)
{
    setWindowTitle(QStringLiteral("Arcanilla Versión 1.9"));
    setWindowIcon(programIcon());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setMouseTracking(true);
    resize(forms::twipsToPixels(9720, 6720));

    const QImage boxPicture = storedPicture(QStringLiteral("box"));
    // All 16 boxes start with the same placeholder picture. Only boxes 0..6, Herradura's, start
    // visible, matching Option1[0] being checked below. Boxes 12..15 get no program cursor because
    // they have no caption to show.
    for (int i = 0; i < kCardBoxes; ++i) {
        auto* box = new PictureBox(this);
        const TwipsPoint at = placeOfBox(i);
        box->move(forms::twipsToPixels(at.x), forms::twipsToPixels(at.y));
        box->setPicture(boxPicture);
        if (i < 12)
            box->setCursor(programCursor());
        box->setVisible(i < 7);
        // Each click carries its box index, which lets Picture1_Click tell caption boxes, Deseo
        // boxes and the deck apart.
        connect(box, &PictureBox::clicked, this, [this, i] { Picture1_Click(i); });
        Picture1[static_cast<std::size_t>(i)] = box;
    }
    auto* deck = new PictureBox(this);
    deck->move(forms::twipsToPixels(120), forms::twipsToPixels(3000));
    deck->setPicture(storedPicture(QStringLiteral("deck")));
    deck->setCursor(programCursor());
    connect(deck, &PictureBox::clicked, this, [this] { Picture1_Click(kDeckBox); });
    Picture1[kDeckBox] = deck;

    for (int i = 0; i < kCaptions; ++i) {
        auto* label = new QLabel(captionOfBox(i), this);
        // All captions share one rectangle; a click on a box shows that box's label there.
        label->setGeometry(forms::twipsRect(3000, 120, 3615, 255));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
        label->setStyleSheet(QStringLiteral("QLabel { background: white; color: black; border: 1px solid black; }"));
        label->hide();
        Label1[static_cast<std::size_t>(i)] = label;
    }

    Frame1 = new QGroupBox(QStringLiteral("Métodos de Consulta "), this);
    Frame1->setGeometry(forms::twipsRect(7200, 3240, 2295, 1575));
    const std::array<QString, 3> spreads{QStringLiteral("en Herradura"), QStringLiteral("en Cruz"),
                                         QStringLiteral("del Deseo")};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(spreads[static_cast<std::size_t>(i)], Frame1);
        option->setGeometry(forms::twipsRect(120, 360 + 360 * i, 1575, 375));
        QPalette p = option->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 192));
        option->setPalette(p);
        option->setCursor(programCursor());
        connect(option, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        Option1[static_cast<std::size_t>(i)] = option;
    }
    Option1[0]->setChecked(true);

    Command6[1] = makeButton(this, QStringLiteral("&Mostrar"), 7200, 4920, 1815, 375);
    // Mostrar and Imprimir stay disabled until a draw and then a reading have completed.
    Command6[1]->setEnabled(false);
    connect(Command6[1], &QPushButton::clicked, this, [this] { Command6_Click(1); });
    Command1 = makeButton(this, QStringLiteral("Im&primir"), 7200, 5400, 1815, 375);
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Command2[0] = makeButton(this, QStringLiteral("&Terminar"), 7200, 5880, 1815, 375);
    connect(Command2[0], &QPushButton::clicked, this, [this] { Command2_Click(0); });
    Command2[1] = makeButton(this, QStringLiteral("©"), 9120, 4920, 375, 1335);
    Command2[1]->setFont(designFont(QStringLiteral("Times New Roman"), 14.25, true));
    connect(Command2[1], &QPushButton::clicked, this, [this] { Command2_Click(1); });

    Text1 = new QPlainTextEdit(this);
    Text1->setGeometry(forms::twipsRect(120, 4440, 6975, 2055));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    QPalette textPalette = Text1->palette();
    textPalette.setColor(QPalette::Base, QColor(255, 255, 192));
    textPalette.setColor(QPalette::Text, Qt::black);
    Text1->setPalette(textPalette);

    // The labels are raised after Frame1, the buttons and Text1 are created, so a shown caption
    // stays above those later siblings.
    for (QLabel* label : Label1)
        label->raise();
}

Tarot::~Tarot() = default;

Spread Tarot::chosenSpread() const
{
    // Returns the spread of the first checked option, or Herradura when none is checked.
    for (int i = 0; i < 3; ++i)
        if (Option1[static_cast<std::size_t>(i)]->isChecked())
            return spreadOfOption(i);
    return Spread::Herradura;
}

void Tarot::fail(const QString& error)
{
    forms::MsgBox(error, forms::vbCritical, QString::fromLatin1(kProgramTitle), this);
}

bool Tarot::loadInto(int box, const QString& fileName, QString* error)
{
    QImage picture;
    // A failed load leaves the box's current picture unchanged.
    if (!loadPictureFile(forms::findFileNoCase(folder_, fileName), &picture, error))
        return false;
    Picture1[static_cast<std::size_t>(box)]->setPicture(picture);
    return true;
}

bool Tarot::shuffle(QString* error)
{
    // Each frame is loaded, painted at once with repaint(), then held for shufflePauseMs in a
    // local event loop that excludes user input, so clicks are not processed mid-shuffle while the
    // timer still fires. When shufflePauseMs is 0 or less, the frames follow each other without a
    // pause.
    for (const char* frame : kShuffleFrames) {
        if (!loadInto(kDeckBox, QString::fromLatin1(frame), error))
            return false;
        Picture1[kDeckBox]->repaint();
        if (shufflePauseMs > 0) {
            QEventLoop wait;
            QTimer::singleShot(shufflePauseMs, &wait, &QEventLoop::quit);
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    return true;
}

// Imprimir is enabled only when a reading exists for the spread now chosen; choosing another
// spread disables it, and returning to that spread enables it again.
void Tarot::updatePrintButton() { Command1->setEnabled(readingSpread_ && *readingSpread_ == chosenSpread()); }

// The option is checked here as well, so the method also works when called directly. Mostrar is
// disabled because any backs on the table were laid for the previous spread. Text1 and
// readingSpread_ are kept, so updatePrintButton can re-enable Imprimir.
void Tarot::Option1_Click(int index)
{
    const Spread spread = spreadOfOption(index);
    Option1[static_cast<std::size_t>(index)]->setChecked(true);
    for (int box = 0; box < kCardBoxes; ++box)
        Picture1[static_cast<std::size_t>(box)]->hide();
    Command6[1]->setEnabled(false);
    for (int card = 0; card < cardCount(spread); ++card)
        Picture1[static_cast<std::size_t>(boxOfCard(spread, card))]->show();
    updatePrintButton();
}

void Tarot::Picture1_Click(int index)
{
    // Boxes 0..11 only show their caption, boxes 12..15 do nothing, and only the deck starts a
    // draw. drawing_ keeps a second draw from starting while one is running.
    if (index < kCaptions) {
        Label1[static_cast<std::size_t>(index)]->show();
        return;
    }
    if (index != kDeckBox || drawing_)
        return;

    // The draw. Mostrar is offered only once the new cards lie face down, so a draw that
    // fails half way never leaves the old cards (or none) ready to be read.
    drawing_ = true;
    Command6[1]->setEnabled(false);
    readingSpread_.reset();
    Command1->setEnabled(false);
    Frame1->setEnabled(true);
    Text1->clear();

    QString error;
    bool ok = shuffle(&error);
    if (ok) {
        // A fresh source comes from randomSource for every draw.
        draw_ = drawCards(randomSource());
        const Spread spread = chosenSpread();
        // The spread's boxes are emptied, so the second shuffle runs over an empty table before
        // the backs are laid.
        for (int card = 0; card < cardCount(spread); ++card)
            Picture1[static_cast<std::size_t>(boxOfCard(spread, card))]->clearPicture();
        ok = shuffle(&error);
        // The loop stops at the first back that fails to load, and ok carries that failure out.
        for (int card = 0; ok && card < cardCount(spread); ++card)
            ok = loadInto(boxOfCard(spread, card), QString::fromLatin1(kCardBack), &error);
    }
    // drawing_ is cleared on every path before the message box, so a failed draw can be retried.
    drawing_ = false;
    if (!ok) {
        fail(error);
        return;
    }
    Command6[1]->setEnabled(true);
}

void Tarot::Command6_Click(int index)
{
    // Only index 1, Mostrar, is wired.
    if (index != 1)
        return;
    // The reading. Imprimir is offered only once the whole reading stands in Text1.
    Command6[1]->setEnabled(false);
    readingSpread_.reset();
    Command1->setEnabled(false);

    const Spread spread = chosenSpread();
    QString error;
    // fenix.txt is emptied before the faces load, so a failure in the loop below leaves an empty
    // work file.
    if (!truncateWorkFile(folder_, &error)) {
        fail(error);
        return;
    }
    for (int card = 0; card < cardCount(spread); ++card) {
        // Each face comes from its value's picture file; value 27, for example, loads "27.bmp".
        if (!loadInto(boxOfCard(spread, card), cardPictureName(draw_.CartasTiradas[static_cast<std::size_t>(card)]),
                      &error)) {
            fail(error);
            return;
        }
    }
    const auto content = assembleReading(folder_, spread, draw_.CartasTiradas, &error);
    if (!content) {
        fail(error);
        return;
    }
    // The heading with today's date goes before the meanings, and CR LF ends become LF for the
    // text box.
    Text1->setPlainText(toBoxText(readingHeading(QDate::currentDate(), userLocale()) + *content));
    readingSpread_ = spread;
    Command1->setEnabled(true);
}

void Tarot::Command1_Click()
{
    // The dialog gets a snapshot of the spread, text and pictures as they are now, and runs
    // modally.
    FrmPrn dialog(printSource(), this);
    dialog.exec();
}

void Tarot::Command2_Click(int index)
{
    // Index 0 closes every window and ends the event loop; any other index opens the about box.
    if (index == 0) {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
        return;
    }
    InfoAutor about(this);
    about.exec();
}

PrintSource Tarot::printSource() const
{
    PrintSource source;
    source.folder = folder_;
    // The spread is the one chosen now, not readingSpread_; Imprimir is enabled only while the two
    // are the same.
    source.spread = chosenSpread();
    source.text = Text1->toPlainText();
    // All 16 card boxes are copied whether shown or hidden, each picture's size converted to
    // twips; a box without a picture gets an empty QSize.
    for (int box = 0; box < kCardBoxes; ++box) {
        const QImage& picture = Picture1[static_cast<std::size_t>(box)]->picture();
        source.pictures[static_cast<std::size_t>(box)] = picture;
        source.sizes[static_cast<std::size_t>(box)] = picture.isNull()
            ? QSize()
            : QSize(forms::pixelsToTwips(picture.width()), forms::pixelsToTwips(picture.height()));
    }
    return source;
}

void Tarot::mouseMoveEvent(QMouseEvent* event)
{
    // Moves over a control reach here too; only the bare window hides the captions.
    if (!childAt(event->position().toPoint()))
        for (QLabel* label : Label1)
            label->hide();
    QWidget::mouseMoveEvent(event);
}

} // namespace arcanilla
