#pragma once
// The program's current printer: every direct print of a layout goes there. It starts on the
// system's default printer; a printer chosen afterwards stays current for the rest of the run,
// until the default printer is put back.

#include <QString>

class QPrinter;
class TQuickRep;

QPrinter& ImprimanteCourante();
// A new current printer, on the system's default printer with its own settings (without any
// printer installed, it writes PDF).
void RetablirImprimanteParDefaut();
// The name the user knows it by: the printer's, or the file it writes into.
QString NomImprimanteCourante();
// A new preparation of the report, then its pages on the current printer.
void ImprimerDirect(TQuickRep& Rapport);
// The prepared pages Premiere to Derniere on the current printer, as many times as its copy count
// where the printer does not make the copies itself; nothing is prepared again.
void ImprimerPagesPreparees(const TQuickRep& Rapport, int Premiere, int Derniere);
