/*
 * Reads and rewrites pivola.dat as a sequence of fixed-size records, matching groups by the
 * trimmed name held in each record's first bytes. The calls that only read (names, find, read) go
 * through load, which reads the whole file anew each time and treats a missing file as empty. The
 * calls that write (store, remove) go through rewrite. Rewrite hands an Edit to
 * settings::changeWholeFile, so reading and writing happen as one step. When stray bytes at the
 * end would be lost, rewrite leaves that step, asks the user, and then starts over.
 */
#include "pivola/group_file.h"

#include "platform/settings/shared_file.h"

#include <QDir>
#include <QFileInfo>

namespace pivola {
namespace {

const QString kDataFile = QStringLiteral("pivola.dat");
// The work file is used only by remove, through workPath.
const QString kWorkFile = QStringLiteral("pivola.aux");

// For example, failure("No se puede leer", r) gives "No se puede leer el fichero de datos
// PIVOLA.DAT: r.".
QString failure(const QString& what, const QString& reason)
{
    return QStringLiteral("%1 el fichero de datos %2: %3.").arg(what, kDataFile.toUpper(), reason);
}

} // namespace

GroupFile::GroupFile(const QString& folder) : folder_(folder) {}

QString GroupFile::path() const { return QDir(folder_).filePath(kDataFile); }

QString GroupFile::workPath() const { return QDir(folder_).filePath(kWorkFile); }

bool GroupFile::exists() const { return QFileInfo::exists(path()); }

bool GroupFile::create(QString* error) const
{
    // An existing file counts as success and is not touched, so create can be called whether or
    // not the file is there.
    if (exists())
        return true;
    QString reason;
    if (!settings::writeWholeFile(path(), {}, &reason, settings::WriteOptions::createOnly())) {
        if (error)
            *error = failure(QStringLiteral("No se puede crear"), reason);
        return false;
    }
    return true;
}

bool GroupFile::load(QByteArray& bytes, QString* error) const
{
    // A missing file reads as zero bytes rather than as an error. Names then gives an empty list,
    // find gives 0 and read gives a blank record.
    if (!exists()) {
        bytes.clear();
        return true;
    }
    QString reason;
    std::optional<QByteArray> read = settings::readWholeFile(path(), &reason);
    if (!read) {
        if (error)
            *error = failure(QStringLiteral("No se puede leer"), reason);
        return false;
    }
    bytes = std::move(*read);
    return true;
}

// Whole records only: a trailing partial record, which the program never writes, is no group.
int GroupFile::recordCount(const QByteArray& bytes)
{
    // For example, 3700 bytes hold 3700 / 1800 = 2 whole records, and the trailing 100 bytes are
    // ignored. The count never goes above kMaxRecords.
    return static_cast<int>(std::min<qsizetype>(bytes.size() / kRecordSize, kMaxRecords));
}

GroupFile::Damage GroupFile::damageOf(const QByteArray& bytes)
{
    // Stray bytes come from the size modulo the record size: 3700 bytes give {3700, 2, 100}, and a
    // file of exact records gives 0.
    return {bytes.size(), recordCount(bytes), bytes.size() % kRecordSize};
}

bool GroupFile::names(QStringList& out, QString* error, Damage* damage) const
{
    QByteArray bytes;
    if (!load(bytes, error))
        return false;
    if (damage)
        *damage = damageOf(bytes);
    out.clear();
    const int count = recordCount(bytes);
    for (int n = 0; n < count; ++n)
        out.append(decodeTrimmedName(QByteArrayView(bytes).sliced(qsizetype(n) * kRecordSize, kRecordSize)));
    return true;
}

bool GroupFile::find(const QString& name, int& number, QString* error) const
{
    QByteArray bytes;
    if (!load(bytes, error))
        return false;
    // Numbers count from 1, so leaving 0 after a full scan with no match means none was found.
    number = 0;
    const int count = recordCount(bytes);
    for (int n = 0; n < count; ++n) {
        if (decodeTrimmedName(QByteArrayView(bytes).sliced(qsizetype(n) * kRecordSize, kRecordSize)) == name) {
            number = n + 1;
            break;
        }
    }
    return true;
}

bool GroupFile::read(const QString& name, GrupoAplicaciones& out, QString* error, Damage* damage) const
{
    QByteArray bytes;
    if (!load(bytes, error))
        return false;
    if (damage)
        *damage = damageOf(bytes);
    // Resetting first means that a name with no match returns the default blank record.
    out = GrupoAplicaciones();
    const int count = recordCount(bytes);
    for (int n = 0; n < count; ++n) {
        const QByteArrayView raw = QByteArrayView(bytes).sliced(qsizetype(n) * kRecordSize, kRecordSize);
        if (decodeTrimmedName(raw) != name)
            continue;
        const GrupoAplicaciones found = decodeRecord(raw);
        // The stored fields are trimmed and then passed through the setters, which fit them back
        // to their field widths.
        out.setNombre(trimBlanks(found.Nombre));
        for (int k = 0; k < kEntryCount; ++k) {
            out.Aplicaciones[k].setNombre(trimBlanks(found.Aplicaciones[k].Nombre));
            out.Aplicaciones[k].setRuta(trimBlanks(found.Aplicaciones[k].Ruta));
            out.Aplicaciones[k].Minimizado = found.Aplicaciones[k].Minimizado;
        }
        break;
    }
    return true;
}

bool GroupFile::rewrite(const Edit& edit, const DiscardCheck& mayDiscard, bool throughWorkFile, QString* error) const
{
    // The user is asked with the lock let go, so that no other copy waits on the answer; the
    // bytes agreed to go only while they are still the ones at the end of the file.
    std::optional<QByteArray> agreed;
    const settings::WriteOptions options
        = throughWorkFile ? settings::WriteOptions::throughWorkFile(workPath()) : settings::WriteOptions();
    // Each pass reads the file again. It ends when the write succeeds, when the user refuses to
    // drop stray bytes, or on a failure. A pass repeats only after the user has agreed to drop
    // bytes.
    for (;;) {
        std::optional<Damage> ask;
        QByteArray asked;
        // Allows the drop when there are no stray bytes, when no one is to be asked, or when these
        // exact bytes were already agreed to. Otherwise it notes what to ask and refuses, so edit
        // returns nothing and the locked step ends without writing.
        const DropCheck mayDrop = [&](const QByteArray& bytes) {
            const Damage damage = damageOf(bytes);
            const QByteArray stray = bytes.right(damage.strayBytes);
            if (stray.isEmpty() || !mayDiscard || stray == agreed)
                return true;
            ask = damage;
            asked = stray;
            return false;
        };
        bool read = false;
        bool refused = false;
        // The flag read tells a failure before the file was read from one after it. The flag
        // refused marks that edit declined, in which case edit or the question has already settled
        // *error.
        const auto change = [&](const std::optional<QByteArray>& current, QString*) {
            read = true;
            // When change is given no current bytes, edit starts from an empty array.
            std::optional<QByteArray> bytes = edit(current.value_or(QByteArray()), mayDrop, error);
            refused = !bytes;
            return bytes;
        };
        QString reason;
        if (settings::changeWholeFile(path(), change, &reason, options))
            return true;
        // The question is put only here, once changeWholeFile has returned, so no other copy waits
        // on the user.
        if (ask) {
            if (!mayDiscard(*ask)) {
                if (error)
                    error->clear();
                return false;
            }
            // If the stray bytes differ on the next pass, they no longer match agreed and the user
            // is asked again.
            agreed = asked;
            continue;
        }
        if (error && !refused)
            *error
                = failure(read ? QStringLiteral("No se puede escribir") : QStringLiteral("No se puede leer"), reason);
        return false;
    }
}

bool GroupFile::store(const GrupoAplicaciones& record, QString* error, const DiscardCheck& mayDiscard) const
{
    // Encoding happens before the file is touched. A character that Windows-1252 cannot hold fails
    // with encodeRecord's message and writes nothing.
    const auto encoded = encodeRecord(record, error);
    if (!encoded)
        return false;
    // The name is fitted to its field and trimmed, so it compares the same way as a name decoded
    // from stored bytes.
    const QString wanted = trimBlanks(fitText(record.Nombre, kGroupNameWidth));
    return rewrite(
        [&](QByteArray bytes, const DropCheck& mayDrop, QString* error) -> std::optional<QByteArray> {
            const int count = recordCount(bytes);
            int target = count;
            for (int n = 0; n < count; ++n) {
                if (decodeTrimmedName(QByteArrayView(bytes).sliced(qsizetype(n) * kRecordSize, kRecordSize))
                    == wanted) {
                    target = n;
                    break;
                }
            }
            // The target reaches kMaxRecords only when appending to a file that already holds
            // 32767 records with no match.
            if (target == kMaxRecords) {
                if (error)
                    *error = QStringLiteral("El fichero de datos %1 no admite más de %2 grupos.")
                                 .arg(kDataFile.toUpper())
                                 .arg(kMaxRecords);
                return std::nullopt;
            }
            // Only an append drops stray bytes, so only an append asks. A record rewritten in
            // place leaves them at the end.
            if (target == count && !mayDrop(bytes))
                return std::nullopt;
            const qsizetype offset = qsizetype(target) * kRecordSize;
            // For example, 3700 bytes with a new name: count 2, offset 3600. The file is cut to
            // 3600 bytes, the replace of length 0 inserts the 1800 new bytes, and the result is
            // 5400 bytes. In place, the replace length is 1800.
            if (target == count)
                bytes.truncate(offset); // a new record also replaces a partial one at the end
            bytes.replace(offset, std::min<qsizetype>(kRecordSize, bytes.size() - offset), *encoded);
            return bytes;
        },
        mayDiscard, false, error);
}

bool GroupFile::remove(const QString& name, QString* error, const DiscardCheck& mayDiscard) const
{
    const QString wanted = trimBlanks(name);
    return rewrite(
        [&](const QByteArray& bytes, const DropCheck& mayDrop, QString*) -> std::optional<QByteArray> {
            // The result never keeps stray bytes, so the question is always put.
            if (!mayDrop(bytes))
                return std::nullopt;
            QByteArray kept;
            const qsizetype whole = bytes.size() / kRecordSize;
            // This counts every whole record, without the kMaxRecords cap that recordCount
            // applies.
            for (qsizetype n = 0; n < whole; ++n) {
                const QByteArrayView raw = QByteArrayView(bytes).sliced(n * kRecordSize, kRecordSize);
                if (decodeTrimmedName(raw) != wanted)
                    kept.append(raw);
            }
            return kept;
        },
        mayDiscard, true, error);
}

} // namespace pivola
