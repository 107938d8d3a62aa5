/*
 * Checks that boxes of a CA12 window stand under the right column title and on a line with the
 * right caption. A shared table covers the boxes common to both pages, and the caller adds its
 * own; both go through the same check.
 */
#include "TitresCA12Lus.h"

#include "TitresGrille.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

const TCaseTitree Communes[] = {
    {"EdCase5A", "Base HT", "Case 5A Taux normal 20%"},
    {"EdCase20", "Taxe déductible", "Case 20 Déductions sur factures"},
    {"EdCase36", "Base impos.", "Case 36 Taxe sur les services de télévision"},
    {"EdCase37", "Taxe brute", "Case 37 Taxe sur les services de télévision"},
    {"EdCase44", "Nb. Actes", "Case 44 Taxe forfaitaire sur les actes des huissiers de justice (14,89 € par acte)"},
    {"EdCase44T", "Taxe brute", "Case 44 Taxe forfaitaire"},
    {"EdCase45", "Nb. passagers", "Case 45 Taxe sur les passagers maritimes"},
    {"EdCase46", "Base impos.", "Case 46 "},
    {"EdCase63", "Nb. Tonnes", "Case 63 Taxe sur les céréales (0.5 € par tonne)"},
    {"EdCase64", "Nb. Etab.", "Case 64 Redevance pour le contrôle des établissements (125 € par établissement)"},
};

// The fatal assertion leaves this function alone, so a missing control is reported under its name
// and the next boxes are still checked.
void Verifier(const QWidget& Fenetre, const TCaseTitree& Case)
{
    SCOPED_TRACE(Case.Controle);
    const auto* controle = Fenetre.findChild<QWidget*>(QString::fromLatin1(Case.Controle));
    ASSERT_NE(controle, nullptr);
    EXPECT_EQ(TitreDeColonne(*controle), QString::fromUtf8(Case.Colonne));
    const QString libelle = LibelleDeLigne(*controle);
    // Comparing the beginning allows a shortened caption in the tables: "Case 46 " checks the
    // number, its final space ruling out a longer one.
    EXPECT_TRUE(libelle.startsWith(QString::fromUtf8(Case.Libelle))) << libelle.toStdString();
}

} // namespace

void VerifierTitresCA12(const QWidget& Fenetre, std::initializer_list<TCaseTitree> Autres)
{
    for (const TCaseTitree& c : Communes)
        Verifier(Fenetre, c);
    for (const TCaseTitree& c : Autres)
        Verifier(Fenetre, c);
}
