/*
 * Finds a component by name among those the document recorded as printed, and gives its text on
 * one trimmed line for the tests to compare.
 */
#include "EditionTauxFixture.h"

const TComposantImprime* EditionTaux::impression(const TEditionVente& E, const char* Nom)
{
    for (const TComposantImprime& c : E.QRFactDev.Releve().Composants)
        if (c.Nom == QLatin1String(Nom))
            return &c;
    return nullptr;
}

QString EditionTaux::texte(const TEditionVente& E, const char* Nom)
{
    const TComposantImprime* c = impression(E, Nom);
    return c != nullptr ? QString(c->Texte).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed() : QStringLiteral("<absent>");
}
