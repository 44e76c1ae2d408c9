/*
 * Builds the enlarged-photo dialog at a fixed size, laid out in twips converted to pixels, with
 * every control tied to one help context. The constructor ends in Form_Load, which records the
 * size of the image area as designed. ponerImagen stores the pixmap and reapplies the fit
 * checkbox. The checkbox handler sizes the label either to the whole recorded area or to the
 * picture's own size within it. Copying puts the stored pixmap on the system clipboard and reports
 * the outcome with numbered messages.
 */
#include "colektra/fichas/ampl_foto.h"

#include "colektra/ventanas/avisos.h"
#include "colektra/ventanas/ayuda.h"
#include "colektra/ventanas/ventanas.h"
#include "platform/forms/twips.h"
#include "platform/shell/help.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace colektra {

namespace {

constexpr int kAyuda = 200;

QPushButton* boton(QWidget* padre, const QString& texto, QStyle::StandardPixmap icono, int left)
{
    auto* b = new QPushButton(padre->style()->standardIcon(icono), texto, padre);
    // The copy button, recognised by its caption, is 2556 twips wide; every other button is 1600.
    b->setGeometry(forms::twipsRect(left, 5712, texto.startsWith(QLatin1String("&Copiar")) ? 2556 : 1600, 800));
    shell::setHelpContext(b, kAyuda);
    return b;
}

} // namespace

AmplFoto::AmplFoto(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AmplFoto"));
    setWindowTitle(QString::fromUtf8("Ampliación de la foto"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(forms::twipsToPixels(7080, 6555));

    Imagen = new QLabel(this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setGeometry(forms::twipsRect(0, 0, 7080, 4515));
    Imagen->setFrameShape(QFrame::Box);
    Imagen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Imagen->setScaledContents(true);
    TextoExplicativo = new QLabel(QString::fromUtf8("Descripción:"), this);
    TextoExplicativo->setGeometry(forms::twipsRect(48, 4560, 3432, 192));
    AjustarTamagno = new QCheckBox(QString::fromUtf8("A&justar el tamaño de la imagen a la ventana"), this);
    AjustarTamagno->setGeometry(forms::twipsRect(3690, 4545, 3390, 195));
    AjustarTamagno->setChecked(true);
    Descripcion = new QPlainTextEdit(this);
    Descripcion->setObjectName(QStringLiteral("Descripcion"));
    Descripcion->setGeometry(forms::twipsRect(0, 4800, 7068, 828));
    Descripcion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CopiarPortapapeles
        = boton(this, QStringLiteral("&Copiar imagen al portapapeles"), QStyle::SP_DialogSaveButton, 1200);
    Ayuda = boton(this, QStringLiteral("Ay&uda"), QStyle::SP_DialogHelpButton, 3792);
    Aceptar = boton(this, QStringLiteral("&Aceptar"), QStyle::SP_DialogOkButton, 5424);
    setTabOrder(AjustarTamagno, Descripcion);
    AjustarTamagno->setFocus();
    for (QWidget* w :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(AjustarTamagno), static_cast<QWidget*>(Descripcion)})
        shell::setHelpContext(w, kAyuda);
    shell::installHelpKey(this, ficheroAyuda());

    connect(AjustarTamagno, &QCheckBox::toggled, this, &AmplFoto::AjustarTamagno_Click);
    connect(CopiarPortapapeles, &QPushButton::clicked, this, &AmplFoto::CopiarPortapapeles_Click);
    connect(Ayuda, &QPushButton::clicked, this, &AmplFoto::Ayuda_Click);
    connect(Aceptar, &QPushButton::clicked, this, &AmplFoto::Aceptar_Click);
    Form_Load();
}

void AmplFoto::Form_Load()
{
    CentrarFormulario(this);
    // These are read once, before any toggle resizes the label. Later fits therefore always return
    // to the designed area, not to the last size shown.
    AltoImagen = Imagen->height();
    AnchoImagen = Imagen->width();
}

void AmplFoto::ponerImagen(const QPixmap& imagen)
{
    imagen_ = imagen;
    Imagen->setPixmap(imagen);
    // The current checkbox state is reapplied, so a new picture gets the same fit as the last one.
    AjustarTamagno_Click();
}

void AmplFoto::AjustarTamagno_Click()
{
    if (AjustarTamagno->isChecked()) {
        // Fitted: the picture fills the area, whatever its proportions.
        Imagen->setScaledContents(true);
        Imagen->setGeometry(0, 0, AnchoImagen, AltoImagen);
    } else {
        // Own size: centred where it is smaller than the area, cut at the bottom and the
        // right where it is larger.
        Imagen->setScaledContents(false);
        // A null pixmap gives a 0 by 0 label. The device-independent size keeps a high-density
        // pixmap at its logical size.
        const QSize propio = imagen_.isNull() ? QSize(0, 0) : imagen_.deviceIndependentSize().toSize();
        const int alto = qMin(propio.height(), AltoImagen);
        const int ancho = qMin(propio.width(), AnchoImagen);
        // With an area of 400 by 300 and a picture of 200 by 500, the label is 200 by 300 at (100,
        // 0). Drawn unscaled from the top left, the picture loses its bottom part.
        Imagen->setGeometry((AnchoImagen - ancho) / 2, (AltoImagen - alto) / 2, ancho, alto);
    }
    Imagen->update();
}

void AmplFoto::CopiarPortapapeles_Click()
{
    QClipboard* portapapeles = QGuiApplication::clipboard();
    // With no picture or no clipboard, message 21 is shown and the clipboard is not touched.
    if (imagen_.isNull() || !portapapeles) {
        MostrarMensaje(21);
        return;
    }
    portapapeles->setPixmap(imagen_);
    // The clipboard is read back to choose the message: 20 when it now holds a picture, 21 when it
    // does not.
    MostrarMensaje(portapapeles->pixmap().isNull() ? 21 : 20);
}

void AmplFoto::Ayuda_Click() { MostrarAyuda(QStringLiteral("&H1"), kAyuda); }

void AmplFoto::Aceptar_Click() { accept(); }

} // namespace colektra
