#pragma once
#include "platform/automation/dispids.h"

#include <QString>
#include <QVariantList>
#include <functional>

class QObject;

namespace automation {

// A host's handler for the events of one object. Arguments are passed by reference: a
// handler may change them (a page number, a Cancel flag) and the object reads them back.
using EventHandler = std::function<void(DispId id, const QString& name, QVariantList& args)>;

// Raises the declared event `name` (Q_CLASSINFO("event:<name>", "<dispid>")) of `source` to the
// handlers hosts connected through Dispatch::advise(), in the order they were connected, and
// returns when all have run. Afterwards `args` holds what the handlers left in them.
void RaiseEvent(QObject* source, const QString& name, QVariantList& args);

namespace detail {
int adviseEvents(QObject* source, EventHandler handler);
void unadviseEvents(QObject* source, int cookie);
} // namespace detail

} // namespace automation
