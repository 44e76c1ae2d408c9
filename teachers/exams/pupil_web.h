#pragma once
#include <QUrl>
#include <optional>

namespace teachers::exams {

// "http://www." and the empty text both mean the pupil has no web address.
bool hasWebAddress(const QString& stored);

// The address "Go" may hand to the browser: http and https only (an address typed without
// a scheme is taken as http); nullopt for anything else.
std::optional<QUrl> openableWebAddress(const QString& typed);

} // namespace teachers::exams
