#pragma once
// The ground of the page-header tests (letterhead, customer block, header block): where each
// component printed on the first page, and the settings those blocks read.

#include "EditionFixture.h"
#include "FEFacturesAE2_TVA.h"

#include <QPoint>

#include <optional>

// The first print of the component in the last pass, or nothing.
std::optional<TComposantImprime> Imprime(const TEditionVente& E, const char* Nom);
// Its top left corner; far off the page when it did not print.
QPoint Place(const TEditionVente& E, const char* Nom);
// A picture file of that size, its folder made.
void Logo(const QString& Fichier, int Largeur, int Hauteur);

struct EnTete : Edition {
    void SetUp() override;
    void TearDown() override;

    // The company's activity lines, an empty text for a line not filled.
    void activites(const QString& L1, const QString& L2, const QString& L3);
    // Columns of the company row, the settings read again.
    void entreprise(const ParametresSql& Colonnes);
    // Columns of the document row of Numero.
    void modifierDocument(const ParametresSql& Colonnes);
    // The layout options (PARAM_MEP_EDT), the settings read again.
    void miseEnPage(const ParametresSql& Colonnes);
    // A member of class T on the document, prepared as a preview does.
    template <class T = TFrmEFactureAE2_TVA> std::unique_ptr<T> imprimer(const QString& Num = Numero, const QString& Type = QStringLiteral("FA"))
    {
        ouvrirPourImpression(Num, Type);
        auto e = membre<T>();
        preparer(*e);
        return e;
    }
};
