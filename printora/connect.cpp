#include "printora/connect.h"

#include "platform/print/surface.h"
#include "printora/frm_status.h"
#include "printora/page.h"
#include "printora/print_job.h"
#include "printora/section.h"
#include "printora/wait_clock.h"

namespace printora {

Connect::Connect(QObject* parent)
    : QObject(parent),
      body_(new Section),
      header_(new Section),
      footer_(new Section),
      page_(new printora::Page),
      clock_(systemWaitClock())
{
}

Connect::~Connect() = default;

void Connect::setDestination(std::shared_ptr<print::Surface> destination) { destination_ = std::move(destination); }

void Connect::setStopPrint(bool) { frmStatus::setStopPrint(true); }

void Connect::setWaitClock(std::shared_ptr<WaitClock> clock) { clock_ = clock ? std::move(clock) : systemWaitClock(); }

void Connect::StartPrint(std::shared_ptr<print::Surface> oDestination)
{
    // A print started from inside this document's own print (an event handler of a
    // page-break wait) would interleave two walks on one surface.
    if (printing_)
        return;
    PrintJob(*this, std::move(oDestination)).run();
}

} // namespace printora
