#pragma once
// The commune of birth of a client found at INSEE, for the registration screen's "Rechercher à
// l'INSEE": the communes of the name as they were on the birth date, a commune since merged or
// renamed included, stored in SAP_RECHINSEE for the user to choose from.

#include <QDate>
#include <QString>

// Fills SAP_RECHINSEE with the communes of that name at that date (every date when it is null);
// false after its message when the name is blank, the token is refused or nothing was found, and
// silently on a status the service does not document. The service's refusals end with a silent
// abort.
bool RechercherCommunesNaissance(const QDate& Naissance, const QString& Commune);

// The department of an INSEE commune code: three characters overseas ("971" of "97105"), two
// otherwise ("2A" of "2A004", "75" of "75056").
QString DepartementCommune(const QString& CodeInsee);
