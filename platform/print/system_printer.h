#pragma once
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace print {

class Surface;
class Recording;

// The language of the notices the printer shows the user.
enum class Language { Spanish, English };

struct PrinterDescription {
    QString name;        // the device name
    QString description; // what the system calls it for people
    QString location;    // where it is (for CUPS, the location the administrator gave; may be empty)
};

// The system's default printer (the first one when none is marked default), if any.
std::optional<PrinterDescription> defaultPrinter();
bool hasPrinter();

// "The printer" of a program: the system's default printer; when the machine has none, a
// PDF file in the program's data folder (forms::dataFolder), one file per document, after
// which a message tells the user where it is. Failures to print are shown to the user in
// a message box. While a PrinterCapture lives, the printer is a recorder instead.
std::unique_ptr<Surface> openPrinter(const QString& program, Language language = Language::Spanish,
                                     QWidget* parent = nullptr);

// The PDF stand-in that openPrinter uses when there is no printer.
std::unique_ptr<Surface> openPdfInDataFolder(const QString& program, Language language = Language::Spanish,
                                             QWidget* parent = nullptr);

// For tests: while it lives, openPrinter() returns surfaces that record into recording(),
// and defaultPrinter()/hasPrinter() describe the printer given here. With no printer,
// openPrinter() takes the PDF stand-in as on a machine without printers.
class PrinterCapture {
public:
    explicit PrinterCapture(std::optional<PrinterDescription> printer
                            = PrinterDescription{QStringLiteral("Impresora"), QStringLiteral("Impresora de pruebas"),
                                                 QStringLiteral("LPT1:")});
    ~PrinterCapture();
    PrinterCapture(const PrinterCapture&) = delete;
    PrinterCapture& operator=(const PrinterCapture&) = delete;

    const Recording& recording() const;
    void clear();

private:
    std::shared_ptr<Recording> recording_;
    std::optional<PrinterDescription> printer_;
};

} // namespace print
