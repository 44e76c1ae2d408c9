/*
 * Builds the card window for one collection, laid out in twips and shaped by its letter: S
 * (stamps) and B get fields, rows, photo sides and widths of their own. Widgets are created in a
 * fixed order: general data, tab bar, three panels, then the buttons. Each box listed in the
 * collection's fields writes its text into estado_, which textoDe and fotoTag read back.
 * ponerTexto pushes text the other way, and only when it differs. control maps a Control and an
 * index to its widget. Tab changes swap panel visibility, and Escape and the title bar go through
 * the button handlers.
 */
#include "colektra/fichas/ficha.h"

#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/calendario.h"
#include "colektra/ventanas/consultas_parciales.h"
#include "colektra/core/programa.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/forms/twips.h"
#include "platform/shell/help.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

namespace colektra {

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

template <class W>
W* en(W* w, int left, int top, int width, int height = 315)
{
    w->setGeometry(forms::twipsRect(left, top, width, height));
    return w;
}

QLabel* etiqueta(QWidget* padre, const QString& texto, int left, int top, int width = 1300)
{
    return en(new QLabel(texto, padre), left, top, width);
}

QLineEdit* caja(QWidget* padre, const char* nombre, int left, int top, int width)
{
    auto* e = en(new QLineEdit(padre), left, top, width);
    e->setObjectName(QString::fromLatin1(nombre));
    return e;
}

QPushButton* boton(QWidget* padre, const QString& texto, int left, int top, int width = 700)
{
    // Buttons sit 15 twips higher and are 345 tall, so they are centred on a 315-twip box in the
    // same row.
    return en(new QPushButton(texto, padre), left, top - 15, width, 345);
}

QPlainTextEdit* multilinea(QWidget* padre, const QString& nombre, int left, int top, int width, int height)
{
    auto* e = en(new QPlainTextEdit(padre), left, top, width, height);
    e->setObjectName(nombre);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return e;
}

constexpr int kFila = 365; // rows of the panels, in twips
// Row n starts 60 twips down plus n rows, so row 3 is at 60 + 3 × 365 = 1155.
int fila(int n) { return 60 + n * kFila; }

// The amounts in the second currency: wide enough for the largest value a card takes
// (validacion_ficha.h) at the usual factors, with a five-letter currency name. The window
// is wider than its old design by what they need beyond that design's 700 twips.
constexpr int kAnchoSegunda = 3500;
constexpr int kMasAncho = kAnchoSegunda - 700;
// With kMasAncho = 3500 - 700 = 2800, the frames are 9132 + 2800 = 11932 twips wide. Every width
// stretched for the second currency grows by the same 2800.
constexpr int kAncho = 9132 + kMasAncho; // the frames across the window

QString elegirFoto(QWidget* dueno, const QString& carpeta)
{
    // An empty string comes back when the dialog is cancelled.
    return QFileDialog::getOpenFileName(
        dueno, QString(), carpeta,
        QStringLiteral("Archivos gráficos soportados (*.bmp *.BMP *.jpg *.JPG *.jpeg *.png *.PNG *.gif);;"
                       "Mapas de bits (*.BMP *.bmp);;Todos los archivos (*)"));
}

} // namespace

// The three pickers are held as members set to the dialog functions; Tabla_Click calls the code
// picker through its member.
Ficha::Ficha(const Coleccion& coleccion, QWidget* parent)
    : QDialog(parent), elegirCodigo(ElegirCodigo), elegirFecha(ElegirFecha), elegirFichero(elegirFoto), col_(coleccion),
      estado_(coleccion)
{
    setObjectName(QStringLiteral("Ficha") + letra());
    setWindowTitle(col_.titulo);
    // Stamps are 15 twips narrower than the other collections, and both widths grow by kMasAncho.
    setFixedSize(forms::twipsToPixels((col_.letra == QLatin1Char('S') ? 9150 : 9165) + kMasAncho, 6060));

    crearDatosGenerales();
    Tabs = en(new QTabBar(this), 0, 1745, kAncho, 345);
    Tabs->addTab(u("Datos ampliados"));
    Tabs->addTab(col_.letra == QLatin1Char('S') ? u("Foto y más datos") : u("Fotos del anverso y reverso"));
    Tabs->addTab(u("Observaciones e historia de la pieza"));
    Tabs->setDrawBase(false);
    auto* marco = en(new QFrame(this), 0, 2075, kAncho, 3042);
    marco->setFrameShape(QFrame::StyledPanel);
    // The panels start empty and unplaced. The crear calls fill them, and Form_Load gives them
    // their geometry and visibility.
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("ContenedorTab%1").arg(i));
        ContenedorTab.push_back(panel);
    }
    // Order matters: these panels use the Codigos, Tabla and InfoTabla entries made by
    // crearDatosGenerales, and ponerCodigo moves each one into place.
    crearPanelAmpliado();
    crearPanelFotos();
    crearPanelTextos();
    crearBotones();

    // The signal is connected after the tabs are added, so adding them switches no panel before
    // Form_Load sets tabActual_.
    connect(Tabs, &QTabBar::currentChanged, this, [this] { Tabs_Click(); });
    connect(ProxRef, &QPushButton::clicked, this, [this] { ProxRef_Click(); });
    // Each lambda captures its index by value, so one handler serves every code box.
    for (int i = 0; i < int(Codigos.size()); ++i)
        connect(Codigos[std::size_t(i)], &QLineEdit::textChanged, this, [this, i] { Codigos_Change(i); });
    connect(CODMonFra, &QComboBox::currentIndexChanged, this, [this] { CODMonFra_Click(); });
    for (int i = 0; i < int(Tabla.size()); ++i)
        connect(Tabla[std::size_t(i)], &QPushButton::clicked, this, [this, i] { Tabla_Click(i); });
    for (int i = 0; i < int(AccesoCal.size()); ++i)
        connect(AccesoCal[std::size_t(i)], &QPushButton::clicked, this, [this, i] { AccesoCal_Click(i); });
    // Only the collection's photo sides are wired. Each photo label gets an event filter, so a
    // click on it enlarges the photo.
    for (int k = 0; k < col_.numeroFotos(); ++k) {
        const auto i = std::size_t(k);
        connect(Buscar[i], &QPushButton::clicked, this, [this, k] { Buscar_Click(k); });
        connect(Borrar[i], &QPushButton::clicked, this, [this, k] { Borrar_Click(k); });
        connect(Ampliar[i], &QPushButton::clicked, this, [this, k] { Ampliar_Click(k); });
        connect(Programa[i], &QPushButton::clicked, this, [this, k] { Programa_Click(k); });
        connect(Ver[i], &QCheckBox::toggled, this, [this, k] { Ver_Click(k); });
        Foto[i]->installEventFilter(this);
    }
    // Only stamps react to the yes/no choice, and only for the button turned on, since toggled
    // fires for both buttons when the choice moves.
    if (col_.letra == QLatin1Char('S')) {
        connect(OpcionSi, &QRadioButton::toggled, this, [this](bool si) {
            if (si)
                EmitidoSi_Click();
        });
        connect(OpcionNo, &QRadioButton::toggled, this, [this](bool si) {
            if (si)
                EmitidoNo_Click();
        });
    }
    // seguirCajas connects its textChanged handlers first. Qt calls slots in connection order,
    // which the next two connections rely on.
    seguirCajas();
    // After the boxes write into the card, so that the amount converted is the one with points.
    connect(ValorCompra, &QLineEdit::textChanged, this, [this] { ValorCompra_Change(); });
    connect(ValorMercado, &QLineEdit::textChanged, this, [this] { ValorMercado_Change(); });
    shell::setHelpContext(this, col_.ayuda);
    shell::installHelpKey(this, ficheroAyuda());

    Form_Load();
}

Ficha::~Ficha()
{
    // The window unregisters only while it is still the registered one for its letter, so
    // destroying an older window leaves a newer one registered.
    if (ventanaFicha(col_.letra) == this)
        registrarVentanaFicha(col_.letra, nullptr);
}

void Ficha::crearDatosGenerales()
{
    InfoTab = en(new QGroupBox(u("Datos generales "), this), 0, 0, kAncho, 1740);
    QWidget* p = InfoTab;
    etiqueta(p, u("Referencia"), 120, 300);
    Referencia = caja(p, "Referencia", 1500, 300, 1700);
    ProxRef = boton(p, u("Referencia"), 3260, 300, 1150);
    ProxRef->setObjectName(QStringLiteral("ProxRef"));
    etiqueta(p, u("Localización"), 4600, 300, 1600);
    Localizacion = caja(p, "Localizacion", 6250, 300, 2750 + kMasAncho);

    // One box, button and name label per code of the collection, made without a parent.
    // ponerCodigo later gives each its panel and place.
    for (int i = 0; i < col_.numeroCodigos(); ++i) {
        Codigos.push_back(new QLineEdit);
        Codigos.back()->setObjectName(QStringLiteral("Codigos%1").arg(i));
        Tabla.push_back(new QPushButton(u("Tabla")));
        InfoTabla.push_back(new QLabel);
    }
    // Code 0 stays in the general data. crearPanelAmpliado places codes 1 to 5 or 1 to 7, and for
    // stamps crearPanelFotos places codes 8 to 11.
    ponerCodigo(p, 0, 120, 720, 1360, 1560);
    etiqueta(p, u("Moneda nacional"), 4600, 720, 1600);
    MonNac = caja(p, "MonNac", 6250, 720, 2750 + kMasAncho);
    MonNac->setReadOnly(true);

    etiqueta(p, u("Valor nominal "), 120, 1140);
    Valor = caja(p, "Valor", 1500, 1140, 1700);
    etiqueta(p, u("Moneda o fracción"), 4600, 1140, 1600);
    // Like a button, the combo sits 15 twips higher and is 345 tall.
    CODMonFra = en(new QComboBox(p), 6250, 1125, 1100, 345);
    CODMonFra->setObjectName(QStringLiteral("CODMonFra"));
    InfoMonFra = etiqueta(p, QString(), 7420, 1140, 1600 + kMasAncho);
}

void Ficha::ponerCodigo(QWidget* panel, int i, int left, int top, int anchoEtiqueta, int anchoNombre)
{
    const auto k = std::size_t(i);
    etiqueta(panel, col_.etiquetasCodigos[i], left, top, anchoEtiqueta);
    // The code box follows the label after a 20-twip gap, then the button and the name, each 30
    // twips after a 700-wide control. With left 120 and a label of 1360, the box is at 1500, the
    // button at 2230 and the name at 2960.
    const int codigo = left + anchoEtiqueta + 20;
    Codigos[k]->setParent(panel);
    en(Codigos[k], codigo, top, 700);
    Tabla[k]->setParent(panel);
    en(Tabla[k], codigo + 730, top - 15, 700, 345);
    InfoTabla[k]->setParent(panel);
    en(InfoTabla[k], codigo + 1460, top, anchoNombre);
}

void Ficha::crearPanelAmpliado()
{
    QWidget* p = ContenedorTab[0];
    const QChar l = col_.letra;
    // Left column: the lookup codes of this panel, after the banknote's serial number.
    int n = 0;
    // For B the serial number takes row 0, so the codes start one row lower.
    if (l == QLatin1Char('B')) {
        etiqueta(p, u("Número de serie"), 60, fila(0), 2000);
        NumeroSerie = caja(p, "NumeroSerie", 2280, fila(0), 2600);
        n = 1;
    }
    // B places codes 1 to 5 and the others place codes 1 to 7. n runs with i from the offset set
    // above, so for B code 1 is on row 1.
    const int ultimo = l == QLatin1Char('B') ? 5 : 7;
    for (int i = 1; i <= ultimo; ++i, ++n)
        ponerCodigo(p, i, 60, fila(n), 2200, 1240);

    // Right column.
    n = 0;
    // Both helpers read n by reference, so each control lands on the row n holds when it is
    // called.
    auto derecha = [&](const QString& texto, const char* nombre) {
        etiqueta(p, texto, 5000, fila(n));
        return caja(p, nombre, 6350, fila(n), 1300);
    };
    auto calendario = [&] {
        AccesoCal.push_back(boton(p, u("..."), 7700, fila(n), 400));
        AccesoCal.back()->setToolTip(u("Calendario"));
    };
    if (l == QLatin1Char('S')) {
        Cantidad = derecha(u("Cantidad"), "Cantidad");
        // fila(n++) puts the units on the Cantidad row, then moves to the next row.
        etiqueta(p, u("Unidades"), 7700, fila(n++), 1000);
    }
    // The M collection gets a free-text Emision; the others get a read-only FechaEmision. Both get
    // a calendar button.
    if (l == QLatin1Char('M')) {
        Emision = derecha(u("Emisión"), "Emision");
    } else {
        FechaEmision = derecha(u("F. Emisión"), "FechaEmision");
        FechaEmision->setReadOnly(true);
    }
    // calendario appends to AccesoCal, so index 0 is the issue button and index 1 the acquisition
    // one.
    calendario();
    ++n;
    FechaAdquisicion = derecha(u("F. Adquisición"), "FechaAdquisicion");
    FechaAdquisicion->setReadOnly(true);
    calendario();
    ++n;
    ValorCompra = derecha(u("V. Compra"), "ValorCompra");
    LMonedaCompra = etiqueta(p, u("MONEDA"), 7700, fila(n), 600);
    // SegundaD 0 and 1 hold the purchase and market amounts in the second currency.
    SegundaD.push_back(etiqueta(p, QString(), 8330, fila(n++), kAnchoSegunda));
    ValorMercado = derecha(u("V. Mercado"), "ValorMercado");
    LMonedaMercado = etiqueta(p, u("MONEDA"), 7700, fila(n), 600);
    SegundaD.push_back(etiqueta(p, QString(), 8330, fila(n++), kAnchoSegunda));
    if (l == QLatin1Char('M')) {
        Diametro = derecha(u("Diámetro ø"), "Diametro");
        etiqueta(p, u("mm."), 7700, fila(n++), 600);
        Peso = derecha(u("Peso"), "Peso");
        etiqueta(p, u("gr."), 7700, fila(n++), 600);
    }
    if (l == QLatin1Char('S')) {
        CodYvert = derecha(u("Código Yvert"), "CodYvert");
        ++n;
        CodEdifil = derecha(u("Código Edifil"), "CodEdifil");
        ++n;
    }
    // The yes/no row comes after however many rows the collection used.
    etiqueta(p, col_.etiquetaSiNo, 5000, fila(n));
    OpcionSi = en(new QRadioButton(u("Si"), p), 6350, fila(n), 700);
    OpcionNo = en(new QRadioButton(u("No"), p), 7100, fila(n), 700);
    OpcionSi->setObjectName(col_.nombreSiNo + QStringLiteral("Si"));
    OpcionNo->setObjectName(col_.nombreSiNo + QStringLiteral("No"));
}

void Ficha::crearPanelFotos()
{
    QWidget* p = ContenedorTab[1];
    const bool sellos = col_.letra == QLatin1Char('S');
    const QStringList titulos = sellos ? QStringList{u("Foto ")} : QStringList{u("Anverso "), u("Reverso ")};
    for (int k = 0; k < col_.numeroFotos(); ++k) {
        // Two sides share what the window gained; a single one keeps its size.
        const int mas = sellos ? 0 : kMasAncho / 2;
        // Frames are 4516 + mas twips apart. For two sides mas is 1400, so the reverse starts at
        // 60 + 5916 = 5976.
        auto* marco = en(new QGroupBox(titulos[k], p), 60 + k * (4516 + mas), 0, 4400 + mas, 2950);
        Frame1.push_back(marco);
        auto* imagen = en(new QLabel(marco), 120, 250, 2400, 1650);
        imagen->setFrameShape(QFrame::Box);
        imagen->setScaledContents(true);
        imagen->setObjectName(QStringLiteral("Foto%1").arg(k));
        Foto.push_back(imagen);
        Ampliar.push_back(boton(marco, u("Ampliar"), 2640, 250, 1100));
        Borrar.push_back(boton(marco, u("Borrar"), 2640, 630, 1100));
        Buscar.push_back(boton(marco, u("Buscar"), 2640, 1010, 1100));
        Programa.push_back(boton(marco, u("Escáner"), 2640, 1390, 1100));
        Ver.push_back(en(new QCheckBox(u("&Ver"), marco), 2640, 1770, 1100, 300));
        Ver.back()->setChecked(true);
        Descripcion.push_back(multilinea(marco, QStringLiteral("Descripcion%1").arg(k), 120, 1980, 4160 + mas, 880));
    }
    if (!sellos)
        return;
    // With only one photo, stamps use the right side for codes 8 to 11 on rows 0 to 3 and the
    // print runs on rows 4 and 5.
    for (int i = 8; i <= 11; ++i)
        ponerCodigo(p, i, 4600, fila(i - 8), 1430, 1450 + kMasAncho);
    etiqueta(p, u("Tirada prevista"), 4600, fila(4), 1400);
    TiradaPrevista = caja(p, "TiradaPrevista", 6050, fila(4), 1400);
    etiqueta(p, u("Unidades"), 7530, fila(4), 1000);
    etiqueta(p, u("Tirada real"), 4600, fila(5), 1400);
    TiradaReal = caja(p, "TiradaReal", 6050, fila(5), 1400);
    etiqueta(p, u("Unidades"), 7530, fila(5), 1000);
}

void Ficha::crearPanelTextos()
{
    QWidget* p = ContenedorTab[2];
    // Each text takes half the extra width, 4428 + 1400 = 5828 twips, and the second is shifted
    // right by the same 1400.
    const int ancho = 4428 + kMasAncho / 2;
    etiqueta(p, u("Observaciones"), 60, 0, ancho);
    Observaciones = multilinea(p, QStringLiteral("Observaciones"), 60, 260, ancho, 2556);
    etiqueta(p, u("Historia de la pieza"), 4560 + kMasAncho / 2, 0, ancho);
    Historia = multilinea(p, QStringLiteral("Historia"), 4560 + kMasAncho / 2, 260, ancho, 2556);
}

void Ficha::crearBotones()
{
    struct Boton {
        const char* texto;
        QStyle::StandardPixmap icono;
    };
    // The order is the button number. Botones_Click and reject go by index, so 8 is Cancelar, 9
    // Aceptar and 10 Cerrar.
    const Boton botones[] = {
        {"Atrás", QStyle::SP_ArrowLeft},
        {"Alante", QStyle::SP_ArrowRight},
        {"Primero", QStyle::SP_MediaSkipBackward},
        {"Ultimo", QStyle::SP_MediaSkipForward},
        {"Modificar", QStyle::SP_FileDialogDetailedView},
        {"Eliminar", QStyle::SP_TrashIcon},
        {"Añadir", QStyle::SP_FileIcon},
        {"Ay&uda", QStyle::SP_DialogHelpButton},
        {"Cancelar", QStyle::SP_DialogCancelButton},
        {"Aceptar", QStyle::SP_DialogOkButton},
        {"&Cerrar", QStyle::SP_DialogCloseButton},
    };
    QFont letra = font();
    letra.setPixelSize(9);
    for (int i = 0; i < 11; ++i) {
        // Buttons are spaced 725 twips apart from 100, so the last one starts at 100 + 10 × 725 =
        // 7350; index 9 is 4 twips taller.
        auto* b = en(new QToolButton(this), 100 + i * 725, 5232, 700, i == 9 ? 804 : 800);
        b->setObjectName(QStringLiteral("Botones%1").arg(i));
        b->setText(u(botones[i].texto));
        b->setIcon(style()->standardIcon(botones[i].icono));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFont(letra);
        connect(b, &QToolButton::clicked, this, [this, i] { Botones_Click(i); });
        Botones.push_back(b);
    }
}

void Ficha::seguirCajas()
{
    // Only fields listed for the collection are tracked. A field whose control is null, or is
    // neither kind of edit, gets no handler.
    for (const CampoFicha& campo : col_.campos) {
        const Control c = campo.control;
        const int i = campo.indice;
        QWidget* w = control(c, i);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            connect(e, &QLineEdit::textChanged, this, [this, e, c, i](const QString& texto) {
                // Storing may change the text, and reading it back detects that.
                estado_.ponerTexto(c, i, texto);
                const QString tomado = estado_.texto(c, i);
                if (tomado != texto) {
                    // An amount box turns its commas into points as they are typed.
                    const int cursor = e->cursorPosition();
                    e->setText(tomado);
                    e->setCursorPosition(cursor);
                }
            });
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            connect(m, &QPlainTextEdit::textChanged, this,
                    [this, m, c, i] { estado_.ponerTexto(c, i, m->toPlainText()); });
        }
    }
    // The fraction code and the yes choice are tracked apart from the field list, for every
    // collection.
    connect(CODMonFra, &QComboBox::currentTextChanged, this,
            [this](const QString& codigo) { estado_.ponerTexto(Control::CODMonFra, 0, codigo); });
    connect(OpcionSi, &QRadioButton::toggled, this, [this](bool si) { estado_.si = si; });
}

void Ficha::Form_Load()
{
    CentrarFormulario(this);
    for (QLineEdit* codigo : Codigos)
        codigo->setMaxLength(5);
    for (QFrame* panel : ContenedorTab) {
        // Every panel takes the same place inside the frame, and only the first is shown, matching
        // tabActual_ = 0.
        panel->setGeometry(forms::twipsRect(48, 2100, 9036 + kMasAncho, 2988));
        panel->setVisible(panel == ContenedorTab[0]);
    }
    tabActual_ = 0;
}

void Ficha::Tabs_Click()
{
    const int s = Tabs->currentIndex();
    // A reselected tab, or an index out of range such as -1 on an empty bar, changes nothing.
    if (s == tabActual_ || s < 0 || s >= int(ContenedorTab.size()))
        return;
    ContenedorTab[std::size_t(s)]->setVisible(true);
    ContenedorTab[std::size_t(tabActual_)]->setVisible(false);
    tabActual_ = s;
}

void Ficha::Form_Activate()
{
    // Each activation copies the currency names from the configuration into the amount labels,
    // then calls ColocarBotones with "0".
    const RegistroConfiguracion& c = programa().DatosConfiguracion;
    LMonedaCompra->setText(c.C1MonedaCompra.texto());
    LMonedaMercado->setText(c.C1MonedaMercado.texto());
    ColocarBotones(QStringLiteral("0"));
}

void Ficha::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void Ficha::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Only gaining activation counts, since losing it sends the same event type.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void Ficha::closeEvent(QCloseEvent* event)
{
    // Closed from its title bar: the visit ends as with "Cerrar".
    event->accept();
    ocultar();
}

void Ficha::reject()
{
    // Escape cancels an edit, or closes the window while browsing.
    if (!Botones[8]->isHidden())
        Botones_Click(8);
    else
        Botones_Click(10);
}

void Ficha::ocultar() { hide(); }

bool Ficha::eventFilter(QObject* objeto, QEvent* evento)
{
    // A left-button release on a photo label opens its enlargement and is consumed; every other
    // event goes on as usual.
    if (evento->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
        for (int k = 0; k < int(Foto.size()); ++k)
            if (objeto == Foto[std::size_t(k)]) {
                Ampliar_Click(k);
                return true;
            }
    return QDialog::eventFilter(objeto, evento);
}

void Ficha::mostrarModal(db::Recordset& fichas)
{
    // The recordset is used only during exec. Clearing it afterwards leaves the window with no
    // pointer to the caller's object.
    usarFichas(&fichas);
    exec();
    usarFichas(nullptr);
}

void Ficha::habilitarProxRef(bool si) { ProxRef->setEnabled(si); }

// The photo's file name lives in estado_ under Control::Foto, not on its label.
QString Ficha::fotoTag(int indice) const { return estado_.texto(Control::Foto, indice); }

void Ficha::ponerFotoTag(int indice, const QString& nombre) { estado_.ponerTexto(Control::Foto, indice, nombre); }

QWidget* Ficha::control(Control c, int i) const
{
    // An index out of range gives nullptr, which callers treat as no control.
    auto elemento = [i](const auto& lista) -> QWidget* {
        return i >= 0 && i < int(lista.size()) ? lista[std::size_t(i)] : nullptr;
    };
    switch (c) {
    case Control::Referencia: return Referencia;
    case Control::Codigos: return elemento(Codigos);
    case Control::Valor: return Valor;
    case Control::CODMonFra: return CODMonFra;
    // SiNo maps to the Si button; No is its partner in the same radio pair.
    case Control::SiNo: return OpcionSi;
    case Control::Emision: return Emision;
    case Control::FechaEmision: return FechaEmision;
    case Control::FechaAdquisicion: return FechaAdquisicion;
    case Control::ValorCompra: return ValorCompra;
    case Control::ValorMercado: return ValorMercado;
    case Control::Observaciones: return Observaciones;
    case Control::Historia: return Historia;
    case Control::Descripcion: return elemento(Descripcion);
    case Control::Foto: return elemento(Foto);
    case Control::Diametro: return Diametro;
    case Control::Peso: return Peso;
    case Control::Localizacion: return Localizacion;
    case Control::NumeroSerie: return NumeroSerie;
    case Control::CodYvert: return CodYvert;
    case Control::CodEdifil: return CodEdifil;
    case Control::TiradaPrevista: return TiradaPrevista;
    case Control::TiradaReal: return TiradaReal;
    case Control::Cantidad: return Cantidad;
    }
    // Reached only for a value outside the listed enumerators.
    return nullptr;
}

QString Ficha::textoDe(Control c, int i) const { return estado_.texto(c, i); }

void Ficha::ponerTexto(Control c, int i, const QString& texto)
{
    // A photo has no text box, so its name goes only into estado_.
    if (c == Control::Foto) {
        ponerFotoTag(i, texto);
        return;
    }
    QWidget* w = control(c, i);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Setting only on change avoids a textChanged round trip into estado_ and keeps the cursor
        // in place.
        if (e->text() != texto)
            e->setText(texto);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        if (m->toPlainText() != texto)
            m->setPlainText(texto);
    }
}

} // namespace colektra
