#include "printora/print_job.h"

#include "platform/print/pdf_surface.h"
#include "platform/print/surface.h"
#include "platform/print/system_printer.h"
#include "platform/runtime/regional_number.h"
#include "printora/border.h"
#include "printora/connect.h"
#include "printora/frm_status.h"
#include "printora/page.h"
#include "printora/progress_picture.h"
#include "printora/section.h"
#include "printora/walk_input_guard.h"
#include "printora/wait_clock.h"

#include <QCoreApplication>
#include <QApplication>
#include <QStyle>
#include <QPalette>
#include <cmath>
#include <exception>
#include <limits>
#include <vector>

namespace printora {
namespace {

// A run-time failure: a font the destination refuses, a page number past 32767, a
// header or footer text too long, a measure out of range. Those that end the print say
// why, for the user.
struct Failure {
    QString reason;
};
// The print stops: cancelled, or the document went away during a wait.
struct Stopped {};

constexpr auto kEventsEvery = std::chrono::milliseconds(100);
constexpr int kLongestBlock = 32767;
constexpr int kWidestRule = 32767;

qint32 roundToLong(double value)
{
    const double rounded = std::nearbyint(value); // halves to even, as the old conversion did
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<qint32>::min()
        || rounded > std::numeric_limits<qint32>::max())
        throw Failure{QStringLiteral("A measure of the page is out of range.")};
    return qint32(rounded);
}

// The button-text colour of the style's own palette: rules go on paper, where a dark
// desktop theme's light text colour would not show.
QColor buttonTextColour()
{
    if (const QStyle* style = QApplication::style())
        return style->standardPalette().color(QPalette::ButtonText);
    return Qt::black;
}

// A group of body lines kept on one page: where it starts in the text, and its lines
// (without the last one's end) to measure.
struct KeptGroup {
    qsizetype start;
    QString lines;
};

// The groups of two lines or more, in text order; `counts` as Section::keptLines.
std::vector<KeptGroup> keptGroups(const QString& text, const std::vector<qint32>& counts)
{
    std::vector<KeptGroup> groups;
    qsizetype pos = 0;
    for (const qint32 count : counts) {
        if (pos >= text.size())
            break;
        const qsizetype start = pos;
        qsizetype end = pos;
        for (qint32 n = 0; n < count && pos < text.size(); ++n) {
            const qsizetype cr = text.indexOf(u'\r', pos);
            end = cr < 0 ? text.size() : cr;
            pos = cr < 0 ? text.size() : cr + 1;
            if (cr >= 0 && pos < text.size() && text.at(pos) == u'\n')
                ++pos;
        }
        if (count > 1)
            groups.push_back({start, text.mid(start, end - start)});
    }
    return groups;
}

QString printerProgram()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("printora") : name;
}

} // namespace

PrintJob::PrintJob(Connect& owner, std::shared_ptr<print::Surface> argument)
    : owner_(&owner), argument_(std::move(argument)), body_(owner.body_), header_(owner.header_),
      footer_(owner.footer_), page_(owner.page_), clock_(owner.clock_)
{}

PrintJob::~PrintJob() = default;

void PrintJob::run()
{
    owner_->printing_ = true;
    frmStatus& status = frmStatus::Load();
    if (owner_->showStatus_)
        status.ShowForm();
    lastEvents_ = clock_->now();
    owner_->printFailure_.clear();
    bool completed = false;
    QString failure;
    try {
        chooseDestination();
        if (dest_->isPaged())
            dest_->setOrientation(static_cast<print::Orientation>(page_->Orientation()));
        measurePageBottom();
        page_->setNumber(1);
        printHeader();
        walkBody();
        completed = true;
    } catch (const Failure& f) {
        failure = f.reason;
    } catch (const Stopped&) {
        // cancelled, or the document is gone: nothing to tell
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (dest_ && dest_->isPaged()) {
        if (completed) {
            if (frmStatus* shown = frmStatus::loaded())
                shown->showEnding(dynamic_cast<const print::PdfSurface*>(dest_.get()) != nullptr);
            dest_->endDoc(); // the printer tells the user itself when the job fails
        } else {
            dest_->killDoc();
        }
    }
    frmStatus::Unload();
    if (owner_) {
        owner_->printing_ = false;
        owner_->printFailure_ = failure;
    }
}

void PrintJob::chooseDestination()
{
    if (argument_)
        owner_->setDestination(argument_);
    else if (!owner_->destination_) {
        if (owner_->destinationObject_)
            throw Failure{QStringLiteral("The destination offers nothing to print on.")};
        owner_->setDestination(print::openPrinter(printerProgram(), print::Language::English));
    }
    dest_ = owner_->destination_;
}

void PrintJob::measurePageBottom()
{
    // Measured in the footer's own font, so that the reserve fits the footer as printed
    // whatever font the destination was left in.
    try {
        applySection(*footer_);
    } catch (const Failure&) {
        // A footer font the destination refuses: the reserve is measured in the font in
        // use, and the footer itself is left out on each page, as its printing says.
    }
    print::Surface& s = *dest_;
    footer_->position_ = roundToLong(s.textHeight(footer_->Text()) + double(page_->BottomMargin())
                                     + s.textHeight(QStringLiteral("Page 1")) + 80);
    body_->position_ = roundToLong(s.scaleHeight() - double(footer_->position_));
}

void PrintJob::walkBody()
{
    print::Surface& s = *dest_;
    const QString text = body_->Text();
    const qsizetype length = text.size();
    const std::vector<KeptGroup> kept = keptGroups(text, body_->keptLines());
    auto nextKept = kept.begin();
    QString buffer;
    for (qsizetype i = 0; i < length; ++i) {
        if (nextKept != kept.end() && nextKept->start == i) {
            // a group that would pass the body limit starts the next page, when it fits on one
            const double height = s.textHeight(nextKept->lines);
            if (s.currentY() + height > body_->position_ && bodyTop_ + height <= body_->position_)
                breakPage();
            ++nextKept;
        }
        const QChar c = text.at(i);
        if (c == u'\r') {
            if (s.currentY() + s.textHeight(buffer) > body_->position_)
                breakPage();
            printLine(buffer);
            buffer.clear();
            if (i + 1 < length && text.at(i + 1) == u'\n')
                ++i;
        } else {
            // A surrogate pair is one character.
            const qsizetype size = c.isHighSurrogate() && i + 1 < length && text.at(i + 1).isLowSurrogate() ? 2 : 1;
            const QString character = text.mid(i, size);
            const double printable = s.scaleWidth() - double(page_->LeftMargin()) - double(page_->RightMargin());
            if (s.textWidth(buffer + character) >= printable) {
                if (s.currentY() + s.textHeight(buffer) > body_->position_)
                    breakPage();
                printLine(buffer);
                buffer.clear();
            }
            buffer += character;
            i += size - 1;
        }
        afterCharacter(i + 1, length);
    }
    if (!buffer.isEmpty())
        printLine(buffer);
    printFooter();
}

void PrintJob::printLine(const QString& line)
{
    dest_->setCurrentX(page_->LeftMargin());
    dest_->print(line);
}

void PrintJob::afterCharacter(qsizetype position, qsizetype length)
{
    if (frmStatus::StopPrint())
        throw Stopped{};
    if (frmStatus* status = frmStatus::loaded())
        status->picProgress->fillTo(position, length);
    // Let the window repaint and Cancel be pressed now and then; other input waits.
    const auto now = clock_->now();
    if (now - lastEvents_ >= kEventsEvery) {
        {
            WalkInputGuard guard;
            clock_->runEvents(std::chrono::milliseconds(0));
        }
        lastEvents_ = clock_->now();
        ensureOwner();
    }
}

void PrintJob::breakPage()
{
    printFooter();
    if (!owner_->autoNewPage_)
        waitForClient();
    if (dest_->isPaged())
        dest_->newPage();
    if (page_->Number() >= 32767)
        throw Failure{QStringLiteral("The document has more than 32767 pages.")};
    page_->setNumber(qint16(page_->Number() + 1));
    printHeader();
}

void PrintJob::waitForClient()
{
    owner_->pause_ = true;
    owner_->raiseNewPage(page_->Number());
    ensureOwner();
    while (!frmStatus::StopPrint() && owner_->pause_) {
        Delay(*clock_, 1.0f);
        ensureOwner();
    }
    lastEvents_ = clock_->now();
}

void PrintJob::ensureOwner() const
{
    if (!owner_)
        throw Stopped{};
}

void PrintJob::applySection(const Section& section)
{
    print::Surface& s = *dest_;
    const std::vector<qint32> stops = section.tabStops();
    s.setTabStops(std::vector<double>(stops.begin(), stops.end()));
    if (!s.setFontName(section.FontName()))
        throw Failure{};
    const std::optional<double> size = runtime::CDbl(section.FontSize());
    if (!size || !s.setFontSize(*size))
        throw Failure{};
    s.setFontBold(section.FontBold());
    s.setFontItalic(section.FontItalic());
}

// Lines of a header or footer end only at CR LF; a lone CR stays in the line for the
// destination to deal with.
void PrintJob::printBlock(const QString& text)
{
    if (text.size() > kLongestBlock)
        throw Failure{};
    QString pending;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            printLine(pending);
            pending.clear();
            ++i;
        } else {
            pending += text.at(i);
        }
    }
    if (!pending.isEmpty())
        printLine(pending);
}

void PrintJob::drawRule(qint32 width, double y)
{
    if (width > kWidestRule)
        throw Failure{};
    print::Surface& s = *dest_;
    s.setDrawWidth(width);
    s.line(page_->LeftMargin(), y, s.scaleWidth() - double(page_->RightMargin()), y, buttonTextColour());
}

void PrintJob::printHeader()
{
    if (frmStatus* status = frmStatus::loaded())
        status->showPage(page_->Number());
    try {
        print::Surface& s = *dest_;
        applySection(*header_);
        s.setCurrentY(page_->TopMargin());
        printBlock(header_->Text());
        const double textHeight = s.textHeight(header_->Text());
        if (const qint32 rule = header_->Border()->Bottom(); rule > 0)
            drawRule(rule, page_->TopMargin() + textHeight + 20);
        s.setCurrentX(page_->LeftMargin());
        s.setCurrentY(page_->TopMargin() + textHeight + 60);
        applySection(*body_);
    } catch (const Failure&) {
        // the rest of the header is left out for this page
    }
    bodyTop_ = dest_->currentY();
}

void PrintJob::printFooter()
{
    try {
        print::Surface& s = *dest_;
        applySection(*footer_);
        const QString pageText
            = page_->PageNumbersValue() == Page::kTrue ? QStringLiteral("Page %1").arg(page_->Number()) : QString();
        const double top
            = s.scaleHeight() - s.textHeight(footer_->Text()) - s.textHeight(pageText) - double(page_->BottomMargin());
        s.setCurrentY(top - 20);
        s.setCurrentX(page_->LeftMargin());
        if (const qint32 rule = footer_->Border()->Top(); rule > 0)
            drawRule(rule, top - 20);
        s.setCurrentY(top);
        s.setCurrentX(page_->LeftMargin());
        printBlock(footer_->Text());
        s.setCurrentX(page_->LeftMargin()
                      + (s.scaleWidth() - s.textWidth(pageText) - page_->LeftMargin() - page_->RightMargin()) * 0.5);
        s.print(pageText);
    } catch (const Failure&) {
        // the rest of the footer is left out for this page
    }
}

} // namespace printora
