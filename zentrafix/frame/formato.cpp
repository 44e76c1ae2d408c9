/*
 * Template designer over the TEXTO table. rows_ is opened once in the constructor, and every
 * method checks isOpen, so a failed open leaves an inert window. Form_Activate fills the font and
 * template lists, and showRow copies the current row into the text box and the font boxes. Typing,
 * font choices and size choices all end in storeRow, which writes LETRA, PUNTOS and, when the text
 * changed, TEXTO. Three flags coordinate this: showing_ silences the handlers while the window
 * fills its own boxes, dirty_ marks typed text not yet stored, and committing_ stops a commit from
 * re-entering itself while its message box is open.
 */
#include "zentrafix/frame/formato.h"

#include "zentrafix/core/program.h"
#include "zentrafix/core/record_operations.h"
#include "zentrafix/frame/formato_values.h"
#include "zentrafix/frame/pictures.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/print/font_fallback.h"
#include "platform/print/printer_fonts.h"
#include "platform/print/surface.h"
#include "platform/print/system_printer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zentrafix {

namespace {

const QString kNombre = QStringLiteral("NOMBRE");
const QString kTexto = QStringLiteral("TEXTO");
const QString kLetra = QStringLiteral("LETRA");
const QString kPuntos = QStringLiteral("PUNTOS");

// NoInsert keeps typed text out of the list, so the font and size lists hold only what the window
// puts there. A width of 0 leaves the box's width to the layout.
QComboBox* comboBox(QWidget* parent, const char* name, bool editable, int width)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(20);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (width > 0)
        c->setFixedWidth(width);
    return c;
}

} // namespace

Formato::Formato(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Diseño Formato Impresos"));
    setWindowIcon(icon(Picture::Design));
    buildControls();
    try {
        // On failure rows_ stays closed, and the methods below see that through isOpen.
        rows_ = Program::instance().datos().openRecordset(QStringLiteral("TEXTO"));
    } catch (const db::Error& e) {
        Aviso(QStringLiteral("No se pueden leer los formatos impresos de la base de datos.\n") + e.message(),
              forms::vbOKOnly | forms::vbExclamation, this);
    }
    Form_Activate();
}

Formato::~Formato() = default;

void Formato::buildControls()
{
    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("SSPanel1"));
    top->setFrameShape(QFrame::StyledPanel);
    top->setFrameShadow(QFrame::Raised);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(6, 4, 6, 4);
    auto label = [&](const QString& text) {
        auto* l = new QLabel(text, top);
        row->addWidget(l);
        return l;
    };
    label(QStringLiteral("Documento"));
    DBCOMBO1 = comboBox(top, "DBCOMBO1", false, 120);
    row->addWidget(DBCOMBO1);
    row->addSpacing(4);
    label(QStringLiteral("T.Letra"));
    Combo1 = comboBox(top, "Combo1", true, 0);
    Combo1->setMinimumWidth(90);
    Combo1->setMaximumWidth(220);
    // The stretch factor gives the font box the spare width of the panel, within its minimum and
    // maximum.
    row->addWidget(Combo1, 1);
    row->addSpacing(4);
    label(QStringLiteral("Tamaño"));
    Combo2 = comboBox(top, "Combo2", true, 55);
    row->addWidget(Combo2);
    row->addSpacing(4);
    Imprime = new QPushButton(QStringLiteral("&Imprime"), top);
    Imprime->setObjectName(QStringLiteral("Imprime"));
    Imprime->setToolTip(QStringLiteral("Imprime el formulario de Ejemplo"));
    row->addWidget(Imprime);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(top);
    column->addWidget(Text1, 1);

    // The template list is chosen from, never typed into.
    DBCOMBO1->installEventFilter(this);
    connect(DBCOMBO1, &QComboBox::activated, this, [this] { DBCOMBO1_Click(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    // Both picking from the list (activated) and finishing typing (editingFinished) commit, so a
    // font name typed by hand takes effect too.
    connect(Combo1->lineEdit(), &QLineEdit::editingFinished, this, [this] { commitFont(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Combo2->lineEdit(), &QLineEdit::editingFinished, this, [this] { commitSize(); });
    connect(Imprime, &QPushButton::clicked, this, &Formato::Imprime_Click);
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { textTyped(); });
}

// ---- activation and showing a row ---------------------------------------------------------

void Formato::Form_Activate()
{
    Program::instance().FORMULARIO_ACTIVO = QStringLiteral("FORMATO");
    // Maximised once the frame has finished arranging its child windows.
    QTimer::singleShot(0, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isMaximized())
            sub->showMaximized();
    });

    // Typing not yet stored stays in its row before the window goes back to the first one.
    const bool stay = dirty_ && !storeRow(true);

    // showing_ makes the handlers reached while the lists refill return early.
    showing_ = true;
    Combo1->clear();
    Combo1->addItems(print::printerFonts());
    Combo1->setCurrentIndex(0);
    DBCOMBO1->clear();
    if (rows_.isOpen()) {
        try {
            const int name = rows_.fieldIndex(kNombre);
            const int count = rows_.recordCount();
            // Items are added in recordset order, so item i names row i.
            for (int i = 0; i < count; ++i)
                DBCOMBO1->addItem(rows_.rowAt(i).at(name).toString());
            // When unstored typing could not be saved, the recordset keeps its current row instead
            // of going back to the first.
            if (count > 0 && !stay)
                rows_.moveFirst();
        } catch (const db::Error& e) {
            // The list stays as far as it got.
            showFailure(e, this);
        }
    }
    showing_ = false;
    showRow();
    Text1->setFocus();
}

void Formato::showRow()
{
    showing_ = true;
    // The current font is the fallback, so a row with a blank LETRA or an unusable PUNTOS keeps
    // the font and size already in use.
    QString name = fontName_;
    double size = fontSize_;
    try {
        if (rows_.isOpen() && !rows_.eof() && !rows_.bof()) {
            // findText gives -1 for a name not in the list, which leaves the combo blank.
            DBCOMBO1->setCurrentIndex(DBCOMBO1->findText(rows_.value(kNombre).toString()));
            Text1->setPlainText(formato::boxText(rows_.value(kTexto).toString()));
            const QString letra = rows_.value(kLetra).toString().trimmed();
            if (!letra.isEmpty())
                name = letra;
            // A size the printer cannot take leaves the box's size as it was.
            if (const auto puntos = formato::sizeFromText(rows_.value(kPuntos).toString()))
                size = *puntos;
        } else {
            Text1->clear();
        }
    } catch (const db::Error& e) {
        Text1->clear();
        showFailure(e, this);
    }
    // The box now matches the row, so nothing is unstored.
    dirty_ = false;
    if (name.isEmpty())
        name = Combo1->currentText();
    setBoxFont(name, size);
    Combo1->setCurrentText(fontName_);
    Combo1->lineEdit()->setCursorPosition(0);
    showing_ = false;
    // CALCULA runs after showing_ is cleared, so it saves and restores the flag itself.
    CALCULA();
}

void Formato::setBoxFont(const QString& name, double size)
{
    fontName_ = name;
    fontSize_ = size;
    // The box uses the family that print::chooseFont answers for the name. fontName_ keeps the
    // name as given, and that name is what gets stored and printed.
    QFont font(print::chooseFont(name).family);
    font.setPointSizeF(size);
    font.setStyleHint(QFont::TypeWriter);
    Text1->setFont(font);
}

void Formato::CALCULA()
{
    // CALCULA is reached both from inside showRow, where showing_ is already set, and from
    // commitFont, where it is not. Restoring the saved value keeps each caller's state.
    const bool was = showing_;
    showing_ = true;
    Combo2->clear();
    // The size list follows the font shown in Combo1, and the current size is shown even when it
    // is not in the list.
    Combo2->addItems(formato::sizeList(Combo1->currentText()));
    Combo2->setCurrentText(formato::sizeText(fontSize_));
    showing_ = was;
}

// ---- the user's choices ---------------------------------------------------------------------

bool Formato::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses that carry text are swallowed, so the list cannot be typed into. Arrow and other
    // navigation keys carry no text and still move through the list.
    if (watched == DBCOMBO1 && event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        return true;
    return QWidget::eventFilter(watched, event);
}

void Formato::DBCOMBO1_Click()
{
    if (!rows_.isOpen())
        return;
    const QString chosen = DBCOMBO1->currentText();
    // If the typing cannot be stored, the combo is set back to the row still shown, so the list
    // and the text box keep naming the same template.
    if (dirty_ && !storeRow(true)) {
        // The typing stays in the box and in its own row.
        DBCOMBO1->setCurrentIndex(DBCOMBO1->findText(rows_.value(kNombre).toString()));
        return;
    }
    try {
        // When no row has the chosen name, the window stays on the current row.
        if (!rows_.findFirst(db::eq(kNombre, chosen)))
            return;
    } catch (const db::Error& e) {
        showFailure(e, this);
        return;
    }
    showRow();
    Text1->setFocus();
}

void Formato::Combo1_Click() { commitFont(); }

void Formato::Combo2_Click() { commitSize(); }

void Formato::commitFont()
{
    // The message box below takes focus from the edit line, which can emit editingFinished again.
    // committing_ makes that second call return.
    if (showing_ || committing_)
        return;
    const QString name = Combo1->currentText().trimmed();
    if (name.isEmpty()) {
        committing_ = true;
        Aviso(QStringLiteral("Elija un tipo de letra de la lista."), forms::vbOKOnly | forms::vbExclamation, this);
        Combo1->setCurrentText(fontName_);
        committing_ = false;
        return;
    }
    // Choosing the same font again stores nothing. A new font refreshes the size list and is
    // written at once with the row.
    if (name != fontName_) {
        setBoxFont(name, fontSize_);
        CALCULA();
        storeRow(true);
    }
    Text1->setFocus();
}

void Formato::commitSize()
{
    if (showing_ || committing_)
        return;
    const QString typed = Combo2->currentText();
    // For example, "9,75" and "9.75" both give 9.75, while "0", a blank or letters give nullopt
    // and bring up the message.
    const std::optional<double> size = formato::sizeFromText(typed);
    if (!size) {
        committing_ = true;
        Aviso(formato::badSizeMessage(typed), forms::vbOKOnly | forms::vbExclamation, this);
        Combo2->setCurrentText(formato::sizeText(fontSize_));
        committing_ = false;
        Combo2->setFocus();
        Combo2->lineEdit()->selectAll();
        return;
    }
    // Only a real change of size is stored. The box is then rewritten in the designer's own
    // format, for example "9.5" shows as "9,5" with Spanish settings.
    if (*size != fontSize_) {
        setBoxFont(fontName_, *size);
        storeRow(true);
    }
    Combo2->setCurrentText(formato::sizeText(fontSize_));
    Text1->setFocus();
}

// ---- storing --------------------------------------------------------------------------------

void Formato::textTyped()
{
    if (showing_)
        return;
    dirty_ = true;
    // Stored with every change; a failure keeps the typing, which is stored (or reported)
    // when the window moves to another template or closes.
    storeRow(false);
}

bool Formato::storeRow(bool tellFailure)
{
    // When there is no current row there is nothing to store, and answering true lets callers move
    // on or close.
    if (!rows_.isOpen() || rows_.eof() || rows_.bof())
        return true;
    try {
        // edit() is called only when the row is not already being edited, so a pending edit is
        // reused.
        if (rows_.editMode() == db::EditMode::None)
            rows_.edit();
        rows_.setValue(kLetra, fontName_);
        rows_.setValue(kPuntos, fontSize_);
        // TEXTO is written only when the text was typed, so a font or size change does not rewrite
        // the template text.
        if (dirty_)
            rows_.setValue(kTexto, formato::templateText(Text1->toPlainText()));
        rows_.update();
        dirty_ = false;
        return true;
    } catch (const db::Error& e) {
        // The half-made edit is dropped so the recordset is usable again. dirty_ stays true, so
        // the typing still counts as unstored.
        cancelPendingEdit(rows_);
        if (tellFailure)
            Aviso(QStringLiteral("No se ha podido guardar el formato impreso.\n") + e.message(),
                  forms::vbOKOnly | forms::vbExclamation, this);
        return false;
    }
}

void Formato::closeEvent(QCloseEvent* event)
{
    if (dirty_ && !storeRow(true)) {
        // Ignoring the event keeps the window open with the typing, after the user has been told
        // why.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// ---- printing -------------------------------------------------------------------------------

void Formato::Imprime_Click()
{
    const std::unique_ptr<print::Surface> printer
        = print::openPrinter(QStringLiteral("zentrafix"), print::Language::Spanish, this);
    printer->setFontName(fontName_);
    printer->setFontSize(fontSize_);
    // The sample is printed with CR LF line ends, as stored, and with fontName_ as given rather
    // than the family the box displays.
    printer->print(formato::templateText(Text1->toPlainText()));
    printer->endDoc();
}

} // namespace zentrafix
