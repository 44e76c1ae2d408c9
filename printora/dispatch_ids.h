#pragma once
#include <cstdint>

// Dispatch identifiers of the library's members, for clients that call by identifier.
namespace printora::dispid {

namespace Section {
inline constexpr std::int32_t FontName = 0x68030005;
inline constexpr std::int32_t FontBold = 0x68030004;
inline constexpr std::int32_t FontItalic = 0x68030003;
inline constexpr std::int32_t FontSize = 0x68030002;
inline constexpr std::int32_t Text = 0; // the default member
inline constexpr std::int32_t Border = 0x68030000;
// 0x68030001 belongs to the section's internal position and is not published.
} // namespace Section

namespace Page {
inline constexpr std::int32_t TopMargin = 0x68030006;
inline constexpr std::int32_t BottomMargin = 0x68030005;
inline constexpr std::int32_t LeftMargin = 0x68030004;
inline constexpr std::int32_t RightMargin = 0x68030003;
inline constexpr std::int32_t PageNumbers = 0x68030002;
inline constexpr std::int32_t Number = 0x68030001;
inline constexpr std::int32_t Orientation = 0x68030000;
} // namespace Page

namespace Border {
inline constexpr std::int32_t Top = 0x68030003;
inline constexpr std::int32_t Bottom = 0x68030002;
inline constexpr std::int32_t Left = 0x68030001;
inline constexpr std::int32_t Right = 0x68030000;
} // namespace Border

namespace Connect {
inline constexpr std::int32_t Body = 0x68030008;
inline constexpr std::int32_t Header = 0x68030007;
inline constexpr std::int32_t Footer = 0x68030006;
inline constexpr std::int32_t Page = 0x68030005;
inline constexpr std::int32_t StartPrint = 0x6003000B;
inline constexpr std::int32_t Destination = 0x68030004;
inline constexpr std::int32_t StopPrint = 0x68030003;
inline constexpr std::int32_t AutoNewPage = 0x68030002;
inline constexpr std::int32_t ShowStatus = 0x68030001;
inline constexpr std::int32_t Pause = 0x68030000;
} // namespace Connect

// The event interface of Connect.
namespace ConnectEvents {
inline constexpr std::int32_t NewPage = 1;
} // namespace ConnectEvents

} // namespace printora::dispid
