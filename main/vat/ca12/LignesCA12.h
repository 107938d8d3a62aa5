#pragma once
// The rows of the CA12 form as its windows and its printed pages show them, in the form's order:
// the section titles, and each box with its caption and its fields (the base then the tax, or the
// amount).

#include <QString>
#include <QStringList>

#include <vector>

enum class TSectionCA12 { Operations, Deductible, Nette, Assimilees, Recapitulatif, Remboursement };

struct TLigneCA12 {
    TSectionCA12 Section;
    QString Code; // "5A", "AC1_A", "DM_D"
    QString Libelle;
    QStringList Champs;
    // Of another tax with two amounts, the title of its first column: "Base impos.", "Nb. Actes" …
    QString Colonne;
    // The title the line stands under first, over the lines that follow it too.
    QString Rubrique;
};

const std::vector<TLigneCA12>& LignesCA12();

// The other taxes of the yearly return in the form's order: each with its caption ("Case 44 …"),
// the title of its first column when it has a base or a count beside its gross tax (none when the
// tax is its one amount), and the title it opens, if any.
struct TAutreTaxeCA12 {
    QString Code;
    QString Libelle;
    QString Colonne;
    QString Rubrique;
};
const std::vector<TAutreTaxeCA12>& AutresTaxesCA12();
// The title of a section as the form prints it; none for the operations.
QString TitreSection(TSectionCA12 Section);
// The boxes the forced values derive from the others, shown and never typed.
bool CaseCalculee(const QString& Champ);
