#pragma once
#include "platform/db/condition.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace zentrafix {

// The first day of the month a month box shows ("mm/yyyy"); nullopt when it holds no month.
std::optional<QDate> monthOf(const QString& text);

// The filters of a client's history, applied in turn: the client (unless every client is
// asked for), then FECHAREAL from day 1 of the first month to day 31 of the last, as the
// number yyyymmdd. A month box that holds no month leaves its bound out.
std::vector<db::Condition> historyFilters(const QString& client, bool allClients, const QString& fromMonth,
                                          const QString& toMonth);

} // namespace zentrafix
