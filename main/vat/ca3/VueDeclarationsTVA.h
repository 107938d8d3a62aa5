#pragma once
// What the CA3 and CA12 preparation windows ask of the VAT returns window while it is open.

#include <QString>

class TVueDeclarationsTVA {
public:
    virtual ~TVueDeclarationsTVA() = default;
    // The period to declare, the list of returns and the header read again, the tabs and the
    // actions reset: right after a return was generated and saved.
    virtual void ActualiserDeclarations() = 0;
    // The header's figures as a preparation window's "Retour" writes them, already formatted.
    virtual void EcrireEntete(const QString& Entete, const QString& TVADue, const QString& Collectee, const QString& Deductible,
        const QString& ReportCredit, const QString& Periode)
        = 0;
    // The deposits paid, under the simplified regime.
    virtual void EcrireAcomptes(const QString& Acomptes) = 0;
};
