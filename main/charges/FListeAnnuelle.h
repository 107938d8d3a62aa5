#pragma once
// The list windows of the yearly rate tables, on the list of the reference kit: "Créer" (button
// BtnNouveau) and "Modifier" put the row in insert or in edit before the entry form opens on it.
// Opening one clears the program's change flag.

#include "ListeReference.h"

class TMdTableAnnuelle;

class TFrmListeAnnuelle : public TListeReference {
    Q_OBJECT
public:
    // The grid, named NomGrille, shows the fields under the titles given.
    TFrmListeAnnuelle(const QString& Nom, const QString& Titre, const QString& NomGrille, TMdTableAnnuelle* Module,
        const std::vector<std::pair<QString, QString>>& Colonnes, QWidget* parent);

    // "Modifier" and "Supprimer" only on a list that has rows, "Supprimer" only on a row that may go.
    void MajBoutonsActions() override;

protected:
    void Creer() override;
    void Modifier() override;
    // Opens the entry form on the row in insert or edit; the row is cancelled when there is none.
    virtual void OuvrirSaisie() = 0;
    virtual bool SuppressionPossible() const;
    TMdTableAnnuelle* Table() const;
};
