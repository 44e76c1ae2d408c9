#pragma once
#include <QString>
#include <QtGlobal>
#include <stdexcept>

namespace automation {

// Status codes keep the old platform's values, so code ported from it compares them as before.
using HResult = qint32;

inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_FAIL = static_cast<HResult>(0x80004005u);
inline constexpr HResult E_POINTER = static_cast<HResult>(0x80004003u);
inline constexpr HResult E_ACCESSDENIED = static_cast<HResult>(0x80070005u);
inline constexpr HResult E_INVALIDARG = static_cast<HResult>(0x80070057u);
inline constexpr HResult CLASS_E_CLASSNOTAVAILABLE = static_cast<HResult>(0x80040111u);
inline constexpr HResult REGDB_E_CLASSNOTREG = static_cast<HResult>(0x80040154u);
inline constexpr HResult CO_E_CLASSSTRING = static_cast<HResult>(0x800401F3u);
inline constexpr HResult CO_E_DLLNOTFOUND = static_cast<HResult>(0x800401F8u);
inline constexpr HResult CO_E_ERRORINDLL = static_cast<HResult>(0x800401F9u);
inline constexpr HResult SELFREG_E_CLASS = static_cast<HResult>(0x80040201u);
inline constexpr HResult DISP_E_MEMBERNOTFOUND = static_cast<HResult>(0x80020003u);
inline constexpr HResult DISP_E_TYPEMISMATCH = static_cast<HResult>(0x80020005u);
inline constexpr HResult DISP_E_UNKNOWNNAME = static_cast<HResult>(0x80020006u);
inline constexpr HResult DISP_E_EXCEPTION = static_cast<HResult>(0x80020009u);
inline constexpr HResult DISP_E_OVERFLOW = static_cast<HResult>(0x8002000Au);
inline constexpr HResult DISP_E_BADPARAMCOUNT = static_cast<HResult>(0x8002000Eu);

// A failed automation call, creation or registration. Components throw it from their members
// to fail the call; hosts catch it (or let a failing step pass, as the old code did).
class Error : public std::runtime_error {
public:
    Error(HResult code, const QString& message);
    explicit Error(HResult code);

    HResult code() const { return code_; }
    QString message() const { return message_; }

private:
    HResult code_;
    QString message_;
};

// The standard text of a status code.
QString describe(HResult code);

// The text of the last failure a component's entry point reported (registration writes it,
// since the entry points themselves can only return a code).
QString lastEntryPointError();
void setLastEntryPointError(const QString& message);

} // namespace automation
