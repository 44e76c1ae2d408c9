/*
 * Holds a print's body, header, footer and page, and runs a PrintJob on a destination. The
 * destination is kept both as a print::Surface and as a scriptable QObject; when that object is a
 * DrawingSurface, it wraps the surface. The setters keep the two in step, and destinationObject
 * makes the wrapper only when it is asked for. NewPage goes first to Qt receivers, then to
 * automation.
 */
#include "printora/connect.h"

#include "platform/automation/events.h"
#include "platform/print/surface.h"
#include "printora/drawing_surface.h"
#include "printora/frm_status.h"
#include "printora/page.h"
#include "printora/print_job.h"
#include "printora/section.h"
#include "printora/wait_clock.h"

#include <QVariantList>

namespace printora {

Connect::Connect(QObject* parent)
    : QObject(parent), body_(new Section), header_(new Section), footer_(new Section), page_(new printora::Page),
      clock_(systemWaitClock())
{}

Connect::~Connect() = default;

void Connect::setDestination(std::shared_ptr<print::Surface> destination)
{
    // The wrapper is kept only if it wraps this same surface; otherwise destinationObject makes a
    // new one.
    const auto* face = qobject_cast<DrawingSurface*>(destinationObject_.data());
    if (!face || face->surface() != destination)
        destinationObject_ = nullptr;
    destination_ = std::move(destination);
}

QObject* Connect::destinationObject()
{
    if (!destinationObject_ && destination_)
        destinationObject_ = new DrawingSurface(destination_, this);
    return destinationObject_.data();
}

void Connect::setDestinationObject(QObject* destination)
{
    const auto* face = qobject_cast<DrawingSurface*>(destination);
    // An object that is not a DrawingSurface leaves the print::Surface null.
    destination_ = face ? face->surface() : nullptr;
    destinationObject_ = destination;
}

void Connect::setStopPrint(bool) { frmStatus::setStopPrint(true); }

bool Connect::stopPrintFlag() const { return frmStatus::StopPrint(); }

// A null clock falls back to the system clock.
void Connect::setWaitClock(std::shared_ptr<WaitClock> clock) { clock_ = clock ? std::move(clock) : systemWaitClock(); }

void Connect::StartPrint() { StartPrint(std::shared_ptr<print::Surface>()); }

void Connect::StartPrint(std::shared_ptr<print::Surface> oDestination)
{
    // A print started from inside this document's own print (an event handler of a
    // page-break wait) would interleave two walks on one surface.
    if (printing_)
        return;
    PrintJob(*this, std::move(oDestination)).run();
}

void Connect::StartPrint(QObject* oDestination)
{
    if (printing_)
        return;
    if (oDestination)
        setDestinationObject(oDestination);
    PrintJob(*this, nullptr).run();
}

void Connect::raiseNewPage(qint16 iPageNumber)
{
    // A receiver of NewPage may delete this object; the guard then goes null and the automation
    // event is skipped.
    const QPointer<Connect> alive(this);
    emit NewPage(iPageNumber);
    if (!alive)
        return;
    QVariantList args{QVariant::fromValue(iPageNumber)};
    automation::RaiseEvent(this, QStringLiteral("NewPage"), args);
}

} // namespace printora
