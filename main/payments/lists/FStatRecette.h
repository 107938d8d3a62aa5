#pragma once
// The receipts statistics: a receipt type and a customer, each possibly "Tous", then the statement
// of their receipts over every fiscal year, less the credit notes refunded on the documents settled.

#include "FSelectionStatistiques.h"
#include "MStatRecette.h"

#include <QString>

#include <memory>

class TFrmStatRecette : public TFrmSelectionStatistiques {
    Q_OBJECT
public:
    // Entite: the entity box's text of the screen that opens this one, "TOUTES" for every entity.
    explicit TFrmStatRecette(const QString& Entite, QWidget* parent = nullptr);
    ~TFrmStatRecette() override;

    QComboBox* const CbPosteRecette;
    QComboBox* const CbClient;

private:
    void Rassembler() override;
    bool Imprimable() override;
    void Editer(bool ParExercice) override;

    const QString entite_;
    std::unique_ptr<TMdStatRecette> md_;
    TMdStatRecette::TResultat resultat_;
};

// The screen while it is up.
inline TFrmStatRecette* FrmStatRecette = nullptr;

// The receipts book's "Statistiques": shows the screen modally, its statements restricted to the
// entity given (the receipts book's entity box).
void AfficherStatistiquesRecettes(const QString& Entite);
