/*
 * Shows a prepared listing page by page while the rest of it is still being laid out. The
 * constructor builds a ComposicionListado that measures on a RecordingSurface, and advances it
 * until one page exists. A zero-interval timer then calls medirMas, which measures kTramo more
 * cards per tick, moves the progress bar and refreshes the page label until the composition is
 * complete. mostrarPagina clamps the index, rotulo sets the label and buttons, and pintar renders
 * the page through imagenPagina at the chosen zoom. A db::Error is stored in fallo_ and reported
 * by the next tick, which closes the dialog.
 */
#include "colektra/listados/vista_previa.h"

#include "colektra/listados/componer_listado.h"
#include "colektra/listados/fuente_filas.h"
#include "colektra/ventanas/avisos.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "platform/print/page_setup.h"
#include "platform/print/picture_surface.h"
#include "platform/print/recording_surface.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace colektra {

namespace {

constexpr int kPrimeras = 16; // cards measured at a time until the first page is known
constexpr int kTramo = 400;   // cards measured in each slice after it

} // namespace

VistaPreviaListado::VistaPreviaListado(ListadoPreparado listado, int copias, QWidget* parent)
    : QDialog(parent), listado_(std::move(listado)), copias_(copias)
{
    setWindowTitle(QStringLiteral("Vista previa: ") + listado_.titulo);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    // The default PageSetup gives the paper and margins for both measuring and the preview image;
    // medida_ is declared before composicion_, so it is destroyed after the composition that was
    // given it.
    const print::PageSetup hoja;
    medida_ = std::make_unique<print::RecordingSurface>(hoja);
    composicion_
        = std::make_unique<ComposicionListado>(listado_.definicion, *listado_.filas, listado_.formulas, *medida_);
    try {
        // Measures kPrimeras cards at a time until a page exists or avanzar returns true, so the
        // first page can be shown at once; a read failure is only stored, because medirMas reports
        // it once the timer runs after construction.
        while (composicion_->paginas() < 1 && !composicion_->avanzar(kPrimeras)) {
        }
    } catch (const db::Error& e) {
        fallo_ = e.message();
    }
    const bool horizontal = composicion_->orientacion() == print::Orientation::Landscape;
    const QSizeF puntos = hoja.paper.size(QPageSize::Point);
    // Points times 20 give twips, with width and height swapped for landscape: a 595 × 842 point
    // sheet becomes 11900 × 16840 twips upright, 16840 × 11900 landscape.
    papel_ = horizontal ? QSizeF(puntos.height() * 20, puntos.width() * 20)
                        : QSizeF(puntos.width() * 20, puntos.height() * 20);
    // Left and top margins in twips, later handed to DibujarPagina as the offset of each drawn
    // page.
    margen_ = QPointF(hoja.margins.left(), hoja.margins.top());

    // Each button is parented to the dialog, which owns and deletes it.
    const auto boton = [this](QStyle::StandardPixmap icono, const char* texto) {
        auto* b = new QPushButton(style()->standardIcon(icono), QString::fromUtf8(texto), this);
        return b;
    };
    Primera = boton(QStyle::SP_MediaSkipBackward, "");
    Primera->setToolTip(QStringLiteral("Primera página"));
    Anterior = boton(QStyle::SP_MediaSeekBackward, "");
    Anterior->setToolTip(QStringLiteral("Página anterior"));
    Pagina = new QLabel(this);
    Pagina->setMinimumWidth(170);
    Pagina->setAlignment(Qt::AlignCenter);
    Siguiente = boton(QStyle::SP_MediaSeekForward, "");
    Siguiente->setToolTip(QStringLiteral("Página siguiente"));
    Ultima = boton(QStyle::SP_MediaSkipForward, "");
    Ultima->setToolTip(QStringLiteral("Última página"));
    Zoom = new QComboBox(this);
    for (int z : {50, 75, 100, 125, 150, 200})
        Zoom->addItem(QStringLiteral("%1 %").arg(z), z);
    // Item 2 is 100 %, so the first page is drawn unscaled.
    Zoom->setCurrentIndex(2);
    Progreso = new QProgressBar(this);
    // The range 0–1000 lets avanzarBarra map a fraction to tenths of a percent.
    Progreso->setRange(0, 1000);
    Progreso->setTextVisible(false);
    Progreso->setMaximumWidth(160);
    Progreso->setToolTip(QStringLiteral("Composición del listado"));
    Imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    Exportar = boton(QStyle::SP_DialogSaveButton, "E&xportar a PDF...");
    Cerrar = boton(QStyle::SP_DialogCloseButton, "&Cerrar");

    auto* barra = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Primera), static_cast<QWidget*>(Anterior), static_cast<QWidget*>(Pagina),
                       static_cast<QWidget*>(Siguiente), static_cast<QWidget*>(Ultima), static_cast<QWidget*>(Zoom)})
        barra->addWidget(w);
    barra->addWidget(Progreso);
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
    // Paper width capped at 14000 twips plus 1200, by a fixed 11000 twips high: an 11900-twip
    // sheet gives 13100 twips, about 873 pixels at 15 twips a pixel.
    resize(forms::twipsToPixels(int(std::min(papel_.width(), 14000.0)) + 1200, 11000));

    connect(Primera, &QPushButton::clicked, this, [this] { mostrarPagina(0); });
    // Stepping past either end is harmless because mostrarPagina clamps the index.
    connect(Anterior, &QPushButton::clicked, this, [this] { mostrarPagina(actual_ - 1); });
    connect(Siguiente, &QPushButton::clicked, this, [this] { mostrarPagina(actual_ + 1); });
    // Goes to the last page known so far; rotulo only enables this once the count is final.
    connect(Ultima, &QPushButton::clicked, this, [this] { mostrarPagina(paginas() - 1); });
    // A zoom change repaints the same page.
    connect(Zoom, &QComboBox::currentIndexChanged, this, [this] { pintar(); });
    connect(Imprimir, &QPushButton::clicked, this, &VistaPreviaListado::Imprimir_Click);
    connect(Exportar, &QPushButton::clicked, this, &VistaPreviaListado::Exportar_Click);
    connect(Cerrar, &QPushButton::clicked, this, &QDialog::accept);
    medicion_ = new QTimer(this);
    // With a zero interval the timer fires whenever the event loop is idle, so measuring runs
    // between the user's own events.
    medicion_->setInterval(0);
    connect(medicion_, &QTimer::timeout, this, &VistaPreviaListado::medirMas);
    mostrarPagina(0);
    medicion_->start();
}

VistaPreviaListado::~VistaPreviaListado() = default;

int VistaPreviaListado::paginas() const { return composicion_->paginas(); }

bool VistaPreviaListado::completa() const { return composicion_->completa(); }

void VistaPreviaListado::medirMas()
{
    // A failure stored by the constructor or by pintar ends the preview here; the timer is stopped
    // first so no tick runs while the message box is open.
    if (!fallo_.isEmpty()) {
        medicion_->stop();
        fallar(fallo_);
        return;
    }
    // The count before this slice, so the label is refreshed only when new pages appeared.
    const int antes = paginas();
    try {
        composicion_->avanzar(kTramo);
    } catch (const db::Error& e) {
        medicion_->stop();
        fallar(e.message());
        return;
    }
    if (composicion_->completa()) {
        medicion_->stop();
        Progreso->hide();
        // Showing the same page again also enables Ultima, which waits for the final count.
        mostrarPagina(actual_); // its number now says of how many
    } else {
        // Fraction of cards measured; max(1, …) avoids a division by zero when there are no cards.
        // For 1200 of 4800 cards the bar gets 250.
        avanzarBarra(double(composicion_->fichasMedidas()) / std::max(1, composicion_->totalFichas()));
        if (paginas() != antes)
            rotulo();
    }
}

void VistaPreviaListado::avanzarBarra(double parte)
{
    // The bar may have been hidden after an earlier print or export, so it is shown again.
    Progreso->show();
    Progreso->setValue(int(parte * 1000));
}

void VistaPreviaListado::fallar(const QString& motivo)
{
    // After the message the dialog closes with a rejected result.
    Aviso(QStringLiteral("Se produjo un error preparando el listado. ") + motivo, forms::vbCritical);
    reject();
}

QImage VistaPreviaListado::imagenPagina(int indice)
{
    // The canvas is the whole sheet in pixels; an index outside the known pages yields a blank
    // sheet.
    print::PictureSurface lienzo(
        QSize(forms::twipsToPixels(int(papel_.width())), forms::twipsToPixels(int(papel_.height()))));
    if (indice >= 0 && indice < paginas())
        DibujarPagina(composicion_->pagina(indice), lienzo, margen_);
    return lienzo.image();
}

void VistaPreviaListado::rotulo()
{
    const int n = paginas();
    // A trailing ellipsis marks a page count that can still grow.
    Pagina->setText(completa() ? QStringLiteral("Página %1 de %2").arg(actual_ + 1).arg(n)
                               : QStringLiteral("Página %1 de %2…").arg(actual_ + 1).arg(n));
    Primera->setEnabled(actual_ > 0);
    Anterior->setEnabled(actual_ > 0);
    Siguiente->setEnabled(actual_ + 1 < n);
    // Ultima also needs the final count, since its target would move while pages are added.
    Ultima->setEnabled(completa() && actual_ + 1 < n);
}

void VistaPreviaListado::mostrarPagina(int indice)
{
    // Keeps actual_ inside the known pages: index 7 with 5 pages gives 4, and with no pages the
    // bound is max(0, -1) = 0.
    actual_ = std::clamp(indice, 0, std::max(0, paginas() - 1));
    rotulo();
    pintar();
}

void VistaPreviaListado::pintar()
{
    // The combo item's data is the percentage, so 150 gives a scale of 1.5.
    const double escala = Zoom->currentData().toInt() / 100.0;
    QImage pagina;
    try {
        pagina = imagenPagina(actual_);
    } catch (const db::Error& e) {
        // Keeps the first failure and restarts the timer, even if measuring had finished, so
        // medirMas reports it and closes the dialog.
        if (fallo_.isEmpty())
            fallo_ = e.message();
        medicion_->start();
        return;
    }
    const QImage vista
        = escala == 1.0 ? pagina : pagina.scaled(pagina.size() * escala, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imagen_->setPixmap(QPixmap::fromImage(vista));
    // The label takes the image's size so the scroll area can scroll over the whole page.
    imagen_->resize(vista.size());
}

void VistaPreviaListado::Imprimir_Click()
{
    QString error;
    // Printing works from listado_, not from the preview's composition; the callback moves the bar
    // and processes pending events without user input so the window repaints during the job.
    const bool hecho = imprimirListado(listado_, copias_, this, &error, [this](double parte) {
        avanzarBarra(parte);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // While measuring is still running, the bar is left showing for medirMas to keep updating.
    if (composicion_->completa())
        Progreso->hide();
    // A false result with no error text shows no message.
    if (!hecho && !error.isEmpty())
        Aviso(QStringLiteral("No se ha podido imprimir el listado: ") + error, forms::vbCritical);
}

void VistaPreviaListado::Exportar_Click()
{
    // Proposes the title plus .pdf in the home folder; an empty path means the dialog was
    // cancelled.
    const QString ruta = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar el listado"),
                                                      QDir::home().filePath(listado_.titulo + QStringLiteral(".pdf")),
                                                      QStringLiteral("Documentos PDF (*.pdf)"));
    if (!ruta.isEmpty())
        exportarA(ruta);
}

bool VistaPreviaListado::exportarA(const QString& ruta)
{
    // the slices wait while the export measures on and draws
    medicion_->stop();
    QString error;
    // Export uses composicion_ itself, so it can carry measuring on while it draws.
    const bool hecho = exportarListadoPdf(*composicion_, listado_.titulo, ruta, &error, [this](double parte) {
        avanzarBarra(parte);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // If the export finished the composition, the bar goes and the label shows the final count;
    // otherwise the background slices resume.
    if (composicion_->completa()) {
        Progreso->hide();
        rotulo();
    } else {
        medicion_->start();
    }
    if (hecho)
        return true;
    // The message names the target path and the reason given by the export.
    AvisoPrograma(QStringLiteral("No se ha podido exportar el listado a %1: %2").arg(ruta, error), forms::vbCritical);
    return false;
}

} // namespace colektra
