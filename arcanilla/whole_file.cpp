/*
 * Writes through a sibling file named as the target plus ".part": open truncates it, each write
 * must take every byte, and commit flushes, closes and renames it over the target. Until commit
 * succeeds, the destructor deletes the part file and the target is untouched.
 */
#include "arcanilla/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace arcanilla {

WholeFile::WholeFile(const QString& target)
    : target_(target)
    , part_(target + QStringLiteral(".part"))
{
}

WholeFile::~WholeFile()
{
    if (!committed_) {
        part_.close();
        part_.remove();
    }
}

bool WholeFile::open()
{
    if (part_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    error_ = part_.errorString();
    return false;
}

bool WholeFile::write(const char* data, qint64 size)
{
    if (part_.write(data, size) == size)
        return true;
    error_ = part_.errorString();
    return false;
}

bool WholeFile::commit()
{
    if (!part_.flush()) {
        error_ = part_.errorString();
        return false;
    }
    part_.close();
    // rename() replaces the target in one step where QFile::rename would refuse.
    if (std::rename(QFile::encodeName(part_.fileName()).constData(), QFile::encodeName(target_).constData()) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Set only after the rename succeeds, so a failed commit still lets the destructor delete the
    // part file.
    committed_ = true;
    return true;
}

} // namespace arcanilla
