/*
 * Holds an INI settings file as its text lines and reads and edits keys in place. The constructor
 * chooses the encoding and splits the bytes into lines. find makes a single scan that locates the
 * section header, the section's last non-blank line and the first matching key, and value,
 * setValue and remove all work from it. bytes encodes the lines back with CRLF endings in the same
 * encoding. save writes them whole, and change applies an edit to the file's current bytes through
 * changeWholeFile.
 */
#include "platform/settings/ini_file.h"

#include "platform/runtime/cp1252.h"
#include "platform/settings/language.h"
#include "platform/runtime/program_language.h"
#include "platform/settings/text_lines.h"
#include "platform/settings/shared_file.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace settings {
namespace {

std::optional<QString> sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    // A header is a trimmed line starting with '['; anything after the first ']' is ignored, so
    // "[Main] x" names Main.
    if (!t.startsWith(QLatin1Char('[')) || close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

IniFile::IniFile(QByteArrayView bytes)
{
    bom_ = bytes.startsWith("\xEF\xBB\xBF");
    if (bom_)
        bytes = bytes.sliced(3);
    // Pure ASCII counts as UTF-8 only with the mark, so an unmarked ASCII file is written back as
    // Windows-1252.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // This decode only tells whether the bytes are valid UTF-8; the lines are decoded one by one
    // below.
    const QString text = utf8.decode(bytes);
    utf8_ = bom_ || (!ascii && !utf8.hasError());
    for (const QByteArrayView line : splitLines(bytes))
        lines_ << (utf8_ ? QString::fromUtf8(line) : runtime::fromCp1252(line));
}

bool IniFile::load(const QString& path, QString* reason)
{
    const QFileInfo info(path);
    // A dangling link still exists as a link, so it is read and its failure reported instead of
    // being taken as empty.
    if (!info.exists() && !info.isSymLink()) {
        *this = IniFile();
        return true;
    }
    const std::optional<QByteArray> bytes = readWholeFile(path, reason);
    if (!bytes)
        return false;
    *this = IniFile(*bytes);
    return true;
}

IniFile::Place IniFile::find(const QString& section, const QString& key) const
{
    Place place;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const QString& line = lines_.at(i);
        if (const auto name = sectionOf(line)) {
            // The next header after the wanted section ends the scan, so a later repeat of the
            // same section is never searched.
            if (place.section >= 0)
                break;
            // end starts at the header, so a section with no keys takes a new key right after its
            // header.
            if (sameName(*name, section))
                place.section = place.end = i;
            continue;
        }
        // Blank lines do not move end, so an added key goes after the section's last non-blank
        // line and before the blanks that separate it from the next section.
        if (place.section < 0 || line.trimmed().isEmpty())
            continue;
        place.end = i;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Only the first matching key is kept; a repeated key further down is never read, changed
        // or removed.
        if (place.key < 0 && equals >= 0 && sameName(line.left(equals).trimmed(), key))
            place.key = i;
    }
    return place;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const Place place = find(section, key);
    if (place.key < 0)
        return std::nullopt;
    const QString& line = lines_.at(place.key);
    // The value starts after the first '=', so "a=b=c" gives "b=c".
    QString v = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    // Only one enclosing pair of quotes is stripped; a lone quote stays part of the value.
    if (v.size() >= 2 && v.front() == QLatin1Char('"') && v.back() == QLatin1Char('"'))
        v = v.mid(1, v.size() - 2);
    return v;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    return value(section, key).value_or(fallback);
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const Place place = find(section, key);
    // The key is written as passed, so its case may replace a differently cased existing key.
    const QString line = key + QLatin1Char('=') + value;
    if (place.key >= 0)
        lines_[place.key] = line;
    else if (place.section >= 0)
        lines_.insert(place.end + 1, line);
    else
        lines_ << QLatin1Char('[') + section + QLatin1Char(']') << line;
}

bool IniFile::remove(const QString& section, const QString& key)
{
    const Place place = find(section, key);
    if (place.key < 0)
        return false;
    lines_.removeAt(place.key);
    return true;
}

std::optional<QByteArray> IniFile::bytes(QChar* refused) const
{
    // Windows-1252 output can fail on a character the code page lacks; the UTF-8 branch below
    // cannot.
    if (!utf8_)
        return crlfText(lines_, refused);
    QByteArray out = bom_ ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const QString& line : lines_)
        out += line.toUtf8() + "\r\n";
    return out;
}

namespace {

QString refusedText(QChar refused)
{
    return (!runtime::speaksEnglish() ? QStringLiteral("El archivo no puede guardar el carácter «%1»")
                                      : QStringLiteral("The file cannot hold the character \"%1\""))
        .arg(refused);
}

} // namespace

bool IniFile::save(const QString& path, QString* reason) const
{
    QChar refused;
    const std::optional<QByteArray> content = bytes(&refused);
    if (!content) {
        if (reason)
            *reason = refusedText(refused);
        return false;
    }
    return writeWholeFile(path, *content, reason);
}

bool IniFile::change(const QString& path, const std::function<void(IniFile&)>& edit, QString* reason,
                     const WriteOptions& options)
{
    const auto changed = [&](const std::optional<QByteArray>& current, QString* why) {
        // A file with no current bytes reads as empty, so the edit starts from no lines.
        IniFile ini(current.value_or(QByteArray()));
        edit(ini);
        QChar refused;
        std::optional<QByteArray> content = ini.bytes(&refused);
        // *why is filled here only when encoding the edited lines fails.
        if (!content && why)
            *why = refusedText(refused);
        return content;
    };
    return changeWholeFile(path, changed, reason, options);
}

} // namespace settings
