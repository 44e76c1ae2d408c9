/*
 * Settings window that edits the row of the CONFIGURACION table through a DataControl. The
 * constructor builds three tabs. Their builders register every line edit and check box under its
 * field name in boxes_ and checks_, and the binding then links each one to that field.
 * Form_Activate rereads the row unless unsaved typing is pending and puts it in edit mode. Aceptar
 * stores the boxes and updates the row; Cancelar discards them and cancels the edit. The font
 * buttons of the listing tabs call a font chooser that setFontChooser can replace.
 */
#include "zentrafix/frame/configuracion.h"

#include "zentrafix/core/database_schema.h"
#include "zentrafix/core/program.h"
#include "zentrafix/core/record_operations.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/binding.h"
#include "platform/forms/data_control.h"
#include "platform/forms/messages.h"
#include "platform/runtime/regional_number.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zentrafix {

namespace {

// The system font dialog, listing screen and printer fonts.
std::optional<QFont> systemFontDialog(const QFont& initial, QWidget* parent)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parent, QStringLiteral("Fuente"));
    // A cancelled dialog yields nullopt, which Command1_Click treats as no change.
    if (!ok)
        return std::nullopt;
    return f;
}

configuracion::FontChooser& fontChooser()
{
    // One chooser shared by every window, starting as the system dialog.
    static configuracion::FontChooser chooser = systemFontDialog;
    return chooser;
}

struct ListingTab {
    const char* caption;
    const char* prefix;
};
// Each prefix forms the field names prefix_LETRA, _PUNTOS and _LINEAS. A tab's position here is
// its index in SSTab2, which Command1_Click relies on.
constexpr ListingTab kListingTabs[] = {
    {"Entradas", "ENTRADAS"},
    {"Clientes", "LCLIENTE"},
    {"Pendiente", "LPENDIENTE"},
    {"Artículo por Proveedores", "AP"},
    {"Extracto", "EXTRACTO"},
    {"Diario", "DIARIO"},
    {"Libro", "LIBRO"},
    {"Tarifa", "TARIFA"},
    {"Existencias", "EXISTENCIAS"},
};

QLabel* label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

} // namespace

void configuracion::setFontChooser(FontChooser chooser)
{
    // An empty chooser restores the system dialog rather than leaving nothing to call.
    fontChooser() = chooser ? std::move(chooser) : FontChooser(systemFontDialog);
}

configuracion::configuracion(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("configuracion"));
    setWindowTitle(QStringLiteral("Cónfiguración"));
    setAttribute(Qt::WA_DeleteOnClose);

    data_ = new forms::DataControl(this);
    data_->setObjectName(QStringLiteral("TMISCELANEA"));
    db::Database& datos = Program::instance().datos();
    // The recordset is opened by the source when the control asks for it, not here.
    data_->setSource([&datos] { return datos.openRecordset(QStringLiteral("CONFIGURACION")); });

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The tab builders fill boxes_ and checks_, so they must run before the binding loop below.
    SSTab1->addTab(constantesTab(), QStringLiteral("Constantes"));
    SSTab1->addTab(empresaTab(), QStringLiteral("Datos Empresa"));
    SSTab1->addTab(listadosTab(), QStringLiteral("Listados"));

    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Cancelar->setToolTip(QStringLiteral("Sale sin salvar los cambios"));
    Aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    Aceptar->setToolTip(QStringLiteral("Almacena las modificaciones"));
    connect(Cancelar, &QPushButton::clicked, this, &configuracion::Cancelar_Click);
    connect(Aceptar, &QPushButton::clicked, this, &configuracion::Aceptar_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Cancelar);
    buttons->addWidget(Aceptar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);

    forms::Binding& binding = data_->binding();
    // Each box is bound to the field it was registered under.
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
        binding.bind(it.value(), it.key());
    for (auto it = checks_.cbegin(); it != checks_.cend(); ++it)
        binding.bind(it.value(), it.key());
    binding.show();
    binding.watchClose(this);
}

configuracion::~configuracion() = default;

QLineEdit* configuracion::addBox(const QString& field, int maxLength)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(field);
    // A length of 0 or less leaves the box unlimited.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    // Lets eventFilter select a box's whole text each time the box gets the focus.
    box->installEventFilter(this);
    boxes_.insert(field, box);
    return box;
}

QCheckBox* configuracion::addCheck(const QString& field, const QString& caption)
{
    auto* check = new QCheckBox(caption, this);
    check->setObjectName(field);
    checks_.insert(field, check);
    return check;
}

QWidget* configuracion::constantesTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);

    auto* iva = new QGroupBox(QStringLiteral("I.V.A."), tab);
    auto* ivaGrid = new QGridLayout(iva);
    const char* ivaLabels[] = {" % I.V.A. 1", " % I.V.A. 2", " % I.V.A. 3"};
    // Fields IVA1 to IVA3, each limited to two characters.
    for (int i = 0; i < 3; ++i) {
        const QString field = QStringLiteral("IVA%1").arg(i + 1);
        ivaGrid->addWidget(label(QString::fromUtf8(ivaLabels[i]), iva), i, 0);
        QLineEdit* box = addBox(field, 2);
        box->setMaximumWidth(60);
        ivaGrid->addWidget(box, i, 1);
    }
    ivaGrid->addWidget(
        addCheck(QStringLiteral("IVAINCLUIDO"), QStringLiteral("&Entrada de precios con I.V.A. Incluido")), 3, 0, 1, 2);
    grid->addWidget(iva, 0, 0);

    auto* counters = new QGroupBox(QStringLiteral("Contadores"), tab);
    auto* countersGrid = new QGridLayout(counters);
    const std::pair<const char*, const char*> counterFields[] = {
        {"Número de Entrada", "NUMEROENTRADA"},
        {"Número Presupuesto", "NUMEROPRESUPUESTO"},
        {"Número Albaran", "N_ALB"},
        {"Número Factura/A", "N_FRA"},
        {"Número Factura/B", "NFRAB"},
        {"Numero Pedido Prove.", "NUMERO_PEDIDO"},
    };
    int row = 0;
    for (const auto& [text, field] : counterFields) {
        countersGrid->addWidget(label(QString::fromUtf8(text), counters), row, 0);
        // Counter boxes have no length limit.
        QLineEdit* box = addBox(QString::fromLatin1(field), 0);
        box->setMaximumWidth(110);
        countersGrid->addWidget(box, row++, 1);
    }
    // Spans two grid rows, beside both the I.V.A. and Doble Moneda groups.
    grid->addWidget(counters, 0, 1, 2, 1);

    auto* dual = new QGroupBox(QStringLiteral("Doble Moneda"), tab);
    dual->setObjectName(QStringLiteral("Frame1"));
    auto* dualGrid = new QGridLayout(dual);
    dualGrid->addWidget(addCheck(QStringLiteral("DOBLEMONEDA"), QStringLiteral("Doble Moneda")), 0, 0, 1, 2);
    dualGrid->addWidget(addCheck(QStringLiteral("DIVIDE"), QStringLiteral("Divide o Multiplica")), 1, 0, 1, 2);
    dualGrid->addWidget(label(QStringLiteral("Valor Cambio"), dual), 2, 0);
    QLineEdit* euro = addBox(QStringLiteral("EURO"), 0);
    euro->setMaximumWidth(110);
    dualGrid->addWidget(euro, 2, 1);
    grid->addWidget(dual, 1, 0);
    // Stretching the empty row and column keeps the groups packed at the top left.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return tab;
}

QWidget* configuracion::empresaTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    const struct {
        const char* text;
        const char* field;
        int length;
    } fields[] = {
        {" Nombre Fiscal", "NOMBRE_FISCAL", 50},
        {" Nombre Comercial", "NOMBRE_COMERCIAL", 50},
        {" Dirección", "DIRECCION", 50},
        {" Código Postal", "CP", 5},
        {" Población", "POBLACION", 50},
        {" C.I.F. / D.N.I.", "CIF", 20},
        {"Teléfono", "TELEFONO", 20},
        {" Fax", "FAX", 20},
        {" Nº Servicio Técnico", "NZENTRA", 20},
        {" % Recargo Propio", "RECARGO_PROPIO", 3},
    };
    int row = 0;
    for (const auto& f : fields) {
        grid->addWidget(label(QString::fromUtf8(f.text), tab), row, 0);
        QLineEdit* box = addBox(QString::fromLatin1(f.field), f.length);
        // Width by length: up to 5 gets 80 pixels, e.g. CP; 6 to 49 gets 200, e.g. CIF at 20; 50
        // fills the column.
        if (f.length < 50)
            box->setMaximumWidth(f.length <= 5 ? 80 : 200);
        grid->addWidget(box, row++, 1);
    }
    // The empty row after the last field takes the spare height.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    return tab;
}

QWidget* configuracion::listadosTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    SSTab2 = new QTabWidget(tab);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    // Scroll buttons keep the nine listing tabs reachable when the window is narrow.
    SSTab2->setUsesScrollButtons(true);
    int index = 0;
    for (const ListingTab& t : kListingTabs) {
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        const QString prefix = QString::fromLatin1(t.prefix);
        grid->addWidget(label(QStringLiteral(" Tipo de Letra"), page), 0, 0);
        grid->addWidget(addBox(prefix + QStringLiteral("_LETRA"), 50), 0, 1);
        grid->addWidget(label(QStringLiteral(" Tamaño Letra"), page), 1, 0);
        QLineEdit* size = addBox(prefix + QStringLiteral("_PUNTOS"), 5);
        size->setMaximumWidth(80);
        grid->addWidget(size, 1, 1);
        grid->addWidget(label(QStringLiteral(" Líneas por Página"), page), 2, 0);
        QLineEdit* lines = addBox(prefix + QStringLiteral("_LINEAS"), 5);
        lines->setMaximumWidth(80);
        grid->addWidget(lines, 2, 1);
        auto* choose = new QPushButton(QStringLiteral("Selecciona el Tipo de Letra"), page);
        choose->setObjectName(QStringLiteral("Command1_%1").arg(index));
        // The index is passed along, but Command1_Click goes by the current tab instead.
        connect(choose, &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
        Command1 << choose;
        grid->addWidget(choose, 3, 1, Qt::AlignLeft);
        grid->setRowStretch(4, 1);
        grid->setColumnStretch(1, 1);
        SSTab2->addTab(page, QString::fromUtf8(t.caption));
        ++index;
    }
    layout->addWidget(SSTab2);
    return tab;
}

// ---- behaviour -------------------------------------------------------------------------

void configuracion::Form_Activate()
{
    // Inside an MDI area the window is shown maximized each time it is activated.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMaximized();
    try {
        // Other windows advance the counters while this one waits behind them: the row is
        // read again, unless something typed here is still to be stored.
        if (!data_->binding().isDirty()) {
            db::Recordset shown = data_->recordset();
            // An edit left open on the shown row is cancelled before refresh reads it again.
            cancelPendingEdit(shown);
            data_->refresh();
        }
        db::Recordset rs = data_->recordset();
        if (rs.recordCount() == 0)
            return; // no row: the boxes stay empty and nothing is stored
        // Only the first row is edited.
        if (rs.absolutePosition() != 0)
            rs.moveFirst();
        // Edit is started only when the row is not being edited already, so an edit already in
        // progress is not restarted.
        if (rs.editMode() == db::EditMode::None)
            rs.edit();
    } catch (const db::Error& e) {
        Aviso(e.message(), forms::vbExclamation, this);
    }
}

void configuracion::Aceptar_Click()
{
    try {
        db::Recordset rs = data_->recordset();
        // No row, or no current record, is raised as NoCurrentRecord, so it takes the same message
        // path as a database error.
        if (rs.recordCount() == 0 || rs.absolutePosition() < 0)
            db::raise(db::NoCurrentRecord);
        // Box values go into the row first; update then writes it, and refresh rereads it.
        data_->binding().store();
        if (rs.editMode() != db::EditMode::None)
            rs.update();
        data_->refresh();
    } catch (const db::Error& e) {
        // Nothing was stored: the row keeps its values, the boxes what was typed.
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }
    // Only reached when storing succeeded; the window then closes.
    Aviso(QStringLiteral("Nueva Configuración almacenada"), forms::vbOKOnly, this);
    closeWindow();
}

void configuracion::Cancelar_Click()
{
    // Typed values are dropped before the row's pending edit is cancelled.
    data_->binding().discard();
    db::Recordset rs = data_->recordset();
    cancelPendingEdit(rs);
    closeWindow();
}

void configuracion::closeWindow()
{
    // When hosted in an MDI sub-window, that window is closed; otherwise this widget is, and
    // WA_DeleteOnClose then deletes it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void configuracion::Command1_Click(int)
{
    // The tab shown decides which boxes are read; the index is checked against the listing table
    // before use.
    const int index = SSTab2->currentIndex();
    if (index < 0 || index >= int(std::size(kListingTabs)))
        return;
    const QString prefix = QString::fromLatin1(kListingTabs[index].prefix);
    QLineEdit* letra = box(prefix + QStringLiteral("_LETRA"));
    QLineEdit* puntos = box(prefix + QStringLiteral("_PUNTOS"));
    QLineEdit* lineas = box(prefix + QStringLiteral("_LINEAS"));

    // The font starts from the family typed; the size is applied only when it reads as a positive
    // number.
    QFont initial(letra->text().trimmed());
    if (const auto size = runtime::CDbl(puntos->text()); size && *size > 0)
        initial.setPointSizeF(*size);
    const std::optional<QFont> chosen = fontChooser()(initial, this);
    if (!chosen)
        return; // cancelled: the boxes stay as they were
    letra->setText(chosen->family());
    // CStr writes the size with the regional settings, the same ones CDbl reads it back with.
    puntos->setText(runtime::CStr(chosen->pointSizeF()));
    // The focus goes on to the lines box, the one field the dialog does not fill.
    lineas->setFocus();
}

bool configuracion::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    // The event is never consumed; the base handler decides.
    return QWidget::eventFilter(watched, e);
}

} // namespace zentrafix
