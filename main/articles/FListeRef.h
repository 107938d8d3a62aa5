#pragma once
// The list windows of units, families, sub-families and eco-participations: the
// reference-list pattern over the query of a data module that the window owns,
// its buttons kept up to date by the data module after every move, cancel or
// write.

#include "ListeReference.h"

#include <utility>
#include <vector>

class TMdReference;

class TFrmListeRef : public TFrmListeReference {
    Q_OBJECT
public:
    // The grid, named NomGrille, shows the fields under the titles given.
    TFrmListeRef(const QString& Nom, const QString& Titre, const QString& NomGrille, TMdReference* Module,
        const std::vector<std::pair<QString, QString>>& Colonnes, QWidget* parent);
    ~TFrmListeRef() override;

    // "Modifier" and "Supprimer" only on a list that has rows.
    void MajBoutonsActions();
    void MajBoutonsNavigation();

protected:
    void showEvent(QShowEvent* event) override;
    // Reads the list again when shown; a list with a search replaces it.
    virtual void Ouvrir();
    // Ouvrir as a command, then the buttons.
    void Relire();
    TMdReference* Module;
};
