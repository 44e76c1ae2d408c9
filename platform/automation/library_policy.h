#pragma once
#include <QString>
#include <QStringList>

namespace automation {

// Component libraries are loaded only from the suite's own folders: the library folder beside
// the running program (<program folder>/../lib, which is the build tree's lib/ and an
// installed prefix's lib/), the build tree this code was built in, and the install prefix.
QStringList allowedLibraryFolders();

// True when the file exists and, with links resolved, lies inside an allowed folder;
// otherwise false with the reason in *why.
bool isAllowedLibrary(const QString& path, QString* why = nullptr);

// Throws Error(E_ACCESSDENIED) with a clear message when the library may not be loaded.
void checkAllowedLibrary(const QString& path);

// The file of a component library by its base name ("letrix" -> .../lib/libletrix.so),
// searched in the allowed folders; empty when there is none.
QString findComponentLibrary(const QString& baseName);

} // namespace automation
