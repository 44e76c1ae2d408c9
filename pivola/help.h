#pragma once

namespace pivola {

// Help contexts: the Ayuda buttons and the F1 key of each window.
inline constexpr int kHelpMainButton = 10;
inline constexpr int kHelpMainKey = 30;
inline constexpr int kHelpConfiguration = 40;
inline constexpr int kHelpAbout = 50;
inline constexpr int kHelpEditor = 70;

// Opens Pivola's help at a context number, or says why it cannot.
void MostrarAyuda(int context);

// Makes sure the pages compiled into the program are registered.
void registerResources();

} // namespace pivola
