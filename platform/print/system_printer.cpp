/*
 * Chooses what the program prints on. That is the system's default printer (or the first available
 * one), otherwise a PDF file in the program's data folder, and a recording while a PrinterCapture
 * exists. The printer and the PDF fallback report failures to the user in a message box, in
 * Spanish or English. PrinterCapture installs the process-wide g_capture for its lifetime, and
 * defaultPrinter and openPrinter check it before any system printer. Tests therefore see the
 * printer the capture describes, and the capture's recording collects the documents.
 */
#include "platform/print/system_printer.h"

#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"
#include "platform/print/pdf_surface.h"
#include "platform/print/printer_surface.h"
#include "platform/print/recording_surface.h"

#include <QDateTime>
#include <QDir>
#include <QPointer>
#include <QPrinterInfo>
#include <QWidget>

namespace print {
namespace {

struct CaptureState {
    std::shared_ptr<Recording> recording;
    std::optional<PrinterDescription> printer;
};

// Null when no capture is active.
CaptureState* g_capture = nullptr;

QString text(Language language, const char* spanish, const char* english)
{
    // Both texts are UTF-8 literals; the language chooses which one is used.
    return QString::fromUtf8(language == Language::Spanish ? spanish : english);
}

QPrinterInfo systemPrinter()
{
    // The default printer is used, or else the first available one. A null info means there is no
    // printer at all.
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (!all.isEmpty())
            info = all.first();
    }
    return info;
}

// The system printer, telling the user when a job cannot be printed.
class ReportingPrinter : public PrinterSurface {
public:
    ReportingPrinter(const QPrinterInfo& info, Language language, QWidget* parent)
        : PrinterSurface(info), language_(language), parent_(parent)
    {}
    // endDoc runs here so that a failed finish still reaches this class's documentFailed. From the
    // base destructors, the virtual call would no longer reach this override.
    ~ReportingPrinter() override
    {
        if (documentStarted())
            endDoc();
    }

protected:
    void documentFailed() override
    {
        // parent_ is a QPointer, so a destroyed parent widget leaves the box without a parent
        // instead of pointing at freed memory.
        forms::MsgBox(
            text(language_, "No se ha podido imprimir en la impresora %1.", "Could not print on the printer %1.")
                .arg(printerName()),
            forms::vbCritical, {}, parent_);
    }

private:
    Language language_;
    QPointer<QWidget> parent_;
};

// A PDF file per document in the program's data folder, in place of a printer.
class DataFolderPdf : public PdfSurface {
public:
    DataFolderPdf(const QString& program, Language language, QWidget* parent)
        : PdfSurface(QString()), program_(program), language_(language), parent_(parent)
    {}
    ~DataFolderPdf() override
    {
        if (documentStarted())
            endDoc();
    }

protected:
    QString documentPath() override
    {
        // The folder is kept so that documentFailed can tell a folder that cannot be created from
        // a file that cannot be written. An empty folder gives an empty path.
        folder_ = forms::dataFolder(program_);
        const QString& folder = folder_;
        if (folder.isEmpty())
            return {};
        const QString stem = text(language_, "impreso-", "printout-")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QDir dir(folder);
        QString name = stem + QStringLiteral(".pdf");
        // Two documents in the same second get stem.pdf and stem-2.pdf, then stem-3.pdf, and so
        // on.
        for (int n = 2; dir.exists(name); ++n)
            name = stem + QStringLiteral("-%1.pdf").arg(n);
        return dir.filePath(name);
    }

    void documentWritten(const QString& path) override
    {
        forms::MsgBox(text(language_,
                           "No hay ninguna impresora instalada. El documento se ha guardado en el archivo PDF:\n%1",
                           "No printer is installed. The document was saved as the PDF file:\n%1")
                          .arg(QDir::toNativeSeparators(path)),
                      forms::vbInformation, {}, parent_);
    }

    void documentFailed() override
    {
        // The folder problem is named first; otherwise the PDF surface's own error is shown.
        const QString reason = folder_.isEmpty()
            ? text(language_, "No se puede crear la carpeta de datos del programa.",
                   "The program's data folder cannot be created.")
            : lastError();
        forms::MsgBox(text(language_,
                           "No hay ninguna impresora instalada y no se ha podido guardar el documento como PDF.\n%1",
                           "No printer is installed and the document could not be saved as a PDF file.\n%1")
                          .arg(reason),
                      forms::vbCritical, {}, parent_);
    }

private:
    QString program_;
    QString folder_;
    Language language_;
    QPointer<QWidget> parent_;
};

} // namespace

std::optional<PrinterDescription> defaultPrinter()
{
    // Under a capture, its description is returned as it stands, and nullopt there means no
    // printer.
    if (g_capture)
        return g_capture->printer;
    const QPrinterInfo info = systemPrinter();
    if (info.isNull())
        return std::nullopt;
    return PrinterDescription{info.printerName(), info.description(), info.location()};
}

bool hasPrinter() { return defaultPrinter().has_value(); }

std::unique_ptr<Surface> openPdfInDataFolder(const QString& program, Language language, QWidget* parent)
{
    return std::make_unique<DataFolderPdf>(program, language, parent);
}

std::unique_ptr<Surface> openPrinter(const QString& program, Language language, QWidget* parent)
{
    if (g_capture) {
        // A captured printer records into the capture's shared recording. Without one, the program
        // falls back to the PDF path, just as with no system printer.
        if (g_capture->printer)
            return std::make_unique<RecordingSurface>(g_capture->recording);
        return openPdfInDataFolder(program, language, parent);
    }
    const QPrinterInfo info = systemPrinter();
    if (info.isNull())
        return openPdfInDataFolder(program, language, parent);
    return std::make_unique<ReportingPrinter>(info, language, parent);
}

PrinterCapture::PrinterCapture(std::optional<PrinterDescription> printer)
    : recording_(std::make_shared<Recording>()), printer_(std::move(printer))
{
    // The state holds the shared recording and a copy of the description, for openPrinter and
    // defaultPrinter to read.
    g_capture = new CaptureState{recording_, printer_};
}

PrinterCapture::~PrinterCapture()
{
    delete g_capture;
    g_capture = nullptr;
}

const Recording& PrinterCapture::recording() const { return *recording_; }

// This empties the shared recording that every surface opened under this capture writes to.
void PrinterCapture::clear() { recording_->clear(); }

} // namespace print
