/*
 * Runs a modal chooser dialog set up by pickerConfig(id), in one of three kinds. Master shows one
 * list. PartyDocuments shows the documents of the party held in Program's DATO_ELEGIDO. TwoStep
 * shows a party list beside the documents of the party picked in it. Typing in Text1 and pressing
 * Enter finds the first list row beginning with the text, in the field of the checked option.
 * Enter or a double-click in the key grid picks the current row. choose() returns that row, with
 * its field names in upper case, together with its key. done() clears both the result and
 * DATO_ELEGIDO on any other outcome.
 */
#include "zentrafix/masters/picker.h"

#include "zentrafix/core/child_window.h"
#include "zentrafix/core/grid_columns.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/record_operations.h"
#include "zentrafix/masters/type_ahead.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/data_control.h"
#include "platform/forms/recordset_model.h"
#include "platform/forms/twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace zentrafix {

namespace {

using Kind = PickerConfig::Kind;

QTableView* makeGrid(QWidget* parent, const QString& name)
{
    // Every grid is read-only, selects one whole row at a time, has no row header and stretches
    // its last column.
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

forms::RecordsetModel* attach(QTableView* grid, forms::DataControl* control, const QList<PickerColumn>& columns)
{
    // The model is a child of the grid. It follows the control's current row, and the columns are
    // then fitted to the grid's width.
    auto* model = new forms::RecordsetModel(grid);
    QList<forms::RecordsetModel::Column> cols;
    for (const PickerColumn& c : columns)
        cols.append({c.field, c.caption, c.format});
    model->setColumns(cols);
    model->setDataControl(control);
    grid->setModel(model);
    model->followCurrentRow(grid);
    fitColumnsToWidth(grid);
    return model;
}

db::Condition documentsOf(const db::Value& party) { return db::eq(QStringLiteral("CLIENTE"), party); }

db::SortList byNumber() { return {db::Sort{QStringLiteral("NUMERO")}}; }

// A negative absolute position is taken to mean there is no current row.
bool hasCurrentRow(const db::Recordset& rs) { return rs.isOpen() && rs.absolutePosition() >= 0; }

} // namespace

std::optional<Picker::Picked> Picker::choose(PickerId id, QWidget* parent)
{
    // The dialog runs modally; the result is empty unless a row was picked and accepted.
    Picker picker(id, parent);
    picker.exec();
    return picker.result();
}

Picker::Picker(PickerId id, QWidget* parent) : QDialog(parent), config_(pickerConfig(id))
{
    setObjectName(config_.name);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setWindowTitle(config_.caption);

    db::Database& datos = Program::instance().datos();
    // Every kind except PartyDocuments gets a list control, and every kind except Master gets a
    // document control. The sources copy the table name and filter, but hold the program's
    // database by reference.
    if (config_.kind != Kind::PartyDocuments) {
        listControl_ = new forms::DataControl(this);
        const QString table = config_.listTable;
        const db::Condition listFilter = config_.listFilter;
        listControl_->setSource([&datos, table, listFilter] { return datos.openRecordset(table, listFilter); });
    }
    if (config_.kind != Kind::Master) {
        // Until a party is chosen the documents shown are none, found through an index.
        documentControl_ = new forms::DataControl(this);
        const QString table = config_.documentTable;
        documentControl_->setSource(
            [&datos, table] { return datos.openRecordset(table, documentsOf(QStringLiteral("-1")), byNumber()); });
    }
    build();
}

Picker::~Picker() = default;

db::Recordset Picker::listRecordset() const { return listControl_ ? listControl_->recordset() : db::Recordset(); }

db::Recordset Picker::documentRecordset() const
{
    return documentControl_ ? documentControl_->recordset() : db::Recordset();
}

void Picker::build()
{
    const bool twoStep = config_.kind == Kind::TwoStep;
    const bool partyDocs = config_.kind == Kind::PartyDocuments;
    const int width = twoStep ? 640 : 480;
    // Sizes: TwoStep 640×420, PartyDocuments 480×300, Master 480×360.
    const int height = twoStep ? 420 : (partyDocs ? 300 : 360);
    setFixedSize(width, height);

    Aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Aceptar->setToolTip(QStringLiteral("Carga el dato seleccionado"));
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Cancelar->setToolTip(QStringLiteral("Abandona sin seleccionar"));
    for (QPushButton* b : {Aceptar, Cancelar}) {
        // Neither button is a default button, so Enter in Text1 or in a grid is left to
        // returnPressed and eventFilter and does not click Aceptar.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Aceptar, &QPushButton::clicked, this, &Picker::Aceptar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &Picker::Cancelar_Click);

    if (listControl_) {
        list1 = makeGrid(this, QStringLiteral("list1"));
        listModel_ = attach(list1, listControl_, config_.listColumns);
        connect(list1, &QTableView::doubleClicked, this, &Picker::list1_DblClick);

        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("Panel1"));
        panel->setFrameShape(QFrame::StyledPanel);
        Text1 = new QLineEdit(panel);
        Text1->setObjectName(QStringLiteral("Text1"));
        auto* panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(4, 3, 4, 3);
        panelLayout->addWidget(Text1);
        connect(Text1, &QLineEdit::returnPressed, this, &Picker::Text1_KeyPress_Enter);

        if (!config_.options.isEmpty()) {
            Frame1 = new QGroupBox(QStringLiteral("Búsqueda por:"), this);
            Frame1->setObjectName(QStringLiteral("Frame1"));
            // TwoStep lays the options out in a row under the list; the other kinds stack them
            // beside it.
            auto* options = twoStep ? static_cast<QBoxLayout*>(new QHBoxLayout(Frame1))
                                    : static_cast<QBoxLayout*>(new QVBoxLayout(Frame1));
            for (int i = 0; i < config_.options.size(); ++i) {
                auto* o = new QRadioButton(config_.options[i].caption, Frame1);
                o->setObjectName(QStringLiteral("Option1_%1").arg(i));
                options->addWidget(o);
                Option1 << o;
                connect(o, &QRadioButton::clicked, this, [this, i] { Option_Click(i); });
            }
            if (!twoStep)
                options->addStretch(1);
            // The first option starts checked, so optionField gives its field.
            Option1.first()->setChecked(true);
        }

        // Placement uses fixed geometry. A Master dialog places its buttons here; when there is a
        // document grid, its branch below places them.
        if (twoStep) {
            list1->setGeometry(8, 8, 300, 300);
            panel->setGeometry(8, 314, 300, 34);
            if (Frame1)
                Frame1->setGeometry(8, 352, 380, 58);
        } else {
            list1->setGeometry(8, 8, 330, 300);
            panel->setGeometry(8, 314, 330, 34);
            if (Frame1)
                Frame1->setGeometry(348, 8, 124, 30 + 26 * int(Option1.size()));
            Aceptar->setGeometry(348, 278, 124, 30);
            Cancelar->setGeometry(348, 314, 124, 30);
        }
    }
    if (documentControl_) {
        DBGrid1 = makeGrid(this, QStringLiteral("DBGrid1"));
        documentModel_ = attach(DBGrid1, documentControl_, config_.documentColumns);
        connect(DBGrid1, &QTableView::doubleClicked, this, &Picker::encontrado);
        if (twoStep) {
            DBGrid1->setGeometry(316, 8, 316, 340);
            Aceptar->setGeometry(400, 372, 110, 30);
            Cancelar->setGeometry(520, 372, 110, 30);
        } else {
            DBGrid1->setGeometry(8, 8, 464, 240);
            Aceptar->setGeometry(242, 260, 110, 30);
            Cancelar->setGeometry(362, 260, 110, 30);
        }
    }
    // Enter is caught on the key grid: list1 for Master, DBGrid1 otherwise.
    keyGrid()->installEventFilter(this);
    sizeColumns();

    if (const QScreen* screen = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())) {
        const QRect area = screen->availableGeometry();
        if (config_.centred)
            move(area.center() - rect().center());
        else
            move(area.topLeft() + QPoint(forms::twipsToPixels(1800), forms::twipsToPixels(1400)));
    }
}

void Picker::sizeColumns()
{
    // The name column takes the room the others leave; dates and numbers take what they need.
    auto size = [](QTableView* grid) {
        // Every column except the last gets a width here; the last stretches into what is left.
        // Example: a grid 330 px wide gives a width of 326, and with two columns a plain first
        // column gets 326×58/100 = 189 px.
        if (!grid || !grid->model())
            return;
        const int columns = grid->model()->columnCount();
        const int width = grid->width() - 4;
        QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c + 1 < columns; ++c) {
            const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
            int w = 0;
            if (caption == QLatin1String("NUMERO") || caption == QLatin1String("FRA/ALB"))
                w = 62;
            else if (caption == QLatin1String("FECHA"))
                w = 84;
            else if (c == 0)
                w = width * (columns > 2 ? 45 : 58) / 100;
            else
                w = width * 25 / 100;
            header->resizeSection(c, w);
        }
    };
    size(list1);
    size(DBGrid1);
}

QTableView* Picker::keyGrid() const { return config_.kind == Kind::Master ? list1 : DBGrid1; }

QString Picker::optionField() const
{
    for (int i = 0; i < Option1.size(); ++i)
        if (Option1[i]->isChecked())
            return config_.options[i].field;
    // With no option buttons, the list's configured sort field is used.
    return config_.listSort;
}

void Picker::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Form_Activate runs only on the first show.
    if (!opened_) {
        opened_ = true;
        Form_Activate();
    }
}

void Picker::Form_Activate()
{
    Program& program = Program::instance();
    switch (config_.kind) {
    case Kind::Master:
        Text1->setFocus();
        // The list's source carries its own filter: the rows it keeps are read, no others.
        ORDENA();
        break;
    case Kind::TwoStep:
        Text1->setFocus();
        ORDENA();
        showDocuments(QStringLiteral("-1"));
        // refresh rereads the list through its source, after ORDENA has sorted it.
        if (config_.listInStoredOrder)
            listControl_->refresh();
        break;
    case Kind::PartyDocuments: {
        const QString party = program.DATO_ELEGIDO.toString();
        // The title is the caption followed by the party value taken from DATO_ELEGIDO.
        setWindowTitle(config_.caption + party);
        showDocuments(party);
        DBGrid1->setFocus();
        break;
    }
    }
}

void Picker::ORDENA()
{
    if (listControl_)
        zentrafix::ORDENA(*listControl_, optionField(), Text1, this);
}

void Picker::FILTRO(const db::Condition& filter)
{
    if (documentControl_)
        zentrafix::FILTRO(*documentControl_, filter, TableRefusal::Plus, this);
}

void Picker::ORDENA_CABECERA()
{
    if (documentControl_)
        zentrafix::ORDENA(*documentControl_, QStringLiteral("NUMERO"), nullptr, this);
}

bool Picker::showDocuments(const db::Value& party)
{
    // Documents of the party are kept, narrowed by the configured filter when there is one, and
    // shown in NUMERO order. A failure is reported and gives false.
    db::Condition where = documentsOf(party);
    if (!config_.documentFilter.isEmpty())
        where = where && config_.documentFilter;
    try {
        showRows(*documentControl_, config_.documentTable, where, byNumber());
        return true;
    } catch (const db::Error& e) {
        showFailure(e, this);
        return false;
    }
}

void Picker::Option_Click(int index)
{
    // An out-of-range index only re-sorts by the option already checked.
    if (index >= 0 && index < Option1.size())
        Option1[index]->setChecked(true);
    ORDENA();
}

void Picker::Text1_KeyPress_Enter()
{
    if (!listControl_)
        return;
    const QString field = optionField();
    try {
        const db::Recordset found
            = findTypedPrefix(Program::instance().datos(), config_.listTable, config_.listFilter, field, Text1->text());
        // A closed recordset means no row begins with the text; the text is then left as typed.
        if (!found.isOpen())
            return; // nothing begins so: the text stays
        const db::Value value = found.value(field);
        const db::Value party = config_.kind == Kind::TwoStep ? found.value(config_.partyKey) : db::Value();
        db::Recordset list = listControl_->recordset();
        // The list moves only when it is not empty; with duplicate values, the first such row in
        // list order becomes current.
        if (!list.eof() || !list.bof()) {
            list.moveFirst();
            list.findFirst(db::eq(field, value));
        }
        Text1->clear();
        if (config_.kind == Kind::TwoStep) {
            DBGrid1->setFocus();
            showPartyDocuments(party);
        } else {
            list1->setFocus();
        }
    } catch (const db::Error& e) {
        showFailure(e, this);
        return;
    }
}

void Picker::showPartyDocuments(const db::Value& party)
{
    if (!showDocuments(party))
        return;
    try {
        db::Recordset docs = documentControl_->recordset();
        // Documents are sorted by NUMERO, so moveLast makes the highest number current.
        if (docs.recordCount() > 0)
            docs.moveLast();
    } catch (const db::Error& e) {
        showFailure(e, this);
        return;
    }
}

void Picker::list1_DblClick()
{
    // In every kind except TwoStep a double-click picks the row. In TwoStep it shows the documents
    // of the party under the cursor.
    if (config_.kind != Kind::TwoStep) {
        encontrado();
        return;
    }
    DBGrid1->setFocus();
    const db::Recordset parties = listControl_->recordset();
    if (!hasCurrentRow(parties))
        return;
    try {
        showPartyDocuments(parties.value(config_.partyKey));
    } catch (const db::Error& e) {
        showFailure(e, this);
        return;
    }
}

void Picker::encontrado()
{
    // Master picks from the list; the other kinds pick from the documents.
    const db::Recordset rs = config_.kind == Kind::Master ? listControl_->recordset() : documentControl_->recordset();
    if (!hasCurrentRow(rs)) {
        reject();
        return;
    }
    try {
        Picked picked;
        for (int i = 0; i < rs.fieldCount(); ++i)
            picked.row.insert(rs.fieldInfo(i).name.toUpper(), rs.value(i));
        picked.key = rs.value(config_.keyField);
        result_ = picked;
    } catch (const db::Error&) {
        result_.reset();
        reject();
        return;
    }
    // The key is handed to DATO_ELEGIDO only when the config asks for it.
    if (config_.handsBackKey)
        Program::instance().DATO_ELEGIDO = result_->key;
    accept();
}

void Picker::Aceptar_Click() { encontrado(); }

void Picker::Cancelar_Click() { reject(); }

void Picker::done(int r)
{
    // A rejection, or an accept with no result, clears both the result and DATO_ELEGIDO.
    if (r != QDialog::Accepted || !result_) {
        result_.reset();
        Program::instance().DATO_ELEGIDO = db::Value(); // nothing chosen, said plainly
    }
    QDialog::done(r);
}

bool Picker::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == keyGrid() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            encontrado();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace zentrafix
