#pragma once
// What the CA3 module asks of the CA3 preparation window while it is open.

#include <QString>

class TVueDeclaTVACA3 {
public:
    virtual ~TVueDeclaTVACA3() = default;
    // The balance of the return under preparation: its caption and its amount, already formatted.
    virtual void EcrireSolde(const QString& Libelle, const QString& Montant) = 0;
};
