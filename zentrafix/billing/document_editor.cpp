/*
 * Builds and runs a document editor window, shaped by its kind's profile: a header of boxes and
 * options, a grid of lines backed by LineGridModel, a totals panel and a row of command buttons.
 * Edits in the header boxes write into state_.header, and the model's change signals copy the
 * grid's lines into state_.lines, so state_ follows the screen. showHeader goes the other way,
 * with showing_ set so those write-backs stay quiet. A static list of open editors tells each one
 * which scratch keys the others still hold, so activation clears only orphaned scratch lines. A
 * two-second timer redraws the totals, and commitTyping closes any open cell and takes the
 * carriage, returning false while a refusal waits to be shown.
 */
#include "zentrafix/billing/document_editor.h"

#include "zentrafix/billing/amount_text.h"
#include "zentrafix/billing/line_entry.h"
#include "zentrafix/billing/line_grid.h"
#include "zentrafix/billing/scratch_lines.h"
#include "zentrafix/billing/totals_panel.h"
#include "zentrafix/core/child_window.h"
#include "zentrafix/core/grid_columns.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/typed_number.h"
#include "zentrafix/masters/picker.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/key_lock.h"
#include "platform/forms/messages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zentrafix {

using runtime::Currency;

namespace {

// Each editor adds itself here in its constructor and removes itself in its destructor; a
// function-local static, so the list exists before the first editor is built.
std::vector<DocumentEditor*>& openEditors()
{
    static std::vector<DocumentEditor*> editors;
    return editors;
}

// Right-aligned label used for each header caption.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

DocumentEditor::DocumentEditor(EditorKind kind, QWidget* parent)
    : QWidget(parent), state_(kind), profile_(editorProfile(kind)),
      scratchHold_(scratchHold(Program::instance().datos()))
{
    // Menu commands run the same slots as the buttons; canRun below decides when they may run.
    bind(Command::Nuevo, [this] { nueva_factura(); });
    bind(Command::Graba, [this] { GRABA_FACTURA(); });
    bind(Command::Edita, [this] { edita_factura(); });
    bind(Command::Busca, [this] { busca(); });
    bind(Command::Imprime, [this] { IMPRIME(); });
    if (profile_.commandsCancelAndDelete) {
        bind(Command::AnulaFacturas, [this] { ANULA_FACTURA(); });
        bind(Command::BorraFacturas, [this] { BORRA_FACTURA(); });
    }
    setObjectName(profile_.name);
    setWindowTitle(profile_.caption);
    // The window deletes itself when closed, and the destructor then drops it from openEditors.
    setAttribute(Qt::WA_DeleteOnClose);
    openEditors().push_back(this);
    build();

    // Form_Load: the rates of today until a document says otherwise.
    const db::Recordset config = configuracionRow();
    // Without a CONFIGURACION row the rates keep their defaults; a rate that Currency cannot hold
    // becomes a default Currency instead of failing.
    if (config.isOpen() && config.recordCount() > 0)
        for (int k = 0; k < 3; ++k)
            state_.rates[size_t(k)] = Currency::fromDouble(config.value(QStringLiteral("IVA%1").arg(k + 1)).toDouble())
                                          .value_or(Currency());

    // Every two seconds Timer1_Timer recomputes and redraws the totals, so they catch up with
    // edits made in the header, the carriage or the grid.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &DocumentEditor::Timer1_Timer);
    Timer1->start();
}

// Once removed, heldKeys no longer reports this editor's key, so the next first activation of
// another editor may clear its scratch lines.
DocumentEditor::~DocumentEditor()
{
    auto& editors = openEditors();
    editors.erase(std::remove(editors.begin(), editors.end(), this), editors.end());
}

// Collects the model keys of open editors that have a model and a positive key. An editor whose
// model is not built yet, or whose key is 0 or below, is left out, so its scratch lines are not
// kept by clearScratchLinesExcept.
std::vector<qint64> DocumentEditor::heldKeys()
{
    std::vector<qint64> keys;
    for (const DocumentEditor* e : openEditors())
        if (e->model_ && e->model_->key() > 0)
            keys.push_back(e->model_->key());
    return keys;
}

// ---- building -------------------------------------------------------------------------------

QLineEdit* DocumentEditor::box(QMap<int, QLineEdit*>& boxes, int index, const QString& name)
{
    // Names the box after its control array and index, such as numero(100) for the carriage box,
    // and files it under that index; a second box with the same index replaces the first in the
    // map.
    auto* b = new QLineEdit(this);
    b->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(index));
    boxes.insert(index, b);
    return b;
}

// Lays the header out on a six-column grid: counterparty and date on row 0, note and document
// numbers and carriage on row 1, then an options row and an appliance row only when the profile
// asks for them. Because row counts up, an absent options row leaves no gap.
QFrame* DocumentEditor::buildHeader()
{
    auto* header = new QFrame(this);
    header->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(4, 3, 4, 3);
    grid->setVerticalSpacing(2);

    QLineEdit* client = box(Text1, 14, QStringLiteral("Text1"));
    // The counterparty is shown here but cannot be typed in.
    client->setEnabled(false);
    grid->addWidget(caption(profile_.counterpartyCaption, header), 0, 0);
    grid->addWidget(client, 0, 1, 1, 3);

    QLineEdit* date = box(numero, 4, QStringLiteral("numero"));
    // The mask keeps the text in the dd/MM/yyyy shape that followEdits and showHeader parse; an
    // incomplete entry parses as an invalid date.
    date->setInputMask(QStringLiteral("00/00/0000;_"));
    grid->addWidget(caption(QStringLiteral("Fecha"), header), 0, 4);
    grid->addWidget(date, 0, 5);

    // column advances, so the number box follows the note box when the profile has one and takes
    // its place when it does not.
    int column = 0;
    if (profile_.hasKindOption) {
        grid->addWidget(caption(QStringLiteral("NºAlbaran"), header), 1, column++);
        grid->addWidget(box(numero, 5, QStringLiteral("numero")), 1, column++);
    }
    // A budget keeps its number in numerop instead of numero(6); followEdits and showHeader choose
    // the same box by the same test.
    if (profile_.kind == EditorKind::Budget) {
        numerop = new QLineEdit(this);
        numerop->setObjectName(QStringLiteral("numerop"));
        grid->addWidget(caption(profile_.numberCaption, header), 1, column++);
        grid->addWidget(numerop, 1, column++);
    } else {
        grid->addWidget(caption(profile_.numberCaption, header), 1, column++);
        grid->addWidget(box(numero, 6, QStringLiteral("numero")), 1, column++);
    }
    grid->addWidget(caption(QStringLiteral("Portes"), header), 1, 4);
    // Being numero(100) puts the carriage box under the event filter, where Enter in it reaches
    // NUMERO_KeyPress and takes the carriage.
    carriageTyped_ = box(numero, 100, QStringLiteral("numero"));
    grid->addWidget(carriageTyped_, 1, 5);

    int row = 2;
    if (profile_.hasKindOption || profile_.hasTariff) {
        auto* options = new QHBoxLayout;
        options->setSpacing(6);
        if (profile_.hasKindOption) {
            auto* kind = new QButtonGroup(header);
            option3d4 = new QRadioButton(QStringLiteral("Factura"), header);
            option3d4->setObjectName(QStringLiteral("option3d4"));
            option3d7 = new QRadioButton(QStringLiteral("Albaran"), header);
            option3d7->setObjectName(QStringLiteral("option3d7"));
            kind->addButton(option3d4);
            kind->addButton(option3d7);
            option3d4->setChecked(true);
            options->addWidget(option3d4);
            options->addWidget(option3d7);
            options->addSpacing(12);
        }
        if (profile_.hasTariff) {
            auto* tariffs = new QFrame(header);
            tariffs->setFrameShape(QFrame::StyledPanel);
            auto* tariffLayout = new QHBoxLayout(tariffs);
            tariffLayout->setContentsMargins(4, 0, 4, 0);
            tariffLayout->addWidget(new QLabel(QStringLiteral("Tarifa"), tariffs));
            auto* group = new QButtonGroup(tariffs);
            // The buttons read 1 to 3 but are keyed 3 to 5 in esoption3. followEdits stores key
            // minus 2 as the tariff and showHeader checks tariff plus 2, so tariff 2 is
            // esoption3(4).
            for (int i = 3; i <= 5; ++i) {
                auto* o = new QRadioButton(QString::number(i - 2), tariffs);
                o->setObjectName(QStringLiteral("esoption3(%1)").arg(i));
                group->addButton(o);
                tariffLayout->addWidget(o);
                esoption3.insert(i, o);
            }
            options->addWidget(tariffs);
        }
        options->addStretch(1);
        if (profile_.kind == EditorKind::Invoice) {
            pg = new QToolButton(header);
            pg->setObjectName(QStringLiteral("pg"));
            pg->setCheckable(true);
            pg->setToolTip(QStringLiteral("Indica si la factura esta pagada o No"));
            // The caption says the state: a pressed ribbon alone can hardly be seen.
            auto showPaid = [b = pg](bool pending) {
                b->setText(pending ? QStringLiteral("Pendiente de pago: SÍ") : QStringLiteral("Pendiente de pago: NO"));
                QFont font = b->font();
                font.setBold(pending);
                b->setFont(font);
            };
            showPaid(false);
            // The button is the context, so the lambda lives only as long as the button;
            // showPaid(false) above already matches the unchecked start.
            connect(pg, &QToolButton::toggled, pg, showPaid);
            options->addWidget(pg);
        }
        grid->addLayout(options, row++, 0, 1, 6);
    }
    // Text2(0) holds the appliance, up to 50 characters, and Text2(1) its serial number, up to 20;
    // only budgets label them.
    if (profile_.hasAppliance) {
        QLineEdit* device = box(Text2, 0, QStringLiteral("Text2"));
        device->setMaxLength(50);
        QLineEdit* serial = box(Text2, 1, QStringLiteral("Text2"));
        serial->setMaxLength(20);
        auto* appliance = new QHBoxLayout;
        if (profile_.kind == EditorKind::Budget) {
            appliance->addWidget(new QLabel(QStringLiteral(" Aparato"), header));
            appliance->addWidget(device, 2);
            appliance->addWidget(new QLabel(QStringLiteral(" Nº Serie"), header));
        } else {
            appliance->addWidget(device, 2);
        }
        appliance->addWidget(serial, 1);
        grid->addWidget(caption(QStringLiteral("Datos del Aparato"), header), row, 0);
        grid->addLayout(appliance, row, 1, 1, 5);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    // Hidden boxes: showHeader writes the document key into Text11 and the ticket key into Text3.
    Text11 = new QLineEdit(this);
    Text11->setObjectName(QStringLiteral("Text11"));
    Text11->hide();
    Text3 = new QLineEdit(QStringLiteral("Text3"), this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->hide();
    return header;
}

void DocumentEditor::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(buildHeader());

    list3 = new LineGrid(this);
    list3->setObjectName(QStringLiteral("list3"));
    // The model reads the totals terms through a callback, so it uses state_'s rates and terms as
    // they stand each time it asks, not a copy taken here.
    model_ = new LineGridModel(profile_, this);
    model_->setTerms([this] { return state_.totalsInput(); });
    // Shown once the grid has finished with the cell being edited; until it has been, no save
    // runs (a click on Graba takes the focus, and so the cell, before it is handled). A window
    // closing refuses what its open cell holds as the cell goes: nothing is stored and nothing
    // said, since a box would come up over a window whose deletion is on its way.
    connect(model_, &LineGridModel::refused, this, [this] { ++refusalsPending_; });
    connect(
        model_, &LineGridModel::refused, this,
        [this](const QString& message) {
            if (!closing_) {
                // Aviso may run an event loop in which this window gets deleted; in that case the
                // guard returns without touching the counter of a freed object.
                const QPointer<DocumentEditor> self(this);
                Aviso(message, forms::vbExclamation, this);
                if (!self)
                    return;
            }
            --refusalsPending_;
        },
        Qt::QueuedConnection);
    list3->setModel(model_);
    auto* delegate = new LineGridDelegate(profile_, list3);
    list3->setItemDelegate(delegate);
    list3->verticalHeader()->setDefaultSectionSize(list3->fontMetrics().height() + 4);
    list3->verticalHeader()->setFixedWidth(16);
    list3->horizontalHeader()->setMinimumSectionSize(30);
    // The code column gets 90 pixels, IVA, DESCEUNTO and CANTIDAD get 44, and every other column
    // gets 66, before fitColumnsToWidth is given the DESCRIPCION column.
    for (int c = 0; c < profile_.columns.size(); ++c) {
        const QString& field = profile_.columns[c].field;
        int width = 66;
        if (field == QLatin1String("CODIGO"))
            width = 90;
        else if (field == QLatin1String("IVA") || field == QLatin1String("DESCEUNTO")
                 || field == QLatin1String("CANTIDAD"))
            width = 44;
        list3->setColumnWidth(c, width);
    }
    fitColumnsToWidth(list3, profile_.columnOf(QStringLiteral("DESCRIPCION")));
    // The grid starts disabled, and AYUDAARTICULOS refuses to pick articles while it stays so.
    list3->setEnabled(false);
    connect(list3, &LineGrid::enterPressed, this, [this] { list3_KeyPress(Qt::Key_Return); });
    connect(list3, &LineGrid::deletePressed, this, [this] { list3_KeyDown(Qt::Key_Delete); });
    connect(delegate, &LineGridDelegate::buttonClicked, this, [this] { AYUDAARTICULOS(); });
    // Repaints the viewport on each move of the current cell, so painting that depends on the
    // current cell is redone.
    connect(list3->selectionModel(), &QItemSelectionModel::currentChanged, list3->viewport(),
            [this] { list3->viewport()->update(); });
    layout->addWidget(list3, 1);

    totals_ = new TotalsPanel(profile_, this);
    layout->addWidget(totals_);

    command3d6 = commandButton("command3d6", QStringLiteral("Nueva"), QStyle::SP_FileIcon);
    Command3D8 = commandButton("Command3D8", QStringLiteral("Graba"), QStyle::SP_DialogSaveButton);
    Command3d9 = commandButton("Command3d9", QStringLiteral("Regraba"), QStyle::SP_DialogApplyButton);
    Command3d7 = commandButton("Command3d7", QStringLiteral("Imprime"), QStyle::SP_FileDialogDetailedView);
    Command1 = commandButton("Command1", QStringLiteral("Busca"), QStyle::SP_FileDialogContentsView);
    Command1->setToolTip(QStringLiteral("Localiza facturas"));
    connect(command3d6, &QToolButton::clicked, this, &DocumentEditor::nueva_factura);
    connect(Command3D8, &QToolButton::clicked, this, &DocumentEditor::GRABA_FACTURA);
    connect(Command3d9, &QToolButton::clicked, this, &DocumentEditor::edita_factura);
    connect(Command3d7, &QToolButton::clicked, this, &DocumentEditor::IMPRIME);
    connect(Command1, &QToolButton::clicked, this, &DocumentEditor::busca);

    commands_ = new QHBoxLayout;
    commands_->setSpacing(2);
    for (QToolButton* b : {command3d6, Command3D8, Command3d9, Command3d7, Command1})
        commands_->addWidget(b);
    // The trailing stretch is what addCommandButton inserts before, so added buttons sit after
    // Busca and to the left of the spare space.
    commands_->addStretch(1);
    layout->addLayout(commands_);

    setHint(command3d6, QStringLiteral("Nueva Factura"));
    setHint(Command3D8, QStringLiteral("Almacena los cambios en la factura"));
    setHint(Command3d9, QStringLiteral("Almacena los cambios de una factura editada"));
    setHint(Command3d7, QStringLiteral("Almacena y imprime el albaran o la factura"));
    // Busca's hint goes only to the message line; its tooltip stays the one set above.
    setHint(Command1, QStringLiteral("Localiza la factura"), false);
    setHint(list3, QStringLiteral("Haga Dboble Clip para editar la linea"));
    if (pg)
        setHint(pg, QStringLiteral("Indica si una factura es pagada o no"));

    // Every numero box passes through eventFilter, so Enter in any of them reaches
    // NUMERO_KeyPress, which acts only for the carriage box.
    for (auto it = numero.begin(); it != numero.end(); ++it) {
        selectAllOnFocus(it.value());
        it.value()->installEventFilter(this);
    }
    for (QLineEdit* b : std::as_const(Text1))
        selectAllOnFocus(b);
    if (numerop)
        selectAllOnFocus(numerop);
    followEdits();
}

void DocumentEditor::followEdits()
{
    DocumentHeader& h = state_.header;
    // Each edit writes into state_.header unless showing_ is set, which keeps showHeader's own
    // setText calls from writing back what they just showed; a box this profile lacks is null and
    // is skipped.
    auto follow = [this](QLineEdit* b, auto write) {
        if (b)
            connect(b, &QLineEdit::textChanged, this, [this, write](const QString& text) {
                if (!showing_)
                    write(text);
            });
    };
    follow(Text1.value(14), [&h](const QString& t) { h.counterparty = t; });
    // A date that does not parse, such as a half-typed one, becomes an invalid QDate in the
    // header.
    follow(numero.value(4), [&h](const QString& t) { h.date = QDate::fromString(t, QStringLiteral("dd/MM/yyyy")); });
    follow(numero.value(5), [&h](const QString& t) { h.noteNumber = t; });
    follow(profile_.kind == EditorKind::Budget ? numerop : numero.value(6), [&h](const QString& t) { h.number = t; });
    follow(Text2.value(0), [&h](const QString& t) { h.APARATO = t; });
    follow(Text2.value(1), [&h](const QString& t) { h.NUMEROSERIE = t; });
    auto toggles = [this](QAbstractButton* b, auto write) {
        if (b)
            connect(b, &QAbstractButton::toggled, this, [this, write](bool on) {
                if (!showing_)
                    write(on);
            });
    };
    toggles(option3d4, [&h](bool on) { h.isInvoice = on; });
    toggles(pg, [&h](bool on) { h.outstanding = on; });
    for (auto it = esoption3.begin(); it != esoption3.end(); ++it)
        toggles(it.value(), [&h, tariff = it.key() - 2](bool on) {
            if (on)
                h.tariff = tariff;
        });

    // The grid writes the lines into LINEAS2; the document follows what it holds.
    auto takeGridLines = [this] { state_.lines = model_->lines(); };
    // Reset, insertion, removal and cell changes each replace state_.lines with a fresh copy of
    // the model's lines.
    connect(model_, &QAbstractItemModel::modelReset, this, takeGridLines);
    connect(model_, &QAbstractItemModel::rowsInserted, this, takeGridLines);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, takeGridLines);
    connect(model_, &QAbstractItemModel::dataChanged, this, takeGridLines);
}

// Pushes state_.header into the boxes, skipping a box whose text already matches so its caret and
// selection stay put. Everything runs under showing_, so followEdits writes nothing back.
void DocumentEditor::showHeader()
{
    const DocumentHeader& h = state_.header;
    showing_ = true;
    auto show = [](QLineEdit* b, const QString& text) {
        if (b && b->text() != text)
            b->setText(text);
    };
    show(Text1.value(14), h.counterparty);
    // A date typed that is none stays as typed, for the user to mend.
    if (QLineEdit* date = numero.value(4); QDate::fromString(date->text(), QStringLiteral("dd/MM/yyyy")) != h.date)
        date->setText(h.date.isValid() ? h.date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    show(numero.value(5), h.noteNumber);
    show(profile_.kind == EditorKind::Budget ? numerop : numero.value(6), h.number);
    show(Text2.value(0), h.APARATO);
    show(Text2.value(1), h.NUMEROSERIE);
    show(Text3, h.ticketKey > 0 ? QString::number(h.ticketKey) : QString());
    // With no positive key Text11 keeps whatever it held instead of being blanked.
    show(Text11, state_.key() > 0 ? QString::number(state_.key()) : Text11->text());
    if (option3d4)
        (h.isInvoice ? option3d4 : option3d7)->setChecked(true);
    if (pg)
        pg->setChecked(h.outstanding);
    // Tariff 1 checks esoption3(3); a tariff with no button checks nothing and leaves the previous
    // button on.
    if (QRadioButton* option = esoption3.value(h.tariff + 2))
        option->setChecked(true);
    showing_ = false;
}

// Tool button with a standard icon, its text under the icon and a minimum width of 60, named so it
// can be found by name.
QToolButton* DocumentEditor::commandButton(const char* name, const QString& text, QStyle::StandardPixmap picture)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(style()->standardIcon(picture));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumWidth(60);
    return b;
}

// Inserts before the last item of commands_, the stretch added in build.
void DocumentEditor::addCommandButton(QToolButton* button) { commands_->insertWidget(commands_->count() - 1, button); }

void DocumentEditor::setHint(QWidget* control, const QString& hint, bool alsoToolTip)
{
    // A second call for the same control replaces its hint; Qt keeps a single copy of a filter
    // installed twice on one object.
    hints_.insert(control, {hint, alsoToolTip});
    control->installEventFilter(this);
}

// On entering or moving over a hinted control, shows its hint on the program's message line and,
// where asked, as its tooltip. For numero boxes, focus on the carriage box gives the reminder
// about Enter, and Enter or Return goes to NUMERO_KeyPress and is consumed, so the box itself
// never sees it.
bool DocumentEditor::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        const auto hint = hints_.constFind(watched);
        if (hint != hints_.constEnd()) {
            Program::instance().MENSAJE(hint->first);
            if (hint->second)
                static_cast<QWidget*>(watched)->setToolTip(hint->first);
        }
    }
    if (auto* b = qobject_cast<QLineEdit*>(watched)) {
        // key() searches the map entry by entry; -1 means b is a line edit that is no numero box,
        // such as Text1 or numerop.
        const int index = numero.key(b, -1);
        if (index >= 0) {
            if (e->type() == QEvent::FocusIn && b == carriageTyped_) {
                const QString hint = QStringLiteral("Recuerde pulsa el 'ENTER' para fijar los portes");
                Program::instance().MENSAJE(hint);
                b->setToolTip(hint);
            }
            if (e->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(e)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    NUMERO_KeyPress(index, key);
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

void DocumentEditor::closeEvent(QCloseEvent* e)
{
    // Set before the base handler, so refusals queued while cells close during shutdown are
    // counted down without a message box.
    closing_ = true;
    QWidget::closeEvent(e);
}

// ---- small helpers --------------------------------------------------------------------------

void DocumentEditor::setButtons(std::optional<bool> newEnabled, std::optional<bool> saveEnabled,
                                std::optional<bool> editEnabled)
{
    // An empty optional leaves that button as it is, so a caller can change one button alone.
    if (newEnabled)
        command3d6->setEnabled(*newEnabled);
    if (saveEnabled)
        Command3D8->setEnabled(*saveEnabled);
    if (editEnabled)
        Command3d9->setEnabled(*editEnabled);
}

QString DocumentEditor::clientName() const { return state_.header.counterparty; }

void DocumentEditor::showCarriage()
{
    // Writes the carriage to the totals panel and also back into the typed box in regional form,
    // so the box shows what was taken.
    totals_->showCarriage(state_.carriage);
    carriageTyped_->setText(plainText(state_.carriage));
}

void DocumentEditor::showRates() { totals_->showRates(state_.rates); }

void DocumentEditor::focusLastLine()
{
    // With no lines only the focus moves; the current cell stays where it was.
    const int rows = model_->lineCount();
    if (rows > 0)
        list3->setCurrentIndex(model_->index(rows - 1, 0));
    list3->setFocus();
}

bool DocumentEditor::takeLines(const std::vector<EditedLine>& lines)
{
    // Appends the lines to the scratch lines under this editor's model key, then reloads the model
    // so the grid shows them. On a database error the message is shown, nothing is reloaded and
    // false is returned.
    try {
        appendScratchLines(Program::instance().datos(), model_->key(), lines);
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
        return false;
    }
    model_->reload();
    return true;
}

// ---- activation and totals -----------------------------------------------------------------

bool DocumentEditor::canRun(Command command) const
{
    // A command the base refuses stays refused. In profiles whose commands follow the buttons,
    // each bound command then mirrors its button's enabled state, and anything else is allowed.
    if (!BoundCommands::canRun(command))
        return false;
    if (!profile_.commandsFollowButtons)
        return true;
    switch (command) {
    case Command::Nuevo: return command3d6->isEnabled();
    case Command::Graba: return Command3D8->isEnabled();
    case Command::Edita: return Command3d9->isEnabled();
    case Command::Busca: return Command1->isEnabled();
    case Command::Imprime: return !Command3D8->isEnabled(); // nothing waits to be saved
    default: return true;
    }
}

// Runs on each activation: records this form as the active one and maximises it. The scratch
// clean-up and the first reload happen only on the first activation.
void DocumentEditor::Form_Activate()
{
    Program::instance().FORMULARIO_ACTIVO = profile_.name;
    maximiseChild(this);
    if (started_)
        return;
    started_ = true;
    try {
        // Lines left behind by editors closed since; those of open editors stay theirs.
        clearScratchLinesExcept(Program::instance().datos(), heldKeys());
    } catch (const db::Error& e) {
        showFailure(e, this); // the lines of this editor are still shown
    }
    // The reload runs even after a failed clean-up, so the grid still fills.
    model_->reload();
}

void DocumentEditor::Timer1_Timer()
{
    // A figure that overflowed shows blank, never the last one that fitted.
    totals_->showTotals(state_.recompute(), false);
}

// ---- line entry -----------------------------------------------------------------------------

void DocumentEditor::list3_KeyPress(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const QModelIndex current = list3->currentIndex();
    if (!current.isValid() || current.column() >= profile_.columns.size())
        return;
    const QString& field = profile_.columns[current.column()].field;
    if (field == QLatin1String("CODIGO"))
        enterInCode(current.row());
    else if (recomputesLine(field))
        enterInAmounts(current.row());
}

// Uses the code already committed to the line, so the lookup is for what the model holds and not
// for text still open in a cell.
void DocumentEditor::enterInCode(int row)
{
    if (row >= model_->lineCount())
        return; // the blank row: no code typed
    takeArticle(row, model_->line(row).CODIGO);
}

// Looks the code up at the header's tariff, fills the line from the article and stores it, then
// moves the cursor to the description. A database error is shown and stops here, an unknown code
// does nothing, and a store the model refuses leaves the cursor where it was.
void DocumentEditor::takeArticle(int row, const QString& code)
{
    // Read once, so the lookup and the missing-price check use the same tariff.
    const int tariff = state_.header.tariff;
    std::optional<LineArticle> article;
    try {
        article = findLineArticle(Program::instance().datos(), code, profile_.kind, tariff);
    } catch (const db::Error& e) {
        showFailure(e, this);
        return;
    }
    if (!article)
        return;
    EditedLine line = model_->line(row);
    fillFromArticle(line, *article, profile_.kind);
    if (!model_->storeLine(row, line))
        return;
    list3->setCurrentIndex(model_->index(row, profile_.columnOf(QStringLiteral("DESCRIPCION"))));
    // A line without a price would go out at 0,00 unseen.
    if (const QString missing = missingPriceMessage(*article, profile_.kind, tariff); !missing.isEmpty())
        Aviso(missing, forms::vbExclamation, this);
    list3->setFocus();
}

void DocumentEditor::enterInAmounts(int row)
{
    if (row >= model_->lineCount())
        return;
    EditedLine line = model_->line(row);
    const EditedLine before = line;
    if (!recomputeLine(line)) {
        Aviso(QStringLiteral("La línea %1 no se puede calcular: %2")
                  .arg(row + 1)
                  .arg(lineOverflowReason(LineOverflow::LineTotal)),
              forms::vbExclamation, this);
        return;
    }
    // storeLine is skipped when neither PU nor PT changed, so an Enter that changes nothing
    // reaches no model write.
    if (line.PU != before.PU || line.PT != before.PT)
        model_->storeLine(row, line);
}

void DocumentEditor::AYUDAARTICULOS()
{
    if (!list3->isEnabled()) {
        Aviso(QStringLiteral("Cree primero una nueva factura pulsando F2"), forms::vbOKOnly, this);
        return;
    }
    const QModelIndex current = list3->currentIndex();
    // Without a current cell the article goes to row lineCount, the blank row after the last line.
    const int row = current.isValid() ? current.row() : model_->lineCount();
    const auto picked = Picker::choose(PickerId::BUSCAARTICULOS, this);
    if (picked)
        takeArticle(row, picked->key.toString());
}

// Reads the typed carriage into state_ and the totals panel. It refuses a blank box while the
// stored carriage is invalid, and any text readAmount cannot read; in both cases a message is
// shown and state_ is left unchanged.
bool DocumentEditor::takeCarriage()
{
    const QString typed = carriageTyped_->text();
    // The box is blank for a carriage no amount holds: that blank is no 0.
    if (typed.trimmed().isEmpty() && !state_.carriage.isValid()) {
        Aviso(QStringLiteral("No se pueden tomar los portes: ") + outOfRangeReason(OutOfRange::Carriage),
              forms::vbExclamation, this);
        return false;
    }
    const std::optional<Currency> carriage = readAmount(typed, Currency());
    if (!carriage) {
        Aviso(unreadableAmountMessage(typed, QStringLiteral("para los portes")), forms::vbExclamation, this);
        return false;
    }
    state_.carriage = *carriage;
    totals_->showCarriage(state_.carriage);
    return true;
}

// Acts only for Enter or Return in the carriage box; the focus goes to the grid only when the
// carriage was taken.
void DocumentEditor::NUMERO_KeyPress(int index, int key)
{
    if (numero.value(index) != carriageTyped_ || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return;
    if (takeCarriage())
        list3->setFocus();
}

// Pushes the open cell's text into the model and closes its editor, then runs the Enter handling
// for that cell unless the commit was refused. Any refusal still counted, now or from an earlier
// focus change, makes it return false before the carriage is read; otherwise the result is
// takeCarriage's.
bool DocumentEditor::commitTyping()
{
    const QModelIndex current = list3->currentIndex();
    if (QWidget* open = current.isValid() ? list3->indexWidget(current) : nullptr) {
        QAbstractItemDelegate* delegate = list3->itemDelegateForIndex(current);
        // commitData has to come before closeEditor, or the typed text would be dropped as the
        // editor closes.
        emit delegate->commitData(open);
        emit delegate->closeEditor(open, QAbstractItemDelegate::NoHint);
        if (refusalsPending_ == 0)
            list3_KeyPress(Qt::Key_Return);
    }
    // A cell refused, now or as the focus left it, and not shown yet: the grid says why, the
    // cell keeps what it held, and nothing is stored.
    if (refusalsPending_ > 0)
        return false;
    return takeCarriage();
}

} // namespace zentrafix
