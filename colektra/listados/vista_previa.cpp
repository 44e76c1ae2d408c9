#include "colektra/listados/vista_previa.h"

#include "colektra/listados/componer_listado.h"
#include "colektra/ventanas/avisos.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "platform/print/page_setup.h"
#include "platform/print/picture_surface.h"
#include "platform/print/recording_surface.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace colektra {

VistaPreviaListado::VistaPreviaListado(ListadoPreparado listado, int copias, QWidget* parent)
    : QDialog(parent), listado_(std::move(listado)), copias_(copias)
{
    setWindowTitle(QStringLiteral("Vista previa: ") + listado_.titulo);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    const print::PageSetup hoja;
    print::RecordingSurface medida(hoja);
    documento_ = ComponerListado(listado_.definicion, listado_.filas, listado_.formulas, medida);
    const bool horizontal = documento_.orientacion == print::Orientation::Landscape;
    const QSizeF puntos = hoja.paper.size(QPageSize::Point);
    papel_ = horizontal ? QSizeF(puntos.height() * 20, puntos.width() * 20) : QSizeF(puntos.width() * 20, puntos.height() * 20);
    margen_ = QPointF(hoja.margins.left(), hoja.margins.top());

    const auto boton = [this](QStyle::StandardPixmap icono, const char* texto) {
        auto* b = new QPushButton(style()->standardIcon(icono), QString::fromUtf8(texto), this);
        return b;
    };
    Primera = boton(QStyle::SP_MediaSkipBackward, "");
    Primera->setToolTip(QStringLiteral("Primera página"));
    Anterior = boton(QStyle::SP_MediaSeekBackward, "");
    Anterior->setToolTip(QStringLiteral("Página anterior"));
    Pagina = new QLabel(this);
    Pagina->setMinimumWidth(120);
    Pagina->setAlignment(Qt::AlignCenter);
    Siguiente = boton(QStyle::SP_MediaSeekForward, "");
    Siguiente->setToolTip(QStringLiteral("Página siguiente"));
    Ultima = boton(QStyle::SP_MediaSkipForward, "");
    Ultima->setToolTip(QStringLiteral("Última página"));
    Zoom = new QComboBox(this);
    for (int z : {50, 75, 100, 125, 150, 200})
        Zoom->addItem(QStringLiteral("%1 %").arg(z), z);
    Zoom->setCurrentIndex(2);
    Imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    Exportar = boton(QStyle::SP_DialogSaveButton, "E&xportar a PDF...");
    Cerrar = boton(QStyle::SP_DialogCloseButton, "&Cerrar");

    auto* barra = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Primera), static_cast<QWidget*>(Anterior), static_cast<QWidget*>(Pagina),
                       static_cast<QWidget*>(Siguiente), static_cast<QWidget*>(Ultima), static_cast<QWidget*>(Zoom)})
        barra->addWidget(w);
    barra->addStretch(1);
    barra->addWidget(Imprimir);
    barra->addWidget(Exportar);
    barra->addWidget(Cerrar);

    hoja_ = new QScrollArea(this);
    hoja_->setAlignment(Qt::AlignHCenter);
    hoja_->setBackgroundRole(QPalette::Dark);
    imagen_ = new QLabel;
    imagen_->setFrameShape(QFrame::Box);
    hoja_->setWidget(imagen_);
    auto* cuerpo = new QVBoxLayout(this);
    cuerpo->addLayout(barra);
    cuerpo->addWidget(hoja_, 1);
    resize(forms::twipsToPixels(int(std::min(papel_.width(), 14000.0)) + 1200, 11000));

    connect(Primera, &QPushButton::clicked, this, [this] { mostrarPagina(0); });
    connect(Anterior, &QPushButton::clicked, this, [this] { mostrarPagina(actual_ - 1); });
    connect(Siguiente, &QPushButton::clicked, this, [this] { mostrarPagina(actual_ + 1); });
    connect(Ultima, &QPushButton::clicked, this, [this] { mostrarPagina(paginas() - 1); });
    connect(Zoom, &QComboBox::currentIndexChanged, this, [this] { pintar(); });
    connect(Imprimir, &QPushButton::clicked, this, &VistaPreviaListado::Imprimir_Click);
    connect(Exportar, &QPushButton::clicked, this, &VistaPreviaListado::Exportar_Click);
    connect(Cerrar, &QPushButton::clicked, this, &QDialog::accept);
    mostrarPagina(0);
}

VistaPreviaListado::~VistaPreviaListado() = default;

QImage VistaPreviaListado::imagenPagina(int indice) const
{
    print::PictureSurface lienzo(QSize(forms::twipsToPixels(int(papel_.width())), forms::twipsToPixels(int(papel_.height()))));
    if (indice >= 0 && indice < paginas())
        DibujarPagina(documento_.paginas[size_t(indice)], lienzo, margen_);
    return lienzo.image();
}

void VistaPreviaListado::mostrarPagina(int indice)
{
    actual_ = std::clamp(indice, 0, std::max(0, paginas() - 1));
    Pagina->setText(QStringLiteral("Página %1 de %2").arg(actual_ + 1).arg(paginas()));
    Primera->setEnabled(actual_ > 0);
    Anterior->setEnabled(actual_ > 0);
    Siguiente->setEnabled(actual_ + 1 < paginas());
    Ultima->setEnabled(actual_ + 1 < paginas());
    pintar();
}

void VistaPreviaListado::pintar()
{
    const double escala = Zoom->currentData().toInt() / 100.0;
    const QImage pagina = imagenPagina(actual_);
    const QImage vista = escala == 1.0 ? pagina
                                       : pagina.scaled(pagina.size() * escala, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imagen_->setPixmap(QPixmap::fromImage(vista));
    imagen_->resize(vista.size());
}

void VistaPreviaListado::Imprimir_Click() { imprimirListado(listado_, copias_, this); }

void VistaPreviaListado::Exportar_Click()
{
    const QString ruta = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar el listado"),
                                                      QDir::home().filePath(listado_.titulo + QStringLiteral(".pdf")),
                                                      QStringLiteral("Documentos PDF (*.pdf)"));
    if (!ruta.isEmpty())
        exportarA(ruta);
}

bool VistaPreviaListado::exportarA(const QString& ruta)
{
    QString error;
    if (exportarListadoPdf(listado_, ruta, &error))
        return true;
    AvisoPrograma(QStringLiteral("No se ha podido exportar el listado a %1: %2").arg(ruta, error), forms::vbCritical);
    return false;
}

} // namespace colektra
