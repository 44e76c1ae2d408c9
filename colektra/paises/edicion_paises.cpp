/*
 * A modal window over the countries, each with one national currency and its fractions. The left
 * list holds every country; the two right lists hold the chosen country's national currency
 * (EsMonNac = -1) and its fractions (EsMonNac = 0), read again from the database whenever the
 * chosen country changes. The add and modify buttons open the entry dialogs pam_ (country and
 * national currency) and pam2_ (fraction), made once and shown again for every edit. Those dialogs
 * only validate: this window checks for codes already in use, shows the dialog again until the
 * codes are free or the user cancels, then writes and fills the lists again. Every database step
 * runs inside conBaseDatos, so a db::Error becomes a critical message.
 */
#include "colektra/paises/edicion_paises.h"

#include "colektra/core/base_datos.h"
#include "colektra/core/programa.h"
#include "colektra/paises/edicion_pam.h"
#include "colektra/paises/edicion_pam2.h"
#include "colektra/paises/paises_datos.h"
#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/cargar_lista.h"
#include "colektra/ventanas/listas.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "platform/shell/help.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace colektra {

namespace {

// Column 0 holds the code and column 1 the name; paisSeleccionado and textoSeleccionado read them
// by those numbers.
const QString kPaises = QStringLiteral("SELECT Paises.COD AS Código, Paises.Nombre AS Nombre FROM Paises");
// The ? is bound to the country's code.
const QString kMonedaNacional = QStringLiteral(
    "SELECT MonedasNacionales.COD AS Código, MonedasNacionales.Nombre AS Nombre FROM MonedasNacionales "
    "WHERE MonedasNacionales.EsMonNac=-1 AND MonedasNacionales.COD_PAIS = ?");
const QString kFracciones = QStringLiteral(
    "SELECT MonedasNacionales.COD AS Código, MonedasNacionales.Nombre AS Nombre FROM MonedasNacionales "
    "WHERE MonedasNacionales.EsMonNac=0 AND MonedasNacionales.COD_PAIS = ?");

// Reads a snapshot, closes it once the list is filled, and selects the first row, so a list that
// has rows always has a current item afterwards.
void llenar(QTreeWidget* lista, const QString& sql, const db::ValueList& valores = {})
{
    db::Recordset registros = programa().BaseDatos.openRecordset(sql, db::RecordsetType::Snapshot, valores);
    CargarLista(registros, lista, true);
    registros.close();
    if (lista->topLevelItemCount() > 0)
        lista->setCurrentItem(lista->topLevelItem(0));
}

QString textoSeleccionado(const QTreeWidget* lista, int columna)
{
    const QTreeWidgetItem* fila = lista->currentItem();
    // An empty text when no row is selected.
    return fila ? fila->text(columna) : QString();
}

QPushButton* boton(QWidget* padre, const char* texto, int x, int y, int ancho, int alto)
{
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    // Position and size are given in twips and changed to pixels.
    b->setGeometry(forms::twipsRect(x, y, ancho, alto));
    return b;
}

QTreeWidget* lista(QWidget* padre, int x, int y, int ancho, int alto)
{
    auto* l = new QTreeWidget(padre);
    l->setGeometry(forms::twipsRect(x, y, ancho, alto));
    EstiloLista(l);
    return l;
}

} // namespace

void mostrarEdicionPaises(QWidget* padre)
{
    EdicionPaises ventana(padre);
    // Form_Load fills the lists before the window is shown.
    ventana.Form_Load();
    ventana.exec();
}

EdicionPaises::EdicionPaises(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Gestión de países, monedas nacionales y fracciones de moneda"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(forms::twipsToPixels(8130, 5685));

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(forms::twipsRect(48, 48, 8028, 4716));
    Label1 = new QLabel(QStringLiteral("Países"), Frame1);
    Label1->setGeometry(forms::twipsRect(144, 288, 2000, 204));
    ListaPaises = lista(Frame1, 96, 528, 3756, 3612);
    Agregar = boton(Frame1, "A&gregar", 384, 4224, 1100, 348);
    Modificar = boton(Frame1, "&Modificar", 1536, 4224, 1100, 348);
    Eliminar = boton(Frame1, "&Eliminar", 2688, 4224, 1100, 348);
    Label2 = new QLabel(QStringLiteral("Moneda Nacional"), Frame1);
    Label2->setGeometry(forms::twipsRect(4080, 288, 3000, 204));
    MonedaNacional = lista(Frame1, 4080, 528, 3852, 876);
    Label3 = new QLabel(QStringLiteral("Fracciones de moneda"), Frame1);
    Label3->setGeometry(forms::twipsRect(4080, 1488, 3000, 204));
    ListaFracciones = lista(Frame1, 4080, 1776, 3852, 2364);
    AgregarF = boton(Frame1, "Agr&egar", 4464, 4224, 1100, 348);
    ModificarF = boton(Frame1, "M&odificar", 5616, 4224, 1100, 348);
    EliminarF = boton(Frame1, "Eli&minar", 6768, 4224, 1100, 348);
    Ayuda = boton(this, "Ay&uda", 4800, 4848, 1600, 800);
    Ayuda->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    Aceptar = boton(this, "&Aceptar", 6432, 4848, 1600, 800);
    Aceptar->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));

    // Each widget in turn is put before the next one in the tab order.
    QWidget* orden[] = {ListaPaises, Agregar,   Modificar, Eliminar, ListaFracciones, AgregarF,
                        ModificarF,  EliminarF, Aceptar,   Ayuda,    MonedaNacional};
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    // Both entry dialogs are children of this window and are reused, so each edit must first set
    // or clear their boxes.
    pam_ = new EdicionPAM(this);
    pam2_ = new EdicionPAM2(this);

    shell::setHelpContext(this, 230);
    shell::installHelpKey(this, ficheroAyuda());

    connect(ListaPaises, &QTreeWidget::currentItemChanged, this, [this] {
        // Skipped while listarPaises fills the list; the caller then refreshes the currency lists
        // itself.
        if (!rellenando_)
            ListaPaises_Click();
    });
    connect(ListaPaises, &QTreeWidget::itemDoubleClicked, this, &EdicionPaises::Modificar_Click);
    // A double click on the national currency also opens the country editor, since that currency
    // is edited with its country.
    connect(MonedaNacional, &QTreeWidget::itemDoubleClicked, this, &EdicionPaises::Modificar_Click);
    connect(ListaFracciones, &QTreeWidget::itemDoubleClicked, this, &EdicionPaises::ModificarF_Click);
    connect(ListaPaises->header(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenarLista(ListaPaises, c); });
    connect(ListaFracciones->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { OrdenarLista(ListaFracciones, c); });
    connect(Agregar, &QPushButton::clicked, this, &EdicionPaises::Agregar_Click);
    connect(Modificar, &QPushButton::clicked, this, &EdicionPaises::Modificar_Click);
    connect(Eliminar, &QPushButton::clicked, this, &EdicionPaises::Eliminar_Click);
    connect(AgregarF, &QPushButton::clicked, this, &EdicionPaises::AgregarF_Click);
    connect(ModificarF, &QPushButton::clicked, this, &EdicionPaises::ModificarF_Click);
    connect(EliminarF, &QPushButton::clicked, this, &EdicionPaises::EliminarF_Click);
    connect(Aceptar, &QPushButton::clicked, this, &EdicionPaises::Aceptar_Click);
    connect(Ayuda, &QPushButton::clicked, this, &EdicionPaises::Ayuda_Click);
}

EdicionPaises::~EdicionPaises() = default;

// Catches only db::Error; any other exception goes on to the caller.
void EdicionPaises::conBaseDatos(const std::function<void()>& orden)
{
    try {
        orden();
    } catch (const db::Error& e) {
        AvisoPrograma(e.message(), forms::vbCritical);
    }
}

void EdicionPaises::Form_Load()
{
    CentrarFormulario(this);
    if (programa().principal)
        PunteroEspera(1, programa().principal);
    // An error while listing is caught inside conBaseDatos, so the wait pointer is still put back
    // below.
    conBaseDatos([this] { listarPaises(); });
    if (programa().principal)
        PunteroEspera(0, programa().principal);
    // Fills both currency lists for the country that listarPaises left selected.
    ListaPaises_Click();
}

void EdicionPaises::listarPaises()
{
    rellenando_ = true;
    try {
        llenar(ListaPaises, kPaises);
    } catch (...) {
        // The flag is reset before rethrowing, so later changes of selection still refresh the
        // currency lists.
        rellenando_ = false;
        throw;
    }
    rellenando_ = false;
}

void EdicionPaises::listarFracciones(const QString& codPais)
{
    llenar(ListaFracciones, kFracciones, {db::Value(codPais)});
}

QString EdicionPaises::paisSeleccionado(int columna) const { return textoSeleccionado(ListaPaises, columna); }

void EdicionPaises::ListaPaises_Click()
{
    const QString codigo = paisSeleccionado();
    // Without a selected country both currency lists are empty.
    conBaseDatos([&] { llenar(MonedaNacional, kMonedaNacional, {db::Value(codigo)}); });
    conBaseDatos([&] { listarFracciones(codigo); });
    if (ListaPaises->currentItem())
        ListaPaises->scrollToItem(ListaPaises->currentItem());
}

void EdicionPaises::Agregar_Click()
{
    conBaseDatos([this] {
        // Cleared because the dialog still holds the text of its last use.
        for (QLineEdit* c : {pam_->CODPais, pam_->NOMPais, pam_->CODMN, pam_->NOMMN})
            c->clear();
        db::Database& base = programa().BaseDatos;
        // Both codes are checked before the dialog is shown again. If both are in use, two
        // warnings appear and the dialog comes back with what was typed.
        for (;;) {
            pam_->mostrarModal();
            if (pam_->Resultado != DialogoEntrada::kAceptado)
                return;
            const bool pais = codigoPaisUsado(base, pam_->CODPais->text());
            const bool moneda = codigoMonedaUsado(base, pam_->CODMN->text());
            if (pais)
                AvisoPrograma(QStringLiteral("El código asignado al país ya existe en el fichero."),
                              forms::vbExclamation);
            if (moneda)
                AvisoPrograma(QStringLiteral("El código asignado a la moneda nacional ya existe en el fichero."),
                              forms::vbExclamation);
            if (!pais && !moneda)
                break;
        }
        // Read before listarPaises, so the new country can be selected again after the list is
        // refilled.
        const QString codigo = pam_->CODPais->text();
        agregarPais(base, codigo, pam_->NOMPais->text(), pam_->CODMN->text(), pam_->NOMMN->text());
        Aviso(QStringLiteral("Recuerde que ahora debe dar de alta las fracciones de moneda para este país (")
                  + pam_->NOMPais->text().trimmed().toUpper() + QStringLiteral(")."),
              forms::vbInformation);
        listarPaises();
        // Selects the new country, and the call below refreshes its currency lists.
        SeleccionarElemento(ListaPaises, codigo);
        ListaPaises_Click();
        ListaPaises->setFocus();
    });
}

void EdicionPaises::Modificar_Click()
{
    // Nothing to edit without a selected country.
    if (ListaPaises->topLevelItemCount() == 0 || !ListaPaises->currentItem())
        return;
    conBaseDatos([this] {
        const QString codigo = paisSeleccionado();
        pam_->CODPais->setText(codigo);
        pam_->NOMPais->setText(paisSeleccionado(1));
        // A country without a national currency gets one here: its code can then be typed.
        const bool tieneMoneda = MonedaNacional->topLevelItemCount() > 0;
        pam_->CODMN->setText(tieneMoneda ? textoSeleccionado(MonedaNacional, 0) : QString());
        pam_->NOMMN->setText(tieneMoneda ? textoSeleccionado(MonedaNacional, 1) : QString());
        for (;;) {
            // The country code is the key and cannot change. The currency code can be typed only
            // when the country has no currency yet, and the boxes are enabled again after each
            // showing so that Agregar finds them usable.
            pam_->CODPais->setEnabled(false);
            pam_->CODMN->setEnabled(!tieneMoneda);
            pam_->mostrarModal();
            pam_->CODPais->setEnabled(true);
            pam_->CODMN->setEnabled(true);
            if (pam_->Resultado != DialogoEntrada::kAceptado)
                return;
            // Only a newly typed currency code is checked; an existing currency keeps its code.
            if (tieneMoneda || !codigoMonedaUsado(programa().BaseDatos, pam_->CODMN->text()))
                break;
            AvisoPrograma(QStringLiteral("El código asignado a la moneda nacional ya existe en el fichero."),
                          forms::vbExclamation);
        }
        renombrarPais(programa().BaseDatos, codigo, pam_->NOMPais->text(), pam_->CODMN->text(), pam_->NOMMN->text());
        listarPaises();
        SeleccionarElemento(ListaPaises, codigo);
        ListaPaises_Click();
        ListaPaises->setFocus();
    });
}

void EdicionPaises::Eliminar_Click()
{
    if (ListaPaises->topLevelItemCount() == 0 || !ListaPaises->currentItem())
        return;
    // The default button is No.
    if (forms::MsgBox(QStringLiteral("¿Está seguro de que desea eliminar el país ")
                          + paisSeleccionado(1).trimmed().toUpper() + QLatin1Char('?'),
                      forms::vbYesNo | forms::vbDefaultButton2 | forms::vbExclamation, QStringLiteral("Aviso"), this)
        != forms::vbYes)
        return;
    conBaseDatos([this] {
        // The lists are filled again; the first remaining country becomes the current one.
        eliminarPais(programa().BaseDatos, paisSeleccionado());
        listarPaises();
        ListaPaises_Click();
        ListaPaises->setFocus();
    });
}

void EdicionPaises::AgregarF_Click()
{
    // Read before the dialog opens; without a country a fraction has nothing to belong to.
    const QString pais = paisSeleccionado();
    if (pais.isEmpty()) {
        AvisoPrograma(QStringLiteral("Seleccione primero el país al que pertenece la fracción de moneda."),
                      forms::vbExclamation);
        return;
    }
    conBaseDatos([&] {
        pam2_->Codigo->clear();
        pam2_->MonedaFraccion->clear();
        for (;;) {
            pam2_->mostrarModal();
            if (pam2_->Resultado != DialogoEntrada::kAceptado)
                return;
            // The fraction's code is checked against every currency code in use, and the dialog
            // repeats until the code is free or the user cancels.
            if (!codigoMonedaUsado(programa().BaseDatos, pam2_->Codigo->text()))
                break;
            AvisoPrograma(QStringLiteral("El código asignado a la fracción de moneda ya existe en el fichero."),
                          forms::vbExclamation);
        }
        const QString codigo = pam2_->Codigo->text();
        agregarFraccion(programa().BaseDatos, pais, codigo, pam2_->MonedaFraccion->text());
        // Refreshes both currency lists of the country, then selects the new fraction by its exact
        // code in column 0.
        ListaPaises_Click();
        const QList<QTreeWidgetItem*> filas = ListaFracciones->findItems(codigo, Qt::MatchExactly, 0);
        if (!filas.isEmpty())
            ListaFracciones->setCurrentItem(filas.first());
        ListaFracciones->setFocus();
    });
}

void EdicionPaises::ModificarF_Click()
{
    if (ListaFracciones->topLevelItemCount() == 0 || !ListaFracciones->currentItem())
        return;
    conBaseDatos([this] {
        const QString codigo = textoSeleccionado(ListaFracciones, 0);
        pam2_->Codigo->setText(codigo);
        pam2_->MonedaFraccion->setText(textoSeleccionado(ListaFracciones, 1));
        // The code cannot change, so no check for a code in use is needed; only the name is
        // rewritten.
        pam2_->Codigo->setEnabled(false);
        pam2_->mostrarModal();
        pam2_->Codigo->setEnabled(true);
        if (pam2_->Resultado != DialogoEntrada::kAceptado)
            return;
        renombrarFraccion(programa().BaseDatos, codigo, pam2_->MonedaFraccion->text());
        listarFracciones(paisSeleccionado());
        ListaFracciones->setFocus();
    });
}

void EdicionPaises::EliminarF_Click()
{
    if (ListaFracciones->topLevelItemCount() == 0 || !ListaFracciones->currentItem())
        return;
    if (Aviso(QStringLiteral("¿Está seguro de que desea eliminar la fracción de moneda '")
                  + textoSeleccionado(ListaFracciones, 1).toUpper() + QStringLiteral("' perteneciente al país '")
                  + paisSeleccionado(1).toUpper() + QStringLiteral("'?"),
              forms::vbYesNo | forms::vbDefaultButton2 | forms::vbExclamation)
        != forms::vbYes)
        return;
    conBaseDatos([this] {
        // The list is filled again only when eliminarFraccion reports success.
        if (eliminarFraccion(programa().BaseDatos, textoSeleccionado(ListaFracciones, 0)))
            listarFracciones(paisSeleccionado());
    });
}

void EdicionPaises::Aceptar_Click() { accept(); }

// Opens the same help context that the constructor sets for F1.
void EdicionPaises::Ayuda_Click() { MostrarAyuda(QStringLiteral("&H1"), 230); }

} // namespace colektra
