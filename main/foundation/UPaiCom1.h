#pragma once
// Small helpers of the main program's screens: French month names, durations in words, e-mail
// plausibility (rounding, mandatory fields and zero-filled codes are the add-on's too, in
// UPaiCom1Commun; the help bubbles of a form are in UPaiCom1Fiche).

#include "UPaiCom1Commun.h"

#include <QDate>
#include <QString>

// "Janvier" ... "Décembre" ("Aout" without its accent); empty outside 1 to 12.
QString NomMois(int Mois);
QString NomMoisDate(const QDate& D);

// At least five characters after an "@", among them a "." that is not one of the last two.
bool EmailValide(const QString& Texte);

// True when the typed text has a non-blank character at the position of the field's size, that
// is when it fills the column. The screen passes its edit's text.
bool ChampPlein(const TField& Champ, const QString& TexteSaisi);

QString SupprimerEspaces(const QString& Texte);
QString VirguleEnEspace(const QString& Texte);

// A duration in seconds in French words: "2 heures et 5 minutes"; empty when negative.
QString ConvIntHeures(int Secondes);
