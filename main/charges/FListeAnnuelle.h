#pragma once
// The list windows of the yearly rate tables: the reference-list pattern over the query of a data
// module that the window owns, "Créer" (button BtnNouveau) and "Modifier" putting the row in insert
// or in edit before the entry form opens on it, the buttons kept up to date by the data module
// after every move, cancel or write. Opening one clears the program's change flag.

#include "ListeReference.h"
#include "VuesTaux.h"

class TMdTableAnnuelle;

class TFrmListeAnnuelle : public TFrmListeReference, public TVueListeAnnuelle {
    Q_OBJECT
public:
    // The grid shows the columns under the titles given.
    TFrmListeAnnuelle(
        const QString& Nom, const QString& Titre, TMdTableAnnuelle* Module, const QStringList& Colonnes, const QStringList& Titres, QWidget* parent);
    ~TFrmListeAnnuelle() override;

    void MajBoutonsNavigation() override;
    // "Modifier" and "Supprimer" only on a list that has rows, "Supprimer" only on a row that may go.
    void MajBoutonsActions() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Reads the rows when the list shows.
    virtual void Ouvrir();
    void Creer() override;
    void Modifier() override;
    // Opens the entry form on the row in insert or edit; the row is cancelled when there is none.
    virtual void OuvrirSaisie() = 0;
    virtual bool SuppressionPossible() const;
    TMdTableAnnuelle* Module;
};
