#pragma once
// The period window of the turnover by article (0), family (1), family and sub-family (2) or
// sub-family (3): "Valider" checks the two dates, gathers the sold lines of the period, groups
// them and prints them, at once or through the document preview. The window stays open.

#include "FSelection.h"

#include <memory>

class TMdCAArticle;

// The base window's "Valider" and "Annuler" under the names BtnEnregistrer and BtnAnnuler.
class TFrmSelCAArticle : public TFrmSelection {
    Q_OBJECT
public:
    TFrmSelCAArticle(QWidget* parent, int Groupement);
    ~TFrmSelCAArticle() override;

    const int Groupement;

    TMdCAArticle& Module() { return *module_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void BtnOuiClick() override;

private:
    // The five checks in order; false after the error box.
    bool PeriodeSaisie(QDate& Debut, QDate& Fin);

    std::unique_ptr<TMdCAArticle> module_;
};

void AfficherSelCAArticle(QWidget* parent, int Groupement);
