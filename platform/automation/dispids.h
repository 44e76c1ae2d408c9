#pragma once
#include <QtGlobal>

namespace automation {

// A member's dispatch identifier. A class declares the identifiers of its members beside its
// Q_PROPERTY and Q_INVOKABLE declarations, and the events it raises:
//
//   Q_CLASSINFO("dispid:Nif", "0x68030002")          property or method by its name
//   Q_CLASSINFO("dispid:StopPrint", "0x68030003 writeonly")
//   Q_CLASSINFO("event:NewPage", "1")                an event raised with RaiseEvent()
//
// Members without a declared identifier are still reachable by name; they get an identifier
// of their own from 0x40000000 up, stable for the class in one process.
using DispId = qint32;

inline constexpr DispId DISPID_VALUE = 0; // the default member
inline constexpr DispId DISPID_UNKNOWN = -1;
inline constexpr DispId DISPID_ABOUTBOX = -552;
inline constexpr DispId kFirstUndeclaredDispId = 0x40000000;

// How a member is called (combinable, as the old Invoke flags).
enum InvokeFlag : int {
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,
    DISPATCH_PROPERTYPUTREF = 8,
};

} // namespace automation
