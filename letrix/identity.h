#pragma once
// The fixed identities and version texts of the Letrix component. Hosts create the control
// and bind to its members by these values: they never change between builds.
#include "platform/automation/dispids.h"

namespace letrix {

inline constexpr char kProgId[] = "Letrix.Letrabox";
inline constexpr char kClassName[] = "Letrabox";

// Type library "Letrix", version 5.0, locale 0x409, a control library.
inline constexpr char kTypeLibraryName[] = "Letrix";
inline constexpr char kTypeLibraryId[] = "{E4122731-885C-4A1E-BF3B-DC5F9978F94E}";
inline constexpr int kTypeLibraryMajor = 5;
inline constexpr int kTypeLibraryMinor = 0;
inline constexpr int kTypeLibraryLocale = 0x409;
inline constexpr char kTypeLibraryHelp[] = "Letrabox 1.0.1: letra de control del NIF a partir del DNI";

inline constexpr char kInterfaceId[] = "{F51C3DFC-2101-493A-B668-649B3AF00D82}";      // _Letrabox
inline constexpr char kClassId[] = "{40BD3186-AACE-4E6D-8DEF-920D35E70263}";          // Letrabox
inline constexpr char kEventInterfaceId[] = "{F251B09C-383C-4936-9A75-5BC00571219F}"; // __Letrabox

// Members of _Letrabox, in interface order.
inline constexpr automation::DispId kDispIdNif = 0x68030002;
inline constexpr automation::DispId kDispIdDNI = 0x68030001;
inline constexpr automation::DispId kDispIdCalcular = 0x60030003;
inline constexpr automation::DispId kDispIdVersion = 0x68030000;
inline constexpr automation::DispId kDispIdAcerca = automation::DISPID_ABOUTBOX;

// The release the control reports as its Version.
inline constexpr char kRelease[] = "1.0.1";

// Version resource (US English, Unicode), with the self-registration mark.
inline constexpr char kFileVersion[] = "1.00.0001";
inline constexpr char kProductVersion[] = "1.00.0001";
inline constexpr char kFileDescription[] = "Cálculo del NIF a partir del DNI.";
inline constexpr char kProductName[] = "Letrabox v1.0";
inline constexpr char kInternalName[] = "Letrix";
inline constexpr char kOriginalFilename[] = "Letrix.ocx";
inline constexpr bool kSelfRegister = true;

} // namespace letrix
