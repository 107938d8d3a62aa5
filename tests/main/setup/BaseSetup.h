#pragma once
// A run of the program as the setup screens see it: the parameters fixture, and the company
// identifiers the checks accept.

#include "ModalDriver.h"
#include "ParametersFixture.h"

class BaseSetup : public ParametersFixture {
protected:
    int Nombre(const QString& Table) { return valeur(QStringLiteral("SELECT COUNT(*) FROM ") + Table).toInt(); }
};

// Texts as the user reads them in the failure messages.
inline void PrintTo(const QString& Texte, std::ostream* os)
{
    *os << '"' << Texte.toStdString() << '"';
}

// A SIRET that passes the check, and its SIREN.
inline const QString SiretValide = QStringLiteral("12345678200002");
inline const QString SirenValide = QStringLiteral("123456782");
