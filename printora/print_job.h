#pragma once
#include <QPointer>
#include <QString>

#include <chrono>
#include <memory>

namespace print {
class Surface;
}

namespace printora {

class Connect;
class Page;
class Section;
class WaitClock;

// One run of Connect::StartPrint: lays the document out page by page on the destination,
// with header, footer, rules and page numbers, progress in the status window, page-break
// waits and cancel. A cancelled or failed job is thrown away; a failure is kept for the
// document's client (Connect::printFailure) and not raised.
class PrintJob {
public:
    PrintJob(Connect& owner, std::shared_ptr<print::Surface> argument);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    void run();

private:
    void chooseDestination();
    void measurePageBottom();
    void walkBody();
    void printLine(const QString& line);
    void breakPage();
    void printHeader();
    void printFooter();
    void waitForClient();
    void applySection(const Section& section); // its font and tab stops
    void printBlock(const QString& text);
    void drawRule(qint32 width, double y);
    void afterCharacter(qsizetype position, qsizetype length);
    void ensureOwner() const;

    QPointer<Connect> owner_;
    std::shared_ptr<print::Surface> argument_;
    std::shared_ptr<print::Surface> dest_;
    std::shared_ptr<Section> body_;
    std::shared_ptr<Section> header_;
    std::shared_ptr<Section> footer_;
    std::shared_ptr<Page> page_;
    std::shared_ptr<WaitClock> clock_;
    std::chrono::nanoseconds lastEvents_{};
    double bodyTop_ = 0; // where the body starts on the page under way
};

} // namespace printora
