#pragma once
#include "pivola/group_record.h"

#include <QStringList>
#include <functional>

namespace pivola {

// pivola.dat: a plain sequence of 1800-byte group records in insertion order. Names are
// compared exactly (case and accents count) after trimming the stored name; the name
// sought is used as given. Each call reads the file afresh; nothing stays open.
// Calls that fail return false with a message for the user in *error.
class GroupFile {
public:
    static constexpr int kMaxRecords = 32767; // record numbers are 16-bit

    // What a read finds after the last whole record. The program never writes a partial
    // record, so stray bytes mean a damaged file; no group is read from them.
    struct Damage {
        qint64 size = 0;       // bytes in the file
        int records = 0;       // whole records read
        qint64 strayBytes = 0; // bytes after the last whole record
    };
    // Asked before a write would drop a damaged file's stray bytes. When it answers false
    // the file stays as it is, and the call returns false with *error empty.
    using DiscardCheck = std::function<bool(const Damage&)>;

    explicit GroupFile(const QString& folder);

    QString path() const;
    QString workPath() const; // pivola.aux, the work file of a deletion
    bool exists() const;

    // Creates the file empty when it is missing.
    bool create(QString* error) const;

    // The trimmed names of every record, in file order, repeats and blanks included.
    bool names(QStringList& out, QString* error, Damage* damage = nullptr) const;

    // The number (from 1) of the first record whose trimmed name equals name; 0 for none.
    bool find(const QString& name, int& number, QString* error) const;

    // The first group of that name, every text field trimmed and blank-padded again; a
    // blank record (blank name, all flags 0) when there is none.
    bool read(const QString& name, GrupoAplicaciones& out, QString* error, Damage* damage = nullptr) const;

    // Rewrites the first record of the record's trimmed name in place, or appends it.
    // The file is replaced whole, so a failure leaves the old file as it was. A new record
    // takes the place of stray bytes at the end; a record rewritten in place keeps them.
    bool store(const GrupoAplicaciones& record, QString* error, const DiscardCheck& mayDiscard = {}) const;

    // Drops every record whose trimmed name equals trimmed name, closing the gaps: the
    // rest is written to pivola.aux, which then replaces pivola.dat in one step. Stray
    // bytes at the end are not written.
    bool remove(const QString& name, QString* error, const DiscardCheck& mayDiscard = {}) const;

private:
    // Reads the file, lets edit make its new bytes (nothing, with *error, to write nothing)
    // and writes them, under the lock that keeps another copy's change of the file from
    // falling between the read and the write. Before it drops stray bytes, edit asks
    // mayDrop, which answers for mayDiscard without holding up other copies.
    using DropCheck = std::function<bool(const QByteArray& bytes)>;
    using Edit = std::function<std::optional<QByteArray>(QByteArray bytes, const DropCheck& mayDrop, QString* error)>;
    bool rewrite(const Edit& edit, const DiscardCheck& mayDiscard, bool throughWorkFile, QString* error) const;
    bool load(QByteArray& bytes, QString* error) const;
    static int recordCount(const QByteArray& bytes);
    static Damage damageOf(const QByteArray& bytes);

    QString folder_;
};

} // namespace pivola
