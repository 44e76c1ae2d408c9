/*
 * Builds and runs a master-file editor window: a card of boxes bound to one data control,
 * optionally split over tabs, above a grid of the same rows, with a search box, two sort options
 * and four command buttons. A derived window adds its boxes through addText, addLines and
 * addCombo, then calls finishCard, which records the Enter chain and the key box, installs the key
 * filter and locks the card. The lock is the Panel's enabled state: locked, only browsing works
 * (search, grid, sort options); unlocked, only the card can be typed in. Insert, edit, save and
 * delete all work on the control's recordset. Before editing, saving or deleting, shownKey,
 * storedKey and sameRowAsShown check that the row under the cursor still has the key the card
 * showed, and the user is told when it does not.
 */
#include "zentrafix/masters/master_file.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/record_operations.h"
#include "zentrafix/masters/nif_binding.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/binding.h"
#include "platform/forms/data_control.h"
#include "platform/forms/memo_box.h"
#include "platform/forms/messages.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zentrafix {

// The Command bindings reach the same four slots that the buttons are connected to further down.
MasterFile::MasterFile(MasterFileConfig config, QWidget* parent) : QWidget(parent), config_(std::move(config))
{
    bind(Command::Nuevo, [this] { INSERTE(); });
    bind(Command::Graba, [this] { GRABA_ARTICULO(); });
    bind(Command::Edita, [this] { EDITA_ARTICULO(); });
    bind(Command::Borra, [this] { BORRA_ARTICULOS(); });
    setObjectName(config_.name);
    setWindowTitle(config_.caption);
    // The window is destroyed when it is closed, not just hidden.
    setAttribute(Qt::WA_DeleteOnClose);

    // The data control must exist before any box is added, because placeBox and addCombo bind to
    // its binding.
    data_ = tableControl(config_.table, this, config_.controlName);

    Panel = new QFrame(this);
    Panel->setObjectName(config_.tabs.isEmpty() ? QStringLiteral("Panel") : QStringLiteral("PANEL"));
    Panel->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QVBoxLayout(Panel);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    // Rows close together: the whole card fits the window at the frame's opening size.
    const auto cardGrid = [](QWidget* page) {
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(6, 4, 6, 4);
        grid->setVerticalSpacing(2);
    };
    // Tabs are created only when the config lists tab captions; otherwise there is one page named
    // "card", and tabPage finds it by that name.
    if (!config_.tabs.isEmpty()) {
        tabs = new QTabWidget(Panel);
        tabs->setObjectName(config_.name == QLatin1String("FARTICULOS") ? QStringLiteral("PANEL1")
                                                                        : QStringLiteral("PANEL"));
        for (const QString& caption : config_.tabs) {
            auto* page = new QWidget;
            cardGrid(page);
            tabs->addTab(page, caption);
        }
        panelLayout->addWidget(tabs);
        // Clicking a tab focuses the first widget of the Enter chain that lies on that page. The
        // chain is empty until finishCard runs, and a page with no chain widget leaves focus where
        // it was.
        connect(tabs, &QTabWidget::tabBarClicked, this, [this](int index) {
            tabs->setCurrentIndex(index);
            for (QWidget* w : chain_)
                if (tabs->widget(index)->isAncestorOf(w)) {
                    w->setFocus();
                    break;
                }
        });
    } else {
        auto* page = new QWidget(Panel);
        page->setObjectName(QStringLiteral("card"));
        cardGrid(page);
        panelLayout->addWidget(page);
    }

    DBGrid1 = boundGrid(
        data_, {{config_.column1Field, config_.column1Caption, {}}, {config_.column2Field, config_.column2Caption, {}}},
        this, QStringLiteral("DBGrid1"));
    // Column 0 is set to 320 px; with the default header the second column keeps its own width.
    DBGrid1->setColumnWidth(0, 320);

    auto* searchLabel = new QLabel(QStringLiteral("&Dato a buscar...."), this);
    Text8 = new QLineEdit(this);
    Text8->setObjectName(QStringLiteral("Text8"));
    searchLabel->setBuddy(Text8);
    // Each keystroke in the search box runs BUSCA_DATO, which does nothing while the card is
    // unlocked.
    connect(Text8, &QLineEdit::textChanged, this, [this] { BUSCA_DATO(); });
    OPTION3D6 = new QRadioButton(config_.option6Caption, this);
    OPTION3D6->setObjectName(QStringLiteral("OPTION3D6"));
    // OPTION3D6 starts checked, so optionField first gives option6Field.
    OPTION3D6->setChecked(true);
    option3d5 = new QRadioButton(config_.option5Caption, this);
    option3d5->setObjectName(QStringLiteral("option3d5"));
    // Clicking either option re-sorts by the field it stands for and sends focus back to the
    // search box.
    for (QRadioButton* o : {OPTION3D6, option3d5})
        connect(o, &QRadioButton::clicked, this, [this] {
            ORDENA();
            Text8->setFocus();
        });

    auto button = [this](const char* name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        if (!tip.isEmpty())
            b->setToolTip(tip);
        return b;
    };
    command3d1 = button("command3d1", QStringLiteral("Añade F2"), {});
    command3d2 = button("command3d2", QStringLiteral("Graba F5"), {});
    command3d3 = button("command3d3", QStringLiteral("Edita"), QStringLiteral("Edita la Ficha F3"));
    command3d4 = button("command3d4", QStringLiteral("Borra"), QStringLiteral("Borra el Artículo Mayus+Supr"));
    connect(command3d1, &QPushButton::clicked, this, &MasterFile::INSERTE);
    connect(command3d2, &QPushButton::clicked, this, &MasterFile::GRABA_ARTICULO);
    connect(command3d3, &QPushButton::clicked, this, &MasterFile::EDITA_ARTICULO);
    connect(command3d4, &QPushButton::clicked, this, &MasterFile::BORRA_ARTICULOS);
    // The hint of the Add button goes only to the status message; on the other three buttons the
    // hint also replaces the tooltip when the pointer enters.
    addHint(command3d1, QStringLiteral("Inserta una ficha nueva"), false);
    addHint(command3d2, QStringLiteral("Actualiza los cambios en la ficha"), true);
    addHint(command3d3, QStringLiteral("Edita la ficha en pantalla"), true);
    addHint(command3d4, QStringLiteral("Borra la ficha en pantalla"), true);

    auto* buttons = new QVBoxLayout;
    buttons->setObjectName(QStringLiteral("buttons"));
    for (QPushButton* b : {command3d1, command3d2, command3d3, command3d4})
        buttons->addWidget(b);
    // The stretch keeps the four buttons together at the top, next to the card.
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(Panel, 1);
    top->addLayout(buttons);

    auto* search = new QHBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(Text8, 1);
    search->addWidget(OPTION3D6);
    search->addWidget(option3d5);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(search);
    // The grid takes whatever height the card and the search row leave over.
    layout->addWidget(DBGrid1, 1);
}

MasterFile::~MasterFile() = default;

// With tabs, the page comes from QTabWidget::widget, which gives null for an index out of range.
// Without tabs, `tab` is ignored and the single card page is returned.
QWidget* MasterFile::tabPage(int tab)
{
    if (tabs)
        return tabs->widget(tab);
    return Panel->findChild<QWidget*>(QStringLiteral("card"));
}

void MasterFile::addToGrid(QWidget* page, QWidget* box, const QString& label, bool sameRow)
{
    // The cast relies on every page having been given a QGridLayout by cardGrid in the
    // constructor.
    auto* grid = static_cast<QGridLayout*>(page->layout());
    // A box placed on the same row goes into column 2 of the last row, with no label of its own.
    // Otherwise a new row gets the label in column 0 and the box in column 1.
    if (sameRow) {
        const int row = grid->rowCount() - 1;
        grid->addWidget(box, row, 2);
        return;
    }
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label, page), row, 0);
    grid->addWidget(box, row, 1);
    // Columns 1 and 2 share the spare width equally, so a box on the same row gets as much room as
    // the first box.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

template <class Box>
Box* MasterFile::placeBox(Box* box, QMap<int, Box*>& boxes, int index, const QString& field, const QString& label,
                          int tab, bool sameRow)
{
    // The "field" property is what finishCard compares with keyField to find the key box.
    // QMap::insert replaces any earlier box stored under the same index.
    box->setObjectName(QStringLiteral("Text1_%1").arg(index));
    box->setProperty("field", field);
    selectAllOnFocus(box);
    boxes.insert(index, box);
    addToGrid(tabPage(tab), box, label, sameRow);
    data_->binding().bind(box, field);
    return box;
}

QLineEdit* MasterFile::addText(int index, const QString& field, int limit, const QString& label, int tab, bool sameRow)
{
    auto* box = new QLineEdit(tabPage(tab));
    // A limit of 0 or less leaves the QLineEdit's default maximum length.
    if (limit > 0)
        box->setMaxLength(limit);
    return placeBox(box, Text1, index, field, label, tab, sameRow);
}

QPlainTextEdit* MasterFile::addLines(int index, const QString& field, int limit, const QString& label, int tab)
{
    auto* box = new forms::MemoBox(tabPage(tab));
    box->setMaxLength(limit);
    // The fixed height fits three text lines plus both frame edges and 8 px of margin. Multi-line
    // boxes go into Text1Lines, not Text1, so finishCard never takes one as the key box.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 2 * box->frameWidth() + 8);
    return placeBox<QPlainTextEdit>(box, Text1Lines, index, field, label, tab, false);
}

QComboBox* MasterFile::addCombo(const QString& field, const QString& label, int tab)
{
    QWidget* page = tabPage(tab);
    // Combo1 holds a single box, so a second addCombo call replaces the pointer to the first one.
    Combo1 = new QComboBox(page);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setMinimumWidth(80);
    addToGrid(page, Combo1, label, false);
    // fillLists runs before the bind, so the entries are already in the box when the binding sets
    // its value.
    fillLists();
    data_->binding().bind(Combo1, field);
    return Combo1;
}

// Call this once, after every box has been added. keyBox_ ends up as the last box of Text1, in
// index order, whose field is keyField. shownKey reads that box whenever the row is not being
// edited.
void MasterFile::finishCard(QList<QWidget*> enterChain)
{
    chain_ = std::move(enterChain);
    for (QLineEdit* box : std::as_const(Text1))
        if (box->property("field").toString() == config_.keyField)
            keyBox_ = box;
    for (QWidget* w : chain_)
        w->installEventFilter(this);
    // The count is the number of tabs, or 1 for the single card.
    for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab)
        static_cast<QGridLayout*>(tabPage(tab)->layout())
            ->setRowStretch(static_cast<QGridLayout*>(tabPage(tab)->layout())->rowCount(), 1);
    data_->binding().show();
    data_->binding().watchClose(this);
    // The row is shown first and the card is then locked, so every window opens in browsing mode.
    setLocked(true);
}

void MasterFile::setNifBox(QLineEdit* box)
{
    nifBox_ = box;
    // The NIF control is hosted on this window; GRABA_ARTICULO applies it to the box stored here.
    nif_ = std::make_unique<NifBinding>(this);
}

void MasterFile::addHint(QPushButton* button, const QString& hint, bool tooltip)
{
    hints_.insert(button, hint);
    hintTooltips_.insert(button, tooltip);
    // The filter lets eventFilter see the pointer entering the button.
    button->installEventFilter(this);
}

bool MasterFile::isLocked() const { return !Panel->isEnabled(); }

void MasterFile::setLocked(bool locked)
{
    // The card and the browsing controls are always in opposite states: locking disables the card
    // and enables the search box, the grid and the sort options.
    Panel->setEnabled(!locked);
    Text8->setEnabled(locked);
    DBGrid1->setEnabled(locked);
    OPTION3D6->setEnabled(locked);
    option3d5->setEnabled(locked);
}

QString MasterFile::optionField() const { return OPTION3D6->isChecked() ? config_.option6Field : config_.option5Field; }

void MasterFile::newRowDefaults()
{
    // The first entry is selected only when the combo exists and has entries.
    if (Combo1 && Combo1->count() > 0)
        Combo1->setCurrentIndex(0);
}

// ---- procedures ------------------------------------------------------------------------

void MasterFile::Form_Activate()
{
    // The window's name is registered as the active form, and the window is maximised.
    Program::instance().FORMULARIO_ACTIVO = config_.name;
    maximiseChild(this);
    // An unlocked card holds typing in progress, so it is neither re-sorted nor checked.
    if (isLocked())
        sortOnComingBack(); // a card being typed is neither stored nor dropped by coming back to it
    DBGrid1->setToolTip(QStringLiteral("Haga Doble Click para localizar el articulo"));
    // The search box is enabled only while the card is locked.
    if (Text8->isEnabled())
        Text8->setFocus();
}

void MasterFile::INSERTE()
{
    try {
        db::Recordset rs = data_->recordset();
        // Any pending add or edit is cancelled first, so that refresh does not carry it over.
        if (rs.isOpen() && rs.editMode() != db::EditMode::None)
            rs.cancelUpdate();
        data_->refresh();
        // The card is unlocked before addNew. If addNew throws, the message is shown and the focus
        // step at the end is skipped.
        setLocked(false);
        if (tabs)
            tabs->setCurrentIndex(0);
        data_->recordset().addNew();
        newRowDefaults();
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }
    // chain_.first() needs finishCard to have been given a non-empty chain.
    chain_.first()->setFocus();
}

void MasterFile::EDITA_ARTICULO()
{
    try {
        db::Recordset rs = data_->recordset();
        // Nothing happens when there is no current row.
        if (!rs.isOpen() || rs.bof() || rs.eof())
            return; // no row shown: nothing to edit
        if (rs.editMode() == db::EditMode::None) {
            // Edit reads the row as stored now; another window may have changed it since the
            // card showed it, and the boxes are what Save stores.
            if (!sameRowAsShown(shownKey()))
                return;
            // After sameRowAsShown has matched the key, the recordset stays in Editing and the
            // boxes are reloaded from the row as it is stored now. When the recordset is already
            // adding or editing, the card is just unlocked.
            data_->binding().show();
        }
    } catch (const db::Error& e) {
        rowShownFailed(e);
        return;
    }
    setLocked(false);
    if (tabs)
        tabs->setCurrentIndex(0);
    chain_.first()->setFocus();
}

void MasterFile::GRABA_ARTICULO()
{
    // The NIF step and beforeStore run only on an unlocked card, that is, on typing the user has
    // just done.
    if (nif_ && nifBox_ && !isLocked())
        nif_->apply(nifBox_);
    if (!isLocked())
        beforeStore();
    db::Recordset rs = data_->recordset();
    // Example: on a locked card with no edits, editMode is None and the binding is not dirty, so
    // nothing is written.
    if (!rs.isOpen() || (rs.editMode() == db::EditMode::None && !data_->binding().isDirty()))
        return; // nothing new or edited to store
    QString key;
    try {
        if (rs.editMode() == db::EditMode::Editing) {
            // The row stored under the number of the row being edited may be another one now.
            const QString shown = shownKey();
            const std::optional<QString> stored = storedKey(rs.bookmark());
            // If the bookmark reaches no row at all, storedKey gives nothing and the save goes on.
            // Only a different key stops it: the typing is discarded and the stored row is shown.
            if (stored && *stored != shown) {
                rs.cancelUpdate();
                data_->binding().discard();
                showRowAsStored();
                rowChangedMeanwhile(shown, *stored);
                return;
            }
        }
        data_->binding().store();
        // update runs only while the recordset is adding or editing.
        if (rs.editMode() != db::EditMode::None)
            rs.update();
        // Moving to the last-modified row makes the row just written current, so its key is read
        // from it even when the row is new.
        rs.setBookmark(rs.lastModified());
        key = rs.value(config_.keyField).toString();
    } catch (const db::Error& e) {
        // Nothing was stored: the card keeps what was typed, to put right and save again.
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }
    try {
        data_->refresh();
        ORDENA();
        // The list is reread and re-sorted, then the cursor is put back on the saved row by its
        // key. A failure here is only reported: the saved message still appears and the card is
        // locked.
        showRowWithKey(key);
    } catch (const db::Error& e) {
        // The row is stored; only the list could not be read again.
        showFailure(e, this);
    }
    Aviso(config_.saveMessage, forms::vbOKOnly, this);
    if (tabs)
        tabs->setCurrentIndex(0);
    setLocked(true);
    Text8->setFocus();
}

void MasterFile::BORRA_ARTICULOS()
{
    db::Recordset rs = data_->recordset();
    if (!rs.isOpen())
        return;
    // While adding, confirming the question only drops the new row and locks the card.
    if (rs.editMode() == db::EditMode::Adding) {
        // A new row not yet stored: dropping it deletes nothing from the file.
        if (Aviso(config_.deleteQuestion, forms::vbYesNo, this) != forms::vbYes)
            return;
        rs.cancelUpdate();
        data_->binding().discard();
        setLocked(true);
        return;
    }
    if (rs.bof() || rs.eof())
        return; // no row shown
    if (Aviso(config_.deleteQuestion, forms::vbYesNo, this) != forms::vbYes)
        return;
    try {
        // The key is taken before cancelUpdate. While editing, shownKey reads the key from the
        // recordset as it was when editing began; once out of edit mode it would read the key box,
        // which may hold typed text.
        const QString shown = shownKey();
        if (rs.editMode() != db::EditMode::None)
            rs.cancelUpdate();
        data_->binding().discard();
        if (!sameRowAsShown(shown))
            return;
        // On a match sameRowAsShown leaves the recordset in Editing, so edit mode is left before
        // remove.
        rs.cancelUpdate();
        rs.remove();
    } catch (const db::Error& e) {
        rowShownFailed(e);
        return;
    }
    try {
        data_->refresh();
        ORDENA();
    } catch (const db::Error& e) {
        // The row is deleted; only the list could not be read again.
        showFailure(e, this);
    }
    setLocked(true);
    if (tabs)
        tabs->setCurrentIndex(0);
    // afterDelete runs after the list has been reread, re-sorted and locked, even when the reread
    // failed.
    afterDelete();
}

// Filters the window's rows through the shared FILTRO routine, with the Plain refusal mode.
void MasterFile::FILTRO(const db::Condition& filter) { zentrafix::FILTRO(*data_, filter, TableRefusal::Plain, this); }

// Sorts by the field of the checked option; the search box is passed along with the control.
void MasterFile::ORDENA() { zentrafix::ORDENA(*data_, optionField(), Text8, this); }

void MasterFile::BUSCA_DATO()
{
    if (!isLocked())
        return; // the search serves browsing; a row being edited is not dropped
    // Example: with the name sort, typing "GA" reopens the rows whose name is "GA" or greater, in
    // name order.
    const QString field = optionField();
    try {
        // Read afresh from the typed text on, through the index of the field.
        showRows(*data_, config_.table, db::ge(field, Text8->text()), {db::Sort{field}});
        // moveFirst runs only when the set has rows; bof and eof are both true only when it is
        // empty.
        if (db::Recordset rs = data_->recordset(); rs.isOpen() && !(rs.bof() && rs.eof()))
            rs.moveFirst();
    } catch (const db::Error& e) {
        showFailure(e, this);
    }
}

void MasterFile::sortOnComingBack()
{
    // The list is read again on its first row, as always; a row the card showed that another
    // copy of the program deleted meanwhile is not left for the user to find out by acting
    // on the row now shown.
    db::Recordset rs = data_->recordset();
    // shown stays empty when there was no current row or its bookmark could not be read. In that
    // case the key check after ORDENA is skipped.
    db::Bookmark shown;
    const QString key = shownKey();
    bool gone = false;
    if (rs.isOpen() && !rs.bof() && !rs.eof()) {
        try {
            shown = rs.bookmark();
        } catch (const db::Error& e) {
            gone = e.number() == db::RecordDeleted;
            if (!gone)
                showFailure(e, this);
        }
    }
    // The bookmark and key are taken before this call, because ORDENA rereads the list and leaves
    // the cursor on its first row.
    ORDENA();
    std::optional<QString> stored;
    if (shown) {
        try {
            stored = storedKey(shown);
            gone = !stored;
        } catch (const db::Error& e) {
            showFailure(e, this);
        }
    }
    if (gone)
        showFailure(db::Error(db::RecordDeleted, db::errorText(db::RecordDeleted)), this);
    else if (stored && *stored != key)
        rowChangedMeanwhile(key, *stored);
}

std::optional<QString> MasterFile::storedKey(const db::Bookmark& row)
{
    try {
        // A table-type set reads nothing to go to a row by its bookmark.
        db::Recordset table = Program::instance().datos().openRecordset(config_.table, db::RecordsetType::Table);
        table.setBookmark(row);
        return table.value(config_.keyField).toString();
    } catch (const db::Error& e) {
        if (e.number() != db::InvalidBookmark && e.number() != db::RecordDeleted)
            throw;
        return std::nullopt;
    }
}

QString MasterFile::shownKey() const
{
    const db::Recordset rs = data_->recordset();
    // While editing, the key comes from the recordset, because the typed key in the box may differ
    // from the row's key.
    if (rs.isOpen() && rs.editMode() == db::EditMode::Editing)
        return rs.value(config_.keyField).toString();
    return keyBox_->text();
}

bool MasterFile::sameRowAsShown(const QString& shown)
{
    db::Recordset rs = data_->recordset();
    // edit() rereads the current row. On a match the recordset is left in Editing: EDITA_ARTICULO
    // keeps editing, and BORRA_ARTICULOS cancels before it removes.
    rs.edit();
    const QString stored = rs.value(config_.keyField).toString();
    if (stored == shown)
        return true;
    rs.cancelUpdate(); // the card shows the row as stored now
    setLocked(true);
    if (tabs)
        tabs->setCurrentIndex(0);
    rowChangedMeanwhile(shown, stored);
    return false;
}

void MasterFile::showRowAsStored()
{
    db::Recordset rs = data_->recordset();
    // Edit then CancelUpdate on the current row, ending out of edit mode; the card is then locked
    // on the first tab.
    rs.edit();
    rs.cancelUpdate();
    setLocked(true);
    if (tabs)
        tabs->setCurrentIndex(0);
}

void MasterFile::rowChangedMeanwhile(const QString& shown, const QString& stored)
{
    // Example: shown "A001" and stored "A002" produce one message that names both keys.
    Aviso(QStringLiteral("El registro «%1» ha cambiado desde que se mostró: ahora es «%2».").arg(shown, stored),
          forms::vbExclamation, this);
}

void MasterFile::rowShownFailed(const db::Error& e)
{
    showFailure(e, this);
    // Every failure is reported. Only a deleted row also locks the card and rereads the sorted
    // list, so that row is no longer the one in hand.
    if (e.number() != db::RecordDeleted)
        return;
    // Deleted by another copy of the program: the list as it now stands, nothing in hand.
    setLocked(true);
    if (tabs)
        tabs->setCurrentIndex(0);
    ORDENA();
}

void MasterFile::showRowWithKey(const QString& key)
{
    db::Recordset rs = data_->recordset();
    // An empty set is left alone. Otherwise the search starts from the first row, and the first
    // row whose key equals `key` becomes current.
    if (rs.recordCount() == 0)
        return;
    rs.moveFirst();
    rs.findFirst(db::eq(config_.keyField, key));
}

// ---- keys, focus and hints ---------------------------------------------------------------

void MasterFile::focusNext(QWidget* from)
{
    // A widget not in the chain moves nothing. The search wraps around, so with four widgets, from
    // index 3 the first step tries index 0. Disabled widgets are skipped; if every other widget is
    // disabled, focus stays.
    const int at = chain_.indexOf(from);
    if (at < 0)
        return;
    for (int step = 1; step < chain_.size(); ++step) {
        QWidget* next = chain_.at((at + step) % chain_.size());
        if (!next->isEnabled())
            continue; // a price box typed the other way round is passed over
        // The tab holding the next widget is brought forward before the widget takes focus.
        if (tabs)
            for (int t = 0; t < tabs->count(); ++t)
                if (tabs->widget(t)->isAncestorOf(next))
                    tabs->setCurrentIndex(t);
        next->setFocus();
        return;
    }
}

bool MasterFile::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Enter && hints_.contains(watched)) {
        // The hint goes to the program's status message each time the pointer enters a hinted
        // button.
        Program::instance().MENSAJE(hints_.value(watched));
        if (hintTooltips_.value(watched))
            static_cast<QWidget*>(watched)->setToolTip(hints_.value(watched));
    }
    if (e->type() == QEvent::KeyPress && chain_.contains(static_cast<QWidget*>(watched))) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Return or Enter in a chain widget moves focus to the next one and is consumed, so it
        // never reaches the widget.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNext(static_cast<QWidget*>(watched));
            return true;
        }
        // Keys that produce text are swallowed in a combo, so typing cannot change its choice;
        // keys with no text, such as the arrows, still pass.
        if (qobject_cast<QComboBox*>(watched) && !k->text().isEmpty())
            return true; // the list boxes take no typing
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace zentrafix
