#pragma once
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace printora {

class Border;

// One block of text of the document (header, body or footer) with its font and rules.
// Values are stored as given; they are checked only when printed.
class Section : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("printora/border.h")
    Q_CLASSINFO("dispid:FontName", "0x68030005")
    Q_CLASSINFO("dispid:FontBold", "0x68030004")
    Q_CLASSINFO("dispid:FontItalic", "0x68030003")
    Q_CLASSINFO("dispid:FontSize", "0x68030002")
    Q_CLASSINFO("dispid:Text", "0")
    Q_CLASSINFO("dispid:Border", "0x68030000")
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE setFontItalic)
    Q_PROPERTY(QString FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(printora::Border* Border READ borderObject CONSTANT)

public:
    ~Section() override;

    QString FontName() const { return fontName_; }
    void setFontName(const QString& name) { fontName_ = name; }
    bool FontBold() const { return fontBold_; }
    void setFontBold(bool bold) { fontBold_ = bold; }
    bool FontItalic() const { return fontItalic_; }
    void setFontItalic(bool italic) { fontItalic_ = italic; }
    // The point size as text, converted by the destination when the font is applied.
    QString FontSize() const { return fontSize_; }
    void setFontSize(const QString& size) { fontSize_ = size; }
    QString Text() const { return text_; }
    void setText(const QString& text) { text_ = text; }
    // Text is the default member: assigning a text to the section sets it.
    Section& operator=(const QString& text);

    // The same object on every read.
    std::shared_ptr<printora::Border> Border() const { return border_; }

    // Where a tab in the section's lines moves to, in the destination's units from the left
    // margin, handed to the destination with the font; with none, the destination's default
    // stops. Not a member of the automation interface.
    std::vector<qint32> tabStops() const { return tabStops_; }
    void setTabStops(std::vector<qint32> stops) { tabStops_ = std::move(stops); }

    // For the body: its lines in groups that a page break does not split, each entry the
    // number of lines (each ended by a carriage return) of the next group; lines past the
    // list stand alone. A group taller than a page starts where it is and breaks where it
    // must. Not a member of the automation interface.
    std::vector<qint32> keptLines() const { return keptLines_; }
    void setKeptLines(std::vector<qint32> groups) { keptLines_ = std::move(groups); }

private:
    friend class Connect;
    friend class PrintJob;
    Section();
    printora::Border* borderObject() const { return border_.get(); }

    QString fontName_ = QStringLiteral("Ariel");
    bool fontBold_ = false;
    bool fontItalic_ = false;
    QString fontSize_ = QStringLiteral("10");
    QString text_;
    std::shared_ptr<printora::Border> border_;
    std::vector<qint32> tabStops_;
    std::vector<qint32> keptLines_;
    // Worked out when printing starts: the footer's reserve at the page bottom, the
    // body's lowest line position.
    qint32 position_ = 0;
};

} // namespace printora
