/*
 * Recordset is a thin handle that forwards every call to a shared RecordsetImpl, so copies of a
 * handle drive one set. Nearly every call goes through d(), which throws ObjectClosed when the
 * handle holds no impl. isOpen, close and removeListener check the pointer themselves and do
 * nothing on an empty handle. Name-based field access resolves the name to an index, then uses the
 * index-based call. filtered and sorted wrap a newly derived impl in a fresh handle.
 */
#include "platform/db/recordset.h"
#include "platform/db/error.h"
#include "platform/db/recordset_impl.h"

namespace db {

using detail::RecordsetImpl;

// A default-constructed handle holds no impl, so every call that goes through d() throws until it
// is assigned one.
Recordset::Recordset() = default;
Recordset::~Recordset() = default;
// The defaulted copy operations copy the shared_ptr, so both handles use one set and one current
// row.
Recordset::Recordset(const Recordset&) = default;
Recordset& Recordset::operator=(const Recordset&) = default;
// A moved-from handle is left with an empty pointer and behaves like a default-constructed one.
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::shared_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}

// This is the single point where a missing impl turns into ObjectClosed, so each forwarding method
// needs no check of its own.
RecordsetImpl& Recordset::d() const
{
    if (!impl_)
        raise(ObjectClosed);
    return *impl_;
}

// An empty handle answers false here instead of throwing.
bool Recordset::isOpen() const { return impl_ && impl_->isOpen(); }
void Recordset::close()
{
    if (impl_)
        impl_->close();
}
RecordsetType Recordset::type() const { return d().type(); }
bool Recordset::isUpdatable() const { return d().updatable(); }
// Non-empty SQL text wins; otherwise the table name is returned, e.g. a set opened on table
// "Orders" with no SQL gives "Orders".
QString Recordset::source() const
{
    const auto& def = d().definition();
    return def.sql.isEmpty() ? def.table : def.sql;
}
QString Recordset::tableName() const { return d().tableName(); }

int Recordset::fieldCount() const { return d().fieldCount(); }
const FieldInfo& Recordset::fieldInfo(int index) const { return d().fieldInfo(index); }
int Recordset::fieldIndex(const QString& name) const { return d().findField(name); }
QStringList Recordset::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < d().fieldCount(); ++i)
        names << d().fieldInfo(i).name;
    return names;
}
Value Recordset::value(int index) const { return d().value(index); }
// By-name access resolves through requireField, while fieldIndex uses findField, which the header
// documents as returning -1 for an unknown name.
Value Recordset::value(const QString& name) const { return d().value(d().requireField(name)); }
void Recordset::setValue(int index, const Value& v) { d().setValue(index, v); }
void Recordset::setValue(const QString& name, const Value& v) { d().setValue(d().requireField(name), v); }

bool Recordset::bof() const { return d().bof(); }
bool Recordset::eof() const { return d().eof(); }
void Recordset::moveFirst() { d().moveFirst(); }
void Recordset::moveLast() { d().moveLast(); }
void Recordset::moveNext() { d().moveNext(); }
void Recordset::movePrevious() { d().movePrevious(); }
int Recordset::recordCount() const { return d().recordCount(); }
int Recordset::absolutePosition() const { return d().absolutePosition(); }
void Recordset::setAbsolutePosition(int position) { d().setAbsolutePosition(position); }
Bookmark Recordset::bookmark() const { return d().bookmark(); }
void Recordset::setBookmark(const Bookmark& b) { d().setBookmark(b); }
Bookmark Recordset::lastModified() const { return d().lastModified(); }

EditMode Recordset::editMode() const { return d().editMode(); }
void Recordset::addNew() { d().addNew(); }
void Recordset::edit() { d().edit(); }
void Recordset::update() { d().update(); }
void Recordset::cancelUpdate() { d().cancelUpdate(); }
void Recordset::remove() { d().remove(); }

bool Recordset::findFirst(const Condition& c) { return d().find(c, RecordsetImpl::Direction::First); }
bool Recordset::findNext(const Condition& c) { return d().find(c, RecordsetImpl::Direction::Next); }
bool Recordset::findLast(const Condition& c) { return d().find(c, RecordsetImpl::Direction::Last); }
bool Recordset::findPrevious(const Condition& c) { return d().find(c, RecordsetImpl::Direction::Previous); }
bool Recordset::noMatch() const { return d().noMatch(); }
void Recordset::setIndex(const QString& indexName) { d().setIndex(indexName); }
QString Recordset::index() const { return d().index(); }

// Surrounding spaces are dropped, so " >= " matches GreaterEqual; any other text, such as "=>",
// raises InvalidArgument carrying the text as passed.
bool Recordset::seek(const QString& comparison, const ValueList& key)
{
    const QString c = comparison.trimmed();
    Op op;
    if (c == QLatin1String("="))
        op = Op::Equal;
    else if (c == QLatin1String(">="))
        op = Op::GreaterEqual;
    else if (c == QLatin1String(">"))
        op = Op::Greater;
    else if (c == QLatin1String("<="))
        op = Op::LessEqual;
    else if (c == QLatin1String("<"))
        op = Op::Less;
    else
        raise(InvalidArgument, comparison);
    return d().seek(op, key);
}
bool Recordset::seek(Op comparison, const ValueList& key) { return d().seek(comparison, key); }

// derive gets the condition and a null order here; sorted passes the reverse.
Recordset Recordset::filtered(const Condition& condition) const { return Recordset(d().derive(&condition, nullptr)); }
Recordset Recordset::sorted(const SortList& order) const { return Recordset(d().derive(nullptr, &order)); }
Recordset Recordset::sorted(const QString& field, bool descending) const
{
    // One field becomes a single-entry SortList, so sorted("Name", true) is sorted({Sort{"Name",
    // true}}).
    return sorted(SortList{Sort{field, descending}});
}
Condition Recordset::filter() const { return d().definition().where; }
SortList Recordset::sort() const { return d().definition().order; }
void Recordset::requery() { d().requery(); }
ValueList Recordset::rowAt(int position) const { return d().rowAt(position); }
void Recordset::lookAtFile() { d().lookAtFile(); }

void Recordset::addListener(RecordsetListener* listener) { d().addListener(listener); }
// Unlike addListener, this does not throw on an empty handle: it just returns.
void Recordset::removeListener(RecordsetListener* listener)
{
    if (impl_)
        impl_->removeListener(listener);
}

} // namespace db
