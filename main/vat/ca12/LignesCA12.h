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
};

const std::vector<TLigneCA12>& LignesCA12();
// The title of a section as the form prints it; none for the operations.
QString TitreSection(TSectionCA12 Section);
// The boxes the forced values derive from the others, shown and never typed.
bool CaseCalculee(const QString& Champ);
