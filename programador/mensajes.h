/*
 * Declares the message functions; each returns a complete Spanish text ready to show.
 */
#pragma once
#include <QString>

// The texts that Programador shows.
namespace programador::mensajes {

QString faltaHora();
QString horaIncorrecta();
QString minutosIncorrectos();
QString avisoRuta();
QString abandonar();
QString ayuda();
QString acercaDe();
QString capturaImposible(const QString& reason);
// An empty captureError leaves out the sentence about the capture.
QString apagadoRechazado(const QString& reason, const QString& captureError);
QString configuracionNoGuardada(const QString& path, const QString& reason);
QString configuracionNoLeida(const QString& path, const QString& reason);

} // namespace programador::mensajes
