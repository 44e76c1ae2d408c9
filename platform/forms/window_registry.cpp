/*
 * Keeps each named window's factory and live instance in a map keyed by the case-folded name.
 * window() returns the live instance. Otherwise it builds one with the parent widget, names it,
 * records it with a rising serial, hands it to the placer and emits created. Because the instance
 * is held by a QPointer, a destroyed window clears itself, and the next window() call makes a new
 * one. The serials give the creation order that openNames and closeAll use.
 */
#include "platform/forms/window_registry.h"

#include <QMdiSubWindow>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace forms {

namespace {
// Case folding makes "FCLIENTES", "fclientes" and "FClientes" the same key.
QString folded(const QString& name) { return name.toCaseFolded(); }
} // namespace

WindowRegistry::WindowRegistry(QObject* parent) : QObject(parent) {}

WindowRegistry::~WindowRegistry() = default;

void WindowRegistry::setParentWidget(QWidget* parent) { parent_ = parent; }

void WindowRegistry::define(const QString& name, Factory factory)
{
    // Redefining a name replaces its factory and stored spelling but keeps any open instance and
    // its serial.
    Entry& e = entries_[folded(name)];
    e.name = name;
    e.factory = std::move(factory);
}

bool WindowRegistry::isDefined(const QString& name) const { return entry(name) != nullptr; }

QStringList WindowRegistry::definedNames() const
{
    QStringList out;
    // Names come out in the map's folded-key order, not in the order they were defined.
    for (const auto& [key, e] : entries_)
        out << e.name;
    return out;
}

WindowRegistry::Entry* WindowRegistry::entry(const QString& name)
{
    auto it = entries_.find(folded(name));
    return it == entries_.end() ? nullptr : &it->second;
}

const WindowRegistry::Entry* WindowRegistry::entry(const QString& name) const
{
    auto it = entries_.find(folded(name));
    return it == entries_.end() ? nullptr : &it->second;
}

QWidget* WindowRegistry::find(const QString& name) const
{
    const Entry* e = entry(name);
    return e ? static_cast<QWidget*>(e->instance.data()) : nullptr;
}

QWidget* WindowRegistry::window(const QString& name)
{
    Entry* e = entry(name);
    if (!e || !e->factory)
        return nullptr;
    if (e->instance)
        return static_cast<QWidget*>(e->instance.data());
    // parent_ is null when no parent was set or when the parent has been destroyed.
    QWidget* w = e->factory(static_cast<QWidget*>(parent_.data()));
    if (!w)
        return nullptr;
    // A window left unnamed by its factory takes the name as defined, for example "FCLIENTES".
    if (w->objectName().isEmpty())
        w->setObjectName(e->name);
    // The factory may have run code that re-entered the registry; keep the first instance.
    Entry* again = entry(name);
    again->instance = w;
    // Each creation takes a higher serial, so a window made again sorts after every window already
    // open.
    again->serial = ++serial_;
    if (placer_)
        placer_(w);
    emit created(again->name, w);
    return w;
}

QStringList WindowRegistry::openNames() const
{
    std::vector<const Entry*> open;
    for (const auto& [key, e] : entries_)
        if (e.instance)
            open.push_back(&e);
    // Sorting by serial restores creation order, which the map's key order does not keep.
    std::sort(open.begin(), open.end(), [](const Entry* a, const Entry* b) { return a->serial < b->serial; });
    QStringList out;
    for (const Entry* e : open)
        out << e->name;
    return out;
}

void WindowRegistry::closeAll()
{
    // The loop works over a list of names taken beforehand. find() is asked again for each name,
    // so a window that is already gone gives null and is skipped.
    for (const QString& name : openNames()) {
        if (QWidget* w = find(name)) {
            // A window placed inside a frame closes with the frame's child window around it.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                sub->close();
            else
                w->close();
        }
    }
}

} // namespace forms
