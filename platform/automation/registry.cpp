/*
 * Stores registered component classes in a JSON object whose "classes" array holds one object per
 * class. The file is found by a process override, then an environment variable, then the user's
 * generic configuration folder. Every lookup rereads the whole file, so it sees writes made by
 * other processes, and an absent file reads as an empty list. Changes go through update(), which
 * holds a lock file beside the registry while it reads the list, lets a callback edit it and
 * writes it back. TemporaryRegistry points the override at a file in its own temporary folder and
 * restores the earlier override when destroyed.
 */
#include "platform/automation/registry.h"

#include "platform/automation/errors.h"
#include "platform/settings/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace automation {
namespace {

// Process-wide override set by setFilePath; when empty, filePath falls through to the variable or
// the default location.
QString g_override;

QJsonObject toJson(const ClassRecord& r)
{
    // Class ids are written in braces and upper case, matching the brace form that find()
    // recognises.
    return QJsonObject{
        {"classId", r.classId.toString(QUuid::WithBraces).toUpper()},
        {"progId", r.progId},
        {"name", r.name},
        {"library", r.library},
        {"control", r.control},
    };
}

QList<ClassRecord> readFile(const QString& path)
{
    // A missing file is an empty registry rather than an error, so the first add() starts from
    // nothing.
    if (!QFile::exists(path))
        return {};
    QString reason;
    const std::optional<QByteArray> bytes = settings::readWholeFile(path, &reason);
    if (!bytes)
        throw Error(E_ACCESSDENIED,
                    QStringLiteral("No se puede leer el registro de componentes %1: %2")
                        .arg(QDir::toNativeSeparators(path), reason));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &parseError);
    // Anything but a JSON object, a top-level array included, counts as damaged and throws with
    // advice to delete the file.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        throw Error(E_FAIL,
                    QStringLiteral("El registro de componentes %1 está dañado. "
                                   "Bórrelo y vuelva a registrar los componentes.")
                        .arg(QDir::toNativeSeparators(path)));
    QList<ClassRecord> records;
    // A missing "classes" key reads as an empty array, and missing fields become empty strings or
    // false.
    for (const QJsonValue& v : doc.object().value("classes").toArray()) {
        const QJsonObject o = v.toObject();
        ClassRecord r;
        r.classId = QUuid::fromString(o.value("classId").toString());
        r.progId = o.value("progId").toString();
        r.name = o.value("name").toString();
        r.library = o.value("library").toString();
        r.control = o.value("control").toBool();
        // A missing or unparsable class id becomes the null UUID, and that entry is dropped.
        if (!r.classId.isNull())
            records.append(r);
    }
    return records;
}

void writeFile(const QString& path, const QList<ClassRecord>& records)
{
    QJsonArray classes;
    for (const ClassRecord& r : records)
        classes.append(toJson(r));
    QString reason;
    if (!settings::writeWholeFile(path, QJsonDocument(QJsonObject{{"classes", classes}}).toJson(), &reason))
        throw Error(E_ACCESSDENIED,
                    QStringLiteral("No se puede escribir el registro de componentes %1: %2")
                        .arg(QDir::toNativeSeparators(path), reason));
}

// Runs a read-modify-write of the registry file under a lock file beside it.
template <class Change>
void update(Change change)
{
    const QString path = Registry::filePath();
    // The folder is created first because both the lock file and the registry file live in it.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw Error(E_ACCESSDENIED,
                    QStringLiteral("No se puede crear la carpeta del registro de componentes %1.")
                        .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    QLockFile lock(path + QStringLiteral(".lock"));
    // Waits up to 5000 ms. LockFailedError means another process holds the lock; any other error
    // means the lock file could not be created.
    if (!lock.tryLock(5000)) {
        if (lock.error() == QLockFile::LockFailedError)
            throw Error(E_ACCESSDENIED,
                        QStringLiteral("El registro de componentes %1 está bloqueado por otro programa.")
                            .arg(QDir::toNativeSeparators(path)));
        throw Error(E_ACCESSDENIED,
                    QStringLiteral("No se puede crear el archivo de bloqueo %1 del registro de componentes.")
                        .arg(QDir::toNativeSeparators(lock.fileName())));
    }
    // Reading, changing and writing all happen under the lock, so two processes adding at once
    // cannot lose each other's records. The lock is released when `lock` leaves scope, after the
    // write or on a throw.
    QList<ClassRecord> records = readFile(path);
    change(records);
    writeFile(path, records);
}

} // namespace

QString Registry::filePath()
{
    if (!g_override.isEmpty())
        return g_override;
    const QString fromEnv = qEnvironmentVariable("SUITE_COMPONENT_REGISTRY");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/suite/components.json");
}

void Registry::setFilePath(const QString& path) { g_override = path; }

std::optional<ClassRecord> Registry::find(const QString& progIdOrClassId)
{
    const QString key = progIdOrClassId.trimmed();
    // A key starting with a brace is looked up only as a class id: if it does not parse, the
    // result is empty, with no fallback to a programmatic-id search.
    if (key.startsWith(QLatin1Char('{'))) {
        const QUuid id = QUuid::fromString(key);
        return id.isNull() ? std::nullopt : findClass(id);
    }
    for (const ClassRecord& r : readFile(filePath()))
        if (!r.progId.isEmpty() && r.progId.compare(key, Qt::CaseInsensitive) == 0)
            return r;
    return std::nullopt;
}

std::optional<ClassRecord> Registry::findClass(const QUuid& classId)
{
    for (const ClassRecord& r : readFile(filePath()))
        if (r.classId == classId)
            return r;
    return std::nullopt;
}

QList<ClassRecord> Registry::classes() { return readFile(filePath()); }

void Registry::add(const QList<ClassRecord>& added)
{
    update([&](QList<ClassRecord>& records) {
        for (const ClassRecord& a : added) {
            // For each added record: drop any record with the same class id, clear the
            // programmatic id of any other record claiming it, then append. Adding A and then B
            // with the same progId leaves A with an empty progId. Within one call, later items
            // beat earlier ones in the same way.
            records.removeIf([&](const ClassRecord& r) { return r.classId == a.classId; });
            for (ClassRecord& r : records)
                if (r.progId.compare(a.progId, Qt::CaseInsensitive) == 0)
                    r.progId.clear();
            records.append(a);
        }
    });
}

void Registry::remove(const QList<QUuid>& classIds)
{
    update([&](QList<ClassRecord>& records) {
        // Ids not in the file match nothing and leave the list unchanged.
        records.removeIf([&](const ClassRecord& r) { return classIds.contains(r.classId); });
    });
}

// previous_ captures the override before it is replaced. dir_ is declared first, so it exists when
// filePath() reads its path here.
TemporaryRegistry::TemporaryRegistry() : dir_(std::make_unique<QTemporaryDir>()), previous_(g_override)
{
    Registry::setFilePath(filePath());
}

// Puts back whatever override was active, so nested temporary registries unwind in reverse order.
TemporaryRegistry::~TemporaryRegistry() { Registry::setFilePath(previous_); }

QString TemporaryRegistry::filePath() const { return QDir(dir_->path()).filePath(QStringLiteral("components.json")); }

QString TemporaryRegistry::folder() const { return dir_->path(); }

} // namespace automation
