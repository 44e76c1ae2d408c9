/*
 * Delivers a component's declared events to the handlers hosts connect. A source's handlers live
 * in an EventHub child, created on the first advise and found again by its object name, so hub and
 * handlers are destroyed with the source. RaiseEvent looks the event up in the class's MemberTable
 * and passes each handler the declared identifier and name.
 */
#include "platform/automation/events.h"

#include "platform/automation/member_table.h"

#include <QObject>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace automation {
namespace {

const char* const kHubName = "automation-event-hub";

// Lives as a child of the source object, so the connections end with it.
class EventHub final : public QObject {
public:
    explicit EventHub(QObject* source) : QObject(source) { setObjectName(QLatin1String(kHubName)); }
    std::vector<std::pair<int, EventHandler>> handlers;
};

EventHub* hubOf(QObject* source, bool create)
{
    // Only a child with the hub's name that really is an EventHub counts; with create false, a
    // source nobody advised yields null.
    for (QObject* child : source->children())
        if (child->objectName() == QLatin1String(kHubName))
            if (auto* hub = dynamic_cast<EventHub*>(child))
                return hub;
    return create ? new EventHub(source) : nullptr;
}

// One counter for all sources, starting at 1, so a cookie passed to unadvise for the wrong object
// matches nothing there.
int g_nextCookie = 1;

} // namespace

void RaiseEvent(QObject* source, const QString& name, QVariantList& args)
{
    if (!source)
        return;
    const Member* event = MemberTable::of(source->metaObject()).eventByName(name);
    if (!event) {
        qWarning("automation: %s raises the undeclared event \"%s\"", source->metaObject()->className(),
                 qPrintable(name));
        return;
    }
    EventHub* hub = hubOf(source, false);
    if (!hub)
        return;
    // The loop runs over a copy. alive turns null if a handler destroys the source, and the hub
    // with it, which ends the raise.
    const auto handlers = hub->handlers; // a handler may connect or disconnect others
    QPointer<EventHub> alive(hub);
    for (const auto& [cookie, handler] : handlers) {
        if (!alive)
            return;
        // A handler that an earlier one disconnected in this raise is skipped. One connected
        // during the raise is not in the copy and first runs on the next raise.
        const bool stillConnected = std::any_of(alive->handlers.begin(), alive->handlers.end(),
                                                [c = cookie](const auto& h) { return h.first == c; });
        if (stillConnected)
            handler(event->id, event->name, args);
    }
}

namespace detail {

int adviseEvents(QObject* source, EventHandler handler)
{
    EventHub* hub = hubOf(source, true);
    const int cookie = g_nextCookie++;
    hub->handlers.emplace_back(cookie, std::move(handler));
    return cookie;
}

void unadviseEvents(QObject* source, int cookie)
{
    if (EventHub* hub = hubOf(source, false))
        std::erase_if(hub->handlers, [&](const auto& h) { return h.first == cookie; });
}

} // namespace detail
} // namespace automation
