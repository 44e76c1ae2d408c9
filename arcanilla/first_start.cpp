/*
 * Prepares the program's data folder. It finds that folder and the folder of shipped files, copies
 * in the shipped files that are missing, and unpacks the meaning-text archive once while the
 * marker file is present. At startup installShippedFiles runs before runFirstStartStep, so a
 * marker copied in alongside a new archive triggers the unpacking in that same start. The marker
 * is removed only after a complete unpacking, so a failed or interrupted one is tried again at the
 * next start.
 */
#include "arcanilla/first_start.h"

#include "arcanilla/meaning_archive.h"
#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"
#include "platform/settings/whole_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace arcanilla {
namespace {

QString title() { return QString::fromLatin1(kProgramTitle); }

bool copyWhole(const QString& source, const QString& target, QString* reason)
{
    // Reads the whole source and writes only if the read succeeded; either failure leaves its
    // cause in reason.
    const std::optional<QByteArray> bytes = settings::readWholeFile(source, reason);
    return bytes && settings::writeWholeFile(target, *bytes, reason);
}

} // namespace

QString programFolder() { return forms::dataFolder(QStringLiteral("arcanilla")); }

QString shippedFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("arcanilla-data"));
}

QStringList installShippedFiles(const QString& shipped, const QString& target, QString* error)
{
    QStringList copied;
    const QDir from(shipped);
    const QDir to(target);
    const QString check = QString::fromLatin1(kCheckFile);
    const QString release = QString::fromLatin1(kReleaseArchive);
    bool releaseCopied = false;
    QStringList failed;
    QString reason;
    auto copyOne = [&](const QString& name) {
        // A file already in the target is never overwritten.
        if (to.exists(name))
            return false;
        // Only the first failure's cause is kept, so the message below names the same file whose
        // reason it gives.
        if (!copyWhole(from.filePath(name), to.filePath(name), failed.isEmpty() ? &reason : nullptr)) {
            failed << name;
            return false;
        }
        copied << name;
        return true;
    };
    const QStringList names = from.entryList(QDir::Files, QDir::Name);
    // The marker is held back in this loop so it is copied after the archive, and only when the
    // archive was copied in this same pass.
    for (const QString& name : names) {
        if (name == check)
            continue;
        if (copyOne(name) && name == release)
            releaseCopied = true;
    }
    if (releaseCopied && names.contains(check))
        copyOne(check);
    // A failed copy does not stop the loop; the failures are collected, and the message counts
    // them and names the first.
    if (!failed.isEmpty()) {
        *error = QStringLiteral("No se pudieron instalar %1 archivo(s) en %2, entre ellos %3: %4.")
                     .arg(failed.size())
                     .arg(QDir::toNativeSeparators(target), failed.first(), reason);
    }
    return copied;
}

QString unpackNotice()
{
    return QStringList{
        QStringLiteral(" Ahora se descompactaran los ficheros "),
        QStringLiteral(" de texto para la versión 1.9 Release "),
        QStringLiteral("  Esta acción  sólo ocurrirá una vez  "),
        QStringLiteral("   y equivale a hacer desde el DOS:   "),
        QStringLiteral("     unrar x -y -o+ release.rar       "),
    }
        .join(QStringLiteral("\r\n"));
}

bool runFirstStartStep(const QString& folder, QWidget* parent)
{
    // The marker's name is matched without regard to case. When it is not a file, there is nothing
    // left to unpack.
    const QString checkFile = forms::findFileNoCase(folder, QString::fromLatin1(kCheckFile));
    if (!QFileInfo(checkFile).isFile())
        return true;

    forms::MsgBox(unpackNotice(), forms::vbCritical, title(), parent);

    const QString archive = forms::findFileNoCase(folder, QString::fromLatin1(kReleaseArchive));
    if (!QFileInfo(archive).isFile()) {
        forms::MsgBox(QStringLiteral("No se encontró el archivo: %1").arg(QDir::toNativeSeparators(archive)),
                      forms::vbCritical, title(), parent);
        return false;
    }
    const ExtractResult result = extractMeaningArchive(archive, folder);
    // Refused entries only bring a warning; the unpacking still counts as done if every accepted
    // file came out.
    if (!result.refused.isEmpty()) {
        forms::MsgBox(QStringLiteral("Se han omitido %1 entrada(s) de %2 que no son ficheros de texto de la consulta, "
                                     "entre ellas «%3».")
                          .arg(result.refused.size())
                          .arg(QString::fromLatin1(kReleaseArchive), result.refused.first()),
                      forms::vbExclamation, title(), parent);
    }
    if (!result.complete) {
        forms::MsgBox(result.error, forms::vbCritical, title(), parent);
        return false;
    }
    // If the marker cannot be removed, the step reports failure and the unpacking runs again at
    // the next start, overwriting the files.
    if (!QFile::remove(checkFile)) {
        forms::MsgBox(QStringLiteral("No se pudo borrar el archivo %1.").arg(QDir::toNativeSeparators(checkFile)),
                      forms::vbCritical, title(), parent);
        return false;
    }
    return true;
}

} // namespace arcanilla
