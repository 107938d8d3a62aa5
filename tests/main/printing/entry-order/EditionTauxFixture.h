#pragma once
// The layouts' ground with the VAT rates known as at a company's opening, and the lines given
// their rate as the printing screens give it: what the rate column and the VAT table print.

#include "EditionFixture.h"

struct EditionTaux : Edition {
    void SetUp() override;
    // ouvrirPourImpression, then each line's DF_TAUX_TVA from its VAT code.
    void ouvrir(const QString& Num = Numero, const QString& Type = QStringLiteral("FA"));
    // A member of class T on the invoice Num, prepared as a preview prepares it; null when the
    // invoice could not be opened.
    template <class T> std::unique_ptr<T> prepare(const QString& Num = Numero, bool NoirEtBlanc = false)
    {
        ouvrir(Num);
        if (HasFatalFailure())
            return nullptr;
        auto e = membre<T>(NoirEtBlanc);
        preparer(*e);
        return e;
    }

    // The first print of the component in the last pass, null when it did not print.
    static const TComposantImprime* impression(const TEditionVente& E, const char* Nom);
    // Its text, the lines joined by a blank and trimmed; "<absent>" when it did not print.
    static QString texte(const TEditionVente& E, const char* Nom);
};
