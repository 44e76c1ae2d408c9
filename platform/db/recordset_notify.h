#pragma once
// Internal: telling a record set's listeners, for the parts of the set that move or change it.
#include "platform/db/recordset_impl.h"

#include <algorithm>
#include <vector>

namespace db::detail {

template <typename F>
void RecordsetImpl::notify(F f)
{
    if (listeners_.empty())
        return;
    Recordset handle(shared_from_this());
    const std::vector<RecordsetListener*> copy = listeners_;
    for (RecordsetListener* l : copy)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            f(*l, handle);
}

} // namespace db::detail
