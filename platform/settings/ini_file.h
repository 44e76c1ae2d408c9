#pragma once
#include "platform/settings/whole_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <functional>
#include <optional>

namespace settings {

// A settings file of [sections] and key=value lines, read as the old platform read
// them: sections and keys without regard to case, the first of a repeated key counts,
// blanks around a value and the quotes enclosing it are no part of it, and nothing else
// (commas, semicolons, backslashes) has a meaning of its own. The text is UTF-8 when it
// is valid UTF-8 or starts with the UTF-8 mark, else Windows-1252, and is written back in
// the same. Changes keep every
// other line as it was.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(QByteArrayView bytes);

    // Reads the file; a missing file reads as empty. False, with the system's reason in
    // *reason, when it is there but cannot be read.
    bool load(const QString& path, QString* reason = nullptr);
    // Writes the file whole (writeWholeFile). False, with *reason, when it was not written.
    bool save(const QString& path, QString* reason = nullptr) const;
    // Changes the file as it is at this moment, under its lock (settings/shared_file.h):
    // loads it, lets edit change it and writes it, so that keys another running program
    // changed meanwhile stay as it left them. False, with *reason, when it was not written.
    static bool change(const QString& path, const std::function<void(IniFile&)>& edit, QString* reason = nullptr,
                       const WriteOptions& options = {});

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // Takes the key's line out; false when there was none.
    bool remove(const QString& section, const QString& key);

    // The file's bytes; nothing, with the character in *refused, when a Windows-1252 file
    // would have to hold a character that code page lacks.
    std::optional<QByteArray> bytes(QChar* refused = nullptr) const;

private:
    struct Place {
        qsizetype section = -1; // the line of the section's header
        qsizetype end = -1;     // after its last key line
        qsizetype key = -1;     // the key's line
    };
    Place find(const QString& section, const QString& key) const;

    QStringList lines_;
    bool utf8_ = false;
    bool bom_ = false; // UTF-8 marked as such at the start
};

} // namespace settings
