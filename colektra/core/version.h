#pragma once

namespace colektra {

// The program's version: shown in the captions and the data version colektra.cfg must hold.
inline constexpr char kVersion[] = "1.2";

// The title of message boxes that have none of their own.
inline constexpr char kTituloPrograma[] = "Colektra";

} // namespace colektra
