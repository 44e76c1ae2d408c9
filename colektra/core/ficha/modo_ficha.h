#pragma once

namespace colektra {

// What a card window is doing: showing the cards, entering a new one, or changing the one shown.
enum class ModoFicha { Consulta, Alta, Modificacion };

} // namespace colektra
