#pragma once
// The posting of the receipt lines a payment just committed, one line at a time, each after its
// document when the document is not posted yet: the sales data module posts invoices and credit
// notes, the deposit modules their own kinds. A posting that fails is shown and leaves its line
// unposted (TRANSFERT_COMPTA "F") for a later run.

#include <QString>

#include <memory>

class TMdFactures;
class TMdFactures_AA;
class TMdFactures_AC;

class TComptabilisationRecette {
public:
    // Ventes posts the invoices and credit notes; without one, a sales module of its own is made
    // at the first of them.
    explicit TComptabilisationRecette(TMdFactures* Ventes = nullptr);
    ~TComptabilisationRecette();
    TComptabilisationRecette(const TComptabilisationRecette&) = delete;
    TComptabilisationRecette& operator=(const TComptabilisationRecette&) = delete;

    void Comptabiliser(const QString& Client, const QString& Type, const QString& Num, int IdRecette, int Ordre);

private:
    TMdFactures* ventes_;
    std::unique_ptr<TMdFactures> ventesPropres_;
    std::unique_ptr<TMdFactures_AC> acomptes_;
    std::unique_ptr<TMdFactures_AA> avoirsAcompte_;
};
