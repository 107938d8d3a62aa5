#pragma once
// The main program changes the invoices the payment requests change: nothing of the requests is
// processed while it runs.

#include <QString>

// The main program's executable: the setting "Installation/ProgrammePrincipal",
// "Brenvo_Gestion_TVA" by default.
QString ProgrammePrincipal();
inline const QString ProgrammePrincipalOuvert
    = QStringLiteral("L'application Ombrix Zozuv-Oridurud TVA est ouverte, veuillez la fermer avant de traiter vos demandes de paiement");

// True, once told, while the main program runs.
bool RefusProgrammePrincipal();
