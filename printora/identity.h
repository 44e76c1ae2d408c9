#pragma once
#include <QUuid>

// The library's type identity: what early-binding clients compile against and what the
// component registry records. These values never change between builds.
namespace printora {

inline constexpr const char* kLibraryName = "Printora";
inline constexpr int kLibraryMajorVersion = 1;
inline constexpr int kLibraryMinorVersion = 0;
inline constexpr int kLibraryLocale = 1033;
inline constexpr const char* kConnectProgId = "Printora.Connect";
inline constexpr const char* kConnectClassName = "Connect";

// {675174a9-0ca4-40da-90e9-ee5df63de593}
inline constexpr QUuid kLibraryId{0x675174a9, 0x0ca4, 0x40da, 0x90, 0xe9, 0xee, 0x5d, 0xf6, 0x3d, 0xe5, 0x93};

// Interfaces (_Section, _Page, _Border, _Connect; the event interface __Connect).
// {76bd7f68-5811-4728-ae99-541cee1a8944}
inline constexpr QUuid kSectionInterfaceId{0x76bd7f68, 0x5811, 0x4728, 0xae, 0x99, 0x54, 0x1c, 0xee, 0x1a, 0x89, 0x44};
// {d16f5006-0252-40a7-9b0b-6ac1d727c67d}
inline constexpr QUuid kPageInterfaceId{0xd16f5006, 0x0252, 0x40a7, 0x9b, 0x0b, 0x6a, 0xc1, 0xd7, 0x27, 0xc6, 0x7d};
// {8fbe04ab-a9df-477c-a633-4155cd04f4a1}
inline constexpr QUuid kBorderInterfaceId{0x8fbe04ab, 0xa9df, 0x477c, 0xa6, 0x33, 0x41, 0x55, 0xcd, 0x04, 0xf4, 0xa1};
// {7e74f972-2f09-4bca-a88e-4d1276042011}
inline constexpr QUuid kConnectInterfaceId{0x7e74f972, 0x2f09, 0x4bca, 0xa8, 0x8e, 0x4d, 0x12, 0x76, 0x04, 0x20, 0x11};
// {2d75199c-42ce-443e-9d45-4292ce61a298}
inline constexpr QUuid kConnectEventsId{0x2d75199c, 0x42ce, 0x443e, 0x9d, 0x45, 0x42, 0x92, 0xce, 0x61, 0xa2, 0x98};

// Classes.
// {180e08ff-af23-456d-9392-4e1d7610b78e}
inline constexpr QUuid kSectionClassId{0x180e08ff, 0xaf23, 0x456d, 0x93, 0x92, 0x4e, 0x1d, 0x76, 0x10, 0xb7, 0x8e};
// {f321fa5e-14e5-4dcf-b9ed-a91c17cacaa0}
inline constexpr QUuid kPageClassId{0xf321fa5e, 0x14e5, 0x4dcf, 0xb9, 0xed, 0xa9, 0x1c, 0x17, 0xca, 0xca, 0xa0};
// {a0baf6ec-87d8-4bbf-9109-a43d169f6480}
inline constexpr QUuid kBorderClassId{0xa0baf6ec, 0x87d8, 0x4bbf, 0x91, 0x09, 0xa4, 0x3d, 0x16, 0x9f, 0x64, 0x80};
// {443b0ffd-8c1c-4e14-a122-90d6f33e9d35}
inline constexpr QUuid kConnectClassId{0x443b0ffd, 0x8c1c, 0x4e14, 0xa1, 0x22, 0x90, 0xd6, 0xf3, 0x3e, 0x9d, 0x35};
// The same, as the component registry writes it.
inline constexpr const char* kConnectClassIdText = "{443b0ffd-8c1c-4e14-a122-90d6f33e9d35}";

// The orientation enumeration PaginexPageOrientation.
// {8a7df542-011a-48c4-9863-abaf99490941}
inline constexpr QUuid kOrientationEnumId{0x8a7df542, 0x011a, 0x48c4, 0x98, 0x63, 0xab, 0xaf, 0x99, 0x49, 0x09, 0x41};

} // namespace printora
