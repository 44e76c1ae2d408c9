#include "platform/db/recordset_impl.h"
#include "platform/db/error.h"
#include "platform/db/recordset_notify.h"

#include <algorithm>

namespace db::detail {

void RecordsetImpl::requireCurrent() const
{
    if (onDeleted_)
        raise(RecordDeleted);
    if (!hasCurrent())
        raise(NoCurrentRecord);
}

bool RecordsetImpl::hasCurrent() const
{
    if (onDeleted_ || pos_ < 0)
        return false;
    if (pos_ < int(keys_.size()))
        return true;
    return (!tail_.empty() || !backRev_.empty()) && pos_ >= restStart() && pos_ < tailStart() + int(tail_.size());
}

void RecordsetImpl::moveTo(int newPos, ValueList* preloaded)
{
    notify([](RecordsetListener& l, Recordset& r) { l.aboutToMove(r); });
    discardEdit();
    pos_ = newPos;
    onDeleted_ = false;
    rowLoaded_ = false;
    if (preloaded && hasCurrent()) {
        ownRow_ = std::move(*preloaded);
        current_ = ownRow_.data();
        rowLoaded_ = true;
    }
    notify([](RecordsetListener& l, Recordset& r) { l.moved(r); });
}

bool RecordsetImpl::bof()
{
    if (!onDeleted_ && isEmpty())
        return true;
    return !onDeleted_ && pos_ < 0;
}

bool RecordsetImpl::eof()
{
    if (!onDeleted_ && isEmpty())
        return true;
    if (onDeleted_ || pos_ < 0 || hasCurrent())
        return false;
    return pos_ >= size();
}

void RecordsetImpl::moveFirst()
{
    ensureOpen();
    if (isEmpty())
        raise(NoCurrentRecord);
    moveTo(0);
}

void RecordsetImpl::moveLast()
{
    ensureOpen();
    if (isEmpty())
        raise(NoCurrentRecord);
    notify([](RecordsetListener& l, Recordset& r) { l.aboutToMove(r); });
    discardEdit();
    // Storing the boxes may have added a row: the last row is taken afterwards. A set not
    // read to its end reads its last rows from there.
    if (!complete_ && tail_.empty() && backRev_.empty() && unreadRows() > 0)
        readBackPage();
    pos_ = size() - 1;
    onDeleted_ = false;
    rowLoaded_ = false;
    notify([](RecordsetListener& l, Recordset& r) { l.moved(r); });
}

void RecordsetImpl::moveNext()
{
    ensureOpen();
    if (onDeleted_) {
        moveTo(reach(pos_) ? pos_ : size());
        return;
    }
    if (eof())
        raise(NoCurrentRecord);
    moveTo(reach(pos_ + 1) ? pos_ + 1 : size());
}

void RecordsetImpl::movePrevious()
{
    ensureOpen();
    if (onDeleted_) {
        moveTo(std::max(-1, pos_ - 1));
        return;
    }
    if (bof())
        raise(NoCurrentRecord);
    const int p = pos_ - 1;
    if (p >= 0)
        reach(p);
    moveTo(p);
}

void RecordsetImpl::setAbsolutePosition(int p)
{
    ensureOpen();
    if (!reach(p))
        raise(InvalidArgument, QString::number(p));
    moveTo(p);
}

Bookmark RecordsetImpl::bookmark() const
{
    ensureOpen();
    requireCurrent();
    return Bookmark{keyAt(pos_), true};
}

void RecordsetImpl::setBookmark(const Bookmark& b)
{
    ensureOpen();
    if (!b.valid)
        raise(InvalidBookmark);
    const int p = positionOf(b.key);
    if (p < 0)
        raise(InvalidBookmark);
    moveTo(p);
}

} // namespace db::detail
