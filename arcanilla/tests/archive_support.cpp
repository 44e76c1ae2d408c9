/*
 * Writes a test archive with libarchive. The format is set first; each entry then gets a header as
 * a symbolic link, a directory or a regular file with permissions 0644, and regular files with
 * data get their bytes. Once a step fails, no further entries are written, but the archive is
 * still closed and freed. The result is true only if opening, every entry and the close all
 * succeeded.
 */
#include "archive_support.h"

#include <QFile>
#include <archive.h>
#include <archive_entry.h>

bool writeArchive(const QString& path, ArchiveFormat format, const std::vector<ArchiveEntry>& entries)
{
    archive* a = archive_write_new();
    switch (format) {
    case ArchiveFormat::Zip: archive_write_set_format_zip(a); break;
    case ArchiveFormat::SevenZip: archive_write_set_format_7zip(a); break;
    case ArchiveFormat::Tar: archive_write_set_format_pax_restricted(a); break;
    }
    bool ok = archive_write_open_filename(a, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    for (const ArchiveEntry& e : entries) {
        if (!ok)
            break;
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        if (e.symlink) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            // For a link, data holds the target path, passed as a NUL-terminated string.
            archive_entry_set_symlink(entry, e.data.constData());
            archive_entry_set_size(entry, 0);
        } else if (e.directory) {
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_size(entry, 0);
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, e.data.size());
        }
        archive_entry_set_perm(entry, 0644);
        ok = archive_write_header(a, entry) == ARCHIVE_OK;
        if (ok && !e.symlink && !e.directory && !e.data.isEmpty())
            ok = archive_write_data(a, e.data.constData(), static_cast<size_t>(e.data.size())) == e.data.size();
        archive_entry_free(entry);
    }
    // The close runs even after a failure, so the handle is always released before
    // archive_write_free.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}
