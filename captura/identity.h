#pragma once
#include <QtGlobal>

// What hosts bind to: the fixed identities of the capture control, its members with their
// dispatch identifiers and the names it persists. Chosen once; never change them.
namespace captura::identity {

inline constexpr char kLibraryName[] = "Captura";
inline constexpr char kLibraryHelp[] = "Captura";
inline constexpr char kLibId[] = "{25EA1EA0-FE71-4549-86C0-3E7FA8A79BC0}";
inline constexpr int kLibVersionMajor = 1;
inline constexpr int kLibVersionMinor = 0;
inline constexpr int kLibLocale = 1033;

inline constexpr char kClassName[] = "wndCaptura";
inline constexpr char kClsId[] = "{5216AD8D-6DA5-4157-A0F8-326D306AA098}";
inline constexpr char kProgId[] = "Captura.wndCaptura";
inline constexpr char kLibraryFile[] = "Captura.ocx";

inline constexpr char kDefaultInterface[] = "_wndCaptura";
inline constexpr char kDefaultInterfaceId[] = "{B7279140-1CB6-48D1-8180-6322F3806FA7}";
inline constexpr char kEventInterface[] = "__wndCaptura"; // declares no events
inline constexpr char kEventInterfaceId[] = "{9DB49935-C133-4392-9458-C3F4817E5163}";
inline constexpr char kAreaEnum[] = "tArea";
inline constexpr char kAreaEnumId[] = "{677D4966-8771-4D31-B7BE-8D6F72F8F582}";

// Version resource.
inline constexpr char kProductName[] = "Captura";
inline constexpr char kInternalName[] = "Captura";
inline constexpr char kFileVersion[] = "1.00";
inline constexpr char kProductVersion[] = "1.00";
inline constexpr int kLanguage = 0x040A;

// Members of _wndCaptura, in interface order.
inline constexpr qint32 kDispidArea = 0; // the default member
inline constexpr qint32 kDispidImagen = 0x68030000;
inline constexpr qint32 kDispidCaptura = 0x60030003;

enum class MemberKind { PropertyGet, PropertyPut, Method };

struct Member {
    const char* name;
    MemberKind kind;
    qint32 dispid;
    const char* help;
};

inline constexpr char kHelpArea[] = "Establece el área a capturar cuando se llame al método Captura";
inline constexpr char kHelpImagen[] = "Devuelve la imagen capturada";
inline constexpr char kHelpCaptura[] = "Al llamar a este método se efectúa la captura";

inline constexpr Member kMembers[] = {
    {"Area", MemberKind::PropertyGet, kDispidArea, kHelpArea},
    {"Area", MemberKind::PropertyPut, kDispidArea, kHelpArea},
    {"Imagen", MemberKind::PropertyGet, kDispidImagen, kHelpImagen}, // read-only
    {"Captura", MemberKind::Method, kDispidCaptura, kHelpCaptura},
};

// Persisted through the host's property bag.
inline constexpr char kPropArea[] = "Area";
inline constexpr qint32 kAreaDefault = 0;

// Fixed size of the control, and its extent as a host stores it.
inline constexpr int kSizeTwips = 384;
inline constexpr int kExtentHimetric = 677;

} // namespace captura::identity
