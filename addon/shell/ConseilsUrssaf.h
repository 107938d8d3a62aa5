#pragma once
// The French advice the logs give after an error code of the URSSAF service, one table for client
// registrations and one for payment requests (their codes and some full stops differ). The lines
// come as the logs write them, each between double quotation marks, but for the duplicate-invoice
// explanation of payment requests.

#include <QString>
#include <QStringList>

// The code is compared without its quotation marks (its text form may keep them). No advice: none.
QStringList ConseilsInscription(const QString& Code);
QStringList ConseilsDemandePaiement(const QString& Code);
