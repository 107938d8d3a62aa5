#pragma once
// The purchase statistics: an expense type and a supplier, each possibly "Tous", then the
// statement of their expenses over every fiscal year, grouped by type.

#include "FSelectionStatistiques.h"
#include "MStatAchat.h"

#include <QString>

#include <memory>

class TFrmStatAchat : public TFrmSelectionStatistiques {
    Q_OBJECT
public:
    // Entite: the entity box's text of the expenses list, "TOUTES" for every entity.
    explicit TFrmStatAchat(const QString& Entite, QWidget* parent = nullptr);
    ~TFrmStatAchat() override;

    QComboBox* const CbPosteDepense;
    QComboBox* const CbFournisseur;

private:
    void Rassembler() override;
    void Editer(bool ParExercice) override;

    const QString entite_;
    std::unique_ptr<TMdStatAchat> md_;
    TMdStatAchat::TResultat resultat_;
};

// The screen while it is up.
inline TFrmStatAchat* FrmStatAchat = nullptr;

// The expenses list's "Statistiques": shows the screen modally, its statements restricted to the
// entity given (the expenses list's entity box).
void AfficherStatistiquesAchats(const QString& Entite);
