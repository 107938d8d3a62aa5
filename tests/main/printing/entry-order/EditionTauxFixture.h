#pragma once
// The layouts' ground read through the printed components: a member prepared as a preview
// prepares it, and what each component printed.

#include "EditionFixture.h"

struct EditionTaux : Edition {
    // A member of class T on the invoice Num, prepared as a preview prepares it; null when the
    // invoice could not be opened.
    template <class T> std::unique_ptr<T> prepare(const QString& Num = Numero, bool NoirEtBlanc = false)
    {
        ouvrirPourImpression(Num);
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
